#include "KxTimeModel.h"

#include <QMetaMethod>
#include <QSet>
#include <QSqlError>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <utility>

#include "KxClock.h"
#include "KxCommand.h"
#include "KxDataInfo.h"
#include "KxDataInfoColumns.h"
#include "KxDateInfo.h"

namespace {

const QTime StartOfDay(0, 0);
const QTime EndOfDay(23, 59, 59, 999);
constexpr int OneHour = 3600;
// Shortest free stretch, in whole seconds, that can take a new entry.
constexpr int MinimumSeconds = 60;
// Shortest length, in minutes, that the neighbour rules leave a timed entry.
constexpr double MinimumMinutes = 3.0;

bool isTimed(const KxTimeInfo *entry)
{
    return entry && entry->type() == KxDefs::TIT_Url;
}

// An hour before `time`, stopping at midnight instead of wrapping to the evening.
QTime hourBefore(const QTime &time)
{
    const QTime earlier = time.addSecs(-OneHour);
    return earlier > time ? StartOfDay : earlier;
}

} // namespace

KxTimeModel::KxTimeModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &KxTimeModel::onDataChanged);
    connect(this, &KxTimeModel::timeInfoCountChanged, this, &KxTimeModel::onTimeInfoCountChanged);
    // The kept copies of a drag name entries by row; once rows come or go
    // (or are reordered) they describe another list.
    connect(this, &QAbstractItemModel::rowsInserted, this, &KxTimeModel::forgetPressCopies);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KxTimeModel::forgetPressCopies);
    connect(this, &QAbstractItemModel::modelReset, this, &KxTimeModel::forgetPressCopies);
}

KxTimeModel::~KxTimeModel()
{
    // Empty the list before deleting, so that whoever hears an entry's
    // aboutToDelete finds no dangling rows.
    const QList<KxTimeInfo *> entries = std::exchange(m_list, {});
    qDeleteAll(entries);
}

// ---------------------------------------------------------------------------
// Item model

QModelIndex KxTimeModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

int KxTimeModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: items have no children.
    return parent.isValid() ? 0 : int(m_list.size());
}

int KxTimeModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QHash<int, QByteArray> KxTimeModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({
        {TimeModelRole, "timeModel"},
        {TimeInfoRole, "timeInfo"},
        {DateRole, "date"},
        {FromRole, "from"},
        {ToRole, "to"},
        {NameRole, "name"},
        {UrlRole, "url"},
        {MinTimeRole, "minTime"},
        {MaxTimeRole, "maxTime"},
        {FromTimeMinutesRole, "fromTimeMinutes"},
        {ToTimeMinutesRole, "toTimeMinutes"},
        {FromTimeSecondsRole, "fromTimeSeconds"},
        {ToTimeSecondsRole, "toTimeSeconds"},
        {TimeRangeTextRole, "timeRangeText"},
        {SelectedRole, "selected"},
        {TypeRole, "type"},
        {ExecNamesRole, "execNames"},
        {DateFocusedRole, "dateFocused"},
        {NativePathRole, "nativePath"},
    });
    return names;
}

QVariant KxTimeModel::data(const QModelIndex &index, int role) const
{
    const KxTimeInfo *entry = getTimeInfo(qsizetype(index.row()));
    if (!index.isValid() || !entry)
        return {};

    switch (role) {
    case TimeModelRole:
        return QVariant::fromValue(static_cast<const KxTimeModel *>(this));
    case DateRole:
        return entry->date();
    case FromRole:
        return entry->from();
    case ToRole:
        return entry->to();
    case NameRole:
        return entry->name();
    case UrlRole:
        return entry->url();
    case MinTimeRole:
        return getMinTime(index.row());
    case MaxTimeRole:
        return getMaxTime(index.row());
    case FromTimeMinutesRole:
        return entry->fromTimeToMinutes();
    case ToTimeMinutesRole:
        return entry->toTimeToMinutes();
    case FromTimeSecondsRole:
        return entry->fromTimeToSeconds();
    case ToTimeSecondsRole:
        return entry->toTimeToSeconds();
    case TimeRangeTextRole:
        return entry->timeRangeText();
    case SelectedRole:
        return entry->selected();
    case TypeRole:
        return QVariant::fromValue(entry->type());
    case ExecNamesRole:
        return entry->execNamesString();
    case DateFocusedRole: {
        // Read afresh on every read: focus belongs to the slot.
        const KxDateInfo *slot = dateInfo();
        return slot && slot->focused();
    }
    case NativePathRole:
        return entry->nativePath();
    default:
        // Qt's own roles (display, tool tip, size hint, ...) carry types that
        // generic views rely on; an entry pointer there breaks them. Every
        // other role number, TimeInfoRole included, gives the entry itself.
        if (role < Qt::UserRole)
            return {};
        return QVariant::fromValue(const_cast<KxTimeInfo *>(entry));
    }
}

bool KxTimeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    KxTimeInfo *entry = index.isValid() ? getTimeInfo(qsizetype(index.row())) : nullptr;
    if (!entry)
        return false;

    switch (role) {
    case NameRole:
        entry->setName(value.toString());
        break;
    case UrlRole:
        entry->setUrl(value.toString());
        break;
    case FromTimeMinutesRole:
        entry->setFromTimeFromMinutes(value.toDouble());
        break;
    case ToTimeMinutesRole:
        entry->setToTimeFromMinutes(value.toDouble());
        break;
    case SelectedRole:
        entry->setSelected(value.toBool());
        break;
    default:
        // Read-only role: nothing written, nothing to report.
        return false;
    }
    reportRowChanged(index.row(), {role});
    return true;
}

void KxTimeModel::reportRowChanged(qsizetype row, const QList<int> &roles)
{
    if (!isRow(row))
        return;
    const QModelIndex changed = index(int(row));
    emit dataChanged(changed, changed, roles);
}

// ---------------------------------------------------------------------------
// Look-ups

KxTimeInfo *KxTimeModel::getTimeInfo(qsizetype row) const
{
    return isRow(row) ? m_list.at(row) : nullptr;
}

KxTimeInfo *KxTimeModel::getTimeInfo(double minutes) const
{
    for (KxTimeInfo *entry : m_list) {
        if (entry && entry->fromTimeToMinutes() <= minutes && minutes <= entry->toTimeToMinutes())
            return entry;
    }
    return nullptr;
}

KxTimeInfo *KxTimeModel::getTimeInfoByUuid(const QString &uuid) const
{
    for (KxTimeInfo *entry : m_list) {
        if (entry && entry->uuid() == uuid)
            return entry;
    }
    return nullptr;
}

qsizetype KxTimeModel::getIndex(const KxTimeInfo *entry) const
{
    return entry ? m_list.indexOf(entry) : -1;
}

QTime KxTimeModel::getMinTime(qsizetype row) const
{
    if (!getTimeInfo(row))
        return {};
    if (row == 0)
        return StartOfDay;
    const KxTimeInfo *previous = m_list.at(row - 1);
    return previous ? previous->to() : QTime();
}

QTime KxTimeModel::getMaxTime(qsizetype row) const
{
    if (!getTimeInfo(row))
        return {};
    if (row == m_list.size() - 1)
        return EndOfDay;
    const KxTimeInfo *next = m_list.at(row + 1);
    return next ? next->from() : QTime();
}

QString KxTimeModel::execNames(const KxTimeInfo *entry) const
{
    return entry ? entry->execNamesString() : QString();
}

bool KxTimeModel::hasSelections() const
{
    return std::any_of(m_list.cbegin(), m_list.cend(),
                       [](const KxTimeInfo *entry) { return entry && entry->selected(); });
}

bool KxTimeModel::timeItemExists(double minutes) const
{
    return getTimeInfo(minutes) != nullptr;
}

QList<KxTimeInfo *> KxTimeModel::selectedTimeInfoList() const
{
    QList<KxTimeInfo *> selected;
    for (KxTimeInfo *entry : m_list) {
        if (entry && entry->selected())
            selected.append(entry);
    }
    return selected;
}

void KxTimeModel::showTimeItemEditor(const QTime &time)
{
    for (KxTimeInfo *entry : std::as_const(m_list)) {
        if (entry && entry->from() == time) {
            entry->showTimeItemEditor();
            return;
        }
    }
}

void KxTimeModel::updateModelData(const KxTimeInfo *entry, KxTimeModel::Roles role)
{
    reportRowChanged(getIndex(entry), {role});
}

// ---------------------------------------------------------------------------
// The parent slot: the model's QObject parent. A model without a slot answers
// as one that stands alone (null date, DIT_Unknown, not focused, no all-day
// entry, no controller).

KxDateInfo *KxTimeModel::dateInfo() const
{
    return qobject_cast<KxDateInfo *>(parent());
}

QDate KxTimeModel::date() const
{
    const KxDateInfo *slot = dateInfo();
    return slot ? slot->date() : QDate();
}

KxDefs::DateInfoTypes KxTimeModel::dateType() const
{
    const KxDateInfo *slot = dateInfo();
    return slot ? slot->type() : KxDefs::DIT_Unknown;
}

QString KxTimeModel::yearMonthDayWeekShortName() const
{
    const KxDateInfo *slot = dateInfo();
    return slot ? slot->yearMonthDayWeekShortName() : QString();
}

KxCalendarManagerBase *KxTimeModel::manager() const
{
    const KxDateInfo *slot = dateInfo();
    return slot ? slot->manager() : nullptr;
}

KxTimeInfo *KxTimeModel::defaultTimeInfo() const
{
    const KxDateInfo *slot = dateInfo();
    return slot ? slot->defaultTimeInfo() : nullptr;
}

// ---------------------------------------------------------------------------
// Selection and counts

void KxTimeModel::setAllSelected(bool selected, qsizetype exceptRow)
{
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        if (row != exceptRow && m_list.at(row))
            m_list.at(row)->setSelected(selected);
    }
    if (!m_list.isEmpty())
        emit dataChanged(index(0), index(int(m_list.size() - 1)), {SelectedRole});
}

void KxTimeModel::clearTimeInfoSelections(qsizetype withoutIndex, bool withoutDefault)
{
    setAllSelected(false, withoutIndex);
    emit requestClearSelections(true, withoutDefault);
}

void KxTimeModel::selectAllTimeItem()
{
    setAllSelected(true);
}

void KxTimeModel::deselectAllTimeItem()
{
    setAllSelected(false);
}

qsizetype KxTimeModel::countSelection()
{
    qsizetype selected = 0;
    qsizetype triggers = 0;
    for (const KxTimeInfo *entry : std::as_const(m_list)) {
        if (!entry || !entry->selected())
            continue;
        ++selected;
        if (entry->type() == KxDefs::TIT_Trigger)
            ++triggers;
    }
    m_actionSelected = triggers > 0;
    m_actionOnlySelected = triggers == selected;
    return selected;
}

void KxTimeModel::recountSelectionOfNewEntry()
{
    // A new entry is selected before it joins the list (views see it selected
    // from its first row), so the recount its selection triggered missed it.
    onTimeInfoSelectedChanged(true);
}

qsizetype KxTimeModel::selectedTimeInfoCount()
{
    return countSelection();
}

void KxTimeModel::onTimeInfoSelectedChanged(bool /*selected*/)
{
    const qsizetype count = countSelection();
    if (count == m_selectionCount)
        return;
    m_selectionCount = count;
    emit timeInfoSelectionCountChanged(count);
}

void KxTimeModel::onTimeInfoCountChanged(qsizetype /*count*/)
{
    qsizetype urls = 0;
    qsizetype actions = 0;
    for (const KxTimeInfo *entry : std::as_const(m_list)) {
        if (!entry)
            continue;
        if (entry->type() == KxDefs::TIT_Url)
            ++urls;
        else if (entry->type() == KxDefs::TIT_Trigger)
            ++actions;
    }
    setUrlsCount(urls);
    setActionsCount(actions);
}

void KxTimeModel::setUrlsCount(qsizetype count)
{
    if (m_urlsCount == count)
        return;
    m_urlsCount = count;
    emit urlsCountChanged(count);
}

void KxTimeModel::setActionsCount(qsizetype count)
{
    if (m_actionsCount == count)
        return;
    m_actionsCount = count;
    emit actionsCountChanged(count);
}

void KxTimeModel::reportCountChange(qsizetype previousCount)
{
    if (m_list.size() != previousCount)
        emit timeInfoCountChanged(m_list.size());
}

// ---------------------------------------------------------------------------
// Relays

void KxTimeModel::focusDate()
{
    emit requestFocusDate();
}

void KxTimeModel::onFocusDateRequested()
{
    emit requestFocusDate();
}

void KxTimeModel::checkMenuEnabled()
{
    emit requestCheckMenuEnabled();
}

void KxTimeModel::onTimeInfoFromMinutesChanged(const KxTimeInfo *timeInfo)
{
    // An entry that is not (or no longer) in the list has no row to report.
    reportRowChanged(getIndex(timeInfo), {FromTimeMinutesRole, TimeRangeTextRole});
}

void KxTimeModel::onTimeInfoToMinutesChanged(const KxTimeInfo *timeInfo)
{
    reportRowChanged(getIndex(timeInfo), {ToTimeMinutesRole, TimeRangeTextRole});
}

void KxTimeModel::onDataChanged(const QModelIndex &, const QModelIndex &, const QList<int> &)
{
    emit timeModelDataChanged(this);
}

void KxTimeModel::onTimeInfoDestroyed(QObject *object)
{
    // An entry deleted behind the model's back (its public deferred delete)
    // must not stay behind as a dangling row. Only addresses are compared.
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        if (static_cast<QObject *>(m_list.at(row)) == object) {
            beginRemoveRows(QModelIndex(), int(row), int(row));
            m_list.removeAt(row);
            endRemoveRows();
            emit timeInfoCountChanged(m_list.size());
            break;
        }
    }
    emit timeInfoDestroyed(object);
}

void KxTimeModel::onTimeInfoAboutToDelete(QObject *object)
{
    emit timeInfoAboutToDelete(object);
}

// ---------------------------------------------------------------------------
// Neighbour rules

double KxTimeModel::correctFromMinutes(qsizetype index, double minutes) const
{
    if (minutes < 0.0)
        return 0.0;
    const KxTimeInfo *own = getTimeInfo(index);
    if (!own)
        return minutes;

    for (qsizetype row = index - 1; row >= 0; --row) {
        const KxTimeInfo *previous = m_list.at(row);
        if (!isTimed(previous))
            continue;
        // The neighbour wins over the minimum length.
        if (minutes < previous->toTimeToMinutes())
            return previous->toTimeToMinutes();
        break;
    }
    const double latest = own->toTimeToMinutes() - MinimumMinutes;
    return minutes > latest ? latest : minutes;
}

double KxTimeModel::correctToMinutes(qsizetype index, double minutes) const
{
    const KxTimeInfo *own = getTimeInfo(index);
    if (!own)
        return minutes;

    // The minimum length wins over the neighbour.
    const double earliest = own->fromTimeToMinutes() + MinimumMinutes;
    if (minutes < earliest)
        return earliest;

    for (qsizetype row = index + 1; row < m_list.size(); ++row) {
        const KxTimeInfo *next = m_list.at(row);
        if (!isTimed(next))
            continue;
        if (minutes > next->fromTimeToMinutes())
            return next->fromTimeToMinutes();
        break;
    }
    return minutes;
}

// ---------------------------------------------------------------------------
// Free time

bool KxTimeModel::isCreationAvailable(const QTime &time, QTime *start, QTime *end) const
{
    const auto answer = [start, end](const QTime &from, const QTime &to) {
        if (start)
            *start = from;
        if (end)
            *end = to;
        return true;
    };

    if (time > QTime(23, 59, 59))
        return false;
    if (m_list.isEmpty())
        return answer(StartOfDay, EndOfDay);

    const KxTimeInfo *first = m_list.first();
    if (time < first->from()) {
        if (time.secsTo(first->from()) >= MinimumSeconds)
            return answer(StartOfDay, first->from());
        return false;
    }

    qsizetype current = 0;
    for (;;) {
        const KxTimeInfo *entry = m_list.at(current);
        if (time < entry->to())
            return false;
        const qsizetype next = current + 1;
        if (next >= m_list.size())
            return answer(entry->to(), EndOfDay);
        const KxTimeInfo *following = m_list.at(next);
        if (time >= following->from()) {
            current = next;
            continue;
        }
        if (time.secsTo(following->from()) >= MinimumSeconds)
            return answer(entry->to(), following->from());
        return false;
    }
}

int KxTimeModel::compareTimeRange(const QTime &aFrom, const QTime &aTo, const QTime &bFrom, const QTime &bTo)
{
    if (aTo < aFrom || bTo < bFrom)
        return 0; // a range that ends before it starts
    if (aFrom == bFrom && aTo == bTo)
        return 1; // equal
    if (aTo < bFrom)
        return 4; // A ends before B starts
    if (aFrom > bTo)
        return 5; // A starts after B ends
    if (bFrom <= aFrom && aTo <= bTo)
        return 2; // A within B
    if (aFrom <= bFrom && bTo <= aTo)
        return 3; // B within A
    if (aFrom < bFrom && aTo <= bTo)
        return 6; // A starts before B and ends within it (touching included)
    return 7;     // A starts within B and ends after it
}

bool KxTimeModel::getCreatableTimeRange(const QTime &time, QTime *start, QTime *end) const
{
    if (!start || !end)
        return false;

    QTime s = time.isValid() ? time : KxClock::currentDateTime().time();
    if (s > QTime(23, 58))
        return false;

    if (m_list.isEmpty()) {
        QTime e = s.addSecs(OneHour);
        if (!(e > s)) {
            s = QTime(23, 0);
            e = EndOfDay;
        }
        *start = s;
        *end = e;
        return true;
    }

    // The candidate hour moves behind every entry it collides with; adding an
    // hour wraps at midnight as QTime does, which the "wraps" case catches.
    QTime e = s.addSecs(OneHour);
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        const QTime f = m_list.at(row)->from();
        const QTime g = m_list.at(row)->to();
        const auto moveBehind = [&] {
            s = g;
            e = g.addSecs(OneHour);
        };
        switch (compareTimeRange(s, e, f, g)) {
        case 0: // the candidate wraps, or the entry is reversed
        case 1: // the candidate equals the entry
        case 2: // the candidate lies within the entry
        case 7: // the candidate starts within the entry and ends after it
            moveBehind();
            break;
        case 4: // the candidate ends before the entry starts
            *start = s;
            *end = e;
            return true;
        case 5: // the candidate starts after the entry ends
            break;
        case 3: // the entry lies within the candidate
        case 6: { // the candidate starts before the entry and ends within it
            // Cut at the entry. Before the first entry the whole hour before it
            // is offered; after a later entry the requested start stays.
            const QTime cutStart = row == 0 ? hourBefore(f) : s;
            if (cutStart.secsTo(f) >= MinimumSeconds) {
                *start = cutStart;
                *end = f;
                return true;
            }
            moveBehind();
            break;
        }
        }
    }

    if (!(e > s))
        e = EndOfDay;
    if (s.secsTo(e) >= MinimumSeconds) {
        *start = s;
        *end = e;
        return true;
    }

    const QTime firstStart = m_list.first()->from();
    if (firstStart < QTime(0, 1))
        return false;
    *start = hourBefore(firstStart);
    *end = firstStart;
    return true;
}

// ---------------------------------------------------------------------------
// Creating and adding entries

void KxTimeModel::bind(KxTimeInfo *entry)
{
    entry->setModel(this);
    entry->m_boundModel = this;
}

KxTimeInfo *KxTimeModel::createTimeInfo(const KxTimeInfo &entry)
{
    auto *created = new KxTimeInfo(entry);
    created->setParent(this);
    created->setDate(date());
    created->setDateType(dateType());
    bind(created);
    return created;
}

KxTimeInfo *KxTimeModel::createTimeInfo(const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type,
                                        QObject *parent)
{
    auto *created = new KxTimeInfo(from, to, type, parent);
    created->setDate(date());
    created->setDateType(dateType());
    bind(created);
    return created;
}

KxTimeInfo *KxTimeModel::createTimeInfo(const QDate &date, const QTime &from, const QTime &to,
                                        KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes dateType,
                                        QObject *parent)
{
    auto *created = new KxTimeInfo(date, from, to, type, dateType, parent);
    bind(created);
    return created;
}

KxTimeInfo *KxTimeModel::createTimeInfo(QObject *parent)
{
    auto *created = new KxTimeInfo(parent);
    created->setDate(date());
    created->setDateType(dateType());
    bind(created);
    return created;
}

bool KxTimeModel::addTimeInfo(const KxTimeInfo &entry, bool append)
{
    const qsizetype previousCount = m_list.size();
    const auto appendWithReset = [this, &entry] {
        beginResetModel();
        m_list.append(createTimeInfo(entry));
        endResetModel();
    };

    if (append) {
        appendWithReset();
        reportCountChange(previousCount);
        return true;
    }

    const KxTimeInfo *last = m_list.isEmpty() ? nullptr : m_list.last();
    if (!last || entry.from() >= last->to()) {
        appendWithReset();
        reportCountChange(previousCount);
        return true;
    }

    const qsizetype row = rowInStoredOrder(entry);
    if (row < 0)
        return false;
    insertTimeInfo(row, createTimeInfo(entry));
    return true;
}

qsizetype KxTimeModel::rowInStoredOrder(const KxTimeInfo &entry) const
{
    const KxTimeInfo *last = m_list.isEmpty() ? nullptr : m_list.last();
    if (!last || entry.from() >= last->to())
        return m_list.size();
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        const KxTimeInfo *candidate = m_list.at(row);
        if (candidate && candidate->from() > entry.from() && candidate->to() > entry.to())
            return row;
    }
    // A trigger is never refused, whatever timed entry it lies in.
    return entry.type() == KxDefs::TIT_Trigger ? m_list.size() : -1;
}

void KxTimeModel::adoptStoredTimeInfos(const QList<KxTimeInfo *> &entries)
{
    if (entries.isEmpty())
        return;
    const qsizetype previousCount = m_list.size();
    const QDate slotDate = date();
    const KxDefs::DateInfoTypes slotType = dateType();
    beginResetModel();
    for (KxTimeInfo *entry : entries) {
        const qsizetype row = rowInStoredOrder(*entry);
        if (row < 0) {
            delete entry;
            continue;
        }
        // Bound as createTimeInfo binds a copy, without making one.
        entry->setParent(this);
        entry->setDate(slotDate);
        entry->setDateType(slotType);
        if (entry->uuid().isEmpty())
            entry->setUuid(KxTimeInfo::getNewUuid());
        bind(entry);
        m_list.insert(row, entry);
    }
    endResetModel();
    reportCountChange(previousCount);
}

qsizetype KxTimeModel::addTimeInfo(const QTime &from, const QTime &to, bool clipToNext, const QString &name,
                                   const QString &url)
{
    QTime freeStart;
    QTime freeEnd;
    if (!isCreationAvailable(from, &freeStart, &freeEnd))
        return -1;

    QTime end = (!to.isValid() || to == StartOfDay) ? EndOfDay : to;
    // The new entry never overlaps the next one: clipped at it on request,
    // refused otherwise.
    if (end > freeEnd) {
        if (!clipToNext)
            return -1;
        end = freeEnd;
    }
    if (from.secsTo(end) < MinimumSeconds)
        return -1;

    qsizetype row = 0;
    while (row < m_list.size() && m_list.at(row) && m_list.at(row)->from() <= from)
        ++row;
    KxTimeInfo *created = createTimeInfo(from, end, KxDefs::TIT_Url, this);
    created->setName(name);
    created->setUrl(url);
    insertTimeInfo(row, created);
    return row;
}

KxTimeInfo *KxTimeModel::createNewTimeInfo(const QDateTime &dateTime, KxDefs::TimeInfoTypes type,
                                           const QString &name, const QString &url,
                                           const QList<KxExecutableInfo> &executableInfo, qsizetype *index)
{
    if (type == KxDefs::TIT_Trigger)
        return createNewTimeInfoAsTrigger(dateTime, name, executableInfo, index);

    const QTime s = dateTime.time();
    QTime e = s.addSecs(OneHour);
    if (!(e > s))
        e = EndOfDay;
    if (index)
        *index = -1;
    if (!s.isValid() || s > QTime(23, 59))
        return nullptr;

    const qsizetype previousCount = m_list.size();
    const auto makeEntry = [&]() {
        KxTimeInfo *created = createTimeInfo(dateTime.date(), s, e, KxDefs::TIT_Url, dateType(), this);
        created->setName(name);
        created->setUrl(url);
        created->setSelected(true);
        return created;
    };

    if (m_list.isEmpty()) {
        beginResetModel();
        KxTimeInfo *created = makeEntry();
        m_list.append(created);
        endResetModel();
        if (index)
            *index = 0;
        reportCountChange(previousCount);
        recountSelectionOfNewEntry();
        return created;
    }

    qsizetype row = 0;
    const KxTimeInfo *first = m_list.first();
    const KxTimeInfo *last = m_list.last();
    if (s < first->from()) {
        const int free = s.secsTo(first->from());
        if (free < MinimumSeconds)
            return nullptr;
        if (free <= OneHour - 1)
            e = first->from();
        row = 0;
    } else if (s < last->to()) {
        if (m_list.size() < 2)
            return nullptr;
        row = -1;
        for (qsizetype candidate = 1; candidate < m_list.size(); ++candidate) {
            if (m_list.at(candidate)->from() > s) {
                row = candidate;
                break;
            }
        }
        if (row < 0)
            return nullptr;
        const int free = s.secsTo(m_list.at(row)->from());
        if (free < MinimumSeconds)
            return nullptr;
        if (free <= OneHour - 1)
            e = m_list.at(row)->from();
    } else {
        row = m_list.size();
    }

    // The row search trusts the caller to pass a start in free time. A start
    // inside a timed entry, or a list left out of order by an appended trigger,
    // would otherwise make overlapping entries that the next load drops.
    for (const KxTimeInfo *entry : std::as_const(m_list)) {
        if (entry->type() != KxDefs::TIT_Trigger && entry->from() < e && s < entry->to())
            return nullptr;
    }

    beginInsertRows(QModelIndex(), int(row), int(row));
    KxTimeInfo *created = makeEntry();
    m_list.insert(row, created);
    endInsertRows();
    if (index)
        *index = row;
    reportCountChange(previousCount);
    recountSelectionOfNewEntry();
    return created;
}

KxTimeInfo *KxTimeModel::createNewTimeInfoAsTrigger(const QDateTime &dateTime, const QString &name,
                                                    const QList<KxExecutableInfo> &executableInfo,
                                                    qsizetype *index)
{
    if (index)
        *index = -1;
    const QTime time = dateTime.time();
    if (!time.isValid() || time > EndOfDay)
        return nullptr;

    const qsizetype previousCount = m_list.size();
    // Appended as the last row; the list is back in order at the next sort.
    beginResetModel();
    KxTimeInfo *created = createTimeInfo(dateTime.date(), time, time, KxDefs::TIT_Trigger, dateType(), this);
    created->setName(name);
    created->setSelected(true);
    created->setExecutableInfo(executableInfo);
    m_list.append(created);
    endResetModel();
    if (index)
        *index = m_list.size() - 1;
    reportCountChange(previousCount);
    recountSelectionOfNewEntry();
    return created;
}

void KxTimeModel::insertTimeInfo(qsizetype row, KxTimeInfo *entry)
{
    // Rows always hold an entry; every look-up relies on it.
    if (!entry)
        return;
    row = qBound<qsizetype>(0, row, m_list.size());
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_list.insert(row, entry);
    endInsertRows();
    emit timeInfoCountChanged(m_list.size());
    // An entry inserted already selected was not counted by its own signal.
    if (entry->selected())
        onTimeInfoSelectedChanged(true);
}

// ---------------------------------------------------------------------------
// Removing entries

bool KxTimeModel::removeTimeInfoAt(qsizetype row)
{
    // Nothing removed is not reported as a removal.
    if (!isRow(row))
        return false;
    beginRemoveRows(QModelIndex(), int(row), int(row));
    KxTimeInfo *entry = m_list.takeAt(row);
    endRemoveRows();
    emit timeInfoCountChanged(m_list.size());
    if (entry) {
        if (entry->selected())
            onTimeInfoSelectedChanged(false);
        QTimer::singleShot(1, entry, [entry] { entry->deleteLater(); });
    }
    return true;
}

void KxTimeModel::clearTimeInfo()
{
    if (m_list.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_list.size() - 1));
    const QList<KxTimeInfo *> removed = std::exchange(m_list, {});
    for (KxTimeInfo *entry : removed) {
        if (entry)
            entry->deleteLater();
    }
    endRemoveRows();
    emit timeInfoCountChanged(0);
}

void KxTimeModel::setTimeList(const QList<KxTimeInfo *> &list)
{
    beginResetModel();
    const QList<KxTimeInfo *> removed = std::exchange(m_list, {});
    for (KxTimeInfo *entry : removed) {
        if (entry)
            entry->deleteLater();
    }
    for (const KxTimeInfo *entry : list) {
        if (!entry)
            continue;
        auto *copy = new KxTimeInfo(*entry);
        copy->setParent(this);
        m_list.append(copy);
    }
    endResetModel();
}

// ---------------------------------------------------------------------------
// Writing the slot's rows

namespace {

constexpr char SaveVersion[] = "3.0.0.0";

QString scheduleTable()
{
    return QString::fromLatin1(KxDataInfo::ScheduleTable);
}

// The eleven written columns, in statement order; `id` is SQLite's to assign.
const QStringList &writtenColumns()
{
    using namespace KxDataInfoColumns;
    static const QStringList columns = {Col_Version, Col_UpdateTime, Col_User,    Col_Date,
                                        Col_DateType, Col_Name,      Col_StartTime, Col_EndTime,
                                        Col_Type,    Col_Url,        Col_Extra};
    return columns;
}

QString insertStatement()
{
    QStringList placeholders;
    for (const QString &column : writtenColumns())
        placeholders.append(KxDataInfoColumns::placeholder(column));
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
        .arg(scheduleTable(), writtenColumns().join(QLatin1String(", ")), placeholders.join(QLatin1String(", ")));
}

QString updateStatement()
{
    QStringList assignments;
    for (const QString &column : writtenColumns())
        assignments.append(QStringLiteral("%1 = :%1").arg(column));
    return QStringLiteral("UPDATE \"%1\" SET %2 WHERE id = :id")
        .arg(scheduleTable(), assignments.join(QLatin1String(", ")));
}

QString selectIdsStatement()
{
    return QStringLiteral("SELECT id FROM \"%1\" WHERE date = :date AND date_type = :date_type").arg(scheduleTable());
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

KxTimeModel::SaveSession::SaveSession(const QSqlDatabase &database)
    : m_db(database)
    , m_updateTime(KxClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
{
}

bool KxTimeModel::SaveSession::prepare()
{
    if (m_prepared)
        return true;
    m_selectIds = QSqlQuery(m_db);
    m_insert = QSqlQuery(m_db);
    m_update = QSqlQuery(m_db);
    if (!m_selectIds.prepare(selectIdsStatement()))
        return fail(m_selectIds);
    if (!m_insert.prepare(insertStatement()))
        return fail(m_insert);
    if (!m_update.prepare(updateStatement()))
        return fail(m_update);
    // Bound values stay with a prepared statement from one run to the next:
    // what every row of the save shares is bound once.
    for (QSqlQuery *query : {&m_insert, &m_update}) {
        query->bindValue(0, QString::fromLatin1(SaveVersion));
        query->bindValue(1, m_updateTime);
        query->bindValue(2, QString(QLatin1String("")));
    }
    m_prepared = true;
    return true;
}

bool KxTimeModel::SaveSession::fail(const QSqlQuery &query)
{
    m_lastError = query.lastError().text();
    return false;
}

void KxTimeModel::SaveSession::release()
{
    m_selectIds = QSqlQuery();
    m_insert = QSqlQuery();
    m_update = QSqlQuery();
    m_prepared = false;
}

void KxTimeModel::SaveSession::takeBackIds()
{
    // Latest first, so an entry inserted twice ends with the id it had
    // before the save.
    for (auto it = m_givenIds.crbegin(); it != m_givenIds.crend(); ++it) {
        if (it->first)
            it->first->setId(it->second);
    }
    m_givenIds.clear();
}

void KxTimeModel::SaveSession::keepWrittenRows()
{
    for (const QPointer<KxTimeModel> &model : std::as_const(m_written)) {
        if (model)
            model->rememberStoredRows();
    }
    m_written.clear();
}

KxTimeModel::RowTarget KxTimeModel::rowTarget(const KxTimeInfo *entry) const
{
    // A row belongs to the slot that holds the entry: written under any other
    // date or kind, the slot would not find it again and the next save would
    // store the entry a second time.
    const KxDateInfo *slot = dateInfo();
    if (slot)
        return {dateText(slot->date()), int(slot->type())};
    return entry ? RowTarget{dateText(entry->date()), int(entry->dateType())} : RowTarget{dateText(QDate()), 0};
}

void KxTimeModel::bindTarget(SaveSession &session, const RowTarget &target)
{
    for (QSqlQuery *query : {&session.m_insert, &session.m_update}) {
        query->bindValue(3, target.date);
        query->bindValue(4, target.dateType);
    }
}

void KxTimeModel::bindRowValues(QSqlQuery &query, const KxTimeInfo &entry)
{
    // By position, in the order of the statement's placeholders: a save
    // binds values for each of thousands of rows, and looking every name up
    // costs more than writing the row. The session and the slot have bound
    // the values their rows share.
    const bool allDay = entry.isDefault();
    query.bindValue(5, entry.name());
    query.bindValue(6, allDay ? -1.0 : entry.fromTimeToMinutes());
    query.bindValue(7, allDay ? -1.0 : entry.toTimeToMinutes());
    query.bindValue(8, int(entry.type()));
    query.bindValue(9, entry.url());
    // A null byte array stores NULL; programs are stored as a BLOB.
    query.bindValue(10, entry.extraData());
}

bool KxTimeModel::insertRow(KxTimeInfo &entry, SaveSession &session)
{
    bindRowValues(session.m_insert, entry);
    if (!session.m_insert.exec())
        return session.fail(session.m_insert);
    bool ok = false;
    const qint64 id = session.m_insert.lastInsertId().toLongLong(&ok);
    if (!ok) {
        session.m_lastError = tr("The schedule file gave no id for a new row.");
        return false;
    }
    session.m_givenIds.append({QPointer<KxTimeInfo>(&entry), entry.id()});
    entry.setId(id);
    return true;
}

bool KxTimeModel::updateRow(const KxTimeInfo &entry, SaveSession &session)
{
    bindRowValues(session.m_update, entry);
    session.m_update.bindValue(11, entry.id());
    if (!session.m_update.exec())
        return session.fail(session.m_update);
    return true;
}

bool KxTimeModel::insertToDatabase(KxTimeInfo &entry, QSqlDatabase &database)
{
    SaveSession session(database);
    if (!session.prepare())
        return false;
    bindTarget(session, rowTarget(&entry));
    return insertRow(entry, session);
}

bool KxTimeModel::updateOnDatabase(const KxTimeInfo &entry, QSqlDatabase &database)
{
    SaveSession session(database);
    if (!session.prepare())
        return false;
    bindTarget(session, rowTarget(&entry));
    return updateRow(entry, session);
}

bool KxTimeModel::saveToDatabase(QSqlDatabase &database)
{
    if (!database.isOpen() && !database.open())
        return false;
    if (!database.transaction())
        return false;
    SaveSession session(database);
    bool ok = saveToDatabase(session);
    session.release();
    ok = ok && database.commit();
    if (!ok) {
        database.rollback();
        session.takeBackIds();
    } else {
        session.keepWrittenRows();
    }
    return ok;
}

bool KxTimeModel::saveToDatabase(SaveSession &session)
{
    if (!session.prepare())
        return false;

    const KxDateInfo *slot = dateInfo();
    const RowTarget target = rowTarget(nullptr);
    QSqlQuery &select = session.m_selectIds;
    select.bindValue(0, target.date);
    select.bindValue(1, target.dateType);
    if (!select.exec())
        return session.fail(select);
    QSet<qint64> stored;
    while (select.next()) {
        bool ok = false;
        const qint64 id = select.value(0).toLongLong(&ok);
        if (ok)
            stored.insert(id);
    }
    select.finish();

    // Only an id of a row this slot holds names this entry's row. Any other
    // id (an entry copied from elsewhere, one whose row went with a file
    // that was emptied, one handed out by a save that was rolled back)
    // would update no row or a row the window does not hold, and the entry
    // would be lost.
    bindTarget(session, target);
    const auto write = [&](KxTimeInfo *entry) {
        if (!slot)
            bindTarget(session, rowTarget(entry));
        if (!session.m_rowsCleared && entry->id() >= 0 && m_storedIds.contains(entry->id())
            && stored.remove(entry->id()))
            return updateRow(*entry, session);
        return insertRow(*entry, session);
    };
    if (KxTimeInfo *allDay = defaultTimeInfo()) {
        if (!write(allDay))
            return false;
    }
    for (KxTimeInfo *entry : std::as_const(m_list)) {
        if (entry && !write(entry))
            return false;
    }

    session.m_written.append(this);

    // Only rows the slot held and no entry claims any more are deleted: the
    // rows of entries the user removed. A row the loader could not show, or
    // never read, was never the window's to remove.
    if (session.m_rowsCleared)
        return true;
    QList<qint64> leftover;
    for (const qint64 id : std::as_const(stored)) {
        if (m_storedIds.contains(id))
            leftover.append(id);
    }
    if (leftover.isEmpty())
        return true;
    std::sort(leftover.begin(), leftover.end());
    QStringList ids;
    for (qint64 id : std::as_const(leftover))
        ids.append(QString::number(id));
    QSqlQuery remove(session.m_db);
    if (!remove.exec(QStringLiteral("DELETE FROM \"%1\" WHERE id IN (%2)")
                         .arg(scheduleTable(), ids.join(QLatin1Char(',')))))
        return session.fail(remove);
    return true;
}

void KxTimeModel::rememberStoredRows()
{
    m_storedIds.clear();
    if (const KxTimeInfo *allDay = defaultTimeInfo(); allDay && allDay->id() >= 0)
        m_storedIds.insert(allDay->id());
    for (const KxTimeInfo *entry : std::as_const(m_list)) {
        if (entry && entry->id() >= 0)
            m_storedIds.insert(entry->id());
    }
}

void KxTimeModel::resetTimeInfoAllIds()
{
    for (KxTimeInfo *entry : std::as_const(m_list)) {
        if (entry)
            entry->setId(-1);
    }
}

bool KxTimeModel::reassignData(const QDate &date, QSqlDatabase &database)
{
    clearTimeInfo();
    if (!date.isValid())
        return false;
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE date = :date AND date_type = :date_type")
                      .arg(scheduleTable()));
    query.bindValue(QStringLiteral(":date"), dateText(date));
    query.bindValue(QStringLiteral(":date_type"), int(dateType()));
    if (!query.exec())
        return false;
    KxDateInfo *slot = dateInfo();
    bool allDayFound = false;
    while (query.next()) {
        const KxTimeInfo entry = KxTimeInfo::createTimeInfoByQuery(query);
        if (entry.isDefault()) {
            if (slot) {
                slot->removeDefaultTimeInfo();
                slot->createDefaultTimeInfo(entry, false);
            }
            allDayFound = true;
        } else {
            addTimeInfo(entry, false);
        }
    }
    if (!allDayFound && slot)
        slot->removeDefaultTimeInfo();
    rememberStoredRows();
    return true;
}

// ---------------------------------------------------------------------------
// Moving entries along the day

namespace {

constexpr double DayMinutes = 1440.0;

const QList<int> &movedRowRoles()
{
    static const QList<int> roles = {KxTimeModel::FromRole, KxTimeModel::ToRole, KxTimeModel::TimeRangeTextRole,
                                     KxTimeModel::TimeInfoRole};
    return roles;
}

KxTimeModel::TimeInfoMap copiesOf(const QList<KxTimeInfo *> &list, bool selectedOnly)
{
    KxTimeModel::TimeInfoMap map;
    for (qsizetype row = 0; row < list.size(); ++row) {
        const KxTimeInfo *entry = list.at(row);
        if (entry && (!selectedOnly || entry->selected()))
            map.insert(row, *entry);
    }
    return map;
}

// Equal rows holding matching entries (times, name, folder, kind, trigger
// programs and slot kind).
bool sameEntries(const KxTimeModel::TimeInfoMap &a, const KxTimeModel::TimeInfoMap &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(), other = b.cbegin(); it != a.cend(); ++it, ++other) {
        if (it.key() != other.key() || !it.value().isMatch(other.value()))
            return false;
    }
    return true;
}

} // namespace

void KxTimeModel::handOn(QUndoCommand *command)
{
    // A command nobody takes (a model outside any window) would be lost
    // with the copies it holds.
    if (isSignalConnected(QMetaMethod::fromSignal(&KxTimeModel::pushCommandToUndoStack)))
        emit pushCommandToUndoStack(command);
    else
        delete command;
}

void KxTimeModel::forgetPressCopies()
{
    m_pressCopies = false;
}

void KxTimeModel::preserveSelectedTimeInfo()
{
    m_preservedSelected = copiesOf(m_list, true);
    m_pressCopies = true;
}

void KxTimeModel::preserveAllTimeInfo()
{
    m_preservedAll = copiesOf(m_list, false);
    m_preservedSelected = copiesOf(m_list, true);
    m_pressCopies = true;
}

KxTimeModel::TimeInfoMap KxTimeModel::getSelectedTimeInfoList() const
{
    return copiesOf(m_list, true);
}

KxTimeModel::TimeInfoMap KxTimeModel::getAllTimeInfoList() const
{
    return copiesOf(m_list, false);
}

void KxTimeModel::moveTimeInfo(double minuteAxis)
{
    // A move reads the copies of the press that started the drag; copies of
    // an earlier drag would move entries back to where that one began.
    if (m_pressCopies)
        moveTimeInfo(m_preservedSelected, minuteAxis);
}

void KxTimeModel::moveTimeInfoOverride(double minuteAxis)
{
    if (m_pressCopies)
        moveTimeInfoOverride(m_preservedSelected, minuteAxis);
}

// The offset that moves the kept entries as a block: as much of `minutes` as
// lets none of them pass the bounds of the day or a timed entry that stays
// put. A kept entry whose nearest timed neighbour is kept too sets no limit
// on that side: the neighbour moves with it.
double KxTimeModel::blockOffset(const TimeInfoMap &kept, double minutes) const
{
    const bool later = minutes > 0.0;
    double limit = later ? minutes : -minutes;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const qsizetype row = qsizetype(it.key());
        if (!isRow(row))
            continue;
        const KxTimeInfo &value = it.value();
        if (later) {
            limit = std::min(limit, DayMinutes - value.toTimeToMinutes());
            for (qsizetype next = row + 1; next < m_list.size(); ++next) {
                if (!isTimed(m_list.at(next)))
                    continue;
                if (!kept.contains(next))
                    limit = std::min(limit, m_list.at(next)->fromTimeToMinutes() - value.toTimeToMinutes());
                break;
            }
        } else {
            limit = std::min(limit, value.fromTimeToMinutes());
            for (qsizetype previous = row - 1; previous >= 0; --previous) {
                if (!isTimed(m_list.at(previous)))
                    continue;
                if (!kept.contains(previous))
                    limit = std::min(limit, value.fromTimeToMinutes() - m_list.at(previous)->toTimeToMinutes());
                break;
            }
        }
    }
    limit = std::max(limit, 0.0);
    return later ? limit : -limit;
}

// Whether the kept timed entries, moved by `offset`, stay inside the day and
// clear of every timed entry that stays put. Entries that overlapped before
// the move are not this move's concern.
bool KxTimeModel::fitsWithoutOverlap(const TimeInfoMap &kept, double offset) const
{
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        if (!isRow(qsizetype(it.key())))
            continue;
        const double from = it.value().fromTimeToMinutes() + offset;
        const double to = it.value().toTimeToMinutes() + offset;
        if (from < 0.0 || to > DayMinutes)
            return false;
        if (!isTimed(m_list.at(qsizetype(it.key()))))
            continue;
        for (qsizetype row = 0; row < m_list.size(); ++row) {
            const KxTimeInfo *other = m_list.at(row);
            if (kept.contains(row) || !isTimed(other))
                continue;
            if (from < other->toTimeToMinutes() && other->fromTimeToMinutes() < to)
                return false;
        }
    }
    return true;
}

// Gives the entry both ends at once. Setting them one after the other lets
// the first end meet the neighbour rules against the other end's old value:
// a start moved past the old end is refused or clipped, and the entry grows
// or shrinks by what the first end could not follow.
void KxTimeModel::setEntryRange(KxTimeInfo *entry, double fromMinutes, double toMinutes)
{
    const QTime from = KxTimeInfo::getTimeFromMinutes(fromMinutes);
    const QTime to = KxTimeInfo::getTimeFromMinutes(toMinutes);
    if (entry->type() == KxDefs::TIT_Url) {
        entry->setRange(from, to);
        return;
    }
    // Triggers have no length, which setRange refuses; they take no rule.
    entry->setFrom(from);
    entry->setTo(to);
}

void KxTimeModel::applyOffset(const TimeInfoMap &kept, double offset)
{
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const qsizetype row = qsizetype(it.key());
        KxTimeInfo *entry = getTimeInfo(row);
        if (!entry)
            continue;
        setEntryRange(entry, it.value().fromTimeToMinutes() + offset, it.value().toTimeToMinutes() + offset);
        reportRowChanged(row, movedRowRoles());
    }
}

void KxTimeModel::moveTimeInfo(const TimeInfoMap &kept, double minutes)
{
    if (minutes == 0.0)
        return;
    if (m_actionOnlySelected) {
        moveTimeInfoActionOnly(kept, minutes);
        return;
    }
    const double offset = blockOffset(kept, minutes);
    // Limited to 0 the entries stay where the previous move put them.
    if (offset == 0.0 || !fitsWithoutOverlap(kept, offset))
        return;
    applyOffset(kept, offset);
}

void KxTimeModel::moveTimeInfoOverride(const TimeInfoMap &kept, double minutes)
{
    if (minutes == 0.0 || m_preservedSelected.isEmpty() || kept.isEmpty())
        return;
    // Bounded by the day only. The latest end and the earliest start are
    // taken over all kept entries: a trigger appended out of order is not
    // always the last or the first row.
    double latestEnd = 0.0;
    double earliestStart = DayMinutes;
    for (const KxTimeInfo &value : kept) {
        latestEnd = std::max(latestEnd, value.toTimeToMinutes());
        earliestStart = std::min(earliestStart, value.fromTimeToMinutes());
    }
    const double offset = minutes > 0.0 ? std::min(minutes, DayMinutes - latestEnd)
                                        : -std::min(-minutes, earliestStart);
    if (offset == 0.0 || (minutes > 0.0) != (offset > 0.0))
        return;
    applyOffset(kept, offset);
}

void KxTimeModel::moveTimeInfoActionOnly(const TimeInfoMap &kept, double minutes)
{
    moveTimeInfoOverride(kept, minutes);
}

void KxTimeModel::setTimeInfoRange(const TimeInfoMap &ranges)
{
    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        const qsizetype row = qsizetype(it.key());
        KxTimeInfo *entry = getTimeInfo(row);
        if (!entry)
            continue;
        setEntryRange(entry, it.value().fromTimeToMinutes(), it.value().toTimeToMinutes());
        reportRowChanged(row, movedRowRoles());
    }
}

bool KxTimeModel::isMatchPreservedTimeInfo(const TimeInfoMap &map) const
{
    if (map.size() != m_preservedSelected.size())
        return false;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto kept = m_preservedSelected.constFind(it.key());
        if (kept == m_preservedSelected.cend() || !kept.value().isMatch(it.value()))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Releasing a drag

void KxTimeModel::recordTimeInfoRange()
{
    if (!std::exchange(m_pressCopies, false))
        return;
    const TimeInfoMap current = getSelectedTimeInfoList();
    if (!isMatchPreservedTimeInfo(current))
        handOn(new KxCommand::MoveTimeInfo(this, m_preservedSelected, current));
}

void KxTimeModel::recordAllTimeInfo()
{
    // The kept copies belong to the press that this release ends. A release
    // after a press that kept nothing (it only focused the day) must neither
    // record nor restore copies of some earlier press.
    if (!std::exchange(m_pressCopies, false))
        return;
    const TimeInfoMap before = m_preservedAll;

    sortTimeInfoList(true);
    QTime runningEnd(0, 0);
    for (const KxTimeInfo *entry : std::as_const(m_list)) {
        if (!isTimed(entry))
            continue;
        if (entry->from() < runningEnd) {
            // An overriding move left timed entries over each other: the
            // blocks go back to where the press found them.
            replaceTimeInfo(before);
            return;
        }
        runningEnd = entry->to();
    }
    // A press and release that changed nothing (a click that selects an
    // entry) is no edit: an empty step would mark the window modified.
    TimeInfoMap after = getAllTimeInfoList();
    if (sameEntries(before, after))
        return;
    handOn(new KxCommand::ReplaceTimeInfo(this, before, std::move(after)));
}

void KxTimeModel::sortTimeInfoList(bool resetModel)
{
    if (m_list.size() < 2)
        return;
    if (resetModel)
        beginResetModel();
    // An exchange sort: the order it gives entries with equal starts (a
    // trigger and a timed entry at one minute) is the order users know.
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        for (qsizetype j = i + 1; j < m_list.size(); ++j) {
            if (m_list.at(j)->from() < m_list.at(i)->from())
                m_list.swapItemsAt(i, j);
        }
    }
    if (resetModel)
        endResetModel();
    else
        forgetPressCopies();
}

void KxTimeModel::replaceTimeInfo(const TimeInfoMap &entries)
{
    const qsizetype previousCount = m_list.size();
    beginResetModel();
    const QList<KxTimeInfo *> old = std::exchange(m_list, {});
    for (auto it = old.crbegin(); it != old.crend(); ++it) {
        if (*it)
            (*it)->deleteLater();
    }
    for (const KxTimeInfo &value : entries)
        m_list.append(createTimeInfo(value));
    endResetModel();
    reportCountChange(previousCount);
    onTimeInfoSelectedChanged(true);
}

// ---------------------------------------------------------------------------
// Removing entries

bool KxTimeModel::removeTimeInfo(bool withDefault)
{
    const qsizetype previousCount = m_list.size();
    bool removedRows = false;
    for (qsizetype row = m_list.size() - 1; row >= 0; --row) {
        KxTimeInfo *entry = m_list.at(row);
        if (!entry || !entry->selected())
            continue;
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_list.removeAt(row);
        endRemoveRows();
        entry->deleteLater();
        removedRows = true;
    }
    bool removedDefault = false;
    KxDateInfo *slot = dateInfo();
    if (withDefault && slot && slot->defaultTimeInfoSelected()) {
        slot->removeDefaultTimeInfo();
        removedDefault = true;
    }
    reportCountChange(previousCount);
    if (removedRows)
        onTimeInfoSelectedChanged(false);
    return removedDefault || removedRows;
}

bool KxTimeModel::removeTimeInfoWithUndo()
{
    const TimeInfoMap removed = getSelectedTimeInfoList();
    const KxTimeInfo *current = defaultTimeInfo();
    KxTimeInfo allDay;
    if (current)
        allDay = *current;
    const bool withDefault = allDay.selected();
    if (!removeTimeInfo(withDefault))
        return false;
    handOn(new KxCommand::RemoveTimeInfo(this, removed, allDay, withDefault));
    return true;
}

bool KxTimeModel::removeTimeInfo(const QList<qsizetype> &rows)
{
    if (rows.isEmpty())
        return false;
    QList<QPointer<KxTimeInfo>> removed;
    bool selectionRemoved = false;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const qsizetype row = *it;
        if (!isRow(row))
            continue;
        beginRemoveRows(QModelIndex(), int(row), int(row));
        KxTimeInfo *entry = m_list.takeAt(row);
        endRemoveRows();
        if (entry) {
            selectionRemoved = selectionRemoved || entry->selected();
            removed.append(entry);
        }
    }
    emit timeInfoCountChanged(m_list.size());
    if (selectionRemoved)
        onTimeInfoSelectedChanged(false);
    // Deleted later still, so that views and editors holding an entry see
    // its aboutToDelete first.
    QTimer::singleShot(1, this, [removed] {
        for (const QPointer<KxTimeInfo> &entry : removed) {
            if (entry)
                entry->deleteLater();
        }
    });
    return true;
}

void KxTimeModel::removeAllTimeInfo()
{
    if (m_list.isEmpty())
        return;
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < m_list.size(); ++row)
        rows.append(row);
    (void)removeTimeInfo(rows);
}

// ---------------------------------------------------------------------------
// Row edits and their undoable forms

void KxTimeModel::renameTimeInfo(qsizetype row, const QString &name)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry)
        return;
    entry->setName(name);
    reportRowChanged(row, {NameRole});
}

void KxTimeModel::renameTimeInfoWithUndo(KxTimeInfo *entry, const QString &name)
{
    const qsizetype row = getIndex(entry);
    if (row < 0 || entry->name() == name)
        return;
    handOn(new KxCommand::RenameTimeInfo(this, row, entry->name(), name));
}

void KxTimeModel::changeUrlTimeInfo(qsizetype row, const QString &url)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry)
        return;
    entry->setUrl(url);
    reportRowChanged(row, {UrlRole, NativePathRole});
}

void KxTimeModel::changeUrlTimeInfo(KxTimeInfo *entry, const QString &url)
{
    changeUrlTimeInfo(getIndex(entry), url);
}

void KxTimeModel::changeUrlTimeInfoWithUndo(KxTimeInfo *entry, const QString &url)
{
    const qsizetype row = getIndex(entry);
    if (row < 0 || entry->url() == url)
        return;
    handOn(new KxCommand::ChangeUrlTimeInfo(this, row, entry->url(), url));
}

void KxTimeModel::changeFromTimeTimeInfo(qsizetype row, double minutes, bool correct)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry)
        return;
    if (correct)
        entry->setFromTimeFromMinutes(minutes);
    else
        entry->setFromTimeFromMinutesNotCorrect(minutes);
    reportRowChanged(row, {FromTimeMinutesRole, TimeRangeTextRole});
}

void KxTimeModel::changeFromTimeTimeInfo(KxTimeInfo *entry, double minutes, bool correct)
{
    if (entry)
        changeFromTimeTimeInfo(getIndex(entry), minutes, correct);
}

void KxTimeModel::changeFromTimeTimeInfoWithUndo(KxTimeInfo *entry, double minutes)
{
    const qsizetype row = getIndex(entry);
    if (row < 0)
        return;
    const double previous = entry->fromTimeToMinutes();
    const double corrected = entry->correctFromTimeMinutes(minutes);
    if (previous == corrected)
        return;
    handOn(new KxCommand::ChangeFromTimeTimeInfo(this, row, previous, corrected));
}

void KxTimeModel::changeToTimeTimeInfo(qsizetype row, double minutes, bool correct)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry)
        return;
    if (correct)
        entry->setToTimeFromMinutes(minutes);
    else
        entry->setToTimeFromMinutesNotCorrect(minutes);
    reportRowChanged(row, {ToTimeMinutesRole, TimeRangeTextRole});
}

void KxTimeModel::changeToTimeTimeInfo(KxTimeInfo *entry, double minutes, bool correct)
{
    if (entry)
        changeToTimeTimeInfo(getIndex(entry), minutes, correct);
}

void KxTimeModel::changeToTimeTimeInfoWithUndo(KxTimeInfo *entry, double minutes)
{
    const qsizetype row = getIndex(entry);
    if (row < 0)
        return;
    const double previous = entry->toTimeToMinutes();
    const double corrected = entry->correctToTimeMinutes(minutes);
    if (previous == corrected)
        return;
    handOn(new KxCommand::ChangeToTimeTimeInfo(this, row, previous, corrected));
}

void KxTimeModel::changeExecutableInfoTimeInfo(qsizetype row, const QList<KxExecutableInfo> &list,
                                               QList<KxExecutableInfo> *previous)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry)
        return;
    if (previous)
        *previous = entry->executableInfo();
    entry->setExecutableInfo(list);
    reportRowChanged(row, {ExecNamesRole});
}

void KxTimeModel::changeExecutableInfoTimeInfo(KxTimeInfo *entry, const QList<KxExecutableInfo> &list,
                                               bool undoable)
{
    if (!entry || entry->executableInfo() == list)
        return;
    const qsizetype row = getIndex(entry);
    if (row < 0)
        return;
    if (undoable)
        handOn(new KxCommand::ChangeExecutableInfo(this, row, list));
    else
        changeExecutableInfoTimeInfo(row, list, nullptr);
}

void KxTimeModel::changeTriggerTimeWithUndo(KxTimeInfo *entry, double minutes)
{
    const qsizetype row = getIndex(entry);
    if (row < 0 || entry->type() != KxDefs::TIT_Trigger)
        return;
    minutes = qBound(0.0, minutes, 1440.0);
    const double from = entry->fromTimeToMinutes();
    const double to = entry->toTimeToMinutes();
    if (from == minutes && to == minutes)
        return;
    handOn(new KxCommand::ChangeTriggerTime(this, row, from, to, minutes));
}

bool KxTimeModel::setTriggerTime(qsizetype row, double fromMinutes, double toMinutes)
{
    KxTimeInfo *entry = getTimeInfo(row);
    if (!entry || entry->type() != KxDefs::TIT_Trigger)
        return false;
    entry->setFromTimeFromMinutesNotCorrect(fromMinutes);
    entry->setToTimeFromMinutesNotCorrect(toMinutes);
    reportRowChanged(row, {FromRole, ToRole, FromTimeMinutesRole, ToTimeMinutesRole, FromTimeSecondsRole,
                           ToTimeSecondsRole, TimeRangeTextRole});
    return true;
}

QList<qsizetype> KxTimeModel::sortingOrder() const
{
    QList<qsizetype> order(m_list.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return m_list.at(a)->from() < m_list.at(b)->from(); });
    for (qsizetype row = 0; row < order.size(); ++row) {
        if (order.at(row) != row)
            return order;
    }
    return {};
}

void KxTimeModel::reorderTimeInfo(const QList<qsizetype> &order)
{
    if (order.isEmpty() || order.size() != m_list.size())
        return;
    QList<KxTimeInfo *> reordered;
    reordered.reserve(m_list.size());
    for (const qsizetype row : order) {
        if (!isRow(row))
            return;
        reordered.append(m_list.at(row));
    }
    beginResetModel();
    m_list = std::move(reordered);
    endResetModel();
}
