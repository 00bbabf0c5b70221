#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include "KxDefs.h"

class KxCalendarManagerBase;
class KxCalendarModelBase;
class KxTimeInfo;
class KxTimeModel;
class QUndoCommand;

Q_MOC_INCLUDE("KxCalendarModelBase.h")
Q_MOC_INCLUDE("KxTimeInfo.h")
Q_MOC_INCLUDE("KxTimeModel.h")
Q_MOC_INCLUDE(<QUndoCommand>)

// One slot of a schedule: the entries of one date, of one day of the week, of
// the holiday slot or of the default slot. It owns the entry model of its
// timed entries and triggers and at most one all-day entry, and passes what
// the entry model reports on to its container with its own date attached.
//
// Also a copyable value: undo commands and clipboards keep deep copies of
// slots. A copy has no QObject parent (so the system locale) and keeps the
// source's controller; selection, focus, count and schedule type start over.
class KxDateInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(qsizetype timeInfoCount READ timeInfoCount NOTIFY timeInfoCountChanged)
    Q_PROPERTY(qsizetype timeInfoSelectionCount READ timeInfoSelectionCount NOTIFY timeInfoSelectionCountChanged)
    Q_PROPERTY(qsizetype modelIndex READ getModelIndex CONSTANT)
    Q_PROPERTY(QString holidayName READ holidayName NOTIFY holidayNameChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(KxTimeInfo *defaultTimeInfo READ defaultTimeInfo NOTIFY defaultTimeInfoChanged)
    Q_PROPERTY(QString defaultTimeInfoUrl READ defaultTimeInfoUrl WRITE setDefaultTimeInfoUrl
                   NOTIFY defaultTimeInfoUrlChanged)
    Q_PROPERTY(bool defaultTimeInfoSelected READ defaultTimeInfoSelected WRITE setDefaultTimeInfoSelected
                   NOTIFY defaultTimeInfoSelectedChanged)
    Q_PROPERTY(bool defaultTimeInfoEnabled READ defaultTimeInfoEnabled NOTIFY defaultTimeInfoEnabledChanged)
    Q_PROPERTY(KxDefs::DateInfoTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(int dayOfWeek READ dayOfWeek NOTIFY dayOfWeekChanged)
    Q_PROPERTY(KxDefs::ScheduleTypes scheduleType READ scheduleType WRITE setScheduleType
                   NOTIFY scheduleTypeChanged FINAL)

public:
    explicit KxDateInfo(QObject *parent = nullptr);
    explicit KxDateInfo(const QDate &date, QObject *parent = nullptr);
    KxDateInfo(const KxDateInfo &other);
    KxDateInfo &operator=(const KxDateInfo &other);
    ~KxDateInfo() override;

    void copyFrom(const KxDateInfo &other);
    void copyFrom(const QDate &date, KxDefs::DateInfoTypes type, const KxDateInfo &other);

    KxCalendarManagerBase *manager() const;
    void setManager(KxCalendarManagerBase *manager);

    int count() const { return m_count; }
    void setCount(int count);
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    int dayOfWeek() const { return m_date.dayOfWeek(); }
    void setDayOfWeek(int day);
    QString holidayName() const { return m_holidayName; }
    void setHolidayName(const QString &name);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool focused() const { return m_focused; }
    void setFocused(bool focused);
    KxDefs::DateInfoTypes type() const { return m_type; }
    void setType(KxDefs::DateInfoTypes type);
    KxDefs::ScheduleTypes scheduleType() const { return m_scheduleType; }
    void setScheduleType(KxDefs::ScheduleTypes type);
    bool isDateScheduleTypeMatch() const;

    void setTimeModel(KxTimeModel *model) { m_timeModel = model; }

    // The all-day entry.
    KxTimeInfo *defaultTimeInfo() const { return m_defaultTimeInfo; }
    void setDefaultTimeInfo(KxTimeInfo *entry);
    KxTimeInfo *createDefaultTimeInfo(const KxTimeInfo &source, bool selected);
    QString defaultTimeInfoUrl() const;
    void setDefaultTimeInfoUrl(const QString &url);
    bool defaultTimeInfoSelected() const;
    void setDefaultTimeInfoSelected(bool selected);
    bool defaultTimeInfoEnabled() const { return m_defaultTimeInfo != nullptr; }

    bool isBlankSchedule() const;
    bool empty() const;
    qsizetype scheduleCount() const;
    qsizetype timeInfoCount() const;
    qsizetype timeInfoSelectionCount() const;
    QList<KxTimeInfo *> selectedTimeInfos() const;
    KxTimeInfo *getTimeInfo(const QString &uuid) const;
    bool isAvailableToAddTimeInfo(const QTime &time, QTime *from, QTime *to) const;
    bool addTimeInfo(const KxTimeInfo &entry);
    void removeAllTimeInfo();
    void applyDateAndTypeToTimeInfos();

    QLocale locale() const;

    // Set when the slot's stored rows could not be read at its last load: the
    // file then holds rows this slot does not know, and a save must leave
    // them alone instead of deleting them as unclaimed.
    bool storedRowsUnread() const { return m_storedRowsUnread; }
    void setStoredRowsUnread(bool unread) { m_storedRowsUnread = unread; }

    Q_INVOKABLE bool isHoliday(bool includeSunday = true) const;
    Q_INVOKABLE bool isToday() const;
    Q_INVOKABLE KxTimeModel *timeModel() const { return m_timeModel; }
    Q_INVOKABLE QString getYearMonthDayWeekShortName(QDate date) const;
    Q_INVOKABLE QString yearMonthDayWeekShortName() const;
    Q_INVOKABLE KxTimeInfo *createDefaultTimeInfo(QString url = QString(), bool selected = true);
    Q_INVOKABLE void removeDefaultTimeInfo();
    // Changes the all-day entry's url through an undo command.
    Q_INVOKABLE void changeDefaultTimeInfoUrlWithUndo(const QString &newUrl);
    Q_INVOKABLE qsizetype getIndexInCalendarModel() const;
    Q_INVOKABLE qsizetype getModelIndex() const;
    // The controller's main-view model; null without a controller.
    Q_INVOKABLE KxCalendarModelBase *getCalendarModel() const;

public slots:
    void pushUndoCommand(QUndoCommand *command);
    void checkMenuEnabled();
    void selectAllTimeItem();
    void deselectAllTimeItem();
    void clearSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    void clearTimeInfoSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    void updateScheduleType();

signals:
    void countChanged(int count);
    void dateChanged(QDate date);
    void holidayNameChanged(QString name);
    void dateInfoDataChanged(KxDateInfo *dateInfo);
    void timeModelChanged();
    void requestFocusDate(QDate date);
    void requestShowEditor();
    void timeInfoDestroyed(QObject *object);
    void timeInfoAboutToDelete(QObject *object);
    void aboutToDelete(QObject *object);
    void timeInfoSelectionCountChanged(KxDateInfo *dateInfo, qsizetype count);
    void pushCommandToUndoStack(QUndoCommand *command);
    void requestCheckMenuEnabled();
    void defaultTimeInfoChanged(QDate date);
    void defaultTimeInfoUrlChanged(QString url);
    void defaultTimeInfoSelectedChanged(QDate date, bool selected);
    void defaultTimeInfoEnabledChanged(bool enabled);
    void selectionsCleared(KxDateInfo *dateInfo);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void urlsCountChanged(QDate date, qsizetype count);
    void actionsCountChanged(QDate date, qsizetype count);
    void typeChanged();
    void dayOfWeekChanged(int number);
    void focusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type);
    void selectedChanged(QDate date, KxDefs::DateInfoTypes type);
    void requestUpdateScheduleType(KxDateInfo *info);
    void scheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType, KxDefs::DateInfoTypes dateType);

private slots:
    void onTimeModelDataChanged(KxTimeModel *timeModel);
    void onFocusDateRequested();
    void onTimeInfoDestroyed(QObject *object);
    void onTimeInfoAboutToDelete(QObject *object);
    void onTimeInfoSelectionCountChanged(qsizetype count);
    void onTimeInfoCountChanged(qsizetype count);
    void onDefaultTimeInfoUrlChanged(QString url);
    void onUrlsCountChanged(qsizetype count);
    void onActionsCountChanged(qsizetype count);

private:
    void connectTimeModel();
    void watchBlankState();
    void changeDate(const QDate &date);

    int m_count = 0;
    QDate m_date;
    QString m_holidayName;
    bool m_selected = false;
    bool m_focused = false;
    KxTimeModel *m_timeModel = nullptr;
    KxTimeInfo *m_defaultTimeInfo = nullptr;
    KxDefs::DateInfoTypes m_type = KxDefs::DIT_Date;
    KxDefs::ScheduleTypes m_scheduleType = KxDefs::SCT_Unknown;
    // Not owned: the window's controller outlives every slot of its
    // containers, and copies kept by undo commands die with its undo stack.
    QPointer<KxCalendarManagerBase> m_manager;
    bool m_blank = true;
    bool m_storedRowsUnread = false;
};

Q_DECLARE_METATYPE(KxDateInfo)
