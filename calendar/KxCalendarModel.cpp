/*
 * Presents the schedule's slots as the rows of a list and loads, saves and compares the SQLite
 * file behind them. There is one container per kind of slot; the current one supplies the rows,
 * and the containers' signals pass through relay slots that turn them into dataChanged. A load
 * fills the containers, collects the stored rows no slot shows and stamps the file. A save can
 * compare the file with that stamp, writes everything in one transaction and stamps it anew. While
 * m_loading is set, relays, switches of the kind and further loads are refused.
 */
#include "KxCalendarModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTimer>
#include <QUndoCommand>
#include <QUuid>

#include <sys/stat.h>

#include <array>

#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxCommand.h"
#include "KxDataInfo.h"
#include "KxDataInfoColumns.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxEventLoopSlicer.h"
#include "KxNativeOwned.h"
#include "KxPaths.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

namespace {

// Messages below warning level are off unless logging rules turn them on.
Q_LOGGING_CATEGORY(lcModel, "kx.calendar.model", QtWarningMsg)

// Loading goes from the slots that govern many dates to the dates, so that
// every date slot finds its governing slots loaded when its type is worked out.
constexpr std::array<KxDefs::DateInfoTypes, 4> LoadOrder = {KxDefs::DIT_Default, KxDefs::DIT_DayOfWeek,
                                                            KxDefs::DIT_Holiday, KxDefs::DIT_Date};
constexpr std::array<KxDefs::DateInfoTypes, 4> FirstDayOrder = {KxDefs::DIT_Date, KxDefs::DIT_Holiday,
                                                                KxDefs::DIT_DayOfWeek, KxDefs::DIT_Default};

} // namespace

KxCalendarModel::KxCalendarModel(QObject *parent)
    : KxCalendarModelBase(parent)
{
}

// The connection is named after the schedule's path. Asking with false fetches it without opening
// it, so a file that was never opened is not opened just to be closed.
KxCalendarModel::~KxCalendarModel()
{
    if (!m_scheduleUrl.isEmpty() && QSqlDatabase::contains(m_scheduleUrl))
        QSqlDatabase::database(m_scheduleUrl, false).close();
    // The window is closing: the look-up's connection to its file goes too.
    if (!m_scheduleUrl.isEmpty())
        KxDataInfo::releaseLookupConnection(m_scheduleUrl);
}

// Null when the parent is not a KxCalendarManager; the callers test for that, so the model also
// works without a controller.
KxCalendarManager *KxCalendarModel::manager() const
{
    return qobject_cast<KxCalendarManager *>(parent());
}

// ---------------------------------------------------------------------------
// List model

int KxCalendarModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows. There are none either while
    // changeMainViewModel has taken the old container away and not yet set the new one.
    if (parent.isValid() || !m_currentContainer)
        return 0;
    return int(m_currentContainer->count());
}

int KxCalendarModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QHash<int, QByteArray> KxCalendarModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(KxUtils::getCalendarModelRoleNames());
    return names;
}

// Negative rows end here; the upper limit is left to the container. The cast to qint64 picks the
// overload that looks up by row and not by date.
KxDateInfo *KxCalendarModel::dateInfoAt(int row) const
{
    return (m_currentContainer && row >= 0) ? m_currentContainer->dateInfo(qint64(row)) : nullptr;
}

QVariant KxCalendarModel::data(const QModelIndex &index, int role) const
{
    // Answered before the row is looked at, since the language does not depend on a slot; an
    // invalid index gets an answer too.
    if (role == IsLanguageJapaneseRole)
        return isLanguageJapanese();
    // An index that belongs to another model, a proxy for instance, could carry a row that means
    // something else here and is turned away.
    KxDateInfo *slot = index.isValid() && index.model() == this ? dateInfoAt(index.row()) : nullptr;
    if (!slot)
        return {};
    const QDate date = slot->date();
    if (!date.isValid())
        return {};

    switch (role) {
    case DateModelRole:
        // data() is const while the variant carries a plain pointer, hence the cast.
        return QVariant::fromValue(nativeOwned(const_cast<KxCalendarModel *>(this)));
    case DateRole:
        return date;
    case YearRole:
        return date.year();
    case MonthRole:
        return date.month();
    case DayRole:
        return date.day();
    case DayOfWeekRole:
        return date.dayOfWeek();
    case DayOfWeekFullNameRole:
        return getDayOfWeekFullName(date);
    case DayOfWeekShortNameRole:
        return getDayOfWeekShortName(date);
    case DateInfoRole:
        return QVariant::fromValue(nativeOwned(slot));
    case HolidayNameRole:
        // Comes from the container, while getHolidayName(int) reads the model's own copy;
        // onHolidayNameUpdated keeps that copy in step.
        return m_currentContainer->getHolidayName(date);
    case IsHolidayRole:
        return slot->isHoliday(true);
    // Both roles give the row's date here, neither a text nor a flag; what to make of it is left
    // to the reader of the role.
    case MonthHeaderRole:
    case IsInThisMonthRole:
        return date;
    case IsTodayRole:
        return date == KxClock::currentDate();
    case SelectedRole:
        return slot->selected();
    case FocusedRole:
        return slot->focused();
    case TimeModelRole:
        return QVariant::fromValue(nativeOwned(slot->timeModel()));
    case DefaultTimeInfoRole:
        return QVariant::fromValue(nativeOwned(slot->defaultTimeInfo()));
    case DefaultTimeInfoUrlRole:
        return slot->defaultTimeInfoUrl();
    case DefaultTimeInfoSelectedRole:
        return slot->defaultTimeInfoSelected();
    case TimeInfoCountRole:
        return slot->timeInfoCount();
    case UrlsCountRole:
        // The cast gives both branches one type, so the role has the same type with and without a
        // time model.
        return slot->timeModel() ? slot->timeModel()->urlsCount() : qsizetype(0);
    case ActionsCountRole:
        return slot->timeModel() ? slot->timeModel()->actionsCount() : qsizetype(0);
    case DateTypeRole:
        return int(m_dateType);
    case ScheduleTypeRole:
        return int(slot->scheduleType());
    default:
        // Qt's own roles other than display (tool tip, size hint, font, ...)
        // carry types that generic views rely on; a date there breaks them.
        if (role < Qt::UserRole && role != Qt::DisplayRole)
            return {};
        return date;
    }
}

bool KxCalendarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Two roles can be written, the selection and the folder of the all-day entry. For any other
    // role the answer is false and nothing changes.
    KxDateInfo *slot = index.isValid() ? dateInfoAt(index.row()) : nullptr;
    if (!slot)
        return false;
    switch (role) {
    case DefaultTimeInfoSelectedRole:
        // The slot's signals bring the change back through the relays.
        slot->setDefaultTimeInfoSelected(value.toBool());
        return true;
    case DefaultTimeInfoUrlRole:
        if (KxTimeInfo *allDay = slot->defaultTimeInfo()) {
            allDay->setUrl(value.toString());
            // The folder is reported from here directly, unlike the selection above, which returns
            // by way of the slot's signals.
            reportRowChanged(index.row(), {DefaultTimeInfoUrlRole});
        }
        return true;
    default:
        return false;
    }
}

void KxCalendarModel::reportRowChanged(qsizetype row, const QList<int> &roles)
{
    // Rows are being rebuilt between beginResetModel and endResetModel;
    // the reset tells the views everything.
    if (m_loading || row < 0 || row >= rowCount())
        return;
    const QModelIndex changed = index(int(row));
    emit dataChanged(changed, changed, roles);
}

void KxCalendarModel::reportDateChanged(const QDate &date, const QList<int> &roles)
{
    // The relays hand over dates without checking them; a negative row for a date the shown
    // container lacks is dropped in reportRowChanged.
    if (m_currentContainer)
        reportRowChanged(m_currentContainer->indexOf(date), roles);
}

// ---------------------------------------------------------------------------
// Properties

void KxCalendarModel::setFromDate(const QDate &date)
{
    if (m_from == date)
        return;
    m_from = date;
    emit fromDateChanged();
}

void KxCalendarModel::setToDate(const QDate &date)
{
    if (m_to == date)
        return;
    m_to = date;
    emit toDateChanged();
}

void KxCalendarModel::setLocale(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged();
}

QDate KxCalendarModel::firstDate() const
{
    return m_currentContainer ? m_currentContainer->firstDate() : QDate();
}

QDate KxCalendarModel::lastDate() const
{
    return m_currentContainer ? m_currentContainer->lastDate() : QDate();
}

// ---------------------------------------------------------------------------
// Containers, date range, loading

KxDateInfoContainer *KxCalendarModel::container(KxDefs::DateInfoTypes type) const
{
    return m_containers.value(type);
}

// Registers the container for its kind, replacing the former one, and connects it to the relays.
// Containers not on show are connected as well, so each relay has to sort out for itself what
// concerns the current rows.
void KxCalendarModel::setContainer(KxDateInfoContainer *container)
{
    if (!container)
        return;
    const KxDefs::DateInfoTypes type = container->type();
    KxDateInfoContainer *previous = m_containers.value(type);
    if (previous && previous != container) {
        // A container replaced by a new one of its kind says nothing more to
        // this model, and no longer supplies its rows.
        previous->disconnect(this);
        // The rows come from another object from here on, so the views must drop what they hold; a
        // reset tells them to.
        if (previous == m_currentContainer) {
            beginResetModel();
            m_currentContainer = container;
            endResetModel();
        }
    }
    m_containers.insert(type, container);
    // The first container registered becomes the one on show and sets the date type. Later ones
    // wait for changeMainViewModel.
    if (!m_currentContainer) {
        m_currentContainer = container;
        m_dateType = type;
    }

    connect(container, &KxDateInfoContainer::focusedChanged, this, &KxCalendarModel::onFocusedChanged);
    connect(container, &KxDateInfoContainer::selectedChanged, this, &KxCalendarModel::onSelectedChanged);
    connect(container, &KxDateInfoContainer::timeInfoSelectionCountChanged, this,
            &KxCalendarModel::onContainerSelectionCountChanged);
    connect(container, &KxDateInfoContainer::defaultTimeInfoSelectedChanged, this,
            &KxCalendarModel::onDefaultTimeInfoSelectedChanged);
    connect(container, &KxDateInfoContainer::defaultTimeInfoChanged, this, &KxCalendarModel::onDefaultTimeInfoChanged);
    connect(container, &KxDateInfoContainer::timeInfoCountChanged, this, &KxCalendarModel::onTimeInfoCountChanged);
    // Without these two the rows would show stale data-folder and trigger
    // counts after an entry of the other kind is added or removed.
    connect(container, &KxDateInfoContainer::urlsCountChanged, this, &KxCalendarModel::onUrlsCountChanged);
    connect(container, &KxDateInfoContainer::actionsCountChanged, this, &KxCalendarModel::onActionsCountChanged);
    connect(container, &KxDateInfoContainer::scheduleTypeChanged, this, &KxCalendarModel::onScheduleTypeChanged);
    if (type == KxDefs::DIT_Date) {
        // Queued, so the relay runs from the event loop after the container's own update has
        // returned.
        connect(container, &KxDateInfoContainer::holidayNameUpdated, this, &KxCalendarModel::onHolidayNameUpdated,
                Qt::QueuedConnection);
    }
}

void KxCalendarModel::onContainerSelectionCountChanged(KxDateInfo *dateInfo, qsizetype /*count*/)
{
    // The menu state is checked again just for the focused slot; a selection that changes in
    // another slot leaves it alone.
    if (dateInfo && dateInfo->focused()) {
        if (KxCalendarManager *controller = manager())
            controller->checkMenuEnabled();
    }
}

void KxCalendarModel::initDefault(bool connectScheduleUrl)
{
    // The month grids a year either side of today, for every first day of
    // the week: from the first of the month a year back minus six days to
    // the end of the month a year ahead plus six days.
    const QDate today = KxClock::currentDate();
    // For today = 2024-05-15 the range runs from 2023-05-01 minus six days, 2023-04-25, to
    // 2025-05-31 plus six days, 2025-06-06.
    QDate from;
    QDate to;
    KxUtils::getStartAndEndDateForGridRange(today.addYears(-1), today.addYears(1), &from, &to);
    reset(from, to, connectScheduleUrl);
}

// Loads the range into all containers inside one model reset. The event loop can run on the way,
// so a nested call is refused through m_loading, and after each such point the guarded pointer
// tells whether the model still exists before a member is touched.
void KxCalendarModel::reset(const QDate &from, const QDate &to, bool connectScheduleUrl)
{
    if (m_loading) {
        qWarning("KxCalendarModel: a reset was requested while the schedule is loading; ignored");
        return;
    }
    const QPointer<KxCalendarModel> self(this);
    const KxCalendarManagerBase::BusyScope busy(manager());
    m_loading = true;
    beginResetModel();
    m_from = from;
    m_to = to;
    if (KxCalendarManager *controller = manager()) {
        m_holidayNames = controller->getHolidayNames(from, to);
        m_scheduleUrl = controller->scheduleUrl();
        if (connectScheduleUrl) {
            // The unique connection keeps repeated loads from connecting the same slot again,
            // which would run it once per load.
            connect(controller, &KxCalendarManagerBase::scheduleUrlChanged, this, &KxCalendarModel::setScheduleUrl,
                    Qt::UniqueConnection);
        }
        // Handed over before the containers load, so that the dates already have their names while
        // their slots are filled.
        if (KxDateInfoContainer *dates = container(KxDefs::DIT_Date))
            dates->setHolidayNames(m_holidayNames);
    }
    // One check of the file for the four containers: a file another program
    // holds locked then costs one busy timeout and one message, not four.
    KxDateInfoContainer::FileCheck check;
    check.path = m_scheduleUrl;
    if (!m_scheduleUrl.isEmpty())
        check.usable = checkTable(&check.message);
    for (const KxDefs::DateInfoTypes kind : LoadOrder) {
        // Once due, as inside each container's load (see KxEventLoopSlicer).
        KxEventLoopSlicer::runIfDue();
        // The window, and this model with it, may be gone once the event
        // loop has run.
        if (!self)
            return;
        if (const QPointer<KxDateInfoContainer> loading = container(kind)) {
            // The container's load can run the event loop as well, hence the second test of the
            // guarded pointer right after it.
            loading->reset(check);
            if (!self)
                return;
        }
    }
    // What the slots do not show is taken now, while the file is the one
    // just loaded: a copy of the schedule carries it, and the user is told.
    m_notShown = NotShown();
    // Counts as loaded when there is a path, the file passed the check and none of the containers
    // reports an error.
    bool loaded = !m_scheduleUrl.isEmpty() && check.usable;
    for (const auto &each : std::as_const(m_containers)) {
        if (each && !each->loadError().isEmpty())
            loaded = false;
    }
    if (loaded) {
        QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
        QString error;
        // Has to follow the load of all four kinds: a stored row counts as not shown when no entry
        // has its id, and the ids are known just after loading. A failure here is logged and does
        // not undo the load.
        if (!readRowsNotShown(db, &m_notShown, &error))
            qCWarning(lcModel, "the rows the schedule does not show could not be read: %s", qPrintable(error));
        // The version is read through the same connection a save will use, because SQLite's number
        // can be compared only within one connection. The flag false says that this window has not
        // written the file yet.
        recordFileStamp(readDataVersion(db), false);
    } else if (!m_scheduleUrl.isEmpty()) {
        // A file another program holds locked would make every read wait
        // once more.
        recordFileStamp(-1, false);
    }
    // Cleared before endResetModel: views react to that call at once and may focus or change a
    // row, which would go unreported while the flag is set.
    m_loading = false;
    endResetModel();
}

// Switches the path and closes the connections to the former file. The slots keep their contents
// until reset loads them or a save writes them to the new path.
void KxCalendarModel::setScheduleUrl(const QString &url)
{
    if (m_scheduleUrl == url)
        return;
    if (!m_scheduleUrl.isEmpty() && QSqlDatabase::contains(m_scheduleUrl)) {
        QSqlDatabase previous = QSqlDatabase::database(m_scheduleUrl, false);
        if (previous.isOpen())
            previous.close();
    }
    if (!m_scheduleUrl.isEmpty())
        KxDataInfo::releaseLookupConnection(m_scheduleUrl);
    // A connection opened anew counts other connections' commits from a
    // new start.
    if (m_stamp.path == m_scheduleUrl)
        m_stamp.dataVersion = -1;
    // Set before the signal, so that a receiver asking the model gets the new path.
    m_scheduleUrl = url;
    emit scheduleUrlChanged(url);
}

// Puts the slots of another kind on show. The call is ignored while loading, for the kind already
// shown, and for a kind without a container, which would leave the view without rows.
void KxCalendarModel::changeMainViewModel(KxDefs::DateInfoTypes type, bool changeFocus)
{
    if (m_loading || type == m_dateType || !container(type))
        return;
    // Two resets: the views drop every delegate of the old kind before the
    // new rows arrive.
    beginResetModel();
    m_dateType = KxDefs::DIT_Unknown;
    m_currentContainer = nullptr;
    endResetModel();
    beginResetModel();
    m_dateType = type;
    m_currentContainer = container(type);
    endResetModel();

    // The count, the kind and the new rows are announced after the second reset, when the
    // container and the date type match again.
    const qsizetype count = m_currentContainer->count();
    emit dateTypeChanged(type);
    emit dataCountChanged(count);
    if (count > 0)
        emit dataChanged(index(0), index(int(m_currentContainer->lastIndex())), {DateInfoRole});

    if (!changeFocus)
        return;
    // The focus goes to the date this container had focused before. Failing that, it is today for
    // the dates and the first slot for the other kinds; if even that date is invalid, the switch
    // ends without a focus.
    QDate date = m_currentContainer->selectionInfo().focusedDate;
    if (!date.isValid())
        date = type == KxDefs::DIT_Date ? KxClock::currentDate() : m_currentContainer->firstDate();
    if (!date.isValid())
        return;
    // The selection is made at once, the focus a moment later, when the views have had time to
    // build the new rows.
    select(date);
    focusShortlyAfterSwitch(date);
}

void KxCalendarModel::changeMainViewModel(KxDefs::DateInfoTypes type, QDate sourceDate)
{
    if (type != KxDefs::DIT_DayOfWeek) {
        changeMainViewModel(type, true);
        return;
    }
    // The argument false leaves out the remembered focus, because the slot is chosen below from
    // the weekday of the source date.
    changeMainViewModel(KxDefs::DIT_DayOfWeek, false);
    // The switch may have been refused, during a load for instance. The date type then is another
    // one, and a search in the current container would go through the wrong slots.
    if (!m_currentContainer || !sourceDate.isValid() || m_dateType != KxDefs::DIT_DayOfWeek)
        return;
    // A source date that falls on a Wednesday has the day number 3 and selects the weekday slot
    // with the same number.
    for (const KxDateInfo *slot : std::as_const(*m_currentContainer)) {
        if (slot && slot->dayOfWeek() == sourceDate.dayOfWeek()) {
            const QDate date = slot->date();
            select(date);
            focusShortlyAfterSwitch(date);
            return;
        }
    }
}

void KxCalendarModel::focusShortlyAfterSwitch(QDate date)
{
    // A date of one kind of slot given to another container would take the
    // focus mark off that container's focused slot while keeping its date.
    // The kind, not the container object, is compared: a new first day of
    // the week rebuilds the containers, and the focus is still wanted then.
    QTimer::singleShot(100, this, [this, date, shown = m_dateType] {
        if (shown == m_dateType)
            focus(date);
    });
}

void KxCalendarModel::changeMainViewModelToDates()
{
    changeMainViewModel(KxDefs::DIT_Date, true);
}

void KxCalendarModel::changeMainViewModelToDaysOfWeek()
{
    changeMainViewModel(KxDefs::DIT_DayOfWeek, true);
}

void KxCalendarModel::changeMainViewModelToDefault()
{
    changeMainViewModel(KxDefs::DIT_Default, true);
}

void KxCalendarModel::changeMainViewModelToHoliday()
{
    changeMainViewModel(KxDefs::DIT_Holiday, true);
}

QDate KxCalendarModel::getMinimumDate() const
{
    // The limits come from the date container whichever kind is on show; without it the date is
    // invalid. getMaximumDate works the same way.
    const KxDateInfoContainer *dates = container(KxDefs::DIT_Date);
    return dates ? dates->firstDate() : QDate();
}

QDate KxCalendarModel::getMaximumDate() const
{
    const KxDateInfoContainer *dates = container(KxDefs::DIT_Date);
    return dates ? dates->lastDate() : QDate();
}

KxCalendarMonthModel *KxCalendarModel::createMonthModel()
{
    // The month model gets this model's parent, so both have the same owner and the same
    // controller. Its locale is copied here, and the connection below lets it hear of focus
    // changes in this model.
    auto *month = new KxCalendarMonthModel(parent());
    month->setLocale(m_locale);
    connect(this, &KxCalendarModel::focusedDateChanged, month, &KxCalendarModel::onFocusedDateChanged);
    return month;
}

// Rearranges the loaded slots without reading the file again, inside one reset because rows move.
// A load under way would collide with that and makes the call fail.
void KxCalendarModel::changeFirstDayOfWeek(Qt::DayOfWeek day)
{
    if (m_loading) {
        qWarning("KxCalendarModel: the first day of the week cannot change while the schedule is loading");
        return;
    }
    beginResetModel();
    for (const KxDefs::DateInfoTypes kind : FirstDayOrder) {
        KxDateInfoContainer *target = container(kind);
        if (!target)
            continue;
        target->setStartDayOfWeek(day);
        // The new first day is set for all kinds, but only the rows of the dates and the days of
        // the week are indexed anew. The start day must be set first, since the index is rebuilt
        // from it.
        if (kind == KxDefs::DIT_Date || kind == KxDefs::DIT_DayOfWeek)
            target->rebuildVirtualIndex();
    }
    endResetModel();
}

bool KxCalendarModel::checkTable(QString *error)
{
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    return KxDataInfo::checkTable(db, error);
}

bool KxCalendarModel::clearTableData()
{
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    return KxDataInfo::clearTableData(db);
}

void KxCalendarModel::resetScheduleAllIds()
{
    // Goes through the containers of all kinds, not just the one on show, because a copy writes
    // them all. saveAllAsCopy notes the former ids before it calls this.
    for (const auto &each : std::as_const(m_containers)) {
        if (each)
            each->resetScheduleAllIds();
    }
}

// ---------------------------------------------------------------------------
// Saving

KxDataInfo::HolidayNames KxCalendarModel::holidaySetForSave() const
{
    // Without a controller the set is marked unreadable. A save then leaves the stored holiday
    // rows as they are, while updateHolidays refuses to run.
    KxCalendarManager *controller = manager();
    if (!controller)
        return KxDataInfo::HolidayNames::unreadable(tr("The window has no holiday names."));
    return controller->holidayNamesForSave(m_from);
}

KxDataInfo::Information KxCalendarModel::dataInformation() const
{
    KxDataInfo::Information information;
    information.version = u"3.0.0.0"_s;
    information.user = u"unknown"_s;
    information.locale = m_locale;
    return information;
}

// Has two ways to report: error goes with the result false and fails the save, skipped goes with
// true and tells that the holiday rows were left alone. It must run inside the caller's
// transaction, as it neither begins nor commits one.
bool KxCalendarModel::writeHolidayAndInformationRows(QSqlDatabase &db, QString *error, QString *skipped)
{
    const KxDataInfo::HolidayNames holidays = holidaySetForSave();
    QString message;
    if (!KxDataInfo::updateHolidays(db, holidays, m_locale, &message)) {
        // Unreadable names leave the stored rows alone and the rest of the
        // save goes on; any other failure fails the save. A window without a
        // holiday calendar has nothing to report.
        if (holidays.readable) {
            *error = message;
            return false;
        }
        if (!holidays.error.isEmpty())
            *skipped = message;
    }
    if (!KxDataInfo::updateInformation(db, dataInformation(), &message)) {
        *error = message;
        return false;
    }
    return true;
}

bool KxCalendarModel::saveAll()
{
    return saveAll(false);
}

bool KxCalendarModel::saveAll(bool clearEntryTable, const StoredRows &carriedRows)
{
    // The null pointer switches the comparison with the stamp off: this save goes ahead even if
    // another program has changed the file.
    return writeSchedule(clearEntryTable, carriedRows, nullptr);
}

bool KxCalendarModel::saveAllIfUnchanged(FileChange *change)
{
    *change = FileChange::None;
    // On false the caller has to look at the change as well: a value other than None means the
    // save stopped because of the file, and the error text is then empty. With None the error text
    // tells what failed.
    return writeSchedule(false, StoredRows(), change);
}

// Writes all loaded slots, the carried rows, the holidays and the information row in one
// transaction. The order is fixed: compare the file, take the write lock, compare again, empty the
// table if asked, insert the carried rows, save the slots, commit, and then compact and stamp the
// file. A failure before the commit rolls all of it back.
bool KxCalendarModel::writeSchedule(bool clearEntryTable, const StoredRows &carriedRows, FileChange *change)
{
    m_lastError.clear();
    // Without a path SQLite would write a temporary database and report success.
    if (m_scheduleUrl.isEmpty()) {
        m_lastError = tr("Unable to save the schedule.\n%1").arg(tr("The window has no schedule file."));
        return false;
    }
    // A file gone from the path, or another file in its place, is told
    // before anything opens: the connection still holds the former file.
    const bool checked = change && m_stamp.path == m_scheduleUrl;
    // The comparison needs a caller who wants it and a stamp taken for this very path; after a
    // change of path the old stamp says nothing about the new file.
    if (checked) {
        const FileChange before = compareWithStamp(-1);
        // The argument -1 above leaves SQLite's version out, as nothing is open yet. A file that
        // merely changed is not turned away here; that is decided below, with the lock held.
        if (before == FileChange::Missing || before == FileChange::Replaced) {
            *change = before;
            return false;
        }
    }
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    if (!db.isOpen() && !db.open()) {
        m_lastError = tr("Unable to save the schedule.\n%1").arg(db.lastError().text());
        return false;
    }
    const QString failure = tr("An error occurred while saving the schedule.\n%1");

    // One transaction over every slot: the file gets the whole schedule or
    // stays as it was. IMMEDIATE takes the write lock at once, so that a
    // file another program holds fails here and not half-way through.
    {
        QSqlQuery begin(db);
        // Begun with a statement because QSqlDatabase::transaction() starts a plain BEGIN, which
        // SQLite defers until the first access.
        if (!begin.exec(u"BEGIN IMMEDIATE"_s)) {
            m_lastError = failure.arg(begin.lastError().text());
            return false;
        }
    }
    // With the write lock held no other connection can commit until this
    // one ends: a change found now was made before, by another writer.
    const qint64 dataVersion = readDataVersion(db);
    if (checked) {
        const FileChange now = compareWithStamp(dataVersion);
        if (now != FileChange::None) {
            // Nothing has been written so far; the rollback gives the write lock back, so that the
            // other program is not kept waiting while the user is asked.
            db.rollback();
            *change = now;
            return false;
        }
    }
    // The session is shared by all time models of this save. It is told that the table is emptied
    // before any of them writes.
    KxTimeModel::SaveSession session(db);
    session.setRowsCleared(clearEntryTable);
    QString error;
    bool ok = true;
    if (clearEntryTable) {
        QSqlQuery clear(db);
        // Part of the same transaction, so a later failure brings the deleted rows back.
        ok = clear.exec(u"DELETE FROM \"%1\""_s.arg(QLatin1String(KxDataInfo::ScheduleTable)));
        if (!ok)
            error = clear.lastError().text();
    }
    if (ok && !carriedRows.isEmpty()) {
        // A row another program wrote may hold NULL where this file's table
        // refuses it (its own table allowed it): such a value is carried as
        // the column's default, which the program cannot show either, rather
        // than failing the whole copy.
        QSet<QString> notNull;
        {
            QSqlQuery info(db);
            ok = info.exec(u"PRAGMA table_info(\"%1\")"_s.arg(QLatin1String(KxDataInfo::ScheduleTable)));
            // The positions are looked up by name from the answer's own record and do not depend
            // on the order in which SQLite lists the fields.
            const int nameField = info.record().indexOf(u"name"_s);
            const int notNullField = info.record().indexOf(u"notnull"_s);
            while (ok && info.next()) {
                if (info.value(notNullField).toInt() != 0)
                    notNull.insert(info.value(nameField).toString());
            }
            if (!ok)
                error = info.lastError().text();
        }
        const QStringList columns = carriedColumns();
        QStringList quoted;
        QStringList values;
        for (const QString &column : columns) {
            quoted.append(u"\"%1\""_s.arg(column));
            // A NOT NULL column takes two placeholders, the stored value and its substitute. If
            // the first of two columns is NOT NULL and the second is not, the list reads
            // coalesce(?, ?), ? and each row binds three values.
            values.append(notNull.contains(column) ? u"coalesce(?, ?)"_s : u"?"_s);
        }
        QSqlQuery insert(db);
        ok = ok && insert.prepare(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(
                       QLatin1String(KxDataInfo::ScheduleTable), quoted.join(u", "_s), values.join(u", "_s)));
        for (qsizetype row = 0; ok && row < carriedRows.size(); ++row) {
            const QVariantList &stored = carriedRows.at(row);
            // Runs ahead of the column index by one for each NOT NULL column passed, which is why
            // the two are counted apart.
            int placeholder = 0;
            for (qsizetype column = 0; column < columns.size(); ++column) {
                insert.bindValue(placeholder++, stored.value(column));
                if (notNull.contains(columns.at(column)))
                    insert.bindValue(placeholder++, carriedDefault(columns.at(column)));
            }
            ok = insert.exec();
        }
        if (!ok && error.isEmpty())
            error = insert.lastError().text();
    }
    // The loop condition tests ok too, so no further container is saved after a failure; the break
    // below leaves just the inner loop.
    for (auto it = m_containers.cbegin(); ok && it != m_containers.cend(); ++it) {
        if (!it.value())
            continue;
        // Every loaded slot, not only the indexed ones: a slot edited while
        // shown keeps its edits after a change of the first day of the week
        // has taken it out of the index.
        const QList<KxDateInfo *> dateInfos = it.value()->dateList(false);
        for (KxDateInfo *slot : dateInfos) {
            if (slot && slot->timeModel() && !slot->timeModel()->saveToDatabase(session)) {
                ok = false;
                error = session.lastError();
                break;
            }
        }
    }
    session.release();
    if (!ok)
        error = failure.arg(error);

    // The holiday and information rows belong to the same transaction.
    QString skippedHolidays;
    // Runs after the failure text has been put around the slots' error, so a message from here
    // reaches the user as it was given.
    if (ok)
        ok = writeHolidayAndInformationRows(db, &error, &skippedHolidays);
    if (ok) {
        ok = db.commit();
        if (!ok)
            error = failure.arg(db.lastError().text());
    }
    // Also reached when the commit itself failed: SQLite can leave the transaction open then, and
    // the rollback ends it.
    if (!ok) {
        db.rollback();
        // The rows inserted in this session are gone after the rollback, so entries must not go on
        // holding their ids; a later save would try to update rows that do not exist.
        session.takeBackIds();
        m_lastError = error;
        // The file was found as the window knew it and is as it was again;
        // a rollback that had to restore written pages changed its time.
        if (checked)
            recordFileStamp(dataVersion, m_stamp.written);
        // The carried rows and the slots are untouched in memory, so the caller may try again or
        // save elsewhere.
        return false;
    }
    // Comes after the commit, because only then are the written rows certain to be in the file.
    session.keepWrittenRows();
    // Compacting is housekeeping: the schedule is already saved.
    QSqlQuery(db).exec(u"VACUUM"_s);
    // Stamped after VACUUM, which changes size and time once more. The version read before the
    // writes still fits, as SQLite does not count a connection's own commits in it.
    recordFileStamp(dataVersion, true);
    // The schedule itself is saved by now, so names that could not be read are told by a signal
    // and the result stays true.
    if (!skippedHolidays.isEmpty())
        emit updatingHolidaysFailed(skippedHolidays);
    return true;
}

// Supplies the second argument of coalesce in writeSchedule and so is used just where a carried
// value is NULL and its column refuses NULL. The column name alone decides the type and the value.
QVariant KxCalendarModel::carriedDefault(const QString &column)
{
    // The defaults of the program's own entry table; a time of 0 to -1
    // stays a row without an end.
    if (column == "start_time"_L1)
        return 0.0;
    if (column == "end_time"_L1)
        return -1.0;
    if (column == "date_type"_L1 || column == "type"_L1)
        return 0;
    if (column == "user"_L1)
        return u"unknown"_s;
    return u""_s;
}

QStringList KxCalendarModel::carriedColumns()
{
    // Every column but the row id, which the receiving file hands out.
    QStringList columns;
    // The order of the schema is the order of the values in a stored row. readRowsNotShown and
    // writeSchedule both take it from here, so a value finds its column by position.
    for (const KxDataInfo::ColumnSchema &column : KxDataInfo::getTableSchema(QLatin1String(KxDataInfo::ScheduleTable))) {
        if (column.name != "id"_L1)
            columns.append(column.name);
    }
    return columns;
}

// Finds the stored rows that no loaded entry stands for, by comparing ids. All of them go into
// rows, to be carried along by a copy; those the user should hear of go into unshowable as well.
// The read flag is set just when the table was gone through to its end, and rowsNotShown relies on
// it.
bool KxCalendarModel::readRowsNotShown(QSqlDatabase &db, NotShown *result, QString *error) const
{
    *result = NotShown();
    // The rows the window's entries stand for, and the builtSlots it built.
    QSet<qint64> held;
    QSet<QPair<QString, int>> builtSlots;
    for (const auto &each : std::as_const(m_containers)) {
        if (!each)
            continue;
        const QList<KxDateInfo *> dateInfos = each->dateList(false);
        for (const KxDateInfo *slot : dateInfos) {
            if (!slot)
                continue;
            // Date and kind together make the key, since the same date may occur among slots of
            // different kinds.
            builtSlots.insert({slot->date().toString(u"yyyy-MM-dd"_s), int(slot->type())});
            // A negative id belongs to an entry that has no row in the file yet, so there is
            // nothing to match it with.
            if (const KxTimeInfo *allDay = slot->defaultTimeInfo(); allDay && allDay->id() >= 0)
                held.insert(allDay->id());
            if (const KxTimeModel *entries = slot->timeModel()) {
                for (const KxTimeInfo *entry : entries->timeList()) {
                    if (entry && entry->id() >= 0)
                        held.insert(entry->id());
                }
            }
        }
    }

    QSqlQuery find(db);
    find.prepare(u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s);
    find.addBindValue(QLatin1String(KxDataInfo::ScheduleTable));
    if (!find.exec() || !find.next()) {
        *error = find.lastError().text();
        return false;
    }
    // A file without the entry table holds no rows to carry. That counts as a complete read, not
    // as an error.
    if (find.value(0).toInt() == 0) {
        result->read = true;
        return true;
    }
    find.finish();

    const QStringList columns = carriedColumns();
    // The query below puts the id in front of the carried columns, which moves each of them up by
    // one: a column at position 0 of the list is field 1 of the result.
    const int dateColumn = int(columns.indexOf(u"date"_s)) + 1;
    const int kindColumn = int(columns.indexOf(u"date_type"_s)) + 1;
    QStringList quoted{u"\"id\""_s};
    for (const QString &column : columns)
        quoted.append(u"\"%1\""_s.arg(column));
    QSqlQuery query(db);
    // The rows are read once from start to end, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT %1 FROM \"%2\" ORDER BY id"_s.arg(quoted.join(u", "_s),
                                                              QLatin1String(KxDataInfo::ScheduleTable)))) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next()) {
        bool idOk = false;
        // A row whose id does not convert to a number cannot be matched with an entry and is
        // treated as not shown.
        const qint64 id = query.value(0).toLongLong(&idOk);
        if (idOk && held.contains(id))
            continue;
        QVariantList values;
        values.reserve(columns.size());
        for (int column = 1; column <= int(columns.size()); ++column)
            values.append(query.value(column));
        result->rows.append(values);

        // A valid date of the date kind that no slot was built for lies
        // outside the loaded range: the window does not show it by design.
        const QString dateText = query.value(dateColumn).toString();
        bool kindOk = false;
        const int kind = query.value(kindColumn).toInt(&kindOk);
        QDate date;
        // With slots loaded for 2023 to 2025, a row for 2031-03-01 has no slot and is carried
        // without a word. A row for 2024-03-01 has a slot but no entry that stands for it, so it
        // is also listed for the notice.
        if (kindOk && kind == KxDefs::DIT_Date && KxDataInfoColumns::readStoredDate(dateText, &date)
            && date.isValid() && !builtSlots.contains({dateText, kind}))
            continue;
        // A kind that is not a number is noted as DIT_Unknown, which the notice words as a
        // schedule type unknown to the program.
        result->unshowable.append({dateText, kindOk ? kind : int(KxDefs::DIT_Unknown)});
    }
    // A read that broke off would leave rows out of every later copy.
    if (query.lastError().isValid()) {
        *result = NotShown();
        *error = query.lastError().text();
        return false;
    }
    // Set at the very end, so that an interrupted read cannot pass for a complete one.
    result->read = true;
    return true;
}

// Gives the rows found at load time, or reads them now if that did not succeed. True with an empty
// list means there is nothing to carry; false means the rows could not be read, and a caller about
// to write a copy should stop, as rewriteFile does.
bool KxCalendarModel::rowsNotShown(StoredRows *rows, QString *error) const
{
    rows->clear();
    if (error)
        error->clear();
    if (m_notShown.read) {
        *rows = m_notShown.rows;
        return true;
    }
    // The load could not read the file: what it holds now is read instead.
    // A file that is not there has nothing to carry, and is not made anew.
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    if (m_scheduleUrl.isEmpty() || (!db.isOpen() && !QFileInfo(m_scheduleUrl).isFile()))
        return true;
    NotShown now;
    QString message;
    // When opening fails there is no message from the read, and the text of the connection is used
    // instead.
    if ((!db.isOpen() && !db.open()) || !readRowsNotShown(db, &now, &message)) {
        if (message.isEmpty())
            message = db.lastError().text();
        if (error)
            *error = tr("Unable to read the schedule rows that this window does not show.\n%1").arg(message);
        return false;
    }
    *rows = now.rows;
    return true;
}

// Builds the text from what the last load noted, without touching the file. An empty result means
// there is nothing to tell.
QString KxCalendarModel::notShownNotice() const
{
    if (m_notShown.unshowable.isEmpty())
        return {};
    // The dates as the file stores them; the slots of the other kinds by
    // their names. Each date once, in order.
    QMap<QString, QString> places;
    for (const auto &[dateText, kind] : m_notShown.unshowable) {
        QDate date;
        const bool dated = KxDataInfoColumns::readStoredDate(dateText, &date) && date.isValid();
        QString place = dateText.isEmpty() ? tr("(no date)") : dateText;
        // These dates act as markers for slots that are not calendar dates. 2006-07-10 was a
        // Monday, so the seven days up to 2006-07-16 stand for Monday to Sunday, and 2006-07-12
        // appears as Wednesday. A marker date stored with another kind is listed as a plain date.
        if (dated && kind == KxDefs::DIT_DayOfWeek && date >= QDate(2006, 7, 10) && date <= QDate(2006, 7, 16))
            place = tr("%1 (day of the week)").arg(m_locale.dayName(date.dayOfWeek()));
        else if (dated && kind == KxDefs::DIT_Holiday && date == QDate(2006, 7, 2))
            place = tr("the holiday schedule");
        else if (dated && kind == KxDefs::DIT_Default && date == QDate(2006, 7, 1))
            place = tr("the default schedule");
        else if (kind != KxDefs::DIT_Date && kind != KxDefs::DIT_DayOfWeek && kind != KxDefs::DIT_Holiday
                 && kind != KxDefs::DIT_Default)
            place = tr("%1 (of a schedule type this program does not know)").arg(place);
        // The key sorts by kind and then by date, and entries of one place fall together. Padding
        // to four digits keeps the numbers in order: without it, 10 would come before 2.
        places.insert(QString::number(kind).rightJustified(4, u'0') + dateText, place);
    }
    constexpr qsizetype Listed = 10;
    QStringList lines;
    for (auto it = places.cbegin(); it != places.cend() && lines.size() < Listed; ++it)
        lines.append(it.value());
    // With 13 places, ten are listed and the last line speaks of 3 more.
    if (places.size() > Listed)
        lines.append(tr("and %1 more").arg(places.size() - Listed));
    // Counts entries and not places, so it can be larger than the number of lines when several
    // entries share a date.
    const qsizetype count = m_notShown.unshowable.size();
    if (count == 1) {
        return tr("The schedule file holds an entry that cannot be shown here, on %1.\n\n"
                  "It stays in the file as it is, also when the schedule is saved.")
            .arg(lines.constFirst());
    }
    return tr("The schedule file holds %1 entries that cannot be shown here, on these dates:\n%2\n\n"
              "They stay in the file as they are, also when the schedule is saved.")
        .arg(count)
        .arg(lines.join(u'\n'));
}

bool KxCalendarModel::saveAllAsCopy(const StoredRows &carriedRows)
{
    // Every entry becomes a new row of the other file. A failed copy gives
    // each entry its former id back, so that the next save into the file the
    // window goes back to updates the rows it already has.
    QList<QPair<QPointer<KxTimeInfo>, qint64>> formerIds;
    // The ids are collected through guarded pointers from all loaded slots, the same set that
    // writeSchedule saves.
    for (const auto &each : std::as_const(m_containers)) {
        if (!each)
            continue;
        const QList<KxDateInfo *> dateInfos = each->dateList(false);
        for (const KxDateInfo *slot : dateInfos) {
            if (!slot)
                continue;
            if (KxTimeInfo *allDay = slot->defaultTimeInfo())
                formerIds.append({allDay, allDay->id()});
            if (const KxTimeModel *entries = slot->timeModel()) {
                for (KxTimeInfo *entry : entries->timeList()) {
                    if (entry)
                        formerIds.append({entry, entry->id()});
                }
            }
        }
    }
    // Must come after the ids have been collected above; from here on the entries no longer know
    // their former rows.
    resetScheduleAllIds();
    // The argument true empties the receiving table first, so that rows already in that file do
    // not mix with the copy.
    if (saveAll(true, carriedRows))
        return true;
    for (const auto &[entry, id] : std::as_const(formerIds)) {
        if (entry)
            entry->setId(id);
    }
    return false;
}

// Writes the holiday and information rows by themselves, without saving the entries. It has its
// own transaction and leaves unsaved edits in the window untouched.
bool KxCalendarModel::updateHolidays()
{
    m_lastError.clear();
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    // Here the holiday rows are the whole point: names that cannot be read
    // fail the update before anything is written.
    const KxDataInfo::HolidayNames holidays = holidaySetForSave();
    QString message;
    // The call below is made for the message it puts together; its result does not matter, as the
    // update fails either way.
    if (!holidays.readable) {
        (void)KxDataInfo::updateHolidays(db, holidays, m_locale, &message);
        m_lastError = message;
        return false;
    }
    if (!db.isOpen() && !db.open()) {
        m_lastError = tr("Unable to open the schedule file.\n%1").arg(db.lastError().text());
        return false;
    }
    {
        QSqlQuery begin(db);
        if (!begin.exec(u"BEGIN IMMEDIATE"_s)) {
            m_lastError = tr("An error occurred while updating the schedule file (holidays).\n%1")
                              .arg(begin.lastError().text());
            return false;
        }
    }
    // Only holiday and information rows are written: the update goes ahead
    // whatever else changed the file, but only a file the window still
    // knows stays known as the window's.
    const qint64 dataVersion = readDataVersion(db);
    // Worked out before anything is written, because the update itself changes the file's size and
    // time.
    const bool known = m_stamp.path == m_scheduleUrl && compareWithStamp(dataVersion) == FileChange::None;
    // The information row is written only after the holidays succeeded; both belong to the
    // transaction begun above.
    bool ok = KxDataInfo::updateHolidays(db, holidays, m_locale, &message)
              && KxDataInfo::updateInformation(db, dataInformation(), &message);
    if (ok && !db.commit()) {
        ok = false;
        message = tr("An error occurred while updating the schedule file (holidays).\n%1").arg(db.lastError().text());
    }
    if (!ok) {
        db.rollback();
        m_lastError = message;
        return false;
    }
    QSqlQuery(db).exec(u"VACUUM"_s);
    // If the file had been changed by someone else, the old stamp stays, and the next
    // saveAllIfUnchanged still reports that change. A new stamp would hide it.
    if (known)
        recordFileStamp(dataVersion, true);
    return true;
}

// ---------------------------------------------------------------------------
// The file the window knows

bool KxCalendarModel::statFile(const QString &path, FileStamp *stamp)
{
    // stat follows symbolic links, so the stamp describes the file a link points to and not the
    // link.
    struct stat info = {};
    stamp->exists = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
    // On failure the other fields keep their former values, so callers must look at exists or the
    // result first.
    if (!stamp->exists)
        return false;
    stamp->regular = S_ISREG(info.st_mode);
    stamp->device = quint64(info.st_dev);
    stamp->inode = quint64(info.st_ino);
    stamp->size = qint64(info.st_size);
    // Seconds and nanoseconds become one number, 1.5 s being 1500000000, so that two writes within
    // the same second can still be told apart where the file system records it.
    stamp->modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// Gives -1 when the version cannot be read. compareWithStamp takes a negative version as unknown
// and goes by the file's attributes alone.
qint64 KxCalendarModel::readDataVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA data_version"_s) || !query.next())
        return -1;
    bool ok = false;
    const qint64 version = query.value(0).toLongLong(&ok);
    return ok ? version : -1;
}

// Starts from an empty stamp so that nothing of the former file remains. It has to be called after
// the last write to the file; otherwise the window would take its own write for a change by
// someone else.
void KxCalendarModel::recordFileStamp(qint64 dataVersion, bool written)
{
    m_stamp = FileStamp();
    m_stamp.path = m_scheduleUrl;
    m_stamp.dataVersion = dataVersion;
    m_stamp.written = written;
    statFile(m_scheduleUrl, &m_stamp);
}

// Goes from the coarsest difference to the finest: no file, another file, the same file with other
// contents. Callers may pass -1 when they have no open connection to ask.
KxCalendarModel::FileChange KxCalendarModel::compareWithStamp(qint64 dataVersion) const
{
    // Without a file the window found, there is nothing to compare with.
    if (m_stamp.path != m_scheduleUrl || !m_stamp.exists)
        return FileChange::None;
    FileStamp now;
    if (!statFile(m_scheduleUrl, &now))
        return FileChange::Missing;
    // A program that saves by writing a new file and renaming it over the old one gives the path
    // another inode, which counts as replaced even if the contents are equal.
    if (!now.regular || now.device != m_stamp.device || now.inode != m_stamp.inode)
        return FileChange::Replaced;
    // A copy over the file in place keeps its identity; its size or time
    // tell, and SQLite's count of other connections' commits tells of a
    // writer that left both as they were.
    if (now.size != m_stamp.size || now.modified != m_stamp.modified)
        return FileChange::Changed;
    // Compared only when both sides are known; a connection opened anew has its stored version set
    // to -1 in setScheduleUrl for this reason.
    if (dataVersion >= 0 && m_stamp.dataVersion >= 0 && dataVersion != m_stamp.dataVersion)
        return FileChange::Changed;
    return FileChange::None;
}

bool KxCalendarModel::fileWrittenSinceLoad() const
{
    // False once the window has moved to another path, until a load or a save stamps that one.
    return m_stamp.path == m_scheduleUrl && m_stamp.written;
}

// Puts the whole schedule into whatever is at the path now, without comparing it with the stamp.
// The rows not shown are carried over, so they are not lost with the table that is emptied.
bool KxCalendarModel::rewriteFile()
{
    m_lastError.clear();
    StoredRows carried;
    QString error;
    // Read before the connection is closed: if the load did not get these rows, the connection
    // still open on the former file may be the last way to them.
    if (!rowsNotShown(&carried, &error)) {
        m_lastError = error;
        return false;
    }
    // The connection may hold a file that was moved away, deleted or
    // replaced; a new one opens what is at the path now, or makes the file.
    if (QSqlDatabase::contains(m_scheduleUrl))
        QSqlDatabase::database(m_scheduleUrl, false).close();
    // Noted before checkTable, which may bring the file into being; afterwards an old file and a
    // new one could no longer be told apart.
    const bool existed = QFileInfo::exists(m_scheduleUrl);
    bool ok = checkTable(&error);
    if (!ok)
        m_lastError = tr("Unable to save the schedule.\n%1").arg(error);
    ok = ok && saveAllAsCopy(carried);
    // A file made for the schedule and left without it would pass for one.
    if (!ok && !existed && QFileInfo::exists(m_scheduleUrl)) {
        // Closed before the file is removed, so that the connection does not go on holding a
        // deleted file. A file that existed before is left in place.
        QSqlDatabase::database(m_scheduleUrl, false).close();
        QFile::remove(m_scheduleUrl);
    }
    return ok;
}

bool KxCalendarModel::isMatchHolidays()
{
    QSqlDatabase db = KxDataInfo::database(m_scheduleUrl);
    // Compares with the same set a save would write, names marked as unreadable included.
    return KxDataInfo::isMatchHolidays(db, holidaySetForSave(), m_locale);
}

void KxCalendarModel::createUrlHistoryList(QSqlQuery &query)
{
    // If the query fails no signal goes out, and the receivers keep the list they have.
    if (!query.exec(u"SELECT DISTINCT url FROM \"%1\""_s.arg(QLatin1String(KxDataInfo::ScheduleTable))))
        return;
    QList<KxUrlHistoryModel::Item> items;
    while (query.next()) {
        const QString url = query.value(0).toString();
        // Prepending turns the order of the query round: the address read last comes first.
        if (!url.isEmpty())
            items.prepend(KxUrlHistoryModel::Item(url));
    }
    const KxUrlHistoryModel::Item fallback(QDir::fromNativeSeparators(KxPaths::defaultDataFolder()));
    // The default folder is put in front unless the schedule already uses it, so the list is never
    // empty.
    if (!items.contains(fallback))
        items.prepend(fallback);
    emit urlHistoryListChanged(items);
}

// ---------------------------------------------------------------------------
// Focus and selection

void KxCalendarModel::focus(QDate date)
{
    if (!m_currentContainer)
        return;
    m_currentContainer->focus(date);
    // The last focused date is kept per kind of slot and announced just when it differs, even
    // though the row is reported each time.
    if (m_lastFocusedDates.value(m_dateType) != date) {
        m_lastFocusedDates.insert(m_dateType, date);
        emit lastFocusedDateChanged(m_dateType, date);
    }
    reportDateChanged(date, {FocusedRole});
}

void KxCalendarModel::select(QDate date)
{
    if (!m_currentContainer)
        return;
    m_currentContainer->select(date);
    reportDateChanged(date, {FocusedRole});
}

void KxCalendarModel::toggleSelection(QDate date)
{
    if (m_currentContainer)
        m_currentContainer->toggleSelection(date);
}

void KxCalendarModel::selectRange(QDate date)
{
    if (m_currentContainer)
        m_currentContainer->selectRange(date);
}

void KxCalendarModel::clearAllSelections()
{
    // Clears the containers not on show too; a selection left there would reappear after the next
    // switch of the kind.
    for (const auto &each : std::as_const(m_containers)) {
        if (each)
            each->clearSelections();
    }
}

void KxCalendarModel::clearTimeInfoSelections(int index)
{
    KxDateInfo *slot = dateInfoAt(index);
    if (!slot)
        return;
    slot->clearTimeInfoSelections(false, false);
    reportRowChanged(index, {DefaultTimeInfoRole, SelectedRole, DefaultTimeInfoSelectedRole});
}

QDate KxCalendarModel::focusedDate() const
{
    return m_currentContainer ? m_currentContainer->focusedDate() : QDate();
}

KxDateInfo *KxCalendarModel::focusedDateInfo() const
{
    return m_currentContainer ? m_currentContainer->focusedDateInfo() : nullptr;
}

// ---------------------------------------------------------------------------
// Row queries

QDate KxCalendarModel::getDate(int index) const
{
    // Most of the row queries below go through here: a row without a slot becomes an invalid date,
    // which each of them answers with an empty text, 0 or false.
    const KxDateInfo *slot = dateInfoAt(index);
    return slot ? slot->date() : QDate();
}

QString KxCalendarModel::getDayFullName(int index) const
{
    const QDate date = getDate(index);
    return date.isValid() ? date.toString(Qt::TextDate) : QString();
}

QString KxCalendarModel::getYearMonthDayFullName(int index) const
{
    const QDate date = getDate(index);
    return date.isValid() ? KxUtils::getYearMonthDayFullName(date, m_locale) : QString();
}

QString KxCalendarModel::getYearMonthFullName(int index, int range) const
{
    const QDate date = getDate(index);
    if (!date.isValid())
        return QString();
    // The range is the number of days on show, the first included, hence minus 1. Seven days from
    // 2024-05-29 end on 2024-06-04 and give the text for two months; seven days from 2024-05-01
    // stay in May and give one month.
    if (range > 1) {
        const QDate end = date.addDays(range - 1);
        if (end.year() != date.year() || end.month() != date.month())
            return KxUtils::getYearMonthRangeFullName(date, end, m_locale);
    }
    return KxUtils::getYearMonthFullName(date, m_locale);
}

QString KxCalendarModel::getDayOfWeekFullName(int index) const
{
    return getDayOfWeekFullName(getDate(index));
}

QString KxCalendarModel::getDayOfWeekShortName(int index) const
{
    return getDayOfWeekShortName(getDate(index));
}

QString KxCalendarModel::getWeekAndDayShortName(int index) const
{
    const QDate date = getDate(index);
    // The fallback has the form of the normal text with an empty name and day 0, just what the
    // overload for dates makes of an invalid date.
    return date.isValid() ? getWeekAndDayShortName(date) : u" 0"_s;
}

QString KxCalendarModel::getHolidayName(int index) const
{
    return m_holidayNames.value(getDate(index));
}

int KxCalendarModel::getDayOfWeek(int index) const
{
    const QDate date = getDate(index);
    return date.isValid() ? date.dayOfWeek() : 0;
}

bool KxCalendarModel::isHoliday(int index) const
{
    const QDate date = getDate(index);
    // Sundays count as holidays even without a name. This works from the model's own names, while
    // IsHolidayRole asks the slot.
    return date.isValid() && (date.dayOfWeek() == Qt::Sunday || m_holidayNames.contains(date));
}

bool KxCalendarModel::isToday(int index) const
{
    const QDate date = getDate(index);
    return date.isValid() && date == KxClock::currentDate();
}

bool KxCalendarModel::isSaturday(int index) const
{
    const QDate date = getDate(index);
    return date.isValid() && date.dayOfWeek() == Qt::Saturday;
}

bool KxCalendarModel::hasSelections(qsizetype index) const
{
    // The queries by row and their namesakes by date look at the container on show; a missing slot
    // or time model counts as nothing found.
    const KxDateInfo *slot = dateInfoAt(int(index));
    return slot && slot->timeModel() && slot->timeModel()->hasSelections();
}

bool KxCalendarModel::timeInfoExists(double minutes, qsizetype index) const
{
    const KxDateInfo *slot = dateInfoAt(int(index));
    return slot && slot->timeModel() && slot->timeModel()->timeItemExists(minutes);
}

KxTimeInfo *KxCalendarModel::getTimeInfo(int dateIndex, double minutes) const
{
    const KxDateInfo *slot = dateInfoAt(dateIndex);
    return (slot && slot->timeModel()) ? slot->timeModel()->getTimeInfo(minutes) : nullptr;
}

// ---------------------------------------------------------------------------
// Date queries

qsizetype KxCalendarModel::indexOf(const QDate &date) const
{
    return m_currentContainer ? m_currentContainer->indexOf(date) : -1;
}

QString KxCalendarModel::getDayOfWeekFullName(QDate date) const
{
    return date.isValid() ? m_calendar.standaloneWeekDayName(m_locale, date.dayOfWeek(), QLocale::LongFormat)
                          : QString();
}

QString KxCalendarModel::getDayOfWeekShortName(QDate date) const
{
    return date.isValid() ? m_calendar.standaloneWeekDayName(m_locale, date.dayOfWeek(), QLocale::ShortFormat)
                          : QString();
}

QString KxCalendarModel::getDayOfWeekFullNameByNumber(int dayOfWeek) const
{
    // Takes Qt's numbers, 1 for Monday to 7 for Sunday; QLocale answers others with an empty text.
    return m_locale.standaloneDayName(dayOfWeek, QLocale::LongFormat);
}

QString KxCalendarModel::getDayOfWeekShortNameByNumber(int dayOfWeek) const
{
    return m_locale.standaloneDayName(dayOfWeek, QLocale::ShortFormat);
}

QString KxCalendarModel::getYearMonthDayWeekShortName(QDate date) const
{
    return KxUtils::getYearMonthDayWeekShortName(date, m_locale);
}

QString KxCalendarModel::getWeekAndDayShortName(QDate date) const
{
    // An invalid date gives an empty name and the number 0, so the text always has both parts.
    return u"%1 %2"_s.arg(getDayOfWeekShortName(date), QString::number(date.isValid() ? date.day() : 0));
}

QString KxCalendarModel::getDateTextForWeekly(QDate date) const
{
    if (!date.isValid())
        return QString();
    const QString monthName = m_locale.monthName(date.month(), QLocale::ShortFormat);
    const QString day = date.toString(u"d"_s);
    const QString dayName = m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    if (isLanguageJapanese()) {
        // The month appears on the first day of a month alone. In English 2024-06-01 reads "Jun 1
        // (Sat)" and the next day "2 (Sun)"; the Japanese texts follow the same rule.
        if (date.day() == 1)
            return u"%1%2日(%3)"_s.arg(monthName, day, dayName);
        return u"%1日(%2)"_s.arg(day, dayName);
    }
    if (date.day() == 1)
        return u"%1 %2 (%3)"_s.arg(monthName, day, dayName);
    return u"%1 (%2)"_s.arg(day, dayName);
}

bool KxCalendarModel::isLanguageJapanese() const
{
    return m_locale.language() == QLocale::Japanese;
}

bool KxCalendarModel::hasSelections(QDate date) const
{
    const KxTimeModel *model = timeModel(date);
    return model && model->hasSelections();
}

bool KxCalendarModel::timeInfoExists(double minutes, QDate date) const
{
    const KxTimeModel *model = timeModel(date);
    return model && model->timeItemExists(minutes);
}

QList<KxTimeInfo *> KxCalendarModel::selectedTimeInfoList(QDate date) const
{
    return m_currentContainer ? m_currentContainer->selectedTimeInfoList(date) : QList<KxTimeInfo *>();
}

qsizetype KxCalendarModel::selectedTimeInfoCount(QDate date) const
{
    return m_currentContainer ? m_currentContainer->selectedTimeInfoCount(date) : 0;
}

bool KxCalendarModel::isDefaultTimeInfoSelected(QDate date) const
{
    return m_currentContainer && m_currentContainer->defaultTimeInfoSelected(date);
}

KxTimeModel *KxCalendarModel::timeModel(QDate date) const
{
    return m_currentContainer ? m_currentContainer->timeModel(date) : nullptr;
}

void KxCalendarModel::showTimeItemEditor(QDateTime dateTime)
{
    if (m_currentContainer)
        m_currentContainer->showTimeItemEditor(dateTime);
}

// Looks up a slot by date, either in the container on show, with DIT_Unknown, or in those the mask
// names. A row that is handed back counts within the container that had the slot, which need not
// be the one on show.
KxDateInfo *KxCalendarModel::getDateInfo(const QDate &date, qsizetype *row, KxDefs::DateInfoTypes mask) const
{
    if (row)
        *row = -1;
    if (mask == KxDefs::DIT_Unknown) {
        if (!m_currentContainer)
            return nullptr;
        KxDateInfo *slot = m_currentContainer->dateInfo(date);
        if (slot && row)
            *row = m_currentContainer->indexOf(date);
        return slot;
    }
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        // The kinds are used as bits here, so one mask can name several; the first container that
        // holds the date ends the search.
        if (!(it.key() & mask) || !it.value())
            continue;
        if (KxDateInfo *slot = it.value()->dateInfo(date)) {
            if (row)
                *row = it.value()->indexOf(date);
            return slot;
        }
    }
    return nullptr;
}

qsizetype KxCalendarModel::getIndexByDateInfo(const KxDateInfo *dateInfo, KxDefs::DateInfoTypes mask) const
{
    if (mask == KxDefs::DIT_Unknown)
        return m_currentContainer ? m_currentContainer->indexOf(dateInfo) : -1;
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (!(it.key() & mask) || !it.value())
            continue;
        // Looks for the very slot object and not for its date, so a slot of another kind with the
        // same date is not taken for it.
        const qint64 row = it.value()->indexOf(dateInfo);
        if (row >= 0)
            return row;
    }
    return -1;
}

QString KxCalendarModel::getMohthHeaderString(const QDate &date, const QLocale &locale)
{
    return KxUtils::getYearMonthFullName(date, locale);
}

// ---------------------------------------------------------------------------
// Relays

void KxCalendarModel::onFocusedChanged(QDate date, bool /*focused*/, KxDefs::DateInfoTypes type)
{
    // All containers report here, hence the comparison of the kind. While loading, the rows are
    // not in a state to be looked up.
    if (m_loading || type != m_dateType || !m_currentContainer)
        return;
    KxDateInfo *slot = m_currentContainer->dateInfo(date);
    if (!slot)
        return;
    reportDateChanged(date, {FocusedRole});
    // Both the slot that loses the focus and the one that gains it get their row reported, but
    // just the focused one is announced as the current slot.
    if (slot->focused())
        emit currentDateInfoChanged(nativeOwned(slot));
}

void KxCalendarModel::onSelectedChanged(QDate date, KxDefs::DateInfoTypes type)
{
    if (type == m_dateType)
        reportDateChanged(date, {SelectedRole});
}

void KxCalendarModel::onDefaultTimeInfoSelectedChanged(QDate date, bool /*selected*/)
{
    reportDateChanged(date, {DefaultTimeInfoSelectedRole});
}

void KxCalendarModel::onDefaultTimeInfoChanged(QDate date)
{
    // This signal names no kind, so the date is the test: if the container on show has no slot for
    // it, the change is taken to concern another container and is dropped. The three count relays
    // below do the same.
    if (m_loading || !m_currentContainer || !m_currentContainer->dateInfo(date))
        return;
    reportDateChanged(date, {DefaultTimeInfoRole, DefaultTimeInfoSelectedRole, DefaultTimeInfoUrlRole, ScheduleTypeRole});
    emit defaultTimeInfoChanged(date);
}

void KxCalendarModel::onTimeInfoCountChanged(QDate date, qsizetype count)
{
    if (m_loading || !m_currentContainer || !m_currentContainer->dateInfo(date))
        return;
    // The schedule type is reported along with the count, since a slot that gains or loses entries
    // may come under another type.
    reportDateChanged(date, {TimeInfoCountRole, ScheduleTypeRole});
    emit timeInfoCountChanged(date, count);
}

void KxCalendarModel::onUrlsCountChanged(QDate date, qsizetype count)
{
    if (m_loading || !m_currentContainer || !m_currentContainer->dateInfo(date))
        return;
    reportDateChanged(date, {UrlsCountRole});
    emit urlsCountChanged(date, count);
}

void KxCalendarModel::onActionsCountChanged(QDate date, qsizetype count)
{
    if (m_loading || !m_currentContainer || !m_currentContainer->dateInfo(date))
        return;
    reportDateChanged(date, {ActionsCountRole});
    emit actionsCountChanged(date, count);
}

void KxCalendarModel::onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes /*scheduleType*/,
                                            KxDefs::DateInfoTypes dateType)
{
    // Schedule types change in containers not on show as well; without the comparison a row with
    // the same date could be reported for them.
    if (m_currentContainer && dateType == m_currentContainer->type())
        reportDateChanged(date, {ScheduleTypeRole});
}

void KxCalendarModel::onHolidayNameUpdated(QDate date, KxDefs::DateInfoTypes dateType)
{
    // Holiday names belong to the calendar dates, so other kinds have nothing to update.
    if (dateType != KxDefs::DIT_Date)
        return;
    // The model's own copy of the names answers getHolidayName(row) and
    // isHoliday(row); it follows the refresh like the container's.
    if (const KxDateInfoContainer *dates = container(KxDefs::DIT_Date)) {
        const QString name = dates->getHolidayName(date);
        // An empty name is removed and not stored, because isHoliday(int) asks whether the date is
        // in the map at all.
        if (name.isEmpty())
            m_holidayNames.remove(date);
        else
            m_holidayNames.insert(date, name);
    }
    reportDateChanged(date, {HolidayNameRole, ScheduleTypeRole, IsHolidayRole});
}

void KxCalendarModel::onSelectionCleared(KxDateInfo *dateInfo)
{
    // The pointers are compared because two containers may have slots of the same date; just the
    // slot on show has a row to report.
    if (dateInfo && m_currentContainer && m_currentContainer->dateInfo(dateInfo->date()) == dateInfo)
        reportDateChanged(dateInfo->date(), {SelectedRole, DefaultTimeInfoSelectedRole});
}

void KxCalendarModel::onDateInfoChanged(const KxDateInfo *info, const QList<int> &roles,
                                        const KxCalendarModel * /*origin*/)
{
    if (info && m_currentContainer && m_currentContainer->dateInfo(info->date()) == info)
        reportDateChanged(info->date(), roles);
}

void KxCalendarModel::onDateInfoDataChanged(const KxDateInfo *info)
{
    onDateInfoChanged(info, {DateModelRole});
}

void KxCalendarModel::onDateInfoRangeChanged(const KxDateInfo *fromInfo, const KxDateInfo *toInfo,
                                             const QList<int> &roles, const KxCalendarModel * /*origin*/)
{
    if (m_loading || !m_currentContainer || !m_currentContainer->firstDateInfo()
        || !m_currentContainer->lastDateInfo())
        return;
    // An open start means the first row and an open end the last, and a slot that is not on show
    // is treated the same way. With ten rows, a null start and an end at row 4 report rows 0 to 4.
    qint64 first = fromInfo ? m_currentContainer->indexOf(fromInfo) : 0;
    if (first < 0)
        first = 0;
    qint64 last = toInfo ? m_currentContainer->indexOf(toInfo) : -1;
    if (last < 0)
        last = m_currentContainer->lastIndex();
    // Slots handed over in reverse order are not swapped; nothing is reported for them.
    if (first > last)
        return;
    emit dataChanged(index(int(first)), index(int(last)), roles);
}

void KxCalendarModel::onTimeInfoDestroyed(QObject *object)
{
    emit timeInfoDestroyed(object);
}

void KxCalendarModel::onTimeInfoAboutToDelete(QObject *object)
{
    emit timeInfoAboutToDelete(object);
}

void KxCalendarModel::onTimeInfoSelectionChanged(const KxDateInfo *info, qsizetype count)
{
    emit timeInfoSelectionChanged(info, count);
}

void KxCalendarModel::checkMenuenabled()
{
    emit requestCheckMenuEnabled();
}

void KxCalendarModel::clearFocusedDate()
{
    const int rows = rowCount();
    if (!m_loading && rows > 0)
        emit dataChanged(index(0), index(rows - 1), {FocusedRole});
    emit focusedDateChanged(m_focusedDate);
}

void KxCalendarModel::setFocusedDate(const QDate &date)
{
    setData(index(int(indexOf(date))), true, FocusedRole);
}

void KxCalendarModel::onFocusedDateChanged(const QDate &newDate)
{
    setFocusedDate(newDate);
}

void KxCalendarModel::pushUndoCommand(QUndoCommand *command)
{
    emit pushCommandToUndoStack(command);
}

// ---------------------------------------------------------------------------
// Creating and removing entries

KxDateInfo *KxCalendarModel::dateInfoByRow(qsizetype row, KxDefs::DateInfoTypes mask) const
{
    if (row < 0)
        return nullptr;
    // DIT_Unknown stands for the container on show. With a mask, the same row number is tried in
    // each container named until one has a slot there.
    if (mask == KxDefs::DIT_Unknown)
        return m_currentContainer ? m_currentContainer->dateInfo(qint64(row)) : nullptr;
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (!(it.key() & mask) || !it.value())
            continue;
        if (KxDateInfo *slot = it.value()->dateInfo(qint64(row)))
            return slot;
    }
    return nullptr;
}

qsizetype KxCalendarModel::rowOfDate(const QDate &date, KxDefs::DateInfoTypes kind) const
{
    // The data() call unwraps the guarded pointer, so that both branches have the same type.
    const KxDateInfoContainer *holder = kind == KxDefs::DIT_Unknown ? m_currentContainer.data() : container(kind);
    return holder ? holder->indexOf(date) : -1;
}

// Fits the entry into the free time around its start and refuses it when less than a minute
// remains. The caller's entry stays as it is; a copy gets the shortened range.
bool KxCalendarModel::addTimeInfo(const KxTimeInfo &info)
{
    KxDateInfo *slot = m_currentContainer ? m_currentContainer->dateInfo(info.date()) : nullptr;
    if (!slot)
        return false;
    QTime before;
    QTime after;
    if (!slot->isAvailableToAddTimeInfo(info.from(), &before, &after))
        return false;
    // Start and end are cut to the limits found above: an entry from 09:00 to 12:00 with free time
    // from 08:00 to 10:30 becomes 09:00 to 10:30.
    const QTime from = std::max(info.from(), before);
    const QTime to = std::min(info.to(), after);
    // secsTo is negative when the end lies before the start, so a range turned round by the
    // cutting is refused here too.
    if (from.secsTo(to) < 60)
        return false;
    KxTimeInfo copy(info);
    copy.setRange(from, to);
    return slot->addTimeInfo(copy);
}

KxTimeInfo *KxCalendarModel::createNewTimeInfo(const QDateTime &dateTime, KxDefs::TimeInfoTypes type,
                                               const QString &name, const QString &url,
                                               const QList<KxExecutableInfo> &executableInfo, qsizetype index)
{
    if (!m_currentContainer)
        return nullptr;
    // The row goes first when one is given; without a slot there, the date of dateTime decides.
    // The time model then settles the entry's place and hands back its row for the undo command.
    KxDateInfo *slot = index >= 0 ? m_currentContainer->dateInfo(qint64(index)) : nullptr;
    if (!slot)
        slot = m_currentContainer->dateInfo(dateTime.date());
    KxTimeModel *model = slot ? slot->timeModel() : nullptr;
    if (!model)
        return nullptr;
    qsizetype row = -1;
    KxTimeInfo *created = model->createNewTimeInfo(dateTime, type, name, url, executableInfo, &row);
    if (!created)
        return nullptr;
    // Pushed after the entry has been made, so an attempt that fails leaves no step in the undo
    // history.
    emit pushCommandToUndoStack(
        new KxCommand::CreateTimeInfo(model, dateTime, row, type, name, url, executableInfo));
    return created;
}

KxTimeInfo *KxCalendarModel::createDefaultTimeInfo(qsizetype index, const QString &url,
                                                   KxDefs::DateInfoTypes dateType, bool selected)
{
    // The row is looked up in the kind given, which matters to callers such as undo steps that may
    // run while another kind is on show.
    KxDateInfo *slot = dateInfoByRow(index, dateType);
    if (!slot)
        return nullptr;
    // The former all-day entry goes: replaced only, it would linger unseen
    // until the slot is deleted.
    slot->removeDefaultTimeInfo();
    KxTimeInfo *created = slot->createDefaultTimeInfo(url, selected);
    reportRowChanged(index, {DefaultTimeInfoRole, DefaultTimeInfoUrlRole});
    return created;
}

KxTimeInfo *KxCalendarModel::createDefaultTimeInfo(qsizetype index, const KxTimeInfo &defaultTimeInfo,
                                                   KxDefs::DateInfoTypes dateType, bool selected)
{
    KxDateInfo *slot = dateInfoByRow(index, dateType);
    if (!slot)
        return nullptr;
    // Removed first for the same reason as in the overload above that takes a folder.
    slot->removeDefaultTimeInfo();
    KxTimeInfo *created = slot->createDefaultTimeInfo(defaultTimeInfo, selected);
    reportRowChanged(index, {DefaultTimeInfoRole, DefaultTimeInfoUrlRole});
    return created;
}

KxTimeInfo *KxCalendarModel::createDefaultTimeInfoWithUndo(qsizetype index)
{
    // Uses the kind on show, and the dates when there is no container; the empty folder is filled
    // in by the overload below.
    return createDefaultTimeInfoWithUndo(index, QString(), m_currentContainer ? m_dateType : KxDefs::DIT_Date);
}

KxTimeInfo *KxCalendarModel::createDefaultTimeInfoWithUndo(qsizetype index, const QString &url,
                                                           KxDefs::DateInfoTypes dateType)
{
    // A new all-day entry without a folder starts with the folder the
    // window used last.
    QString folder = url;
    if (folder.isEmpty()) {
        if (const auto *controller = qobject_cast<const KxCalendarManager *>(parent()))
            folder = controller->firstUrlInHistory();
    }
    // The argument true asks for the new entry to be selected. This happens before the undo
    // command is pushed, as with createNewTimeInfo.
    KxTimeInfo *created = createDefaultTimeInfo(index, folder, dateType, true);
    if (!created)
        return nullptr;
    emit pushCommandToUndoStack(new KxCommand::CreateDefaultTimeInfo(this, index, *created));
    return created;
}

void KxCalendarModel::removeDefaultTimeInfo(qsizetype index, KxDefs::DateInfoTypes mask)
{
    // Leaves no undo step; a row without a slot is passed over.
    if (KxDateInfo *slot = dateInfoByRow(index, mask))
        slot->removeDefaultTimeInfo();
}

bool KxCalendarModel::removeTimeInfo(qsizetype index)
{
    const KxDateInfo *slot = dateInfoByRow(index, KxDefs::DIT_Unknown);
    // Acts at once and pushes nothing for undo. removeTimeInfoWithUndo is the counterpart for
    // removals the user can take back.
    return slot && slot->timeModel() && slot->timeModel()->removeTimeInfo(false);
}

bool KxCalendarModel::removeTimeInfo(QDate date)
{
    KxTimeModel *model = m_currentContainer ? m_currentContainer->timeModel(date) : nullptr;
    return model && model->removeTimeInfo(false);
}

bool KxCalendarModel::removeTimeInfoWithUndo(qsizetype index)
{
    const KxDateInfo *slot = dateInfoByRow(index, KxDefs::DIT_Unknown);
    return slot && slot->timeModel() && slot->timeModel()->removeTimeInfoWithUndo();
}
