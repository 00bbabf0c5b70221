/*
 * Presents one month grid as a flat list whose rows point into the shared date container instead
 * of copying its days. assignIndexMap builds the two maps that the rest relies on: row to slot
 * index, and weekday to rows. Reads go from row to slot index to slot in data(), while changes
 * travel the other way, from a date through rowOf to a dataChanged for that row. Selection calls
 * are passed on to the container, whose signals then refresh the cells. A container has to be set
 * before assignIndexMap is called, and the maps have to be assigned again when the container or
 * its first weekday changes.
 */
#include "KxCalendarGridModel.h"


#include "KxCalendarModel.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxNativeOwned.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUtils.h"

namespace {

using R = KxCalendarModel::Roles;

} // namespace

// The grid starts without rows; they appear once a container is set and assignIndexMap has run.
KxCalendarGridModel::KxCalendarGridModel(const QDate &originDate, QObject *parent)
    : QAbstractListModel(parent)
    , m_originDate(originDate)
{
}

KxCalendarGridModel::~KxCalendarGridModel() = default;

void KxCalendarGridModel::setLocale(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    // An empty grid has no first or last index to report.
    if (!m_rowMap.isEmpty()) {
        // Names just the three roles that data() works out from m_locale, so views can keep the
        // rest of each cell.
        emit dataChanged(index(0), index(int(m_rowMap.size()) - 1),
                         {R::DayOfWeekFullNameRole, R::DayOfWeekShortNameRole, R::IsLanguageJapaneseRole});
    }
}

KxDateInfoContainer *KxCalendarGridModel::container() const
{
    // Null before setContainer has succeeded and again once the container is deleted, since the
    // map holds QPointers; the callers here test for it.
    return m_containers.value(KxDefs::DIT_Date);
}

// Swaps the container and its connections but leaves the row map alone: the slot indexes in it
// still belong to the former container until assignIndexMap runs.
void KxCalendarGridModel::setContainer(KxDateInfoContainer *container)
{
    if (!container || container->type() != KxDefs::DIT_Date)
        return;
    // Cuts the links from the old container to this grid, so that its late signals cannot refresh
    // rows that now show another one. Setting the same container twice keeps the links, and
    // Qt::UniqueConnection below refuses the duplicates.
    if (KxDateInfoContainer *previous = m_containers.value(KxDefs::DIT_Date); previous && previous != container)
        previous->disconnect(this);
    m_containers.insert(KxDefs::DIT_Date, container);
    connect(container, &KxDateInfoContainer::focusedChanged, this, &KxCalendarGridModel::onFocusedChanged,
            Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::selectedChanged, this, &KxCalendarGridModel::onSelectedChanged,
            Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::urlsCountChanged, this, &KxCalendarGridModel::onUrlsCountChanged,
            Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::actionsCountChanged, this,
            &KxCalendarGridModel::onActionsCountChanged, Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::timeInfoCountChanged, this,
            &KxCalendarGridModel::onTimeInfoCountChanged, Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::defaultTimeInfoChanged, this,
            &KxCalendarGridModel::onDefaultTimeInfoChanged, Qt::UniqueConnection);
    connect(container, &KxDateInfoContainer::scheduleTypeChanged, this,
            &KxCalendarGridModel::onScheduleTypeChanged, Qt::UniqueConnection);
    // Holiday names are refreshed from the event loop; the grid follows the
    // same way so that it reads the names the container already holds.
    connect(container, &KxDateInfoContainer::holidayNameUpdated, this,
            &KxCalendarGridModel::onHolidayNameUpdated,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

// Builds both maps aside, then chooses between an update and a reset by the row count. October
// 2024 takes 35 rows with a Monday start (30 September to 3 November) and with a Sunday start (29
// September to 2 November), so the cells stay. September 2024 takes 42 rows from Monday but 35
// from Sunday, which needs a reset.
void KxCalendarGridModel::assignIndexMap()
{
    const KxDateInfoContainer *dates = container();
    if (!dates || !m_originDate.isValid())
        return;
    QDate first;
    QDate last;
    // When the range cannot be worked out the maps stay without rows, and the reset at the end
    // empties the grid.
    const bool known = KxUtils::getFirstLastDatesForMonthGrid(m_originDate, &first, &last, dates->startDayOfWeek());
    QMap<int, qsizetype> rowMap;
    QMap<int, QList<int>> weekdayRows;
    for (int day = 1; day <= 7; ++day)
        weekdayRows.insert(day, {});
    if (known) {
        int row = 0;
        // Looked up day by day: the neighbouring days at either end of the
        // range may be unindexed, and then they show nothing instead of
        // borrowing another day's slot.
        for (QDate date = first; date <= last; date = date.addDays(1), ++row) {
            // An unindexed day still takes its row, with a negative index that data() answers with
            // an empty value; skipping it would shift the later days to wrong weekday columns.
            rowMap.insert(row, dates->indexOf(date));
            weekdayRows[date.dayOfWeek()].append(row);
        }
    }
    // With as many rows as before, each row only shows another slot (a
    // reloaded container, another first day of the week): the cells showing
    // them are kept and read every role again.
    if (!rowMap.isEmpty() && rowMap.size() == m_rowMap.size()) {
        // Both maps are in place before the signal, because directly connected views call data()
        // from inside it.
        m_rowMap = std::move(rowMap);
        m_weekdayRows = std::move(weekdayRows);
        emit dataChanged(index(0), index(int(m_rowMap.size()) - 1));
        return;
    }
    // Also the path of the first fill and of an emptied grid. rowCount() reads m_rowMap, so the
    // map may change size just between begin and end, or views would keep indexes to rows that are
    // gone.
    beginResetModel();
    m_rowMap = std::move(rowMap);
    m_weekdayRows = std::move(weekdayRows);
    endResetModel();
}

// Compares slot indexes, not dates, in a walk over a few weeks of rows.
int KxCalendarGridModel::rowOf(const QDate &date) const
{
    const KxDateInfoContainer *dates = container();
    if (!dates || !date.isValid())
        return -1;
    const qint64 wanted = dates->indexOf(date);
    // Unindexed grid days hold a negative index too, so searching for one would return the row of
    // some other unindexed day.
    if (wanted < 0)
        return -1;
    for (auto it = m_rowMap.cbegin(); it != m_rowMap.cend(); ++it) {
        if (it.value() == wanted)
            return it.key();
    }
    return -1;
}

int KxCalendarGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_rowMap.size());
}

QHash<int, QByteArray> KxCalendarGridModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // Added to the base names; where a role number occurs in both, the calendar's name replaces
    // the base one.
    names.insert(KxUtils::getCalendarModelRoleNames());
    return names;
}

QVariant KxCalendarGridModel::data(const QModelIndex &index, int role) const
{
    const KxDateInfoContainer *dates = container();
    // An index of another model, such as a proxy on top of this one, may use the same row number
    // for a different day.
    if (!dates || !index.isValid() || index.model() != this)
        return {};
    // Rows outside the map get -1 and so end like unindexed days, with an empty value for every
    // role.
    const qsizetype slotIndex = m_rowMap.value(index.row(), -1);
    KxDateInfo *slot = slotIndex >= 0 ? dates->dateInfo(qint64(slotIndex)) : nullptr;
    if (!slot)
        return {};
    const QDate date = slot->date();
    KxTimeModel *timeModel = slot->timeModel();
    KxTimeInfo *allDay = slot->defaultTimeInfo();

    switch (role) {
    case R::DateModelRole:
        // data() is const, but the variant has to carry a mutable object pointer.
        return QVariant::fromValue(nativeOwned(const_cast<KxCalendarGridModel *>(this)));
    case R::DateRole:
        return date;
    case R::YearRole:
        return date.year();
    case R::MonthRole:
        return date.month();
    case R::DayRole:
        return date.day();
    case R::DayOfWeekRole:
        return date.dayOfWeek();
    case R::DayOfWeekFullNameRole:
        return m_calendar.standaloneWeekDayName(m_locale, date.dayOfWeek(), QLocale::LongFormat);
    case R::DayOfWeekShortNameRole:
        return m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    case R::DateInfoRole:
        return QVariant::fromValue(nativeOwned(slot));
    case R::IsLanguageJapaneseRole:
        return m_locale.language() == QLocale::Japanese;
    case R::HolidayNameRole:
        return slot->holidayName();
    case R::IsHolidayRole:
        return slot->isHoliday(true);
    case R::IsInThisMonthRole:
        // False for the neighbouring days that fill up the first and last week: row 0 of a
        // Monday-first October 2024 is 30 September.
        return date.year() == m_originDate.year() && date.month() == m_originDate.month();
    case R::IsTodayRole:
        return slot->isToday();
    case R::SelectedRole:
        return slot->selected();
    case R::FocusedRole:
        return slot->focused();
    case R::TimeModelRole:
        return QVariant::fromValue(nativeOwned(timeModel));
    case R::DefaultTimeInfoRole:
        return QVariant::fromValue(nativeOwned(allDay));
    case R::DefaultTimeInfoUrlRole:
        return allDay ? allDay->url() : QString();
    case R::DefaultTimeInfoSelectedRole:
        return slot->defaultTimeInfoSelected();
    case R::TimeInfoCountRole:
        return QVariant::fromValue(slot->timeInfoCount());
    case R::UrlsCountRole:
        // The typed zero gives both branches the same type, so the variant holds a qsizetype with
        // or without a time model.
        return QVariant::fromValue(timeModel ? timeModel->urlsCount() : qsizetype(0));
    case R::ActionsCountRole:
        return QVariant::fromValue(timeModel ? timeModel->actionsCount() : qsizetype(0));
    case R::DateTypeRole:
        return int(slot->type());
    case R::ScheduleTypeRole:
        return int(slot->scheduleType());
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Selection, forwarded to the date container

QDate KxCalendarGridModel::monthFirst() const
{
    // Needs a valid origin date, which the callers check first; this holds for monthLast as well.
    return QDate(m_originDate.year(), m_originDate.month(), 1);
}

QDate KxCalendarGridModel::monthLast() const
{
    return QDate(m_originDate.year(), m_originDate.month(), m_originDate.daysInMonth());
}

void KxCalendarGridModel::focus(QDate date)
{
    if (KxDateInfoContainer *dates = container())
        dates->focus(date);
}

void KxCalendarGridModel::select(QDate date)
{
    if (KxDateInfoContainer *dates = container())
        dates->select(date);
}

void KxCalendarGridModel::toggleSelection(QDate date)
{
    if (KxDateInfoContainer *dates = container())
        dates->toggleSelection(date);
}

void KxCalendarGridModel::selectRange(QDate date)
{
    if (KxDateInfoContainer *dates = container())
        dates->selectRange(date);
}

void KxCalendarGridModel::selectAllDaysInMonth()
{
    // Stays within the grid's own month, so the neighbouring days shown around it keep their
    // selection.
    if (KxDateInfoContainer *dates = container(); dates && m_originDate.isValid())
        dates->selectRange(monthFirst(), monthLast());
}

void KxCalendarGridModel::deselectAllDaysInMonth()
{
    if (KxDateInfoContainer *dates = container(); dates && m_originDate.isValid())
        dates->deselectRange(monthFirst(), monthLast());
}

// Answers true when there is nothing to check: no container, no valid month, or a month whose
// first or last day is not indexed.
bool KxCalendarGridModel::areAllDaysSelectedInMonth() const
{
    const KxDateInfoContainer *dates = container();
    if (!dates || !m_originDate.isValid())
        return true;
    // The month is read as one run of slots, which relies on consecutive days having consecutive
    // indexes.
    const qint64 first = dates->indexOf(monthFirst());
    const qint64 last = dates->indexOf(monthLast());
    if (first < 0 || last < first)
        return true;
    for (qint64 i = first; i <= last; ++i) {
        const KxDateInfo *slot = dates->dateInfo(i);
        // A missing slot counts as not selected here, whereas selectedCount just passes over it.
        if (!slot || !slot->selected())
            return false;
    }
    return true;
}

qint64 KxCalendarGridModel::selectedCount(qint64 *daysInMonth) const
{
    // Written before the early returns, so the caller gets the month's length even when the count
    // is 0 for want of a container.
    if (daysInMonth)
        *daysInMonth = m_originDate.isValid() ? m_originDate.daysInMonth() : 0;
    const KxDateInfoContainer *dates = container();
    if (!dates || !m_originDate.isValid())
        return 0;
    const qint64 first = dates->indexOf(monthFirst());
    const qint64 last = dates->indexOf(monthLast());
    if (first < 0 || last < first)
        return 0;
    qint64 count = 0;
    for (qint64 i = first; i <= last; ++i) {
        const KxDateInfo *slot = dates->dateInfo(i);
        if (slot && slot->selected())
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------
// What the date container reports

void KxCalendarGridModel::reportDate(const QDate &date, const QList<int> &roles)
{
    // The container also reports days outside this grid; those have no row and are dropped here.
    const int row = rowOf(date);
    if (row < 0)
        return;
    emit dataChanged(index(row), index(row), roles);
}

// Refreshes all rows that share the weekday of the date; the date itself need not be in the grid.
// In a Monday-first grid of 35 rows any Wednesday refreshes rows 2, 9, 16, 23 and 30.
void KxCalendarGridModel::reportWeekday(const QDate &date, int firstRole, int lastRole)
{
    if (!date.isValid())
        return;
    QList<int> roles;
    // Takes in both ends and the role values between them, so firstRole must not exceed lastRole:
    // an empty list would tell the views that all roles changed.
    for (int role = firstRole; role <= lastRole; ++role)
        roles.append(role);
    for (const int row : m_weekdayRows.value(date.dayOfWeek()))
        emit dataChanged(index(row), index(row), roles);
}

void KxCalendarGridModel::onFocusedChanged(QDate date, bool /*focused*/, KxDefs::DateInfoTypes type)
{
    // The signal carries the kind of slot, and a date of another kind must not refresh a day cell.
    if (type == KxDefs::DIT_Date)
        reportDate(date, {R::FocusedRole});
}

void KxCalendarGridModel::onSelectedChanged(QDate date, KxDefs::DateInfoTypes type)
{
    if (type == KxDefs::DIT_Date)
        reportDate(date, {R::SelectedRole});
}

void KxCalendarGridModel::onUrlsCountChanged(QDate date, qsizetype /*count*/)
{
    reportDate(date, {R::UrlsCountRole});
}

void KxCalendarGridModel::onActionsCountChanged(QDate date, qsizetype /*count*/)
{
    reportDate(date, {R::ActionsCountRole});
}

void KxCalendarGridModel::onTimeInfoCountChanged(QDate date, qsizetype /*count*/)
{
    // The schedule type goes along because a day that gains its first entry or loses its last may
    // come under another schedule.
    reportDate(date, {R::TimeInfoCountRole, R::ScheduleTypeRole});
}

void KxCalendarGridModel::onDefaultTimeInfoChanged(QDate date)
{
    reportDate(date, {R::DefaultTimeInfoRole, R::ScheduleTypeRole});
}

void KxCalendarGridModel::onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes /*scheduleType*/,
                                                KxDefs::DateInfoTypes dateType)
{
    if (dateType == KxDefs::DIT_Date)
        reportDate(date, {R::ScheduleTypeRole});
}

void KxCalendarGridModel::onHolidayNameUpdated(QDate date, KxDefs::DateInfoTypes dateType)
{
    // Arrives through the event loop, by which time the rows may have been assigned anew; rowOf
    // looks the date up in the current map.
    if (dateType == KxDefs::DIT_Date)
        reportDate(date, {R::ScheduleTypeRole, R::IsHolidayRole, R::HolidayNameRole});
}

void KxCalendarGridModel::onWeekDefaultTimeInfoChanged(QDate date)
{
    // A weekday's schedule governs each day of that weekday, so a single row would not be enough.
    reportWeekday(date, R::DefaultTimeInfoRole, R::ScheduleTypeRole);
}

void KxCalendarGridModel::onWeekTimeInfoCountChanged(QDate date, qsizetype /*count*/)
{
    reportWeekday(date, R::TimeInfoCountRole, R::ScheduleTypeRole);
}
