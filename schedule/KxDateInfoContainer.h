#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include "KxCallbackInfo.h"
#include "KxDefs.h"

class KxCalendarManagerBase;
class KxDateInfo;
class KxTimeInfo;
class KxTimeModel;
class QSqlQuery;
class QUndoCommand;

Q_MOC_INCLUDE("KxDateInfo.h")
Q_MOC_INCLUDE(<QUndoCommand>)

// Every slot of one kind: one per calendar date (DIT_Date), the seven days of
// the week, the holiday slot or the default slot. The container builds its
// slots for its date range and loads their rows, numbers them with a virtual
// index that the calendar models use as row numbers, keeps which slots are
// selected and focused, hands holiday names to its slots, and passes the
// slots' signals on with the slot's date attached.
//
// A date container also holds unindexed slots: six extra days at both ends,
// so that the month grids of every first day of the week exist and a change
// of the first day only renumbers.
class KxDateInfoContainer : public QObject
{
    Q_OBJECT

public:
    // The selected slots (virtual index -> date), the order they were
    // selected in (last: the most recent, after a range: the anchor) and the
    // focused date.
    struct SelectionInfo
    {
        QMap<qint64, QDate> selectedDates;
        QList<qint64> selectionOrder;
        QDate focusedDate;

        bool isMatch(const SelectionInfo &other) const;
        bool operator==(const SelectionInfo &other) const { return isMatch(other); }
        bool operator!=(const SelectionInfo &other) const { return !isMatch(other); }
    };

    // Walks the indexed slots in virtual-index order.
    template<typename Slot>
    class BasicIterator
    {
    public:
        BasicIterator(const QList<KxDateInfo *> &list, const QMap<qint64, qint64> &index, qint64 current)
            : m_list(&list), m_index(&index), m_current(current)
        {
        }
        Slot operator*() const
        {
            const auto it = m_index->constFind(m_current);
            if (it == m_index->cend() || it.value() < 0 || it.value() >= m_list->size())
                return nullptr;
            return m_list->at(it.value());
        }
        BasicIterator &operator++()
        {
            ++m_current;
            return *this;
        }
        bool operator!=(const BasicIterator &other) const { return m_current != other.m_current; }
        bool operator==(const BasicIterator &other) const { return m_current == other.m_current; }

    private:
        const QList<KxDateInfo *> *m_list;
        const QMap<qint64, qint64> *m_index;
        qint64 m_current;
    };
    using Iterator = BasicIterator<KxDateInfo *>;
    using ConstIterator = BasicIterator<const KxDateInfo *>;

    explicit KxDateInfoContainer(KxDefs::DateInfoTypes type = KxDefs::DIT_Date, QObject *parent = nullptr);
    KxDateInfoContainer(KxCalendarManagerBase *manager, KxDefs::DateInfoTypes type);
    ~KxDateInfoContainer() override;

    KxCalendarManagerBase *manager() const;
    void setManager(KxCalendarManagerBase *manager);
    QString scheduleUrl() const { return m_scheduleUrl; }
    KxDefs::DateInfoTypes type() const { return m_type; }
    void setType(KxDefs::DateInfoTypes type);
    QDate fromDate() const { return m_fromDate; }
    QDate toDate() const { return m_toDate; }
    void setFromDate(const QDate &date);
    void setToDate(const QDate &date);
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale);
    Qt::DayOfWeek startDayOfWeek() const { return m_startDayOfWeek; }
    QSqlDatabase dataBase() const;

    // Loading and indexes.
    // The schedule file's check made once for all the containers one load
    // resets: while another program holds the file locked every check waits
    // out SQLite's busy timeout, so checking in each container multiplies
    // the wait.
    struct FileCheck
    {
        QString path; // the file checked; a container of another file checks its own
        bool usable = false;
        QString message;
    };
    void reset();
    void reset(const FileCheck &check);
    bool isResetting() const { return m_resetting; }
    bool reassignData();
    void clearDateList();
    void rebuildVirtualIndex();
    void clearIndexForDayOfWeekMap();
    void appendIndexForDayOfWeekMap(Qt::DayOfWeek day, qint64 index);
    QList<qint64> dayOfWeekIndexList(Qt::DayOfWeek day);
    void initDefaultDateRange();
    static QList<int> dayOfWeekOrder(Qt::DayOfWeek start);
    static QList<QDate> getDatesForDayOfWeekOrder(Qt::DayOfWeek start);
    static int weekOfMonth(const QDate &date, Qt::DayOfWeek firstDay);

    // What the last reset could not read: empty when every slot loaded.
    QString loadError() const { return m_loadError; }

    // Look-ups by virtual index and date.
    qsizetype count() const { return m_dateIndex.size(); }
    qsizetype length() const { return count(); }
    qint64 indexOf(const QDate &date) const;
    qint64 indexOf(const KxDateInfo *dateInfo) const;
    KxDateInfo *dateInfo(qint64 index) const;
    KxDateInfo *dateInfo(const QDate &date, qint64 *position = nullptr) const;
    KxDateInfo *getDateInfo(const QDate &date, qint64 *index = nullptr) const;
    QDate firstDate() const;
    QDate lastDate() const;
    KxDateInfo *firstDateInfo() const;
    KxDateInfo *lastDateInfo() const;
    qint64 lastIndex() const;
    QDate firstMonthOriginDate() const;
    QDate lastMonthOriginDate() const;
    QList<KxDateInfo *> dateList(bool indexedOnly) const;
    QList<KxDateInfo *> dateInfoList(const QDate &from, const QDate &to) const;
    KxTimeInfo *getTimeInfo(const QString &uuid) const;
    KxTimeModel *timeModel(const QDate &date) const;
    void showTimeItemEditor(const QDateTime &dateTime);
    QList<KxTimeInfo *> selectedTimeInfoList(const QDate &date) const;
    qsizetype selectedTimeInfoCount(const QDate &date) const;
    bool defaultTimeInfoSelected(const QDate &date) const;
    void resetScheduleAllIds();

    Iterator begin() { return Iterator(m_dateList, m_positionIndex, 0); }
    Iterator end() { return Iterator(m_dateList, m_positionIndex, m_positionIndex.size()); }
    ConstIterator begin() const { return constBegin(); }
    ConstIterator end() const { return constEnd(); }
    ConstIterator constBegin() const { return ConstIterator(m_dateList, m_positionIndex, 0); }
    ConstIterator constEnd() const { return ConstIterator(m_dateList, m_positionIndex, m_positionIndex.size()); }

    // Focus and selection.
    void focus(const QDate &date);
    QDate focusedDate() const { return m_selection.focusedDate; }
    KxDateInfo *focusedDateInfo() const;
    void select(const QDate &date);
    void toggleSelection(const QDate &date);
    void selectRange(const QDate &date);
    void selectRange(const QDate &from, const QDate &to);
    void deselectRange(const QDate &from, const QDate &to);
    void clearSelections();
    SelectionInfo selectionInfo() const { return m_selection; }
    void setSelectionInfo(const SelectionInfo &info);
    QMap<qint64, KxDateInfo *> selectedDateInfoObjects() const;
    QMap<qint64, KxDateInfo *> selectedDateInfoObjectsExcludingEmpty() const;
    QMap<qint64, KxDateInfo> selectedDateInfos() const;
    QMap<qint64, KxDateInfo> selectedDateInfosExcludingEmpty() const;
    qsizetype selectedDateInfosExcludingEmptyCount() const;
    qsizetype selectedTimeInfoAndDefaultTimeInfoCount() const;

    // The date clipboard ("application/yelk-dateinfo"): whole slots copied
    // from the selection and pasted onto it, asking through
    // requestModalDialog before anything is overwritten.
    bool copySelectedDateInfosToClipboard();
    bool pasteDateInfosFromClipboard(bool withUndo);
    // The clipboard value of the selected slots that hold anything; empty
    // when there are none.
    QByteArray selectedDateInfosAsCbor() const;
    // The paste of a clipboard value onto the selection.
    bool pasteDateInfos(const QByteArray &data, bool withUndo);
    // Marks the clipboard values this container writes, so that a paste
    // tells its own copy from another window's copy of the same dates.
    QString originKey() const { return m_originKey; }

    // Emptying and replacing slots.
    bool removeSelectedDateInfos(bool withUndo);
    qsizetype removeAllDateInfos(bool keepResponsive, uint eventInterval);
    void replaceDateInfo(const QMap<qint64, KxDateInfo> &copies, bool selectReplaced);

    // Holiday names.
    QMap<QDate, QString> holidayNames() const { return m_holidayNames; }
    void setHolidayNames(const QMap<QDate, QString> &names);
    QString getHolidayName(const QDate &date) const;

public slots:
    void setScheduleUrl(QString url);
    void setStartDayOfWeek(Qt::DayOfWeek dayOfWeek);
    void updateScheduleType(KxDateInfo *info);
    void onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType, KxDefs::DateInfoTypes dateType);
    void insertHolidayName(QDate date, QString name);
    void removeHolidayName(QDate date);
    void onHolidayNamesUpdated();
    void onFocusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KxDefs::DateInfoTypes type);
    void onDefaultTimeInfoChanged(QDate date);

signals:
    void typeChanged(KxDefs::DateInfoTypes type);
    void toDateChanged(QDate date);
    void fromDateChanged(QDate date);
    void dateListChanged();
    void focusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type = KxDefs::DIT_Date);
    void startReset();
    void endReset();
    void dateChanged(QDate oldDate, QDate newDate);
    void selectedChanged(QDate date, KxDefs::DateInfoTypes type);
    void dateInfoDataChanged(QDate date, KxDateInfo *dateInfo);
    void timeModelChanged(QDate date);
    void requestFocusDate(QDate date);
    void dateSelectionRangeChanged(KxDefs::DateInfoTypes type);
    void requestShowEditor();
    void timeInfoDestroyed(KxDateInfo *dateInfo, QObject *object);
    void timeInfoAboutToDelete(KxDateInfo *dateInfo, QObject *object);
    void aboutToDelete(KxDateInfo *dateInfo, QObject *object);
    void timeInfoSelectionCountChanged(KxDateInfo *dateInfo, qsizetype count);
    void pushCommandToUndoStack(QDate date, QUndoCommand *command);
    void requestCheckMenuEnabled();
    void defaultTimeInfoChanged(QDate date);
    void defaultTimeInfoUrlChanged(QDate date, QString url);
    void defaultTimeInfoSelectedChanged(QDate date, bool selected);
    void defaultTimeInfoEnabledChanged(QDate date, bool enabled);
    void selectionsCleared(KxDateInfo *dateInfo);
    void timeInfoCountChanged(QDate date, qsizetype count);
    void urlsCountChanged(QDate date, qsizetype count);
    void actionsCountChanged(QDate date, qsizetype count);
    void dateInfoTypeChanged(QDate date, KxDefs::DateInfoTypes type);
    void dateInfoDayOfWeekChanged(QDate date, int number);
    void scheduleUrlChanged(QString url);
    void startDayOfWeekChanged(Qt::DayOfWeek dayOfWeek);
    void holidayNamesChanged();
    void localeChanged(QLocale locale);
    void scheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType, KxDefs::DateInfoTypes dateType);
    void holidayNameUpdated(QDate date, KxDefs::DateInfoTypes dateType);
    void requestModalDialog(QString title, QString message, QDialogButtonBox::StandardButtons buttons,
                            KxDefs::IconType iconType, KxCallbackInfo callbackInfo, int textFormat);

private:
    void applyDatePaste(bool withUndo, const QMap<qint64, KxDateInfo> &before,
                        const QMap<qint64, KxDateInfo> &after);
    struct Loader;
    void load(const FileCheck *check);

    KxDateInfo *loadDateInfo(const QDate &date, Loader &loader);
    void connectDateInfo(KxDateInfo *dateInfo);
    void indexDateInfo(KxDateInfo *dateInfo, qint64 position, qint64 *next);
    void clearIndexes();
    void dateRangeFor(Qt::DayOfWeek startDay, QDate *from, QDate *to) const;
    KxDateInfo *slotOfIndex(qint64 index) const;
    void markSelected(qint64 index, bool selected);

    QPointer<KxCalendarManagerBase> m_manager;
    QString m_scheduleUrl;
    KxDefs::DateInfoTypes m_type = KxDefs::DIT_Date;
    QList<KxDateInfo *> m_dateList;
    QMap<QDate, qint64> m_dateIndex;
    QMap<qint64, qint64> m_positionIndex;
    QMap<Qt::DayOfWeek, QList<qint64>> m_dayOfWeekIndex;
    QDate m_fromDate;
    QDate m_toDate;
    QLocale m_locale;
    SelectionInfo m_selection;
    Qt::DayOfWeek m_startDayOfWeek = Qt::Sunday;
    QMap<QDate, QString> m_holidayNames;
    QMutex m_mutex;
    QString m_loadError;
    bool m_resetting = false;
    bool m_rebuildAfterReset = false;
    bool m_removingAll = false;
    QString m_originKey;
};

Q_DECLARE_METATYPE(KxDateInfoContainer::SelectionInfo)
