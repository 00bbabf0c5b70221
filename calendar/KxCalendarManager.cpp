/*
 * Runs the calendar of one window: it builds a container of slots for each schedule kind, feeds
 * them to the calendar and month models, and keeps one undo history for them. reset() does the
 * loading: it replaces the containers, hands the new ones to both models and releases the old ones
 * from the event loop. Edits and focus moves come back as signals, which are turned into undo
 * commands or passed on to the views. The busy state is the gate they share: BusyScope holds it,
 * and whenIdle queues work until it ends. The constructor leaves the containers to reset(), so
 * look-ups by kind give null before that.
 */
#include "KxCalendarManager.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQuickWidget>
#include <QTimer>
#include <QUndoCommand>
#include <QWidget>

#include <array>
#include <memory>

#include "KxCalendarHost.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxNativeOwned.h"
#include "KxStrDefs.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

// One line per stored-schedule check: what the checked minute resolves to
// in the file on disk, free of the window's translated texts, for whoever
// has to tell what the player will do (QT_LOGGING_RULES="kx.schedule.check=true").
Q_LOGGING_CATEGORY(lcScheduleCheck, "kx.schedule.check", QtWarningMsg)

namespace {

// Whether a press at `position` lands on an open popup (a menu, a box) of
// the window rather than on the panes under it. Qt Quick Controls put every
// popup on the window's overlay, a child of its content item and not of the
// document's root.
bool pressOnPopup(const QQuickWindow *window, const QPointF &position)
{
    if (!window)
        return false;
    const QList<QQuickItem *> layers = window->contentItem()->childItems();
    for (const QQuickItem *layer : layers) {
        // Matched by class name, since the overlay's C++ class is not part of Qt's public headers.
        if (!layer->isVisible() || !layer->inherits("QQuickOverlay"))
            continue;
        const QList<QQuickItem *> popups = layer->childItems();
        for (const QQuickItem *popup : popups) {
            // contains() expects the item's own coordinates, so the scene position is mapped for
            // each popup.
            if (popup->isVisible() && popup->contains(popup->mapFromScene(position)))
                return true;
        }
    }
    return false;
}

// Creation order of the containers; the map then walks them by kind value.
constexpr std::array<KxDefs::DateInfoTypes, 4> CreationOrder = {KxDefs::DIT_Date, KxDefs::DIT_Holiday,
                                                                KxDefs::DIT_DayOfWeek, KxDefs::DIT_Default};

// Compares whole values, so a combination of kinds gives SCT_Unknown although the kinds can be
// used as bits elsewhere.
KxDefs::ScheduleTypes scheduleTypeOfKind(KxDefs::DateInfoTypes kind)
{
    switch (kind) {
    case KxDefs::DIT_Date:
        return KxDefs::SCT_Date;
    case KxDefs::DIT_DayOfWeek:
        return KxDefs::SCT_DayOfWeek;
    case KxDefs::DIT_Holiday:
        return KxDefs::SCT_Holiday;
    case KxDefs::DIT_Default:
        return KxDefs::SCT_Default;
    case KxDefs::DIT_UserDefined:
        return KxDefs::SCT_UserDefined;
    default:
        return KxDefs::SCT_Unknown;
    }
}

void publish(QQmlContext *context, const QString &name, QObject *object)
{
    context->setContextProperty(name, nativeOwned(object));
}

} // namespace

KxCalendarManager::KxCalendarManager(QQmlApplicationEngine *engine, const QString &schedulePath, QObject *parent)
    : KxCalendarManagerBase(parent)
    , m_engine(engine)
    , m_scheduleUrl(schedulePath)
{
    KxConfig *config = KxConfig::instance();
    // Keeps the day the views are built for, so that changeFirstDayOfWeek can tell a real change
    // from a repeated one.
    m_firstDayOfWeek = config->firstDayOfWeek();
    connect(config, &KxConfig::firstDayOfWeekChanged, this, &KxCalendarManager::changeFirstDayOfWeek);
    connect(config, &KxConfig::resetManager, this, &KxCalendarManager::reset);

    m_undo = new KxUndo(this);
    connect(m_undo, &KxUndo::canUndoChanged, this, &KxCalendarManager::canMainUndoChanged);

    connect(&m_calendarModel, &KxCalendarModel::pushCommandToUndoStack, this, &KxCalendarManager::pushUndoCommand);
    connect(&m_calendarModel, &KxCalendarModel::timeInfoDestroyed, this, &KxCalendarManager::onTimeInfoDestroyed);
    connect(&m_calendarModel, &KxCalendarModel::timeInfoAboutToDelete, this,
            &KxCalendarManager::onTimeInfoAboutToDelete);
    connect(&m_calendarModel, &KxCalendarModel::focusedDateChanged, this, &KxCalendarManager::onFocusedDateChanged);
    connect(&m_calendarModel, &KxCalendarModel::requestCheckMenuEnabled, this, &KxCalendarManager::checkMenuEnabled);
    connect(&m_calendarModel, &KxCalendarModel::timeInfoSelectionChanged, this,
            &KxCalendarManager::onTimeInfoSelectionCountChanged);
    // Without a GUI application (command-line tools) there is no clipboard.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
                &KxCalendarManager::onClipboardDataChanged);
    }
    connect(&m_calendarModel, &KxCalendarModel::urlHistoryListChanged, this,
            &KxCalendarManager::setUrlHistoryList);
    connect(&m_calendarModel, &KxCalendarModel::dateTypeChanged, this,
            &KxCalendarManager::onCalendarModelDateTypeChanged);
    connect(&m_calendarModel, &KxCalendarModel::updatingHolidaysFailed, this,
            &KxCalendarManager::updatingHolidaysFailed);
    connect(&m_calendarModel, &KxCalendarModel::currentDateInfoChanged, this,
            &KxCalendarManager::onCurrentDateChanged);
    // The edit states are those of the focused slot of the shown kind, which
    // an undo's return to its view, the load's deferred move to today and a
    // switch of kind change after the last recompute, or before it.
    connect(&m_calendarModel, &KxCalendarModel::currentDateInfoChanged, this, &KxCalendarManager::checkMenuEnabled);
    connect(&m_calendarModel, &KxCalendarModel::dateTypeChanged, this, &KxCalendarManager::checkMenuEnabled);
    connect(m_undo, &KxUndo::canUndoChanged, this, qOverload<bool>(&KxCalendarManager::setCanUndo));
    connect(m_undo, &KxUndo::canRedoChanged, this, qOverload<bool>(&KxCalendarManager::setCanRedo));
    // The model is a member and a child at once. As a member it is destroyed first and takes
    // itself off the child list, so QObject does not delete it again.
    m_calendarModel.setParent(this);
    m_calendarModel.setLocale(m_locale);
    m_monthModel = m_calendarModel.createMonthModel();
    connect(this, &KxCalendarManager::moveToDate, m_monthModel, &KxCalendarMonthModel::onMoveToDate);
    connect(this, &KxCalendarManager::moveToToday, m_monthModel, &KxCalendarMonthModel::onMoveToToday);

    // Work that had to wait for a load runs once the controller is idle.
    connect(this, &KxCalendarManagerBase::busyChanged, this, [this](bool busy) {
        // The zero timer lets the code that ended the busy state return first; the waiting work
        // may be a whole reset.
        if (!busy && !m_idleWork.isEmpty())
            QTimer::singleShot(0, this, [this] { whenIdle({}); });
    });

    m_trgManager = nativeOwned(new KxTriggerEditorManager(this));
    m_blankTimeInfo = new KxTimeInfo(this);
    // Without an engine nothing is published, and the controller works on its own.
    if (m_engine) {
        QQmlContext *context = m_engine->rootContext();
        publish(context, u"kxcmgr"_s, this);
        publish(context, u"kxcmodel"_s, &m_calendarModel);
        publish(context, u"kxcmonth"_s, m_monthModel);
        publish(context, u"config"_s, config);
        // Registered as null so that QML naming it early reads null instead of raising a
        // ReferenceError. The cast selects the QObject overload.
        context->setContextProperty(u"wincfg"_s, static_cast<QObject *>(nullptr));
        publish(context, u"urlHistoryModel"_s, &m_urlHistoryModel);
        publish(context, u"trgManager"_s, m_trgManager);
        publish(context, u"kxcblanktimeinfo"_s, m_blankTimeInfo);
    }

    connect(config, &KxConfig::holidaysUpdated, this, &KxCalendarManagerBase::holidayNamesUpdated);
}

KxCalendarManager::~KxCalendarManager()
{
    // Sent while models and containers still exist, so receivers can use them one last time.
    emit aboutToDelete(this);
    deleteFloatingWindows();
    stopHolidayImports();
    // The containers go first, while the controller they report to is whole.
    for (const auto &container : std::as_const(m_containers))
        delete container.data();
    // Drops the entries, whose pointers were nulled by the deletions above, before the members are
    // destroyed.
    m_containers.clear();
}

QString KxCalendarManager::firstUrlInHistory() const
{
    return m_urlHistoryModel.first().path;
}

void KxCalendarManager::setUrlHistoryList(QList<KxUrlHistoryModel::Item> list)
{
    m_urlHistoryModel.setUrlList(list);
}

QQmlApplicationEngine *KxCalendarManager::engine() const
{
    return m_engine;
}

// ---------------------------------------------------------------------------
// Containers and loading

void KxCalendarManager::createDateContainers()
{
    // Forgets the old containers without deleting them. reset() copies the pointers beforehand and
    // disposes of them later, so the copy has to be taken before this call.
    m_containers.clear();
    for (const KxDefs::DateInfoTypes type : CreationOrder)
        m_containers.insert(type, new KxDateInfoContainer(this, type));

    // All containers exist before this loop begins; it runs in key order, not in creation order.
    const Qt::DayOfWeek firstDay = KxConfig::instance()->firstDayOfWeek();
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        KxDateInfoContainer *container = it.value();
        container->setLocale(m_locale);
        container->setScheduleUrl(m_scheduleUrl);
        // Edits of all kinds land in one history, so undo follows the order of the edits whichever
        // kind is shown.
        connect(container, &KxDateInfoContainer::pushCommandToUndoStack, this,
                [this](QDate, QUndoCommand *command) { pushUndoCommand(command); });
        connect(container, &KxDateInfoContainer::timeInfoAboutToDelete, this,
                [this](KxDateInfo *, QObject *object) { emit timeInfoAboutToDelete(object); });
        connect(container, &KxDateInfoContainer::timeInfoDestroyed, this,
                [this](KxDateInfo *, QObject *object) { emit timeInfoDestroyed(object); });
        connect(container, &KxDateInfoContainer::focusedChanged, this,
                [this](QDate date, bool focused, KxDefs::DateInfoTypes) {
                    // A focus move also reports the date that loses focus; following that one
                    // would send the month view back to the day just left.
                    if (focused)
                        emit moveToDate(date);
                });
        connect(container, &KxDateInfoContainer::requestModalDialog, this,
                &KxCalendarManager::openDialogWithCallback);
        // Sets the starting value by hand, since the connection below brings later changes alone.
        container->setStartDayOfWeek(firstDay);
        connect(this, &KxCalendarManagerBase::firstDayOfWeekChanged, container,
                &KxDateInfoContainer::setStartDayOfWeek);
        if (it.key() == KxDefs::DIT_Date) {
            // Queued, so the container refreshes its names after the sender of the update has
            // returned.
            connect(this, &KxCalendarManagerBase::holidayNamesUpdated, container,
                    &KxDateInfoContainer::onHolidayNamesUpdated, Qt::QueuedConnection);
        }
    }

    // A change in a governing slot reaches the slots it governs.
    KxDateInfoContainer *dates = m_containers.value(KxDefs::DIT_Date);
    // Follows the fallback order of getScheduleTypeForDateInfo. The default slot has no direct
    // link to the dates: its changes get there through the weekday container's own signal.
    KxDateInfoContainer *weekdays = m_containers.value(KxDefs::DIT_DayOfWeek);
    connect(m_containers.value(KxDefs::DIT_Default), &KxDateInfoContainer::scheduleTypeChanged, weekdays,
            &KxDateInfoContainer::onScheduleTypeChanged);
    connect(weekdays, &KxDateInfoContainer::scheduleTypeChanged, dates, &KxDateInfoContainer::onScheduleTypeChanged);
    connect(m_containers.value(KxDefs::DIT_Holiday), &KxDateInfoContainer::scheduleTypeChanged, dates,
            &KxDateInfoContainer::onScheduleTypeChanged);
}

// Runs the work at once when the controller is idle, else keeps it in order of arrival until
// busyChanged reports idle. An empty function adds nothing and just works off the queue.
void KxCalendarManager::whenIdle(std::function<void()> work)
{
    if (work)
        m_idleWork.append(std::move(work));
    const QPointer<KxCalendarManager> self(this);
    // The state is tested again before each piece: one that starts a load leaves the rest queued
    // for the next idle moment. The guard ends the loop if a piece deletes the controller.
    while (self && !isBusy() && !m_idleWork.isEmpty()) {
        // Taken off the list before it runs, so a nested whenIdle call cannot run it a second
        // time.
        const std::function<void()> next = m_idleWork.takeFirst();
        next();
    }
}

void KxCalendarManager::reset()
{
    // A reset while the schedule loads would rebuild the containers under
    // the running load; it waits until that is done.
    if (isBusy()) {
        whenIdle([this] { reset(); });
        return;
    }
    // Loading may let events through, and one of them may delete the controller; after each such
    // step the guard is read before a member is touched.
    const QPointer<KxCalendarManager> self(this);
    const BusyScope busy(this);
    emit requestToOpenWaitingScreen(tr("Loading..."));
    initHolidays();

    // Has to come before createDateContainers, which clears the map and with it the last pointers
    // to the old containers.
    const QList<QPointer<KxDateInfoContainer>> previous = m_containers.values();
    createDateContainers();
    // Both models get the new containers before either builds its data, so neither reads a mix of
    // old and new.
    for (const auto &container : std::as_const(m_containers)) {
        m_calendarModel.setContainer(container);
        m_monthModel->setContainer(container);
    }
    m_calendarModel.initDefault(true);
    if (!self)
        return;
    m_monthModel->initData();
    if (!self)
        return;
    // Gives the views up to 17 milliseconds to handle pending events while the old containers
    // still exist.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 17);
    if (!self)
        return;
    // The containers of an earlier reset are no longer shown; their slots go
    // from the event loop, after the views have let go of them.
    for (const auto &container : previous) {
        // Null when the container is already gone by some other way.
        if (container)
            container->deleteLater();
    }

    // Keeps the first error in key order, so one bad file is reported once and not for each
    // container that tried to read it.
    m_lastLoadError.clear();
    for (const auto &container : std::as_const(m_containers)) {
        if (container && !container->loadError().isEmpty()) {
            m_lastLoadError = container->loadError();
            break;
        }
    }
    if (!m_lastLoadError.isEmpty())
        emit openingScheduleFailed(m_lastLoadError);
    else
        reportRowsNotShown();

    // Until today is focused the views show the first week of the range with
    // nothing focused: a click or an edit command taken then would act on a
    // date drawn for a moment and gone (an entry a year back). The window
    // stays busy, under its waiting screen, until it has moved to today.
    auto settling = std::make_shared<BusyScope>(this);
    // The timer's copy of the scope outlives `busy`, which ends with this function. The two
    // overlap, so there is no idle gap in which queued work could start before today is focused.
    QTimer::singleShot(200, this, [this, settling]() mutable {
        // Looked up when the timer fires, not captured, so it is the container in use at that
        // moment.
        if (KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date)) {
            const QDate today = KxClock::currentDate();
            dates->select(today);
            dates->focus(today);
        }
        emit moveToToday();
        emit requestToCloseWaitingScreen();
        // Ends the busy state last, after the waiting screen was told to close; without this line
        // it would last until the timer drops the lambda.
        settling.reset();
    });

    // Only a window's first reset may fetch holidays, and only when it is
    // the only window: the next windows find what the first one fetched.
    if (m_firstResetPending) {
        // Cleared before the test, so a first reset that does not import uses up the chance as
        // well.
        m_firstResetPending = false;
        if (wantsAutomaticHolidayImport())
            importHolidaysFromWeb();
    }
}

// Gathers quick changes into one rebuild. With Monday shown, a request for Sunday and then
// Saturday within 200 milliseconds applies Saturday alone; going back to Monday ends in
// applyFirstDayOfWeek, which then just closes the waiting screen.
void KxCalendarManager::changeFirstDayOfWeek(Qt::DayOfWeek day)
{
    // Stored before the early return, so a change that is already pending picks up the latest
    // wish.
    m_requestedFirstDayOfWeek = day;
    if (day == m_firstDayOfWeek || m_firstDayChangePending)
        return;
    m_firstDayChangePending = true;
    emit requestToOpenWaitingScreen(tr("Changing start day of the week..."));
    // The delay lets the waiting screen appear before the rebuild blocks the event loop; whenIdle
    // then also waits for a running load.
    QTimer::singleShot(200, this, [this] {
        whenIdle([this] {
            // Cleared before applying, so a request made during the rebuild schedules a change of
            // its own.
            m_firstDayChangePending = false;
            applyFirstDayOfWeek(m_requestedFirstDayOfWeek);
        });
    });
}

void KxCalendarManager::applyFirstDayOfWeek(Qt::DayOfWeek day)
{
    // The setting may have gone back while the change waited.
    if (day == m_firstDayOfWeek) {
        emit requestToCloseWaitingScreen();
        return;
    }
    m_firstDayOfWeek = day;
    // Remembered now because the steps below clear the selection and rebuild the rows; the date,
    // unlike a row number, still names the same day afterwards.
    const QDate focused = m_calendarModel.focusedDate();
    m_calendarModel.clearAllSelections();
    m_calendarModel.changeFirstDayOfWeek(day);
    const QPointer<KxCalendarManager> self(this);
    m_monthModel->initData();
    if (!self)
        return;
    // Sent after both models are rebuilt; it also hands the new first day to the containers
    // connected in createDateContainers.
    emit firstDayOfWeekChanged(day);
    // Qt counts Monday as 1 to Sunday as 7. A week starting on Sunday (7) ends on Saturday (6),
    // but Monday minus one would give 0, which is no weekday, hence the special case.
    emit lastDayOfWeekChanged(Qt::DayOfWeek(day == Qt::Monday ? Qt::Sunday : day - 1));
    // The month view moves to the remembered day first, then that day gets back its focus and
    // selection.
    emit moveToDate(focused);
    m_calendarModel.focus(focused);
    m_calendarModel.select(focused);
    emit requestToCloseWaitingScreen();
}

KxDateInfoContainer *KxCalendarManager::getDateInfoContainer(KxDefs::DateInfoTypes type) const
{
    return m_containers.value(type);
}

KxCalendarModel *KxCalendarManager::calendarModel() const
{
    return const_cast<KxCalendarModel *>(&m_calendarModel);
}

bool KxCalendarManager::canMainUndo() const
{
    return m_undo && m_undo->canUndo();
}

void KxCalendarManager::pushUndoCommand(QUndoCommand *command)
{
    if (!command)
        return;
    // Pushed before the modified flag changes, so whoever reacts to modifiedChanged finds the
    // command already on the stack.
    m_undo->push(command);
    setModified(true);
}

void KxCalendarManager::setDialogProcessing(bool processing)
{
    // Signals a real change alone, like the setters below, so a binding that writes the same value
    // back does not set off another round.
    if (m_dialogProcessing == processing)
        return;
    m_dialogProcessing = processing;
    emit dialogProcessingChanged(processing);
}

void KxCalendarManager::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void KxCalendarManager::setScheduleUrl(const QString &url)
{
    // Loads nothing by itself: containers are given the URL when createDateContainers builds them.
    if (m_scheduleUrl == url)
        return;
    m_scheduleUrl = url;
    emit scheduleUrlChanged(url);
}

// ---------------------------------------------------------------------------
// Slot look-ups and schedule types

KxDateInfo *KxCalendarManager::getDateInfo(const QDate &date, KxDefs::DateInfoTypes kinds)
{
    // `kinds` is a set of bits, but just the first matching container in key order is asked. If it
    // has no slot for the date the answer is null, and further matching kinds are not tried.
    for (auto it = m_containers.cbegin(); it != m_containers.cend(); ++it) {
        if (it.key() & kinds)
            return it.value() ? it.value()->dateInfo(date) : nullptr;
    }
    return nullptr;
}

// A dayOfWeek of 0 accepts any weekday, which suits holiday slots; 1 to 7 restricts the search to
// that weekday.
KxDateInfo *KxCalendarManager::firstFilledSlot(KxDefs::DateInfoTypes type, int dayOfWeek) const
{
    const KxDateInfoContainer *container = m_containers.value(type);
    if (!container)
        return nullptr;
    for (const KxDateInfo *slot : *container) {
        if (slot && !slot->isBlankSchedule() && (dayOfWeek == 0 || slot->dayOfWeek() == dayOfWeek))
            return const_cast<KxDateInfo *>(slot);
    }
    return nullptr;
}

// Finds whose schedule applies to a slot. A filled slot uses its own; a blank date falls back to
// the holiday, then its weekday, then the default. A blank Wednesday with a holiday name gives
// SCT_Holiday if a holiday slot is filled, else SCT_DayOfWeek if the Wednesday slot is, else
// SCT_Default or SCT_Blank.
KxDefs::ScheduleTypes KxCalendarManager::getScheduleTypeForDateInfo(const KxDateInfo *dateInfo) const
{
    if (!dateInfo)
        return KxDefs::SCT_Unknown;
    if (!dateInfo->isBlankSchedule())
        return scheduleTypeOfKind(dateInfo->type());

    // The default schedule is read from the first slot of its container.
    const KxDateInfoContainer *defaults = m_containers.value(KxDefs::DIT_Default);
    const KxDateInfo *defaultSlot = defaults ? defaults->firstDateInfo() : nullptr;
    const bool defaultFilled = defaultSlot && !defaultSlot->isBlankSchedule();
    switch (dateInfo->type()) {
    case KxDefs::DIT_Date: {
        const KxDateInfoContainer *dates = m_containers.value(KxDefs::DIT_Date);
        // A holiday name alone decides nothing: without a filled holiday slot the date goes on to
        // its weekday like an ordinary day.
        if (dates && !dates->getHolidayName(dateInfo->date()).isEmpty()) {
            if (const KxDateInfo *holiday = firstFilledSlot(KxDefs::DIT_Holiday))
                return scheduleTypeOfKind(holiday->type());
        }
        if (const KxDateInfo *weekday = firstFilledSlot(KxDefs::DIT_DayOfWeek, dateInfo->dayOfWeek()))
            return scheduleTypeOfKind(weekday->type());
        return defaultFilled ? KxDefs::SCT_Default : KxDefs::SCT_Blank;
    }
    // Weekday slots stand for no particular date, so holidays play no part and just the default is
    // left.
    case KxDefs::DIT_DayOfWeek:
        return defaultFilled ? KxDefs::SCT_Default : KxDefs::SCT_Blank;
    // Blank slots of the remaining kinds, the default among them, have nothing to fall back on.
    default:
        return KxDefs::SCT_Blank;
    }
}

void KxCalendarManager::updateScheduleTypeOfDateInfo(KxDateInfo *dateInfo)
{
    if (dateInfo)
        dateInfo->setScheduleType(getScheduleTypeForDateInfo(dateInfo));
}

void KxCalendarManager::updateScheduleTypeOfDateInfo(const QDate &date, KxDefs::DateInfoTypes type)
{
    // A date without a slot passes null on, which the overload above ignores.
    updateScheduleTypeOfDateInfo(getDateInfo(date, type));
}

qsizetype KxCalendarManager::calendarModelIndexOf(const KxDateInfo *dateInfo) const
{
    return m_calendarModel.getIndexByDateInfo(dateInfo, KxDefs::DIT_Unknown);
}

// Resolves the time from the file at m_scheduleUrl and not from the loaded slots, so edits not yet
// saved do not show in the answer.
QVariantMap KxCalendarManager::getScheduleInfo(QDateTime dateTime, bool useHolidayInSchedule) const
{
    KxDataInfo::ErrorInfo error;
    const auto result =
        KxDataInfo::getTimeInfoBySpecifyTime(dateTime, m_scheduleUrl, m_locale, useHolidayInSchedule, &error);
    // Tested first so that the JSON is not built for nothing; the category starts at warning
    // level.
    if (lcScheduleCheck().isInfoEnabled()) {
        QJsonObject answer = error.hasError ? QJsonObject{{u"error"_s, error.message}}
                                            : KxDataInfo::toJsonObject(result);
        // A fixed format, so the log line reads the same in every locale, unlike dateTimeString
        // below.
        answer.insert(u"dateTime"_s, dateTime.toString(u"yyyy-MM-ddTHH:mm"_s));
        answer.insert(u"useHolidayInSchedule"_s, useHolidayInSchedule);
        qCInfo(lcScheduleCheck).noquote() << QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }
    // The map holds either an error or the resolved entry; dateTimeString is added in both cases,
    // so a failed check can still name its time.
    QVariantMap map;
    if (error.hasError)
        map.insert(u"error"_s, error.message);
    else
        map = KxDataInfo::toVariantMap(result, m_locale);
    map.insert(u"dateTimeString"_s, m_locale.toString(dateTime, QLocale::LongFormat));
    return map;
}

// ---------------------------------------------------------------------------
// The view

KxCalendarManagerBase::ViewSet KxCalendarManager::getCurrentViewSet() const
{
    // Records what changeView needs to return here: view type, kind, and the selection of the
    // shown container. Without a container the selection part stays as default-constructed.
    ViewSet viewSet;
    viewSet.viewType = m_viewType;
    viewSet.dateType = m_calendarModel.dateType();
    if (const KxDateInfoContainer *current = m_calendarModel.currentContainer())
        viewSet.selectionInfo = current->selectionInfo();
    return viewSet;
}

void KxCalendarManager::changeView(const ViewSet &viewSet)
{
    // The selection is restored before the kind is switched, so the container already holds it
    // when it becomes the shown one.
    applyViewType(viewSet.viewType);
    // The record belongs to the container of its own kind, which becomes
    // the shown one below.
    if (KxDateInfoContainer *container = getDateInfoContainer(viewSet.dateType))
        container->setSelectionInfo(viewSet.selectionInfo);
    m_calendarModel.changeMainViewModel(viewSet.dateType, false);
}

// ---------------------------------------------------------------------------
// Plain state

void KxCalendarManager::setLocale(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    emit localeChanged();
}

void KxCalendarManager::setAltKeyPressing(bool pressing)
{
    if (m_altKeyPressing == pressing)
        return;
    m_altKeyPressing = pressing;
    emit altKeyPressingChanged();
}

void KxCalendarManager::setShiftKeyPressing(bool pressing)
{
    if (m_shiftKeyPressing == pressing)
        return;
    m_shiftKeyPressing = pressing;
    emit shiftKeyPressingChanged();
}

// Asks the system for the keys held right now instead of relying on delivered events, and stores
// the answer through the setter so that bindings follow.
bool KxCalendarManager::queryShiftKeyPressing()
{
    // Without a GUI application there is no keyboard to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        setShiftKeyPressing(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    return m_shiftKeyPressing;
}

void KxCalendarManager::setLastPressedViewId(const QString &id)
{
    if (m_lastPressedViewId == id)
        return;
    m_lastPressedViewId = id;
    emit lastPressedViewIdChanged(id);
}

void KxCalendarManager::setRemoveAllProceeded(bool proceeded)
{
    if (m_removeAllProceeded == proceeded)
        return;
    m_removeAllProceeded = proceeded;
    emit removeAllProceededChanged(proceeded);
}

QQuickItem *KxCalendarManager::rootItem() const
{
    return m_rootItem;
}

void KxCalendarManager::setRootItem(QQuickItem *item)
{
    m_rootItem = item;
}

// Null unless the parent is a QMainWindow, and also while that window has no native handle yet.
QWindow *KxCalendarManager::getMainWindowHandle() const
{
    const auto *window = qobject_cast<const QWidget *>(parent());
    return (window && window->inherits("QMainWindow")) ? window->windowHandle() : nullptr;
}

void KxCalendarManager::onTimeInfoDestroyed(QObject *object)
{
    emit timeInfoDestroyed(object);
}

void KxCalendarManager::onTimeInfoAboutToDelete(QObject *object)
{
    emit timeInfoAboutToDelete(object);
}

void KxCalendarManager::onFocusedDateChanged(QDate date)
{
    emit focusedDateChanged(date);
}

// Watches the events of a QQuickWidget to learn which pane was pressed last and to request its
// context menu. It always returns false, so the widget still receives each event.
bool KxCalendarManager::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QQuickWidget *>(watched);
    if (!widget)
        return false;
    // The release of a Shift held while the window loses the keyboard
    // reaches another window, so it would never clear the flag.
    if (event->type() == QEvent::WindowDeactivate) {
        setShiftKeyPressing(false);
        return false;
    }
    const QString mainView = QString::fromLatin1(KxStrDefs::Str_ItemId_MainView);
    const QString sideView = QString::fromLatin1(KxStrDefs::Str_ItemId_SideView);
    if (event->type() == QEvent::ContextMenu) {
        // The last pressed pane decides: after a press in the month pane no menu is requested.
        if (m_lastPressedViewId == mainView || m_lastPressedViewId == sideView) {
            // Uses the mouse position, also when the menu was called from the keyboard.
            const QPoint position = widget->mapFromGlobal(QCursor::pos());
            // Set before the signal, so receivers already see the request as running.
            m_contextMenuRequesting = true;
            emit contextMenuRequested(position);
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Rounded to whole pixels before the hit tests: a press at (10.6, 20.4) is looked up at
        // (11, 20).
        const QPointF position(qRound(press->position().x()), qRound(press->position().y()));
        // A menu's item lies over some pane, but its command is meant for
        // the pane that opened the menu.
        if (pressOnPopup(widget->quickWindow(), position))
            return false;
        // The month pane is listed although it opens no menu here: a press on it has to replace
        // the earlier id, or the next menu would be taken for the main or side pane.
        const QStringList panes = {mainView, QString::fromLatin1(KxStrDefs::Str_ItemId_MonthView), sideView};
        // A press outside the three panes keeps the previous id.
        if (QQuickItem *pane = KxUtils::getItemFromPosAndId(widget->rootObject(), position, panes))
            setLastPressedViewId(KxUtils::getItemInfo(pane).id);
    }
    return false;
}
