/*
 * Builds one slot per date for one kind of schedule, fills the slots from a single query of the
 * schedule file, then relays their signals, tracks focus and selection, and copies, pastes,
 * empties or replaces them. Two numberings run side by side: the position in m_dateList, in build
 * order, and the index, in display order over the dates in range. m_dateIndex leads from date to
 * index and m_positionIndex from index to position; the selection and the paste maps use the
 * index. reset has to run before look-ups find anything, and it lets the event loop run while it
 * builds.
 */
#include "KxDateInfoContainer.h"

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMimeData>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUndoCommand>
#include <QUuid>

#include <algorithm>

#include "KxCalendarManagerBase.h"
#include "KxClock.h"
#include "KxCommand.h"
#include "KxDataInfo.h"
#include "KxDateInfo.h"
#include "KxEventLoopSlicer.h"
#include "KxStrDefs.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

namespace {

// Reference dates of the slots that are not calendar dates; the schedule
// file stores their rows under these dates.
const QDate HolidayDate(2006, 7, 2);
const QDate DefaultDate(2006, 7, 1);
const QDate FirstWeekdayDate(2006, 7, 10); // Monday
const QDate LastWeekdayDate(2006, 7, 16);  // Sunday

bool isDayOfWeek(int day)
{
    return day >= Qt::Monday && day <= Qt::Sunday;
}

} // namespace

// ---------------------------------------------------------------------------
// Selection record

bool KxDateInfoContainer::SelectionInfo::isMatch(const SelectionInfo &other) const
{
    // Order counts too: the same two dates picked in the opposite order are a different selection,
    // because the last one picked takes the focus when another is dropped.
    return focusedDate == other.focusedDate && selectedDates == other.selectedDates
           && selectionOrder == other.selectionOrder;
}

// ---------------------------------------------------------------------------
// One reset's reading of the schedule file: every row of the container's kind
// over the dates it builds, read by one statement before the first slot is
// built and handed out slot by slot, and what could not be read.

struct KxDateInfoContainer::Loader
{
    struct AllDayRow
    {
        QString url;
        // -1 stands for no stored row, as in resetScheduleAllIds.
        qint64 id = -1;
    };
    // The timed entries are plain pointers without a parent: whoever takes a Rows out of the
    // loader must hand them on or delete them.
    struct Rows
    {
        QList<KxTimeInfo *> timed; // in ascending order of start
        QList<AllDayRow> allDay;
    };

    bool unread = false; // the file exists for this window but could not be read
    QString error;
    QHash<QString, Rows> rowsByDate; // keyed by the stored date text

    Loader() = default;
    // A copy would hold the same entry pointers and delete them a second time.
    Q_DISABLE_COPY_MOVE(Loader)
    ~Loader()
    {
        // Rows of dates that no slot took.
        for (const Rows &rows : std::as_const(rowsByDate))
            qDeleteAll(rows.timed);
    }

    void fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
    }

    // A slot's rows are those whose stored date text is the slot's date as
    // "yyyy-MM-dd" exactly; the range condition only narrows the scan.
    bool read(QSqlDatabase &db, KxDefs::DateInfoTypes type, const QDate &first, const QDate &last)
    {
        // Fills rowsByDate with the rows of one kind from first to last, both included. On failure
        // the entries read so far stay in the hash, where loadDateInfo leaves them because of
        // unread, and the destructor deletes them.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Only the columns an entry is made of: the writer's version, time
        // stamp and user would be read and converted for nothing.
        const bool prepared = query.prepare(
            u"SELECT id, date, date_type, name, start_time, end_time, type, url, extra FROM \"%1\" "
            "WHERE date_type = :date_type AND date >= :first AND date <= :last ORDER BY date, start_time, id"_s.arg(
                QLatin1String(KxDataInfo::ScheduleTable)));
        if (prepared) {
            // Year, month and day are zero-padded and run from large to small, so comparing the
            // texts gives the order of the dates: 2006-07-09 comes before 2006-07-10.
            query.bindValue(u":date_type"_s, int(type));
            query.bindValue(u":first"_s, first.toString(u"yyyy-MM-dd"_s));
            query.bindValue(u":last"_s, last.toString(u"yyyy-MM-dd"_s));
        }
        if (!prepared || !query.exec()) {
            fail(query.lastError().text());
            return false;
        }
        const KxTimeInfo::StoredColumns columns = KxTimeInfo::StoredColumns::of(query.record());
        QString dateText;
        // Rows arrive sorted by date, so the pointer into the hash serves a whole run of rows with
        // the same text. An insertion may move the hash's values, and the pointer is fetched anew
        // at the one place that inserts.
        Rows *rows = nullptr;
        while (query.next()) {
            const QString text = query.value(columns.date).toString();
            if (!rows || text != dateText) {
                dateText = text;
                rows = &rowsByDate[dateText];
            }
            auto *entry = new KxTimeInfo;
            // Three ways out: a valid entry goes to the timed list, which takes over the pointer;
            // a readable all-day row is reduced to url and id; the rest is dropped. The last two
            // end in the delete below.
            const bool read = entry->readStoredRow(query, columns);
            if (read && entry->isValid()) {
                rows->timed.append(entry);
                continue;
            }
            if (read && entry->isDefault())
                rows->allDay.append({entry->url(), entry->id()});
            delete entry;
        }
        // A read that broke off would leave slots with part of their rows,
        // which a save would then take for deletions.
        if (query.lastError().isValid()) {
            fail(query.lastError().text());
            return false;
        }
        return true;
    }

    // Removes the rows from the hash, so the destructor no longer deletes them and the caller owns
    // them. A date without rows gives empty lists.
    Rows take(const QDate &date) { return rowsByDate.take(date.toString(u"yyyy-MM-dd"_s)); }
};

// ---------------------------------------------------------------------------
// Construction and settings

KxDateInfoContainer::KxDateInfoContainer(KxDefs::DateInfoTypes type, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_originKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

KxDateInfoContainer::KxDateInfoContainer(KxCalendarManagerBase *manager, KxDefs::DateInfoTypes type)
    : QObject(manager)
    , m_type(type)
    , m_originKey(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setManager(manager);
}

KxDateInfoContainer::~KxDateInfoContainer() = default;

KxCalendarManagerBase *KxDateInfoContainer::manager() const
{
    return m_manager;
}

void KxDateInfoContainer::setManager(KxCalendarManagerBase *manager)
{
    // Slots that already exist keep the controller loadDateInfo gave them; the new one reaches
    // slots built afterwards.
    if (m_manager == manager)
        return;
    if (m_manager)
        disconnect(m_manager, &KxCalendarManagerBase::scheduleUrlChanged, this, &KxDateInfoContainer::setScheduleUrl);
    m_manager = manager;
    if (m_manager)
        connect(m_manager, &KxCalendarManagerBase::scheduleUrlChanged, this, &KxDateInfoContainer::setScheduleUrl);
}

void KxDateInfoContainer::setScheduleUrl(QString url)
{
    if (m_scheduleUrl == url)
        return;
    m_scheduleUrl = url;
    emit scheduleUrlChanged(url);
}

void KxDateInfoContainer::setType(KxDefs::DateInfoTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged(type);
}

void KxDateInfoContainer::setFromDate(const QDate &date)
{
    if (m_fromDate == date)
        return;
    m_fromDate = date;
    emit fromDateChanged(date);
}

void KxDateInfoContainer::setToDate(const QDate &date)
{
    if (m_toDate == date)
        return;
    m_toDate = date;
    emit toDateChanged(date);
}

void KxDateInfoContainer::setLocale(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged(locale);
}

void KxDateInfoContainer::setStartDayOfWeek(Qt::DayOfWeek dayOfWeek)
{
    // The slots are not renumbered here: rebuildVirtualIndex does that, and load calls it at its
    // end when the day has changed since its start.
    if (m_startDayOfWeek == dayOfWeek)
        return;
    m_startDayOfWeek = dayOfWeek;
    emit startDayOfWeekChanged(dayOfWeek);
}

QSqlDatabase KxDateInfoContainer::dataBase() const
{
    return KxDataInfo::database(m_scheduleUrl);
}

// ---------------------------------------------------------------------------
// Date ranges

// The date range a date container indexes for `startDay`: the month grids of
// the month a year before today to the month a year after it.
void KxDateInfoContainer::dateRangeFor(Qt::DayOfWeek startDay, QDate *from, QDate *to) const
{
    const QDate today = KxClock::currentDate();
    QDate start;
    QDate end;
    KxUtils::getStartAndEndDateForGridRange(today.addYears(-1), today.addYears(1), &start, &end);
    *from = KxUtils::matchDayOfWeekByStartDay(start, startDay);
    *to = KxUtils::matchDayOfWeekByEndDay(end, startDay);
}

void KxDateInfoContainer::initDefaultDateRange()
{
    // The fixed kinds use the reference dates above, so their range does not depend on today. Any
    // other kind gets invalid dates, with which load reads no rows and builds no slots.
    switch (m_type) {
    case KxDefs::DIT_Date:
        dateRangeFor(m_startDayOfWeek, &m_fromDate, &m_toDate);
        break;
    case KxDefs::DIT_DayOfWeek:
        m_fromDate = FirstWeekdayDate;
        m_toDate = LastWeekdayDate;
        break;
    case KxDefs::DIT_Holiday:
        m_fromDate = m_toDate = HolidayDate;
        break;
    case KxDefs::DIT_Default:
        m_fromDate = m_toDate = DefaultDate;
        break;
    default:
        m_fromDate = m_toDate = QDate();
        break;
    }
}

QList<int> KxDateInfoContainer::dayOfWeekOrder(Qt::DayOfWeek start)
{
    // The formula below counts in 0 to 6 by subtracting 1, wraps with % 7 and adds the 1 back.
    // Start 7 (Sunday) gives 7, 1, 2, 3, 4, 5, 6. A start outside 1 to 7 gives an empty list, from
    // which no weekday slot is built.
    if (!isDayOfWeek(start))
        return {};
    QList<int> order;
    for (int i = 0; i < 7; ++i)
        order.append((start - 1 + i) % 7 + 1);
    return order;
}

QList<QDate> KxDateInfoContainer::getDatesForDayOfWeekOrder(Qt::DayOfWeek start)
{
    QList<QDate> dates;
    // 9 July 2006 is a Sunday, so adding the weekday number lands on the matching reference date:
    // 1 gives Monday the 10th, 7 gives Sunday the 16th. With Sunday as the first day the list runs
    // 16, 10, 11 and on up to 15.
    for (int day : dayOfWeekOrder(start))
        dates.append(QDate(2006, 7, 9).addDays(day));
    return dates;
}

int KxDateInfoContainer::weekOfMonth(const QDate &date, Qt::DayOfWeek firstDay)
{
    // The remainder by 7 counts the cells before the 1st in the month's first row. For 10 July
    // 2006 with Monday first: the 1st is a Saturday (6), so (6 - 1 + 7) % 7 = 5, then (5 + 10 - 1)
    // / 7 + 1 = 3, the third week.
    const int w = QDate(date.year(), date.month(), 1).dayOfWeek();
    return ((w - firstDay + 7) % 7 + date.day() - 1) / 7 + 1;
}

// ---------------------------------------------------------------------------
// Loading

void KxDateInfoContainer::reset()
{
    load(nullptr);
}

void KxDateInfoContainer::reset(const FileCheck &check)
{
    load(&check);
}

void KxDateInfoContainer::load(const FileCheck *check)
{
    // The event loop runs between slots, so anything may call in meanwhile.
    // A second reset would build into the half-built lists of the first.
    if (m_resetting) {
        qWarning("KxDateInfoContainer: a reset was requested while one is running; ignored");
        return;
    }
    const QPointer<KxDateInfoContainer> self(this);
    const KxCalendarManagerBase::BusyScope busy(m_manager);
    m_resetting = true;
    m_rebuildAfterReset = false;
    // A fixed copy, so that one build uses one order even if the setting changes while the event
    // loop runs; the comparison at the end notices such a change.
    const Qt::DayOfWeek startDay = m_startDayOfWeek;

    emit startReset();
    initDefaultDateRange();

    // The dates the slots are built for, first to last.
    QDate first;
    QDate last;
    switch (m_type) {
    case KxDefs::DIT_Date:
        // A date container builds the whole grid range, which can reach beyond m_fromDate and
        // m_toDate. The surplus days get no index now, but rebuildVirtualIndex can bring them in
        // for another first day of the week without reading the file again.
        KxUtils::getStartAndEndDateForGridRange(KxClock::currentDate().addYears(-1),
                                                KxClock::currentDate().addYears(1), &first, &last);
        break;
    case KxDefs::DIT_DayOfWeek:
        first = FirstWeekdayDate;
        last = LastWeekdayDate;
        break;
    default:
        first = m_fromDate;
        last = m_toDate;
        break;
    }

    Loader loader;
    m_loadError.clear();
    // Without a url there is no file to lose rows in: the slots start empty and are not marked
    // unread.
    if (!m_scheduleUrl.isEmpty()) {
        QSqlDatabase db = dataBase();
        QString message;
        // A check made for another path says nothing about this file, so it counts only when the
        // paths agree; otherwise the table is examined here.
        const bool checked = check && check->path == m_scheduleUrl;
        bool usable = checked ? check->usable : KxDataInfo::checkTable(db, &message);
        if (checked)
            message = check->message;
        // A usable table still needs an open connection. When opening fails and no message is at
        // hand, the text comes from the connection's last error.
        usable = usable && (db.isOpen() || db.open());
        if (!usable)
            loader.fail(message.isEmpty() ? db.lastError().text() : message);
        else if (first.isValid() && last.isValid())
            usable = loader.read(db, m_type, first, last);
        // One flag covers a failed check, a failed open and a broken read. loadDateInfo then marks
        // each slot it builds, so that a save leaves the rows that could not be read alone.
        loader.unread = !usable;
    }

    // With the list and the indexes gone, clearSelections finds no slot to unmark and just empties
    // the record, so the old slots send no last focus or selection signals.
    clearDateList();
    clearIndexes();
    clearSelections();
    qint64 next = 0;

    // The event loop runs at most once a frame while the slots are built
    // (see KxEventLoopSlicer). Returns false when the container went away
    // while it ran.
    const auto runEventLoop = [&self] {
        KxEventLoopSlicer::runIfDue();
        return !self.isNull();
    };

    switch (m_type) {
    case KxDefs::DIT_Date: {
        for (QDate date = first; date.isValid() && date <= last; date = date.addDays(1)) {
            // A false answer means that the container has been deleted, so the return touches no
            // member, not even m_resetting.
            if (!runEventLoop())
                return;
            KxDateInfo *dateInfo = loadDateInfo(date, loader);
            m_dateList.append(dateInfo);
            // Days out of range stay in the list without an index. With three such days at the
            // front, the slot at position 3 gets index 0.
            if (date >= m_fromDate && date <= m_toDate)
                indexDateInfo(dateInfo, m_dateList.size() - 1, &next);
        }
        break;
    }
    case KxDefs::DIT_DayOfWeek: {
        for (const QDate &date : getDatesForDayOfWeekOrder(startDay)) {
            if (!runEventLoop())
                return;
            KxDateInfo *dateInfo = loadDateInfo(date, loader);
            m_dateList.append(dateInfo);
            indexDateInfo(dateInfo, m_dateList.size() - 1, &next);
        }
        // A first day outside 1..7 builds no slot; the range stays the fixed week.
        if (!m_dateList.isEmpty()) {
            // Taken from the first and last place in display order: with Sunday first, m_fromDate
            // is 16 July and m_toDate 15 July, so the start of the range may be the later date.
            m_fromDate = m_dateList.first()->date();
            m_toDate = m_dateList.last()->date();
        }
        break;
    }
    case KxDefs::DIT_Holiday:
    case KxDefs::DIT_Default: {
        if (!runEventLoop())
            return;
        for (QDate date = m_fromDate; date.isValid() && date <= m_toDate; date = date.addDays(1)) {
            KxDateInfo *dateInfo = loadDateInfo(date, loader);
            m_dateList.append(dateInfo);
            indexDateInfo(dateInfo, m_dateList.size() - 1, &next);
        }
        break;
    }
    default:
        break;
    }

    if (!loader.error.isEmpty())
        m_loadError = tr("Unable to read the schedule.\n%1").arg(loader.error);

    // Before the end, once due: a run at the end of every container would
    // draw a frame more for each of them.
    if (!runEventLoop())
        return;
    // Cleared before the signal, so that a receiver of endReset may start a reset or renumber at
    // once.
    m_resetting = false;
    emit endReset();
    // A change of the first day of the week that arrived while the slots were
    // being built is applied now that the lists are whole.
    if (m_rebuildAfterReset || m_startDayOfWeek != startDay)
        rebuildVirtualIndex();
}

KxDateInfo *KxDateInfoContainer::loadDateInfo(const QDate &date, Loader &loader)
{
    // Date, kind and holiday name are set before connectDateInfo, so these first values are not
    // relayed as changes. The entries come after it, so what they report is relayed. The kind must
    // also precede the all-day entry, which is stamped with it.
    auto *dateInfo = new KxDateInfo(date, this);
    dateInfo->setManager(m_manager);
    dateInfo->setType(m_type);
    dateInfo->setHolidayName(m_holidayNames.value(date));
    connectDateInfo(dateInfo);

    if (loader.unread) {
        // The slot stays empty but says so, which keeps a save from taking its emptiness for
        // deletions.
        dateInfo->setStoredRowsUnread(true);
    } else {
        const Loader::Rows rows = loader.take(date);
        for (const Loader::AllDayRow &row : rows.allDay) {
            // Should a date have several all-day rows, each one replaces the one before and the
            // last row read stays.
            dateInfo->removeDefaultTimeInfo();
            KxTimeInfo *allDay = dateInfo->createDefaultTimeInfo(row.url, false);
            // The all-day entry keeps its row, so that a save updates that
            // row instead of deleting it and inserting a new one.
            allDay->setId(row.id);
        }
        if (KxTimeModel *model = dateInfo->timeModel()) {
            model->adoptStoredTimeInfos(rows.timed);
            model->rememberStoredRows();
        } else {
            qDeleteAll(rows.timed);
        }
    }

    // A blank slot has reported nothing so far, since watchBlankState starts from blank, so this
    // gives it its first schedule type. The slot is not in the index yet, and
    // onDefaultTimeInfoChanged could therefore not find it by date.
    if (m_manager)
        m_manager->updateScheduleTypeOfDateInfo(dateInfo);
    return dateInfo;
}

void KxDateInfoContainer::connectDateInfo(KxDateInfo *dateInfo)
{
    // Kept by value: signals relayed below with builtDate carry the date the slot was built for,
    // even if its own date is changed later.
    const QDate builtDate = dateInfo->date();
    connect(dateInfo, &KxDateInfo::dateInfoDataChanged, this,
            [this, builtDate](KxDateInfo *info) { emit dateInfoDataChanged(builtDate, info); });
    connect(dateInfo, &KxDateInfo::timeInfoDestroyed, this,
            [this, dateInfo](QObject *object) { emit timeInfoDestroyed(dateInfo, object); });
    connect(dateInfo, &KxDateInfo::aboutToDelete, this,
            [this, dateInfo](QObject *object) { emit aboutToDelete(dateInfo, object); });
    connect(dateInfo, &KxDateInfo::timeInfoAboutToDelete, this,
            [this, dateInfo](QObject *object) { emit timeInfoAboutToDelete(dateInfo, object); });
    connect(dateInfo, &KxDateInfo::timeInfoSelectionCountChanged, this,
            &KxDateInfoContainer::timeInfoSelectionCountChanged);
    connect(dateInfo, &KxDateInfo::pushCommandToUndoStack, this,
            [this, builtDate](QUndoCommand *command) {
                // Without a controller listening the command would be lost.
                if (isSignalConnected(QMetaMethod::fromSignal(&KxDateInfoContainer::pushCommandToUndoStack)))
                    emit pushCommandToUndoStack(builtDate, command);
                else
                    delete command;
            });
    if (m_manager)
        connect(dateInfo, &KxDateInfo::requestCheckMenuEnabled, m_manager, &KxCalendarManagerBase::checkMenuEnabled);
    connect(dateInfo, &KxDateInfo::selectionsCleared, this, &KxDateInfoContainer::selectionsCleared);
    connect(dateInfo, &KxDateInfo::defaultTimeInfoChanged, this, &KxDateInfoContainer::onDefaultTimeInfoChanged);
    connect(dateInfo, &KxDateInfo::defaultTimeInfoSelectedChanged, this,
            &KxDateInfoContainer::defaultTimeInfoSelectedChanged);
    connect(dateInfo, &KxDateInfo::timeInfoCountChanged, this, &KxDateInfoContainer::timeInfoCountChanged);
    connect(dateInfo, &KxDateInfo::urlsCountChanged, this, &KxDateInfoContainer::urlsCountChanged);
    connect(dateInfo, &KxDateInfo::actionsCountChanged, this, &KxDateInfoContainer::actionsCountChanged);
    connect(dateInfo, &KxDateInfo::requestFocusDate, this, [this](QDate date) {
        focus(date);
        select(date);
    });
    connect(dateInfo, &KxDateInfo::focusedChanged, this, &KxDateInfoContainer::onFocusedChanged);
    connect(dateInfo, &KxDateInfo::selectedChanged, this, &KxDateInfoContainer::onSelectedChanged);
    connect(dateInfo, &KxDateInfo::scheduleTypeChanged, this, &KxDateInfoContainer::onScheduleTypeChanged);
    connect(dateInfo, &KxDateInfo::requestUpdateScheduleType, this, &KxDateInfoContainer::updateScheduleType);
}

bool KxDateInfoContainer::reassignData()
{
    // The result says whether the file could be opened. What the single models answer is dropped,
    // so true does not mean that each of them succeeded.
    QSqlDatabase db = dataBase();
    if (!db.isOpen() && !db.open())
        return false;
    for (KxDateInfo *dateInfo : std::as_const(m_dateList)) {
        if (dateInfo && dateInfo->timeModel())
            (void)dateInfo->timeModel()->reassignData(dateInfo->date(), db);
    }
    return true;
}

void KxDateInfoContainer::clearDateList()
{
    // The member is emptied before the old slots are released, so look-ups in between find none of
    // them. deleteLater lets slots that are in the middle of a call or still bound to a view
    // finish first.
    const QList<KxDateInfo *> old = std::exchange(m_dateList, {});
    for (KxDateInfo *dateInfo : old) {
        if (dateInfo)
            dateInfo->deleteLater();
    }
}

void KxDateInfoContainer::clearIndexes()
{
    m_dateIndex.clear();
    m_positionIndex.clear();
    clearIndexForDayOfWeekMap();
}

void KxDateInfoContainer::indexDateInfo(KxDateInfo *dateInfo, qint64 position, qint64 *next)
{
    const QDate date = dateInfo->date();
    m_dateIndex.insert(date, *next);
    m_positionIndex.insert(*next, position);
    appendIndexForDayOfWeekMap(Qt::DayOfWeek(date.dayOfWeek()), *next);
    ++*next;
}

void KxDateInfoContainer::rebuildVirtualIndex()
{
    // load is still filling the list, so the request is noted and load carries it out at its end.
    if (m_resetting) {
        m_rebuildAfterReset = true;
        return;
    }
    clearIndexes();
    qint64 next = 0;
    if (m_type == KxDefs::DIT_DayOfWeek) {
        // The list keeps its build order and the numbering alone changes. Built Monday first and
        // switched to Sunday, the slot of 16 July at position 6 gets place 0 and that of 10 July
        // at position 0 gets place 1.
        const QList<QDate> order = getDatesForDayOfWeekOrder(m_startDayOfWeek);
        QMap<qint64, qint64> byPlace;
        for (qint64 position = 0; position < m_dateList.size(); ++position) {
            const qsizetype place = order.indexOf(m_dateList.at(position)->date());
            if (place >= 0)
                byPlace.insert(place, position);
        }
        // Places are numbered in display order, whatever the list order.
        for (auto it = byPlace.cbegin(); it != byPlace.cend(); ++it) {
            KxDateInfo *dateInfo = m_dateList.at(it.value());
            m_dateIndex.insert(dateInfo->date(), it.key());
            m_positionIndex.insert(it.key(), it.value());
            appendIndexForDayOfWeekMap(Qt::DayOfWeek(dateInfo->date().dayOfWeek()), it.key());
        }
        if (!m_positionIndex.isEmpty()) {
            m_fromDate = slotOfIndex(m_positionIndex.firstKey())->date();
            m_toDate = slotOfIndex(m_positionIndex.lastKey())->date();
        }
        return;
    }
    // The range is computed again for the new first day, then the indexes run without gaps from 0
    // over the slots inside it. The holiday and default kinds keep their range and number their
    // one slot 0.
    if (m_type == KxDefs::DIT_Date)
        dateRangeFor(m_startDayOfWeek, &m_fromDate, &m_toDate);
    for (qint64 position = 0; position < m_dateList.size(); ++position) {
        KxDateInfo *dateInfo = m_dateList.at(position);
        if (dateInfo->date() >= m_fromDate && dateInfo->date() <= m_toDate)
            indexDateInfo(dateInfo, position, &next);
    }
}

void KxDateInfoContainer::clearIndexForDayOfWeekMap()
{
    m_dayOfWeekIndex.clear();
}

void KxDateInfoContainer::appendIndexForDayOfWeekMap(Qt::DayOfWeek day, qint64 index)
{
    m_dayOfWeekIndex[day].append(index);
}

QList<qint64> KxDateInfoContainer::dayOfWeekIndexList(Qt::DayOfWeek day)
{
    return m_dayOfWeekIndex[day];
}

// ---------------------------------------------------------------------------
// Look-ups

KxDateInfo *KxDateInfoContainer::slotOfIndex(qint64 index) const
{
    // Unknown indexes, among them the -1 that indexOf gives for an unknown date, end in null here;
    // select and toggleSelection rely on that and do not test for -1 themselves.
    const auto it = m_positionIndex.constFind(index);
    if (it == m_positionIndex.cend() || it.value() < 0 || it.value() >= m_dateList.size())
        return nullptr;
    return m_dateList.at(it.value());
}

qint64 KxDateInfoContainer::indexOf(const QDate &date) const
{
    return m_dateIndex.value(date, -1);
}

qint64 KxDateInfoContainer::indexOf(const KxDateInfo *dateInfo) const
{
    // Found by date and not by identity, so a copy of a slot leads to the index of the original.
    return dateInfo ? indexOf(dateInfo->date()) : -1;
}

KxDateInfo *KxDateInfoContainer::dateInfo(qint64 index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return slotOfIndex(index);
}

KxDateInfo *KxDateInfoContainer::dateInfo(const QDate &date, qint64 *position) const
{
    // position receives the place in m_dateList, whereas getDateInfo hands back the index. The two
    // differ in a date container with unindexed days at its front.
    const qint64 index = indexOf(date);
    if (position)
        *position = index < 0 ? -1 : m_positionIndex.value(index, -1);
    return index < 0 ? nullptr : slotOfIndex(index);
}

KxDateInfo *KxDateInfoContainer::getDateInfo(const QDate &date, qint64 *index) const
{
    const qint64 found = indexOf(date);
    if (index)
        *index = found;
    return found < 0 ? nullptr : slotOfIndex(found);
}

QDate KxDateInfoContainer::firstDate() const
{
    const KxDateInfo *dateInfo = firstDateInfo();
    return dateInfo ? dateInfo->date() : QDate();
}

QDate KxDateInfoContainer::lastDate() const
{
    const KxDateInfo *dateInfo = lastDateInfo();
    return dateInfo ? dateInfo->date() : QDate();
}

KxDateInfo *KxDateInfoContainer::firstDateInfo() const
{
    return m_positionIndex.isEmpty() ? nullptr : slotOfIndex(m_positionIndex.firstKey());
}

KxDateInfo *KxDateInfoContainer::lastDateInfo() const
{
    return m_positionIndex.isEmpty() ? nullptr : slotOfIndex(m_positionIndex.lastKey());
}

qint64 KxDateInfoContainer::lastIndex() const
{
    return m_positionIndex.isEmpty() ? -1 : m_positionIndex.lastKey();
}

QDate KxDateInfoContainer::firstMonthOriginDate() const
{
    // The range may open with the last days of the month before, so the first slot dated the 1st
    // is taken: a range from 26 June gives 1 July.
    for (auto it = m_positionIndex.cbegin(); it != m_positionIndex.cend(); ++it) {
        const KxDateInfo *dateInfo = slotOfIndex(it.key());
        if (dateInfo && dateInfo->date().day() == 1)
            return dateInfo->date();
    }
    return {};
}

QDate KxDateInfoContainer::lastMonthOriginDate() const
{
    const QDate last = lastDate();
    if (!last.isValid())
        return {};
    const QDate monthStart(last.year(), last.month(), 1);
    // A month counts when its last day is in range. A last date of 31 August gives 1 August; one
    // of 6 August is just the tail of the grid and gives 1 July.
    return last.day() == last.daysInMonth() ? monthStart : monthStart.addMonths(-1);
}

QList<KxDateInfo *> KxDateInfoContainer::dateList(bool indexedOnly) const
{
    // The full list includes the unindexed days in build order; the other one follows the index,
    // so the two can differ in length and order.
    if (!indexedOnly)
        return m_dateList;
    QList<KxDateInfo *> list;
    for (auto it = constBegin(); it != constEnd(); ++it) {
        if (const KxDateInfo *dateInfo = *it)
            list.append(const_cast<KxDateInfo *>(dateInfo));
    }
    return list;
}

QList<KxDateInfo *> KxDateInfoContainer::dateInfoList(const QDate &from, const QDate &to) const
{
    // The indexed slots between the two dates; an invalid bound stands for
    // the first or the last slot.
    QList<KxDateInfo *> list;
    for (KxDateInfo *dateInfo : dateList(true)) {
        if ((!from.isValid() || dateInfo->date() >= from) && (!to.isValid() || dateInfo->date() <= to))
            list.append(dateInfo);
    }
    return list;
}

KxTimeInfo *KxDateInfoContainer::getTimeInfo(const QString &uuid) const
{
    for (const KxDateInfo *dateInfo : m_dateList) {
        if (KxTimeInfo *entry = dateInfo ? dateInfo->getTimeInfo(uuid) : nullptr)
            return entry;
    }
    return nullptr;
}

KxTimeModel *KxDateInfoContainer::timeModel(const QDate &date) const
{
    const KxDateInfo *slot = dateInfo(date);
    return slot ? slot->timeModel() : nullptr;
}

void KxDateInfoContainer::showTimeItemEditor(const QDateTime &dateTime)
{
    if (KxTimeModel *model = timeModel(dateTime.date()))
        model->showTimeItemEditor(dateTime.time());
}

QList<KxTimeInfo *> KxDateInfoContainer::selectedTimeInfoList(const QDate &date) const
{
    KxTimeModel *model = timeModel(date);
    return model ? model->selectedTimeInfoList() : QList<KxTimeInfo *>();
}

qsizetype KxDateInfoContainer::selectedTimeInfoCount(const QDate &date) const
{
    const KxDateInfo *slot = dateInfo(date);
    return slot ? slot->timeInfoSelectionCount() : 0;
}

bool KxDateInfoContainer::defaultTimeInfoSelected(const QDate &date) const
{
    const KxDateInfo *slot = dateInfo(date);
    return slot && slot->defaultTimeInfoSelected();
}

void KxDateInfoContainer::resetScheduleAllIds()
{
    // All-day entries too: their rows are gone with the emptied file as well.
    for (KxDateInfo *dateInfo : std::as_const(m_dateList)) {
        if (!dateInfo)
            continue;
        if (dateInfo->timeModel())
            dateInfo->timeModel()->resetTimeInfoAllIds();
        if (dateInfo->defaultTimeInfo())
            dateInfo->defaultTimeInfo()->setId(-1);
    }
}

// ---------------------------------------------------------------------------
// Focus and selection

void KxDateInfoContainer::markSelected(qint64 index, bool selected)
{
    if (KxDateInfo *dateInfo = slotOfIndex(index))
        dateInfo->setSelected(selected);
}

KxDateInfo *KxDateInfoContainer::focusedDateInfo() const
{
    return dateInfo(m_selection.focusedDate);
}

void KxDateInfoContainer::focus(const QDate &date)
{
    // The former slot is looked up before the record changes. Focusing the focused date again
    // takes the mark off and puts it back, so both signals go out.
    KxDateInfo *current = dateInfo(m_selection.focusedDate);
    KxDateInfo *target = dateInfo(date);
    // The date is the focused one before the slots tell, as after a restored
    // selection: what follows their signals reads it (the edit states).
    if (target)
        m_selection.focusedDate = date;
    if (current)
        current->setFocused(false);
    if (target)
        target->setFocused(true);
}

void KxDateInfoContainer::select(const QDate &date)
{
    // Replaces the whole selection by one date and leaves the focus alone; callers move it with
    // focus. A date without a slot leaves nothing selected.
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        markSelected(it.key(), false);
    m_selection.selectedDates.clear();
    m_selection.selectionOrder.clear();
    const qint64 index = indexOf(date);
    if (KxDateInfo *target = slotOfIndex(index)) {
        target->setSelected(true);
        m_selection.selectedDates.insert(index, date);
        m_selection.selectionOrder.append(index);
    }
}

void KxDateInfoContainer::toggleSelection(const QDate &date)
{
    const qint64 index = indexOf(date);
    KxDateInfo *target = slotOfIndex(index);
    if (!target)
        return;
    if (m_selection.selectedDates.contains(index)) {
        // The last selected date cannot be toggled off.
        if (m_selection.selectedDates.size() == 1)
            return;
        m_selection.selectedDates.remove(index);
        m_selection.selectionOrder.removeAll(index);
        target->setSelected(false);
        // At least one date remains, since a selection of one returned above, so last() is valid.
        // The focus goes to the date picked most recently among those left.
        focus(m_selection.selectedDates.value(m_selection.selectionOrder.last()));
        return;
    }
    // The record is complete before the slot reports, so receivers of the signal read the new
    // selection.
    m_selection.selectedDates.insert(index, date);
    m_selection.selectionOrder.append(index);
    target->setSelected(true);
    focus(date);
}

void KxDateInfoContainer::selectRange(const QDate &date)
{
    if (m_selection.selectedDates.isEmpty()) {
        select(date);
        focus(date);
        return;
    }
    if (m_selection.selectedDates.size() == 1 && m_selection.selectedDates.first() == date)
        return;

    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        markSelected(it.key(), false);
    m_selection.selectedDates.clear();
    m_selection.selectionOrder.clear();

    // The focused date is the anchor and is not moved here, so a further call stretches or shrinks
    // the range from the same end.
    const qint64 anchor = indexOf(m_selection.focusedDate);
    const qint64 target = indexOf(date);
    // Indexes are collected upwards. From anchor 5 to target 8 that gives 5, 6, 7, 8, turned round
    // below to end in 5; from anchor 8 to target 5 it ends in 8 as it stands. The last place
    // matters because toggleSelection and deselectRange move the focus there.
    for (qint64 k = std::min(anchor, target); k <= std::max(anchor, target); ++k) {
        KxDateInfo *dateInfo = slotOfIndex(k);
        if (!dateInfo)
            continue;
        m_selection.selectedDates.insert(k, dateInfo->date());
        m_selection.selectionOrder.append(k);
        dateInfo->setSelected(true);
    }
    // The selection order ends with the anchor in both directions.
    if (anchor < target)
        std::reverse(m_selection.selectionOrder.begin(), m_selection.selectionOrder.end());
    emit dateSelectionRangeChanged(m_type);
}

void KxDateInfoContainer::selectRange(const QDate &from, const QDate &to)
{
    // focus makes the first date the anchor and select reduces the selection to it, which is what
    // the one-date form starts from. With both dates equal that form returns early and sends no
    // range signal.
    focus(from);
    select(from);
    selectRange(to);
}

void KxDateInfoContainer::deselectRange(const QDate &from, const QDate &to)
{
    // An unknown start counts as the first slot, an unknown end as -1, with which the loop does
    // nothing. The end is also held to the last index.
    qint64 lo = indexOf(from);
    if (lo < 0)
        lo = 0;
    const qint64 hi = std::min<qint64>(indexOf(to), count() - 1);
    const qint64 focusedIndex = indexOf(m_selection.focusedDate);
    bool focusRemoved = false;
    for (qint64 k = lo; k <= hi; ++k) {
        if (!m_selection.selectedDates.contains(k))
            continue;
        m_selection.selectedDates.remove(k);
        m_selection.selectionOrder.removeAll(k);
        markSelected(k, false);
        focusRemoved = focusRemoved || k == focusedIndex;
    }
    // Unlike toggleSelection this may empty the selection; the focus then stays where it was.
    if (focusRemoved && !m_selection.selectionOrder.isEmpty()) {
        if (const KxDateInfo *latest = slotOfIndex(m_selection.selectionOrder.last()))
            focus(latest->date());
    }
    emit dateSelectionRangeChanged(m_type);
}

void KxDateInfoContainer::clearSelections()
{
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it) {
        if (KxDateInfo *dateInfo = slotOfIndex(it.key())) {
            dateInfo->setSelected(false);
            dateInfo->setFocused(false);
        }
    }
    // The focused slot need not be selected; left marked, it would show a
    // second focus once another date is focused.
    if (KxDateInfo *focused = dateInfo(m_selection.focusedDate))
        focused->setFocused(false);
    m_selection = SelectionInfo();
}

void KxDateInfoContainer::setSelectionInfo(const SelectionInfo &info)
{
    // The dates decide, not the recorded rows: a record kept by the view
    // stack or an undo command may predate a change of the first day of the
    // week, which renumbers the rows of the date and weekday containers.
    SelectionInfo current;
    current.focusedDate = info.focusedDate;
    for (auto it = info.selectedDates.cbegin(); it != info.selectedDates.cend(); ++it) {
        // A record from a Monday-first week holds 13 July as row 3; with Sunday first indexOf
        // gives 4, and the date goes in under that. Dates without a slot are left out.
        const qint64 row = indexOf(it.value());
        if (row >= 0)
            current.selectedDates.insert(row, it.value());
    }
    for (qint64 recorded : info.selectionOrder) {
        // Turns the old row into its date and that into the present row. Rows without a date in
        // the record, and repeats, are skipped, so the order lists selected rows once each.
        const qint64 row = indexOf(info.selectedDates.value(recorded));
        if (row >= 0 && current.selectedDates.contains(row) && !current.selectionOrder.contains(row))
            current.selectionOrder.append(row);
    }
    if (m_selection.isMatch(current))
        return;
    clearSelections();
    // The record is in place before the slots are marked, so receivers of their signals read the
    // restored selection.
    m_selection = current;
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it)
        markSelected(it.key(), true);
    if (KxDateInfo *focused = dateInfo(m_selection.focusedDate))
        focused->setFocused(true);
}

QMap<qint64, KxDateInfo *> KxDateInfoContainer::selectedDateInfoObjects() const
{
    QMap<qint64, KxDateInfo *> map;
    for (auto it = m_selection.selectedDates.cbegin(); it != m_selection.selectedDates.cend(); ++it) {
        if (KxDateInfo *dateInfo = slotOfIndex(it.key()))
            map.insert(it.key(), dateInfo);
    }
    return map;
}

QMap<qint64, KxDateInfo *> KxDateInfoContainer::selectedDateInfoObjectsExcludingEmpty() const
{
    QMap<qint64, KxDateInfo *> map = selectedDateInfoObjects();
    map.removeIf([](const auto &it) { return it.value()->empty(); });
    return map;
}

QMap<qint64, KxDateInfo> KxDateInfoContainer::selectedDateInfos() const
{
    QMap<qint64, KxDateInfo> map;
    const QMap<qint64, KxDateInfo *> objects = selectedDateInfoObjects();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        map.insert(it.key(), *it.value());
    return map;
}

QMap<qint64, KxDateInfo> KxDateInfoContainer::selectedDateInfosExcludingEmpty() const
{
    QMap<qint64, KxDateInfo> map;
    const QMap<qint64, KxDateInfo *> objects = selectedDateInfoObjectsExcludingEmpty();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        map.insert(it.key(), *it.value());
    return map;
}

qsizetype KxDateInfoContainer::selectedDateInfosExcludingEmptyCount() const
{
    return selectedDateInfoObjectsExcludingEmpty().size();
}

qsizetype KxDateInfoContainer::selectedTimeInfoAndDefaultTimeInfoCount() const
{
    qsizetype total = 0;
    for (const KxDateInfo *dateInfo : selectedDateInfoObjectsExcludingEmpty())
        total += dateInfo->timeInfoSelectionCount() + (dateInfo->defaultTimeInfoSelected() ? 1 : 0);
    return total;
}

// ---------------------------------------------------------------------------
// Relays and schedule types

void KxDateInfoContainer::onFocusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type)
{
    emit focusedChanged(date, focused, type);
}

void KxDateInfoContainer::onSelectedChanged(QDate date, KxDefs::DateInfoTypes type)
{
    emit selectedChanged(date, type);
}

void KxDateInfoContainer::onDefaultTimeInfoChanged(QDate date)
{
    // The schedule type is brought up to date before the signal, so that receivers see both
    // changes. While load builds a slot it is not indexed yet, and just the signal goes out from
    // here.
    KxDateInfo *slot = dateInfo(date);
    if (slot && m_manager)
        m_manager->updateScheduleTypeOfDateInfo(slot);
    emit defaultTimeInfoChanged(date);
}

void KxDateInfoContainer::updateScheduleType(KxDateInfo *info)
{
    if (m_manager)
        m_manager->updateScheduleTypeOfDateInfo(info);
}

void KxDateInfoContainer::onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType,
                                                KxDefs::DateInfoTypes dateType)
{
    // dateType tells which kind of slot changed, m_type which kind this container holds. A change
    // of the own kind is passed on; a change in another kind that bears on this one makes the
    // affected slots ask for a new type.
    switch (m_type) {
    case KxDefs::DIT_Date:
        if (dateType == KxDefs::DIT_Date) {
            emit scheduleTypeChanged(date, scheduleType, dateType);
        } else if (dateType == KxDefs::DIT_Holiday) {
            const QList<QDate> dates = m_holidayNames.keys();
            for (const QDate &holiday : dates) {
                if (KxDateInfo *slot = dateInfo(holiday))
                    slot->updateScheduleType();
            }
        } else if (dateType == KxDefs::DIT_DayOfWeek) {
            // The date is a weekday slot's reference date, and its weekday picks the indexes. 10
            // July 2006 leads to every indexed Monday, and other days are left alone.
            const QList<qint64> indexes = dayOfWeekIndexList(Qt::DayOfWeek(date.dayOfWeek()));
            for (qint64 index : indexes) {
                if (KxDateInfo *slot = slotOfIndex(index))
                    slot->updateScheduleType();
            }
        }
        break;
    case KxDefs::DIT_DayOfWeek:
        if (dateType == KxDefs::DIT_DayOfWeek) {
            emit scheduleTypeChanged(date, scheduleType, dateType);
        } else if (dateType == KxDefs::DIT_Default) {
            const QList<KxDateInfo *> dateInfos = m_dateList;
            for (KxDateInfo *slot : dateInfos) {
                const KxDefs::ScheduleTypes before = slot->scheduleType();
                slot->updateScheduleType();
                if (slot->scheduleType() != before)
                    emit scheduleTypeChanged(slot->date(), slot->scheduleType(), slot->type());
            }
        }
        break;
    case KxDefs::DIT_Holiday:
    case KxDefs::DIT_Default:
        emit scheduleTypeChanged(date, scheduleType, dateType);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Holiday names

void KxDateInfoContainer::setHolidayNames(const QMap<QDate, QString> &names)
{
    if (m_holidayNames == names)
        return;
    m_holidayNames = names;
    // Each slot gets its name or, where the map has none, an empty string that removes the old
    // one. Unindexed slots are included, unlike in insertHolidayName, which finds slots through
    // the index. Schedule types are not recomputed here, as onHolidayNamesUpdated does.
    for (KxDateInfo *dateInfo : std::as_const(m_dateList))
        dateInfo->setHolidayName(names.value(dateInfo->date()));
    emit holidayNamesChanged();
}

QString KxDateInfoContainer::getHolidayName(const QDate &date) const
{
    return m_holidayNames.value(date);
}

void KxDateInfoContainer::insertHolidayName(QDate date, QString name)
{
    // The map is changed before the slot, whose change signal goes out while the lock is still
    // held.
    const QMutexLocker locker(&m_mutex);
    m_holidayNames.insert(date, name);
    if (KxDateInfo *slot = dateInfo(date))
        slot->setHolidayName(name);
}

void KxDateInfoContainer::removeHolidayName(QDate date)
{
    const QMutexLocker locker(&m_mutex);
    if (!m_holidayNames.contains(date))
        return;
    m_holidayNames.remove(date);
    if (KxDateInfo *slot = dateInfo(date))
        slot->setHolidayName(QString());
}

void KxDateInfoContainer::onHolidayNamesUpdated()
{
    if (!m_manager)
        return;
    // The answer is taken as complete for the range: names held but missing from it are removed
    // below.
    const QMap<QDate, QString> answer = m_manager->getHolidayNames(m_fromDate, m_toDate);

    QList<QPair<QDate, QString>> changed;
    for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
        const auto held = m_holidayNames.constFind(it.key());
        if (held != m_holidayNames.cend() && held.value() == it.value())
            continue;
        changed.append({it.key(), it.value()});
        m_holidayNames.insert(it.key(), it.value());
    }
    QList<QDate> removed;
    for (auto it = m_holidayNames.cbegin(); it != m_holidayNames.cend(); ++it) {
        if (!answer.contains(it.key()))
            removed.append(it.key());
    }

    // The order matters: name first, then the schedule type, which may depend on it, then the
    // signal, whose receivers find both up to date. Dates without a slot are passed over and cause
    // no signal.
    const auto apply = [this](const QDate &date, const QString &name) {
        KxDateInfo *slot = dateInfo(date);
        if (!slot)
            return;
        slot->setHolidayName(name);
        if (m_manager)
            m_manager->updateScheduleTypeOfDateInfo(slot);
        emit holidayNameUpdated(slot->date(), m_type);
    };
    for (const QDate &date : std::as_const(removed)) {
        m_holidayNames.remove(date);
        apply(date, QString());
    }
    for (const auto &[date, name] : std::as_const(changed))
        apply(date, name);
}

// ---------------------------------------------------------------------------
// The date clipboard

namespace {

// Marks the container a clipboard value was copied from; readers that do not
// know it look the other keys up by name and pass it over.
constexpr char OriginKey[] = "Origin";
// Far more than the slots of any schedule: a clipboard value beyond it is
// not ours and is not read.
constexpr qsizetype MaxDateClipboardBytes = 16 * 1024 * 1024;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

void appendKey(QCborStreamWriter &writer, const char *name)
{
    writer.append(QLatin1StringView(name));
}

void writeEntry(QCborStreamWriter &writer, const KxTimeInfo &entry)
{
    // Flag, times, name, url and kind travel; row id and uuid do not, so a pasted entry does not
    // claim the row of the one it came from.
    const bool allDay = entry.isDefault();
    writer.startMap();
    appendKey(writer, KxStrDefs::Str_Param_IsDefault);
    writer.append(allDay);
    // An all-day entry has no times; -1 is how the schedule file says so.
    appendKey(writer, KxStrDefs::Str_Param_FromMinutes);
    writer.append(allDay ? -1.0 : entry.fromTimeToMinutes());
    appendKey(writer, KxStrDefs::Str_Param_ToMinutes);
    writer.append(allDay ? -1.0 : entry.toTimeToMinutes());
    appendKey(writer, KxStrDefs::Str_Param_Name);
    writer.append(entry.name());
    appendKey(writer, KxStrDefs::Str_Param_Url);
    writer.append(entry.url());
    appendKey(writer, KxStrDefs::Str_Param_Type);
    writer.append(qint64(entry.type()));
    writer.endMap();
}

// An integer of the clipboard value, `fallback` when missing or not a number.
qint64 integerOf(const QVariantMap &map, const char *name, qint64 fallback)
{
    // A missing key yields an invalid value, whose conversion fails and gives the fallback. Text
    // made of digits converts like a number.
    bool ok = false;
    const qint64 value = map.value(key(name)).toLongLong(&ok);
    return ok ? value : fallback;
}

double minutesOf(const QVariantMap &map, const char *name)
{
    bool ok = false;
    // -1.0 serves as the failure value because fillPreparedSlot refuses negative times.
    const double value = map.value(key(name)).toDouble(&ok);
    return ok ? value : -1.0;
}

bool isKnownEntryKind(qint64 kind)
{
    // Asked before the number is cast to the enumeration, so a value from elsewhere cannot become
    // a kind the program does not have.
    return kind == KxDefs::TIT_Unknown || kind == KxDefs::TIT_Url || kind == KxDefs::TIT_Trigger
           || kind == KxDefs::TIT_Info;
}

// Fills an empty prepared slot from one copied slot's entries.
void fillPreparedSlot(KxDateInfo &prepared, const QVariantList &entries, KxDefs::DateInfoTypes kind)
{
    for (const QVariant &element : entries) {
        const QVariantMap map = element.toMap();
        if (map.value(key(KxStrDefs::Str_Param_IsDefault), false).toBool()) {
            prepared.removeDefaultTimeInfo();
            prepared.createDefaultTimeInfo(map.value(key(KxStrDefs::Str_Param_Url)).toString(), false);
            continue;
        }
        const double from = minutesOf(map, KxStrDefs::Str_Param_FromMinutes);
        const double to = minutesOf(map, KxStrDefs::Str_Param_ToMinutes);
        // Written as a negated positive test so that NaN, for which each of these comparisons is
        // false, is refused as well. 540 to 600 passes, 600 to 600 passes, 600 to 540 and a
        // missing time of -1 do not.
        if (!(0.0 <= from && 0.0 <= to && from <= to))
            continue;
        const qint64 type = integerOf(map, KxStrDefs::Str_Param_Type, KxDefs::TIT_Url);
        if (!isKnownEntryKind(type))
            continue;
        // Date and kind come from the slot being filled, not from the copied one, so weekday
        // entries can be pasted into a date.
        KxTimeInfo entry(prepared.date(), from, to, static_cast<KxDefs::TimeInfoTypes>(type), kind);
        entry.setName(map.value(key(KxStrDefs::Str_Param_Name)).toString());
        entry.setUrl(map.value(key(KxStrDefs::Str_Param_Url)).toString());
        // An entry the slot's rules refuse is dropped.
        (void)prepared.addTimeInfo(entry);
    }
}

// An empty slot with the target's date, kind, holiday name and controller.
void prepareFor(KxDateInfo &prepared, const KxDateInfo &target)
{
    prepared.setManager(target.manager());
    prepared.setDate(target.date());
    prepared.setType(target.type());
    prepared.setHolidayName(target.holidayName());
}

} // namespace

QByteArray KxDateInfoContainer::selectedDateInfosAsCbor() const
{
    // Blank days of the selection are left out; the index written with each slot still shows the
    // gap between the others.
    const QMap<qint64, KxDateInfo *> selected = selectedDateInfoObjectsExcludingEmpty();
    if (selected.isEmpty())
        return {};

    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    // No length is given, so the map stays open until its endMap; starts and ends have to pair up,
    // also for the nested arrays and maps.
    writer.startMap();
    appendKey(writer, KxStrDefs::Str_Param_Type);
    writer.append(qint64(m_type));
    appendKey(writer, KxStrDefs::Str_Param_DateInfo);
    writer.startArray();
    for (auto it = selected.cbegin(); it != selected.cend(); ++it) {
        const KxDateInfo *slot = it.value();
        writer.startMap();
        appendKey(writer, KxStrDefs::Str_Param_Index);
        writer.append(qint64(it.key()));
        appendKey(writer, KxStrDefs::Str_Param_Date);
        writer.append(slot->date().toString(Qt::ISODate));
        appendKey(writer, KxStrDefs::Str_Param_Type);
        writer.append(qint64(slot->type()));
        appendKey(writer, KxStrDefs::Str_Param_TimeInfo);
        writer.startArray();
        if (const KxTimeInfo *allDay = slot->defaultTimeInfo())
            writeEntry(writer, *allDay);
        if (const KxTimeModel *model = slot->timeModel()) {
            for (const KxTimeInfo *entry : model->timeList()) {
                if (entry)
                    writeEntry(writer, *entry);
            }
        }
        writer.endArray();
        writer.endMap();
    }
    writer.endArray();
    appendKey(writer, OriginKey);
    writer.append(m_originKey);
    writer.endMap();
    return bytes;
}

bool KxDateInfoContainer::copySelectedDateInfosToClipboard()
{
    const QByteArray bytes = selectedDateInfosAsCbor();
    // The clipboard exists only in a GUI application.
    QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (bytes.isEmpty() || !clipboard)
        return false;
    // setMimeData takes ownership of the object, so it is not deleted here.
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(KxStrDefs::Str_Format_Mime_DateInfo), bytes);
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    return true;
}

bool KxDateInfoContainer::pasteDateInfosFromClipboard(bool withUndo)
{
    if (!m_manager || m_selection.selectedDates.isEmpty())
        return false;
    const QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    const QMimeData *mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    const QString format = QString::fromLatin1(KxStrDefs::Str_Format_Mime_DateInfo);
    if (!mime || !mime->hasFormat(format))
        return false;
    return pasteDateInfos(mime->data(format), withUndo);
}

bool KxDateInfoContainer::pasteDateInfos(const QByteArray &data, bool withUndo)
{
    if (!m_manager || m_selection.selectedDates.isEmpty() || data.size() > MaxDateClipboardBytes)
        return false;

    QCborStreamReader reader(data);
    const QVariantMap value = KxUtils::getValueFromCbor(reader).toMap();
    const QVariantList copied = value.value(key(KxStrDefs::Str_Param_DateInfo)).toList();
    if (copied.isEmpty())
        return false;
    const qint64 sourceKind = integerOf(value, KxStrDefs::Str_Param_Type, m_type);
    // A value without an origin is taken as this container's own, so that it
    // never pastes a copy over the very slots it was taken from.
    const QString origin = value.value(key(OriginKey)).toString();
    const bool ownCopy = origin.isEmpty() || origin == m_originKey;

    // The map is sorted by index, so the first selected slot is the one nearest the start,
    // whichever was picked first.
    const QList<qint64> selected = m_selection.selectedDates.keys();
    const qint64 first = selected.first();
    const bool single = selected.size() == 1;

    // Both maps are keyed by target index and hold copies: before for going back, after for what
    // is to be written. No slot is changed while they are filled.
    QMap<qint64, KxDateInfo> before;
    QMap<qint64, KxDateInfo> after;
    bool overwrites = false;
    bool anchored = false;
    qint64 firstCopied = -1;
    qsizetype nextSelected = 0;

    for (const QVariant &element : copied) {
        const QVariantMap slotMap = element.toMap();
        const qint64 index = integerOf(slotMap, KxStrDefs::Str_Param_Index, -1);
        if (index < 0)
            continue;
        if (!anchored) {
            anchored = true;
            firstCopied = index;
            if (sourceKind == m_type && ownCopy) {
                // Pasting onto the place the slots were copied from changes
                // nothing. The copied date tells the place when it is there:
                // rows are renumbered by a change of the first day.
                const QDate copiedDate =
                    QDate::fromString(slotMap.value(key(KxStrDefs::Str_Param_Date)).toString(), Qt::ISODate);
                const KxDateInfo *firstSlot = dateInfo(first);
                const bool samePlace =
                    copiedDate.isValid() && firstSlot ? firstSlot->date() == copiedDate : index == first;
                if (samePlace)
                    return false;
            }
        }

        qint64 target = -1;
        if (single) {
            // Keeps the gaps of the copy: slots copied from 10 and 12 onto a selected 20 go to 20
            // and 22, and 21 is left alone.
            target = first + (index - firstCopied);
        } else {
            // With several slots selected the gaps are ignored: the first copied slot goes to the
            // first selected one, the second to the second, and so on until either side runs out.
            if (nextSelected >= selected.size())
                break;
            target = selected.at(nextSelected++);
        }
        // A block running past either end of the indexed slots pastes the
        // part that fits. (The unindexed days at the ends of a date
        // container's list are no paste targets.)
        if (target < 0 || target >= count())
            break;
        const KxDateInfo *slot = dateInfo(target);
        if (!slot)
            return false;
        if (after.contains(target))
            continue;

        overwrites = overwrites || !slot->isBlankSchedule();
        before.insert(target, *slot);
        // A slot without a parent, filled under the target's date and kind, then copied into the
        // map. Building it apart keeps the target untouched until the paste is carried out.
        KxDateInfo prepared;
        prepareFor(prepared, *slot);
        fillPreparedSlot(prepared, slotMap.value(key(KxStrDefs::Str_Param_TimeInfo)).toList(), m_type);
        after.insert(target, prepared);
    }
    if (after.isEmpty())
        return false;

    // Several days selected and fewer copied: the copied days repeat over
    // the rest of the selection in turn.
    if (!single && nextSelected < selected.size()) {
        // Fixed before the loop adds more keys, so that the turns run over the slots that were
        // copied. With A and B copied onto five selected slots, the last three get A, B, A.
        const QList<qint64> preparedRows = after.keys();
        qsizetype turn = 0;
        for (qsizetype k = nextSelected; k < selected.size(); ++k) {
            const qint64 target = selected.at(k);
            const KxDateInfo *slot = dateInfo(target);
            if (!slot || after.contains(target))
                continue;
            overwrites = overwrites || !slot->isBlankSchedule();
            before.insert(target, *slot);
            KxDateInfo repeated;
            // Takes the entries from a prepared slot but the date from the target. copyFrom also
            // brings the source's holiday name, so the target's own is set again after it.
            repeated.copyFrom(slot->date(), m_type, after.constFind(preparedRows.at(turn)).value());
            repeated.setHolidayName(slot->holidayName());
            after.insert(target, repeated);
            turn = (turn + 1) % preparedRows.size();
        }
    }

    if (!overwrites) {
        applyDatePaste(withUndo, before, after);
        return true;
    }
    KxCallbackInfo callback;
    // The answer may come after this method has returned, so the maps are captured as copies and
    // the container through a QPointer that turns null if it is gone.
    const QPointer<KxDateInfoContainer> self(this);
    callback.add(QDialogButtonBox::YesRole, [self, withUndo, before, after] {
        if (self)
            self->applyDatePaste(withUndo, before, after);
    });
    emit requestModalDialog(tr("Override"),
                            tr("The target location already has an assigned schedule.\nDo you want to overwrite it?"),
                            QDialogButtonBox::Yes | QDialogButtonBox::No, KxDefs::Icon_QuestionOrange, callback, 0);
    // True means that the question was put; the slots change if the answer is yes.
    return true;
}

void KxDateInfoContainer::applyDatePaste(bool withUndo, const QMap<qint64, KxDateInfo> &before,
                                         const QMap<qint64, KxDateInfo> &after)
{
    // With undo the command is given both states; without it, or without a controller, the slots
    // are replaced directly and the former state is not kept.
    if (withUndo && m_manager)
        m_manager->pushUndoCommand(new KxCommand::ReplaceDateInfo(this, before, after));
    else
        replaceDateInfo(after, true);
    if (m_manager)
        m_manager->checkMenuEnabled();
}

// ---------------------------------------------------------------------------
// Emptying and replacing slots

bool KxDateInfoContainer::removeSelectedDateInfos(bool withUndo)
{
    if (!m_manager || m_selection.selectedDates.isEmpty())
        return false;
    const QMap<qint64, KxDateInfo> copies = selectedDateInfosExcludingEmpty();
    if (copies.isEmpty())
        return false;
    if (withUndo) {
        m_manager->pushUndoCommand(new KxCommand::RemoveDateInfo(this, copies, m_selection));
        return true;
    }
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        KxDateInfo *slot = dateInfo(it.key());
        if (!slot)
            continue;
        slot->removeDefaultTimeInfo();
        slot->removeAllTimeInfo();
        m_manager->updateScheduleTypeOfDateInfo(slot);
    }
    m_manager->checkMenuEnabled();
    return true;
}

qsizetype KxDateInfoContainer::removeAllDateInfos(bool keepResponsive, uint eventInterval)
{
    // The event loop runs in between: a second call from it would walk the
    // slots the first one is emptying.
    if (m_removingAll)
        return 0;
    const QPointer<KxDateInfoContainer> self(this);
    const KxCalendarManagerBase::BusyScope busy(m_manager);
    m_removingAll = true;

    qsizetype total = 0;
    qsizetype number = 0;
    // Guarded pointers to the slots as they are now: a slot deleted while events run turns null
    // and is skipped. Unindexed slots are in the list too.
    QList<QPointer<KxDateInfo>> all;
    for (KxDateInfo *slot : std::as_const(m_dateList))
        all.append(slot);
    for (const QPointer<KxDateInfo> &slot : std::as_const(all)) {
        if (!slot)
            continue;
        total += slot->scheduleCount();
        slot->removeDefaultTimeInfo();
        slot->removeAllTimeInfo();
        if (m_manager)
            m_manager->updateScheduleTypeOfDateInfo(slot);
        ++number;
        // With an interval of 10, events run after the 10th, 20th and 30th slot. The test for zero
        // comes first because the remainder by zero is undefined.
        if (keepResponsive && eventInterval > 0 && number % eventInterval == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // The container was deleted by an event; m_removingAll went with it and must not be
            // written.
            if (!self)
                return total;
        }
    }
    m_removingAll = false;
    if (m_manager)
        m_manager->checkMenuEnabled();
    return total;
}

void KxDateInfoContainer::replaceDateInfo(const QMap<qint64, KxDateInfo> &copies, bool selectReplaced)
{
    // Starts from an empty selection, so that each toggleSelection below adds its slot and none is
    // toggled off.
    if (selectReplaced)
        clearSelections();
    QDate firstReplaced;
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        KxDateInfo *slot = dateInfo(it.key());
        if (!slot)
            continue;
        // The slot keeps its own date, kind and holiday name: they belong to
        // the container's index and holiday list, not to the copy.
        const QString holidayName = slot->holidayName();
        slot->copyFrom(slot->date(), slot->type(), it.value());
        slot->setHolidayName(holidayName);
        if (m_manager)
            m_manager->updateScheduleTypeOfDateInfo(slot);
        if (selectReplaced) {
            if (!firstReplaced.isValid())
                firstReplaced = slot->date();
            toggleSelection(slot->date());
        }
    }
    // Each toggleSelection moved the focus to its own slot, so it is put back to the first one
    // replaced.
    if (selectReplaced)
        focus(firstReplaced);
    if (m_manager)
        m_manager->checkMenuEnabled();
}
