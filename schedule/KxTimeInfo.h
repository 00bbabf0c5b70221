#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QVariantList>

#include "KxDefs.h"
#include "KxExecutableInfo.h"

class KxTimeModel;
class QSqlQuery;
class QSqlRecord;
class QUndoCommand;

Q_MOC_INCLUDE("KxTimeModel.h")
Q_MOC_INCLUDE(<QUndoCommand>)

// One entry of a schedule: a timed block naming a data folder (TIT_Url), a
// trigger at one minute running a list of programs (TIT_Trigger), or the
// all-day entry of a slot (isDefault).
//
// Times of day have two numeric forms: minutes (hour * 60 + minute + second / 60)
// and seconds of the day, milliseconds never counting. 23:59:59.999 is the end
// of the day and reads as 1440 minutes / 86400 seconds.
//
// An entry held by a KxTimeModel asks the model for the neighbour rules of its
// slot. A copy is a free value with a uuid of its own; assignment copies the
// field values and keeps the target's uuid, model and parent.
class KxTimeInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QTime to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString nativePath READ nativePath NOTIFY nativePathChanged)
    Q_PROPERTY(QString timeRangeText READ timeRangeText WRITE setTimeRangeText NOTIFY timeRangeTextChanged)
    Q_PROPERTY(KxTimeModel *model READ getModel WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setIsDefault NOTIFY isDefaultChanged)
    Q_PROPERTY(KxDefs::TimeInfoTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(QList<KxExecutableInfo> executableInfo READ executableInfo WRITE setExecutableInfo
                   NOTIFY executableInfoChanged FINAL)
    Q_PROPERTY(KxDefs::DateInfoTypes dateType READ dateType WRITE setDateType NOTIFY dateTypeChanged FINAL)
    Q_PROPERTY(double fromTimeMinutes READ fromTimeToMinutes WRITE setFromTimeFromMinutes
                   NOTIFY fromTimeMinutesChanged)
    Q_PROPERTY(double toTimeMinutes READ toTimeToMinutes WRITE setToTimeFromMinutes
                   NOTIFY toTimeMinutesChanged)

public:
    // The uuids of all living entries of the process, kept distinct. GUI
    // thread only: it takes no lock.
    class Uuid
    {
    public:
        static Uuid *instance();
        QString create();
        void unregister(const QString &uuid);
        bool contains(const QString &uuid) const { return m_uuids.contains(uuid); }

    private:
        Uuid() = default;
        QHash<QString, bool> m_uuids;
    };

    explicit KxTimeInfo(QObject *parent = nullptr);
    KxTimeInfo(const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type, QObject *parent = nullptr);
    KxTimeInfo(const QDate &date, const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type,
               KxDefs::DateInfoTypes dateType, QObject *parent = nullptr);
    KxTimeInfo(const QDate &date, double fromMinutes, double toMinutes, KxDefs::TimeInfoTypes type,
               KxDefs::DateInfoTypes dateType, QObject *parent = nullptr);
    KxTimeInfo(const KxTimeInfo &other);
    KxTimeInfo &operator=(const KxTimeInfo &other);
    ~KxTimeInfo() override;

    // Takes every field but the identity, announcing only a changed range
    // text: meant for values that nothing is bound to.
    void copyFrom(const KxTimeInfo &other);
    void init();

    qint64 id() const { return m_id; }
    void setId(qint64 id) { m_id = id; }
    QString uuid() const { return m_uuid; }
    void setUuid(const QString &uuid) { m_uuid = uuid; }
    Q_INVOKABLE QDate date() const { return m_date; }
    void setDate(const QDate &date);

    QTime from() const { return m_from; }
    void setFrom(const QTime &time);
    QTime to() const { return m_to; }
    void setTo(const QTime &time);
    void setRange(const QTime &from, const QTime &to);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QString nativePath() const;
    QString timeRangeText() const;
    void setTimeRangeText(const QString &text);
    KxTimeModel *getModel() const;
    void setModel(KxTimeModel *model);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool isDefault() const { return m_isDefault; }
    void setIsDefault(bool isDefault);
    KxDefs::TimeInfoTypes type() const { return m_type; }
    void setType(KxDefs::TimeInfoTypes type);
    QList<KxExecutableInfo> executableInfo() const { return programs(); }
    void setExecutableInfo(const QList<KxExecutableInfo> &list);
    KxDefs::DateInfoTypes dateType() const { return m_dateType; }
    void setDateType(KxDefs::DateInfoTypes dateType);

    bool isValid() const { return m_from.isValid() && m_to.isValid(); }

    Q_INVOKABLE void setRange(double from, double to);
    Q_INVOKABLE double fromTimeToMinutes() const { return timeToMinutes(m_from); }
    Q_INVOKABLE void setFromTimeFromMinutes(double minutes);
    Q_INVOKABLE void setFromTimeFromMinutesNotCorrect(double minutes);
    Q_INVOKABLE double toTimeToMinutes() const { return timeToMinutes(m_to); }
    Q_INVOKABLE void setToTimeFromMinutes(double minutes);
    Q_INVOKABLE void setToTimeFromMinutesNotCorrect(double minutes);
    Q_INVOKABLE double fromTimeToSeconds() const { return timeToSeconds(m_from); }
    Q_INVOKABLE void setFromTimeToSeconds(double seconds);
    Q_INVOKABLE double toTimeToSeconds() const { return timeToSeconds(m_to); }
    Q_INVOKABLE void setToTimeToSeconds(double seconds);
    Q_INVOKABLE double correctFromTimeMinutes(double minutes) const;
    Q_INVOKABLE double correctToTimeMinutes(double minutes) const;
    Q_INVOKABLE QString yearMonthDayWeekShortName() const;

    // Edits through the entry's model (the all-day entry's url through its
    // slot); the WithUndo forms hand an undo command on when the value
    // changes. Without a model they do nothing, except that the programs
    // are then set directly.
    Q_INVOKABLE void renameWithUndo(const QString &newName);
    Q_INVOKABLE void changeUrlWithUndo(const QString &newUrl);
    Q_INVOKABLE void changeFromTimeWithUndo(double newTimeMinutes);
    Q_INVOKABLE void changeToTimeWithUndo(double newTimeMinutes);
    Q_INVOKABLE void changeFromTime(double newTimeMinutes, bool withCorrection = true);
    Q_INVOKABLE void changeToTime(double newTimeMinutes, bool withCorrection = true);
    Q_INVOKABLE void changeExecutableInfo(const QList<KxExecutableInfo> &infos, bool undoable = true);
    // A trigger's minute, start and end alike, as one undo step; its row
    // then moves to where the new start sorts it. Nothing for other kinds.
    Q_INVOKABLE void changeTriggerTimeWithUndo(double newTimeMinutes);

    void showTimeItemEditor();

    // Trigger programs.
    QString execNamesString() const;
    void setExecutableInfoFromVariant(const QVariantList &list);
    QByteArray extraData() const;
    void setExtra(const QByteArray &bytes);
    void setExtra(const QString &text);

    // Order by start only; isMatch compares the content.
    int compare(const KxTimeInfo &other) const;
    bool operator<(const KxTimeInfo &other) const { return compare(other) < 0; }
    bool operator>(const KxTimeInfo &other) const { return compare(other) > 0; }
    bool operator==(const KxTimeInfo &other) const { return compare(other) == 0; }
    bool isMatch(const KxTimeInfo &other) const;

    // Positions of the columns a stored row is read from, looked up once per
    // statement instead of by name for every value of every row.
    struct StoredColumns
    {
        int date = -1;
        int dateType = -1;
        int startTime = -1;
        int endTime = -1;
        int extra = -1;
        int name = -1;
        int url = -1;
        int type = -1;
        int id = -1;

        static StoredColumns of(const QSqlRecord &record);
    };

    // Reads the current row of a query over schedule_tbl's columns date,
    // date_type, start_time, end_time, extra, name, url, type and id.
    static KxTimeInfo createTimeInfoByQuery(QSqlQuery &query);
    // The same reading into this entry, which must be fresh (plain fields, no
    // listeners): false, leaving it plain, when the row's date or times do
    // not read. Lets a loader fill the entry its model keeps instead of
    // copying a value into it.
    bool readStoredRow(const QSqlQuery &query, const StoredColumns &columns);

    static QTime getTimeFromMinutes(double minutes);
    static QTime getTimeFromSeconds(double seconds);
    static double timeToMinutes(const QTime &time);
    static double timeToSeconds(const QTime &time);
    static QString timeRangeTextOf(const QTime &from, const QTime &to);
    static QString getNewUuid();
    static void unregisterUuid(const QString &uuid);

public slots:
    // Announces the deletion at once and deletes the entry from the event loop,
    // so views can let go of it first.
    void deleteLatorWithPreSignal();

signals:
    void fromChanged(QTime time);
    void toChanged(QTime time);
    void nameChanged(QString name);
    void urlChanged(QString url);
    void nativePathChanged(QString path);
    void selectedChanged(bool selected);
    void timeRangeTextChanged(QString text);
    void dateChanged(QDate date);
    void requestShowTimeItemEditor();
    void fromTimeMinutesChanged(double minutes);
    void toTimeMinutesChanged(double minutes);
    void aboutToDelete(QObject *object);
    void modelChanged();
    void pushCommandToUndoStack(QUndoCommand *command);
    void isDefaultChanged();
    void typeChanged();
    void executableInfoChanged(QList<KxExecutableInfo> executableInfos);
    void dateTypeChanged();

private:
    void updateTimeRangeText(const QTime &oldFrom, const QTime &oldTo);
    const QList<KxExecutableInfo> &programs() const;
    static bool parsePrograms(const QByteArray &bytes, QList<KxExecutableInfo> *programs);
    qsizetype indexInModel() const;

    qint64 m_id = -1;
    QString m_uuid;
    QDate m_date;
    KxDefs::DateInfoTypes m_dateType = KxDefs::DIT_Date;
    QTime m_from;
    QTime m_to;
    QString m_name;
    QString m_url;
    KxDefs::TimeInfoTypes m_type = KxDefs::TIT_Url;
    bool m_isDefault = false;
    bool m_selected = false;
    // The range text is made when first read: loading a schedule builds
    // thousands of entries whose texts no view may ever ask for. While
    // m_rangeTextPending is set the text is that of m_from and m_to.
    mutable QString m_timeRangeText;
    mutable bool m_rangeTextPending = true;
    // A stored row's programs are read when first asked for: a schedule
    // loads thousands of triggers whose programs nothing may look at. While
    // m_pendingExtra is not null the programs are those it holds (as
    // setExtra would read them), else m_executableInfo.
    mutable QList<KxExecutableInfo> m_executableInfo;
    mutable QByteArray m_pendingExtra;
    QPointer<KxTimeModel> m_model;
    // The model that made the entry hears of its selection and its end as
    // the first listener of selectedChanged, aboutToDelete and destroyed
    // would, by a direct call instead of three connections per entry.
    QPointer<KxTimeModel> m_boundModel;
    friend class KxTimeModel;
};

Q_DECLARE_METATYPE(KxTimeInfo)
