/*
 * Holds the entries of one schedule slot: at most one all-day entry kept by the slot itself, and a
 * list of timed entries kept in a KxTimeModel that the slot creates as its child. Model signals
 * arrive in the private slots wired by connectTimeModel and leave again, several of them with the
 * slot's date or the slot itself added. Changes of either part also pass through watchBlankState,
 * which asks for a new schedule type when the slot turns blank or filled. Date and kind must be
 * set before an all-day entry is created, because the create methods stamp both onto it.
 */
#include "KxDateInfo.h"

#include <QMetaMethod>
#include <QUndoCommand>

#include "KxCalendarManagerBase.h"
#include "KxCalendarModelBase.h"
#include "KxClock.h"
#include "KxCommand.h"
#include "KxDateInfoContainer.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUtils.h"

KxDateInfo::KxDateInfo(QObject *parent)
    : QObject(parent)
    , m_timeModel(new KxTimeModel(this))
{
    connectTimeModel();
}

KxDateInfo::KxDateInfo(const QDate &date, QObject *parent)
    : QObject(parent)
    , m_date(date)
    , m_timeModel(new KxTimeModel(this))
{
    connectTimeModel();
}

KxDateInfo::KxDateInfo(const KxDateInfo &other)
    : QObject(nullptr)
{
    // The entry model comes into being inside copyFrom, connected there.
    copyFrom(other.date(), other.type(), other);
}

KxDateInfo &KxDateInfo::operator=(const KxDateInfo &other)
{
    copyFrom(other);
    return *this;
}

KxDateInfo::~KxDateInfo()
{
    // The entry model and the all-day entry die with the slot as its
    // children; cut them off first, so that nothing they report while they
    // go reaches a slot that is half destroyed.
    if (m_timeModel)
        m_timeModel->disconnect(this);
    if (m_defaultTimeInfo)
        m_defaultTimeInfo->disconnect(this);
}

void KxDateInfo::copyFrom(const KxDateInfo &other)
{
    copyFrom(other.date(), other.type(), other);
}

void KxDateInfo::copyFrom(const QDate &date, KxDefs::DateInfoTypes type, const KxDateInfo &other)
{
    // Copying onto itself would empty the model below before its own entries were read, so it
    // stops here.
    if (this == &other)
        return;
    // Date and kind come first because createDefaultTimeInfo stamps the slot's current values onto
    // the entry it makes. Selection, focus, count and schedule type are left as they were.
    changeDate(date);
    setType(type);
    m_manager = other.m_manager;
    setHolidayName(other.holidayName());

    // Detaching emits the signals of a removal while the old entry still exists; deleteLater then
    // keeps the object alive until control is back in the event loop, for receivers that still
    // hold the pointer.
    if (m_defaultTimeInfo) {
        KxTimeInfo *old = m_defaultTimeInfo;
        setDefaultTimeInfo(nullptr);
        old->deleteLater();
    }
    if (other.defaultTimeInfo())
        createDefaultTimeInfo(*other.defaultTimeInfo(), false);
    // Goes out even when neither slot has an all-day entry, and comes on top of the signals from
    // the detaching and creating above, so receivers must bear being called more than once per
    // copy.
    emit defaultTimeInfoChanged(m_date);

    // A copy under construction arrives here with a null model, since the copy constructor leaves
    // the member at its default; an assigned slot keeps the model it has, and with it the
    // connections made earlier.
    if (!m_timeModel) {
        m_timeModel = new KxTimeModel(this);
        connectTimeModel();
    }
    m_timeModel->clearTimeInfo();
    if (other.timeModel()) {
        for (const KxTimeInfo *entry : other.timeModel()->timeList()) {
            if (entry)
                m_timeModel->addTimeInfo(*entry, true);
        }
    }
}

void KxDateInfo::connectTimeModel()
{
    KxTimeModel *model = m_timeModel;
    connect(model, &KxTimeModel::timeModelDataChanged, this, &KxDateInfo::onTimeModelDataChanged);
    connect(model, &KxTimeModel::requestFocusDate, this, &KxDateInfo::onFocusDateRequested);
    connect(model, &KxTimeModel::timeInfoDestroyed, this, &KxDateInfo::onTimeInfoDestroyed);
    connect(model, &KxTimeModel::timeInfoAboutToDelete, this, &KxDateInfo::onTimeInfoAboutToDelete);
    connect(model, &KxTimeModel::timeInfoSelectionCountChanged, this,
            &KxDateInfo::onTimeInfoSelectionCountChanged);
    connect(model, &KxTimeModel::pushCommandToUndoStack, this, &KxDateInfo::pushUndoCommand);
    connect(model, &KxTimeModel::requestCheckMenuEnabled, this, &KxDateInfo::checkMenuEnabled);
    connect(model, &KxTimeModel::requestClearSelections, this, &KxDateInfo::clearSelections);
    connect(model, &KxTimeModel::timeInfoCountChanged, this, &KxDateInfo::onTimeInfoCountChanged);
    connect(model, &KxTimeModel::urlsCountChanged, this, &KxDateInfo::onUrlsCountChanged);
    connect(model, &KxTimeModel::actionsCountChanged, this, &KxDateInfo::onActionsCountChanged);

    // Both parts of the slot feed the same check: the all-day entry through
    // defaultTimeInfoChanged, the timed ones through timeInfoCountChanged, which
    // onTimeInfoCountChanged emits after the model reports.
    connect(this, &KxDateInfo::defaultTimeInfoChanged, this, &KxDateInfo::watchBlankState);
    connect(this, &KxDateInfo::timeInfoCountChanged, this, &KxDateInfo::watchBlankState);
}

// The controller recomputes schedule types only when a slot turns from blank
// to filled or back; every other change leaves the governing kind as it was.
void KxDateInfo::watchBlankState()
{
    // m_blank holds the last state that was reported. With the first entry added to an empty slot
    // it goes from true to false and one request is sent; a second entry finds false equal to
    // false and sends none.
    const bool blank = isBlankSchedule();
    if (blank == m_blank)
        return;
    m_blank = blank;
    emit requestUpdateScheduleType(this);
}

// ---------------------------------------------------------------------------
// Fields

KxCalendarManagerBase *KxDateInfo::manager() const
{
    return m_manager;
}

void KxDateInfo::setManager(KxCalendarManagerBase *manager)
{
    m_manager = manager;
}

void KxDateInfo::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged(count);
}

void KxDateInfo::changeDate(const QDate &date)
{
    // Entries already in the slot keep their former date; applyDateAndTypeToTimeInfos brings them
    // into line. dayOfWeekChanged goes out with every real change of date, even from one Monday to
    // the next.
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged(date);
    emit dayOfWeekChanged(date.dayOfWeek());
}

void KxDateInfo::setDate(const QDate &date)
{
    changeDate(date);
}

void KxDateInfo::setDayOfWeek(int day)
{
    // A weekday slot is identified by a reference date, so the weekday is changed by moving to the
    // date KxUtils gives for it. Slots of other kinds and numbers outside 1 to 7 are ignored.
    if (m_type != KxDefs::DIT_DayOfWeek || day < 1 || day > 7)
        return;
    changeDate(KxUtils::getDateForDayOfWeek(day));
}

void KxDateInfo::setHolidayName(const QString &name)
{
    if (m_holidayName == name)
        return;
    m_holidayName = name;
    emit holidayNameChanged(name);
}

void KxDateInfo::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The signal carries no state, so a receiver has to read selected() to learn which way it
    // went.
    emit selectedChanged(m_date, m_type);
}

void KxDateInfo::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit focusedChanged(m_date, focused, m_type);
}

void KxDateInfo::setType(KxDefs::DateInfoTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void KxDateInfo::setScheduleType(KxDefs::ScheduleTypes type)
{
    if (m_scheduleType == type)
        return;
    m_scheduleType = type;
    emit scheduleTypeChanged(m_date, type, m_type);
}

bool KxDateInfo::isDateScheduleTypeMatch() const
{
    // The two enumerations are paired by name here, not by number. A date slot whose schedule is
    // governed by a holiday has DIT_Date with SCT_Holiday and gives false.
    switch (m_type) {
    case KxDefs::DIT_Date:
        return m_scheduleType == KxDefs::SCT_Date;
    case KxDefs::DIT_DayOfWeek:
        return m_scheduleType == KxDefs::SCT_DayOfWeek;
    case KxDefs::DIT_Holiday:
        return m_scheduleType == KxDefs::SCT_Holiday;
    case KxDefs::DIT_Default:
        return m_scheduleType == KxDefs::SCT_Default;
    case KxDefs::DIT_UserDefined:
        return m_scheduleType == KxDefs::SCT_UserDefined;
    case KxDefs::DIT_Unknown:
        return m_scheduleType == KxDefs::SCT_Unknown;
    default:
        return false;
    }
}

QLocale KxDateInfo::locale() const
{
    // qobject_cast gives null both for a missing parent and for a parent of another class, so
    // copies held by value fall through to the system locale.
    if (const auto *container = qobject_cast<const KxDateInfoContainer *>(parent()))
        return container->locale();
    return QLocale::system();
}

// ---------------------------------------------------------------------------
// The all-day entry

void KxDateInfo::setDefaultTimeInfo(KxTimeInfo *entry)
{
    if (entry == m_defaultTimeInfo)
        return;
    if (entry) {
        // A direct replacement lets go of the former entry's signals too; the
        // slot's own operations have already removed it.
        if (m_defaultTimeInfo)
            m_defaultTimeInfo->disconnect(this);
        m_defaultTimeInfo = entry;
        connect(entry, &KxTimeInfo::urlChanged, this, &KxDateInfo::defaultTimeInfoUrlChanged);
        connect(entry, &KxTimeInfo::selectedChanged, this,
                [this](bool selected) { emit defaultTimeInfoSelectedChanged(m_date, selected); });
    } else {
        // The equality test above guarantees a current entry here, so the pointer needs no check.
        // Its own signals are cut, which is why the slot itself then reports an empty url and a
        // cleared selection. The entry is not deleted: the caller has to do that.
        m_defaultTimeInfo->disconnect(this);
        m_defaultTimeInfo = nullptr;
        emit defaultTimeInfoUrlChanged(QString());
        emit defaultTimeInfoSelectedChanged(m_date, false);
    }
    // Sent after the member has its new value, so receivers that ask the slot see the new state.
    // The enabled signal also goes out when one entry replaces another and the value stays true.
    emit defaultTimeInfoChanged(m_date);
    emit defaultTimeInfoEnabledChanged(m_defaultTimeInfo != nullptr);
}

KxTimeInfo *KxDateInfo::createDefaultTimeInfo(QString url, bool selected)
{
    // The entry is completed before it is attached, so the url and selection set here do not reach
    // the slot's receivers one by one; setDefaultTimeInfo announces it as a whole. A start and end
    // of -1.0 mark an entry without times.
    auto *entry = new KxTimeInfo(m_date, -1.0, -1.0, KxDefs::TIT_Url, m_type, this);
    entry->setSelected(selected);
    entry->setUrl(url);
    entry->setIsDefault(true);
    entry->setDate(m_date);
    entry->setDateType(m_type);
    setDefaultTimeInfo(entry);
    return entry;
}

KxTimeInfo *KxDateInfo::createDefaultTimeInfo(const KxTimeInfo &source, bool selected)
{
    auto *entry = new KxTimeInfo(source);
    entry->setSelected(selected);
    entry->setParent(this);
    entry->setFromTimeFromMinutesNotCorrect(-1.0);
    entry->setToTimeFromMinutesNotCorrect(-1.0);
    entry->setDate(m_date);
    entry->setDateType(m_type);
    entry->setIsDefault(true);
    setDefaultTimeInfo(entry);
    return entry;
}

void KxDateInfo::removeDefaultTimeInfo()
{
    if (!m_defaultTimeInfo)
        return;
    KxTimeInfo *entry = m_defaultTimeInfo;
    setDefaultTimeInfo(nullptr);
    entry->deleteLater();
}

void KxDateInfo::changeDefaultTimeInfoUrlWithUndo(const QString &newUrl)
{
    // Without an all-day entry the old url counts as empty, so an empty new url pushes nothing.
    // The slot does not change the url itself; that is left to the command.
    const QString oldUrl = defaultTimeInfoUrl();
    if (newUrl == oldUrl)
        return;
    pushUndoCommand(new KxCommand::ChangeUrlTimeInfoWithoutModel(this, oldUrl, newUrl));
}

QString KxDateInfo::defaultTimeInfoUrl() const
{
    return m_defaultTimeInfo ? m_defaultTimeInfo->url() : QString();
}

void KxDateInfo::setDefaultTimeInfoUrl(const QString &url)
{
    if (m_defaultTimeInfo && m_defaultTimeInfo->url() != url)
        m_defaultTimeInfo->setUrl(url);
}

bool KxDateInfo::defaultTimeInfoSelected() const
{
    return m_defaultTimeInfo && m_defaultTimeInfo->selected();
}

void KxDateInfo::setDefaultTimeInfoSelected(bool selected)
{
    if (m_defaultTimeInfo && m_defaultTimeInfo->selected() != selected)
        m_defaultTimeInfo->setSelected(selected);
}

// ---------------------------------------------------------------------------
// Entries

bool KxDateInfo::isBlankSchedule() const
{
    return (!m_timeModel || m_timeModel->timeList().isEmpty()) && !m_defaultTimeInfo;
}

bool KxDateInfo::empty() const
{
    if (m_defaultTimeInfo)
        return false;
    if (!m_timeModel)
        return true;
    return m_timeModel->rowCount() < 1;
}

qsizetype KxDateInfo::scheduleCount() const
{
    return timeInfoCount() + (m_defaultTimeInfo ? 1 : 0);
}

qsizetype KxDateInfo::timeInfoCount() const
{
    return m_timeModel ? m_timeModel->timeList().size() : 0;
}

qsizetype KxDateInfo::timeInfoSelectionCount() const
{
    return m_timeModel ? m_timeModel->selectedTimeInfoCount() : 0;
}

QList<KxTimeInfo *> KxDateInfo::selectedTimeInfos() const
{
    return m_timeModel ? m_timeModel->selectedTimeInfoList() : QList<KxTimeInfo *>();
}

KxTimeInfo *KxDateInfo::getTimeInfo(const QString &uuid) const
{
    if (m_defaultTimeInfo && m_defaultTimeInfo->uuid() == uuid)
        return m_defaultTimeInfo;
    return m_timeModel ? m_timeModel->getTimeInfoByUuid(uuid) : nullptr;
}

bool KxDateInfo::isAvailableToAddTimeInfo(const QTime &time, QTime *from, QTime *to) const
{
    return m_timeModel && m_timeModel->isCreationAvailable(time, from, to);
}

bool KxDateInfo::addTimeInfo(const KxTimeInfo &entry)
{
    return m_timeModel && m_timeModel->addTimeInfo(entry, false);
}

void KxDateInfo::removeAllTimeInfo()
{
    // The model's removal by rows deletes the entries a moment later, after
    // the views have dropped the items still bound to them.
    if (m_timeModel)
        m_timeModel->removeAllTimeInfo();
}

// Changing the slot's date or kind leaves its entries alone, so a caller that wants them to follow
// calls this afterwards.
void KxDateInfo::applyDateAndTypeToTimeInfos()
{
    if (m_defaultTimeInfo) {
        m_defaultTimeInfo->setDate(m_date);
        m_defaultTimeInfo->setDateType(m_type);
    }
    if (!m_timeModel)
        return;
    for (KxTimeInfo *entry : m_timeModel->timeList()) {
        entry->setDate(m_date);
        entry->setDateType(m_type);
    }
}

// ---------------------------------------------------------------------------
// Invokables

bool KxDateInfo::isHoliday(bool includeSunday) const
{
    // A Sunday without a name counts by default; with includeSunday false the same day gives
    // false, while a named day gives true on any weekday.
    return !m_holidayName.isEmpty() || (includeSunday && m_date.dayOfWeek() == Qt::Sunday);
}

bool KxDateInfo::isToday() const
{
    return m_date == KxClock::currentDate();
}

QString KxDateInfo::getYearMonthDayWeekShortName(QDate date) const
{
    if (!date.isValid())
        return QString();
    return KxUtils::getYearMonthDayWeekShortName(date, locale());
}

QString KxDateInfo::yearMonthDayWeekShortName() const
{
    return getYearMonthDayWeekShortName(m_date);
}

qsizetype KxDateInfo::getIndexInCalendarModel() const
{
    return m_manager ? m_manager->calendarModelIndexOf(this) : -1;
}

qsizetype KxDateInfo::getModelIndex() const
{
    return getIndexInCalendarModel();
}

KxCalendarModelBase *KxDateInfo::getCalendarModel() const
{
    return m_manager ? m_manager->calendarModel() : nullptr;
}

// ---------------------------------------------------------------------------
// Slots

void KxDateInfo::pushUndoCommand(QUndoCommand *command)
{
    // A slot outside any container hands the command to nobody.
    if (isSignalConnected(QMetaMethod::fromSignal(&KxDateInfo::pushCommandToUndoStack)))
        emit pushCommandToUndoStack(command);
    else
        delete command;
}

void KxDateInfo::checkMenuEnabled()
{
    emit requestCheckMenuEnabled();
}

void KxDateInfo::selectAllTimeItem()
{
    if (m_timeModel)
        m_timeModel->selectAllTimeItem();
    setDefaultTimeInfoSelected(true);
}

void KxDateInfo::deselectAllTimeItem()
{
    if (m_timeModel)
        m_timeModel->deselectAllTimeItem();
    setDefaultTimeInfoSelected(false);
}

void KxDateInfo::clearSelections(bool excludeTimeModel, bool excludeDefault)
{
    // With both parts excluded there is nothing to clear, and selectionsCleared is not sent
    // either. Otherwise it goes out even when nothing had been selected.
    if (excludeTimeModel && excludeDefault)
        return;
    if (!excludeDefault)
        setDefaultTimeInfoSelected(false);
    // The model's own request to clear the all-day entry is answered with
    // (true, true), which does nothing: the slot has already done it above.
    if (!excludeTimeModel && m_timeModel)
        m_timeModel->clearTimeInfoSelections(-1, true);
    emit selectionsCleared(this);
}

void KxDateInfo::clearTimeInfoSelections(bool excludeTimeModel, bool excludeDefault)
{
    clearSelections(excludeTimeModel, excludeDefault);
}

void KxDateInfo::updateScheduleType()
{
    // Asks unconditionally, unlike watchBlankState; the container uses it when the holiday or
    // weekday slot behind a date has changed.
    emit requestUpdateScheduleType(this);
}

void KxDateInfo::onTimeModelDataChanged(KxTimeModel * /*timeModel*/)
{
    emit dateInfoDataChanged(this);
    emit timeModelChanged();
}

void KxDateInfo::onFocusDateRequested()
{
    emit requestFocusDate(m_date);
}

void KxDateInfo::onTimeInfoDestroyed(QObject *object)
{
    emit timeInfoDestroyed(object);
}

void KxDateInfo::onTimeInfoAboutToDelete(QObject *object)
{
    emit timeInfoAboutToDelete(object);
}

void KxDateInfo::onTimeInfoSelectionCountChanged(qsizetype count)
{
    emit timeInfoSelectionCountChanged(this, count);
}

void KxDateInfo::onTimeInfoCountChanged(qsizetype count)
{
    emit timeInfoCountChanged(m_date, count);
}

void KxDateInfo::onDefaultTimeInfoUrlChanged(QString url)
{
    emit defaultTimeInfoUrlChanged(url);
}

void KxDateInfo::onUrlsCountChanged(qsizetype count)
{
    emit urlsCountChanged(m_date, count);
}

void KxDateInfo::onActionsCountChanged(qsizetype count)
{
    emit actionsCountChanged(m_date, count);
}
