#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>

#include "KxDefs.h"
#include "KxExecutableInfo.h"
#include "KxTimeInfo.h"

class KxCalendarManagerBase;
class KxDateInfo;
class QUndoCommand;

Q_MOC_INCLUDE(<QUndoCommand>)

// The timed entries and triggers of one slot, in ascending order of start
// (the slot keeps its all-day entry itself). Rows are positions in that list;
// undo commands and kept copies name entries by row, so the order matters.
//
// The model owns its entries: entries that leave the list are deleted from
// the event loop, so views and editors holding them stay valid until then.
//
// The neighbour rules: only timed entries (TIT_Url) constrain each other; a
// timed entry may stretch up to the end of the previous timed entry and the
// start of the next one, and never below 3 minutes. Triggers clamp nothing.
class KxTimeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Entry copies by row: the kept copies of a drag and the records of the
    // undo commands.
    using TimeInfoMap = QMap<long long, KxTimeInfo>;

    enum Roles {
        TimeModelRole = Qt::UserRole + 1,
        TimeInfoRole,
        DateRole,
        FromRole,
        ToRole,
        NameRole,
        UrlRole,
        MinTimeRole,
        MaxTimeRole,
        FromTimeMinutesRole,
        ToTimeMinutesRole,
        FromTimeSecondsRole,
        ToTimeSecondsRole,
        TimeRangeTextRole,
        SelectedRole,
        TypeRole,
        ExecNamesRole,
        DateFocusedRole,
        NativePathRole,
    };
    Q_ENUM(Roles)

    explicit KxTimeModel(QObject *parent = nullptr);
    ~KxTimeModel() override;

    Q_INVOKABLE QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Q_INVOKABLE bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<KxTimeInfo *> &timeList() const { return m_list; }
    KxTimeInfo *getTimeInfo(qsizetype row) const;
    KxTimeInfo *getTimeInfoByIndex(qsizetype row) const { return getTimeInfo(row); }
    KxTimeInfo *getTimeInfo(double minutes) const;
    KxTimeInfo *getTimeInfoByUuid(const QString &uuid) const;
    qsizetype getIndex(const KxTimeInfo *entry) const;
    QTime getMinTime(qsizetype row) const;
    QTime getMaxTime(qsizetype row) const;
    QString execNames(const KxTimeInfo *entry) const;

    // What the model knows of its slot, read through its QObject parent.
    KxDateInfo *dateInfo() const;
    QDate date() const;
    KxDefs::DateInfoTypes dateType() const;
    QString yearMonthDayWeekShortName() const;
    KxCalendarManagerBase *manager() const;
    KxTimeInfo *defaultTimeInfo() const;

    qsizetype urlsCount() const { return m_urlsCount; }
    qsizetype actionsCount() const { return m_actionsCount; }
    bool actionSelected() const { return m_actionSelected; }
    bool actionOnlySelected() const { return m_actionOnlySelected; }

    void showTimeItemEditor(const QTime &time);
    void updateModelData(const KxTimeInfo *entry, KxTimeModel::Roles role);

    // Free time: whether a new entry may begin at `time`, with the free range
    // round it. The outputs are written only on true.
    bool isCreationAvailable(const QTime &time, QTime *start, QTime *end) const;
    // A free range of up to one hour for a new timed entry at or near `time`
    // (invalid: now). The outputs are written only on true.
    bool getCreatableTimeRange(const QTime &time, QTime *start, QTime *end) const;
    static int compareTimeRange(const QTime &aFrom, const QTime &aTo, const QTime &bFrom, const QTime &bTo);

    // Adds a bound copy of `entry`: appended as is, or placed by start and
    // refused (false) when a timed entry finds no place.
    bool addTimeInfo(const KxTimeInfo &entry, bool append);
    // Entries read from the schedule file for this slot, in ascending order
    // of start: each is kept or refused as addTimeInfo(entry, false) would,
    // all in one model reset with one count report. The model takes every
    // entry; a refused one is deleted at once.
    void adoptStoredTimeInfos(const QList<KxTimeInfo *> &entries);
    // A new timed entry at `from` that isCreationAvailable accepts, its end
    // clipped at the next entry; the new row or -1.
    qsizetype addTimeInfo(const QTime &from, const QTime &to, bool clipToNext, const QString &name,
                          const QString &url);

    // New entries bound to this model but not yet in its list.
    KxTimeInfo *createTimeInfo(const KxTimeInfo &entry);
    KxTimeInfo *createTimeInfo(const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type, QObject *parent);
    KxTimeInfo *createTimeInfo(const QDate &date, const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type,
                               KxDefs::DateInfoTypes dateType, QObject *parent);
    KxTimeInfo *createTimeInfo(QObject *parent);

    KxTimeInfo *createNewTimeInfo(const QDateTime &dateTime, KxDefs::TimeInfoTypes type, const QString &name,
                                  const QString &url, const QList<KxExecutableInfo> &executableInfo,
                                  qsizetype *index);
    KxTimeInfo *createNewTimeInfoAsTrigger(const QDateTime &dateTime, const QString &name,
                                           const QList<KxExecutableInfo> &executableInfo, qsizetype *index);

    // Writing the slot's rows. A save of many slots runs in one transaction
    // that the caller opens; the session prepares the statements once and
    // records every id its inserts hand out, so that a rolled-back save can
    // give each entry its former id back (the rows those ids named are gone).
    class SaveSession
    {
    public:
        explicit SaveSession(const QSqlDatabase &database);
        QSqlDatabase database() const { return m_db; }
        QString lastError() const { return m_lastError; }
        void takeBackIds();
        // The caller emptied the entry table in this transaction: every
        // entry is written as a new row, and no row is deleted.
        void setRowsCleared(bool cleared) { m_rowsCleared = cleared; }
        // After the commit: each slot written holds the rows its entries
        // now have (see rememberStoredRows).
        void keepWrittenRows();
        // Drops the prepared statements: SQLite ends a transaction, and runs
        // VACUUM, only when no statement of the connection is pending.
        void release();

    private:
        friend class KxTimeModel;
        bool prepare();
        bool fail(const QSqlQuery &query);

        QSqlDatabase m_db;
        QSqlQuery m_selectIds;
        QSqlQuery m_insert;
        QSqlQuery m_update;
        bool m_prepared = false;
        bool m_rowsCleared = false;
        QString m_updateTime;
        QString m_lastError;
        QList<QPair<QPointer<KxTimeInfo>, qint64>> m_givenIds;
        QList<QPointer<KxTimeModel>> m_written;
    };

    // Makes the slot's rows match its entries in a transaction of its own.
    [[nodiscard]] bool saveToDatabase(QSqlDatabase &database);
    // The same inside the session's (the caller's) transaction.
    [[nodiscard]] bool saveToDatabase(SaveSession &session);
    [[nodiscard]] bool insertToDatabase(KxTimeInfo &entry, QSqlDatabase &database);
    [[nodiscard]] bool updateOnDatabase(const KxTimeInfo &entry, QSqlDatabase &database);
    void resetTimeInfoAllIds();
    // Takes the rows the slot's entries now have (the all-day entry's too)
    // as the slot's own: the ones it loaded, or wrote in the last save. A
    // save updates and deletes only rows of its own; any other row stored
    // for the slot (one the loader could not show, one it never read) stays
    // as it is.
    void rememberStoredRows();
    bool ownsStoredRow(qint64 id) const { return m_storedIds.contains(id); }
    [[nodiscard]] bool reassignData(const QDate &date, QSqlDatabase &database);

    void insertTimeInfo(qsizetype row, KxTimeInfo *entry);
    // Takes one row out at once; the entry is deleted 1 ms later.
    bool removeTimeInfoAt(qsizetype row);
    // Takes the rows out, the last element of `rows` first (callers pass them
    // ascending, so the lower positions stay valid); the entries are deleted
    // 1 ms later. Positions outside the list are skipped.
    bool removeTimeInfo(const QList<qsizetype> &rows);
    // A number here would silently mean removeTimeInfo(bool): a row is
    // removed with removeTimeInfoAt, rows with the list form.
    bool removeTimeInfo(int) = delete;
    bool removeTimeInfo(long) = delete;
    void clearTimeInfo();
    void setTimeList(const QList<KxTimeInfo *> &list);

    // Drags. The press keeps copies of the entries; every move starts again
    // from those copies, so offsets never accumulate; the release records
    // one undo step or puts the press state back.
    const TimeInfoMap &preservedSelectedTimeInfo() const { return m_preservedSelected; }
    const TimeInfoMap &preservedAllTimeInfo() const { return m_preservedAll; }
    // Whether the kept copies belong to a press that has not been released
    // and after which the list kept its rows.
    bool hasPressCopies() const { return m_pressCopies; }
    void moveTimeInfo(const TimeInfoMap &kept, double minutes);
    void moveTimeInfoOverride(const TimeInfoMap &kept, double minutes);
    void moveTimeInfoActionOnly(const TimeInfoMap &kept, double minutes);
    void setTimeInfoRange(const TimeInfoMap &ranges);
    bool isMatchPreservedTimeInfo(const TimeInfoMap &map) const;
    TimeInfoMap getSelectedTimeInfoList() const;
    TimeInfoMap getAllTimeInfoList() const;
    void replaceTimeInfo(const TimeInfoMap &entries);

    // Row edits; the commands replay them by row.
    void renameTimeInfo(qsizetype row, const QString &name);
    void renameTimeInfoWithUndo(KxTimeInfo *entry, const QString &name);
    void changeUrlTimeInfo(qsizetype row, const QString &url);
    void changeUrlTimeInfo(KxTimeInfo *entry, const QString &url);
    void changeUrlTimeInfoWithUndo(KxTimeInfo *entry, const QString &url);
    void changeFromTimeTimeInfo(qsizetype row, double minutes, bool correct);
    void changeFromTimeTimeInfo(KxTimeInfo *entry, double minutes, bool correct);
    void changeFromTimeTimeInfoWithUndo(KxTimeInfo *entry, double minutes);
    void changeToTimeTimeInfo(qsizetype row, double minutes, bool correct);
    void changeToTimeTimeInfo(KxTimeInfo *entry, double minutes, bool correct);
    void changeToTimeTimeInfoWithUndo(KxTimeInfo *entry, double minutes);
    void changeExecutableInfoTimeInfo(qsizetype row, const QList<KxExecutableInfo> &list,
                                      QList<KxExecutableInfo> *previous);
    void changeExecutableInfoTimeInfo(KxTimeInfo *entry, const QList<KxExecutableInfo> &list, bool undoable);
    // A trigger's minute as one undo step (consecutive changes of one
    // trigger merge), after which its row moves to where the new start
    // sorts it.
    void changeTriggerTimeWithUndo(KxTimeInfo *entry, double minutes);
    // Sets the start and end of the trigger at `row`, free of the neighbour
    // rules, as triggers are; false when the row holds no trigger.
    bool setTriggerTime(qsizetype row, double fromMinutes, double toMinutes);
    // The rows in order of start, equal starts keeping their present order:
    // element i is the present row of the entry that sorts to row i. Empty
    // when the rows are in order already.
    QList<qsizetype> sortingOrder() const;
    // Puts the entry of present row order[i] at row i, in one model reset;
    // an empty order changes nothing. Undo gives back exactly the order a
    // step took away, so later steps that name rows find their entries.
    void reorderTimeInfo(const QList<qsizetype> &order);

public slots:
    void clearTimeInfoSelections(qsizetype withoutIndex = -1, bool withoutDefault = false);
    void selectAllTimeItem();
    void deselectAllTimeItem();
    void focusDate();
    void onFocusDateRequested();
    void checkMenuEnabled();
    void onTimeInfoFromMinutesChanged(const KxTimeInfo *timeInfo);
    void onTimeInfoToMinutesChanged(const KxTimeInfo *timeInfo);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void onTimeInfoDestroyed(QObject *object);
    void onTimeInfoAboutToDelete(QObject *object);
    void onTimeInfoSelectedChanged(bool selected);
    void onTimeInfoCountChanged(qsizetype count);
    void setUrlsCount(qsizetype count);
    void setActionsCount(qsizetype count);
    bool hasSelections() const;
    bool timeItemExists(double minutes) const;
    QList<KxTimeInfo *> selectedTimeInfoList() const;
    qsizetype selectedTimeInfoCount();
    double correctFromMinutes(qsizetype index, double minutes) const;
    double correctToMinutes(qsizetype index, double minutes) const;

    void preserveSelectedTimeInfo();
    void preserveAllTimeInfo();
    void moveTimeInfo(double minuteAxis);
    void moveTimeInfoOverride(double minuteAxis);
    void recordTimeInfoRange();
    void recordAllTimeInfo();
    void sortTimeInfoList(bool resetModel = true);
    bool removeTimeInfo(bool withDefault = false);
    bool removeTimeInfoWithUndo();
    void removeAllTimeInfo();

signals:
    void timeModelDataChanged(KxTimeModel *timeModel);
    void requestFocusDate();
    void timeInfoDestroyed(QObject *object);
    void timeInfoAboutToDelete(QObject *object);
    void timeInfoSelectionCountChanged(qsizetype count);
    void timeInfoCountChanged(qsizetype count);
    void pushCommandToUndoStack(QUndoCommand *command);
    void requestCheckMenuEnabled();
    void requestClearSelections(bool excludeTimeModel = false, bool excludeDefault = false);
    void urlsCountChanged(qsizetype urlsCount);
    void actionsCountChanged(qsizetype actionsCount);

private:
    // Selects or deselects every entry but the one at `exceptRow` and reports
    // the selection of all rows.
    void setAllSelected(bool selected, qsizetype exceptRow = -1);

    // What every row of this slot is written with.
    struct RowTarget
    {
        QString date;
        int dateType = 0;
    };
    RowTarget rowTarget(const KxTimeInfo *entry) const;
    static void bindTarget(SaveSession &session, const RowTarget &target);
    bool insertRow(KxTimeInfo &entry, SaveSession &session);
    bool updateRow(const KxTimeInfo &entry, SaveSession &session);
    static void bindRowValues(QSqlQuery &query, const KxTimeInfo &entry);
    void bind(KxTimeInfo *entry);
    // The row addTimeInfo(entry, false) puts an entry at: the count to
    // append it, -1 when it is refused.
    qsizetype rowInStoredOrder(const KxTimeInfo &entry) const;
    void reportRowChanged(qsizetype row, const QList<int> &roles);
    void reportCountChange(qsizetype previousCount);
    qsizetype countSelection();
    void recountSelectionOfNewEntry();
    bool isRow(qsizetype row) const { return row >= 0 && row < m_list.size(); }
    double blockOffset(const TimeInfoMap &kept, double minutes) const;
    bool fitsWithoutOverlap(const TimeInfoMap &kept, double offset) const;
    void applyOffset(const TimeInfoMap &kept, double offset);
    void setEntryRange(KxTimeInfo *entry, double fromMinutes, double toMinutes);
    void forgetPressCopies();
    void handOn(QUndoCommand *command);

    QList<KxTimeInfo *> m_list;
    QSet<qint64> m_storedIds;
    qsizetype m_selectionCount = 0;
    bool m_actionSelected = false;
    bool m_actionOnlySelected = false;
    qsizetype m_urlsCount = 0;
    qsizetype m_actionsCount = 0;
    TimeInfoMap m_preservedSelected;
    TimeInfoMap m_preservedAll;
    bool m_pressCopies = false;
};
