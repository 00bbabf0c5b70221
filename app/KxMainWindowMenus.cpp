// The main window's menu bar, its action map, the blocking of every command
// while a question waits, and the Window menu's entries for the open main
// windows.

#include "KxMainWindow.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QQmlEngine>
#include <QTimer>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxWindowConfig.h"
#include "KxWindowList.h"
#include "KxWindowManager.h"

Q_DECLARE_LOGGING_CATEGORY(lcWindow)

namespace {

QList<QKeySequence> keys(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key);
}

QList<QKeySequence> keys(QKeyCombination combination)
{
    return {QKeySequence(combination)};
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

// A window's entry names its schedule file, and a file name is no menu text:
// its "&" would be taken for a mnemonic marker (and vanish from the name), so
// each one is doubled, which menus show as a single "&".
QString windowEntryText(const KxMainWindow *window)
{
    return KxWindowList::getName(window).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void KxMainWindow::createMenuBar()
{
    // A child menu bar, not the window's own: on macOS it becomes the native
    // main menu while the window is active; elsewhere the root document
    // shows the QML main menu, which mirrors these actions.
    m_menuBar = new QMenuBar(this);
#ifndef Q_OS_MACOS
    m_menuBar->hide();
#endif
    // Not exclusive: the group only switches every command off and on as
    // one, and gives each action back the state it was last given.
    m_commandGroup = new QActionGroup(this);
    m_commandGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

    createFileMenu();
    createEditMenu();
    createViewMenu();
    createWindowMenu();
    createHelpMenu();

    connect(m_controller, &KxCalendarManager::dialogProcessingChanged, this, &KxMainWindow::updateCommandsEnabled);
    connect(m_controller, &KxCalendarManagerBase::busyChanged, this, &KxMainWindow::updateCommandsEnabled);
    // The controller hands every action back its former state when the
    // entry editor closes and then tells the undo state anew; "Save" follows
    // the marker again, which edits in the editor may have set.
    connect(m_controller, &KxCalendarManager::canUndoChanged, this,
            [this] { onCanMainUndoChanged(m_controller->canMainUndo()); });
}

QAction *KxMainWindow::addMenuAction(QMenu *menu, KxDefs::Actions id, const QString &text,
                                     const QList<QKeySequence> &shortcuts, bool enabled)
{
    QAction *action = menu->addAction(text);
    // The native action holds the key; the QML menus only show it, so that
    // each key press triggers exactly one action.
    action->setShortcuts(shortcuts);
    if (!enabled)
        action->setEnabled(false);
    m_actions.insert(id, action);
    m_commandGroup->addAction(action);
#ifndef Q_OS_MACOS
    // A hidden menu bar takes its actions' keys along: the window carries
    // them too, so that they work while the QML main menu is shown instead.
    addAction(action);
#endif
    return action;
}

void KxMainWindow::runAfterMenu(std::function<void()> command)
{
    QTimer::singleShot(200, this, [this, command = std::move(command)] {
        if (!commandsBlocked())
            command();
    });
}

void KxMainWindow::createFileMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("File"));
    KxCalendarManager *controller = m_controller;

    connect(addMenuAction(menu, KxDefs::Act_AddTimeSchedule, tr("Add Timed Schedule..."), keys(QKeySequence::New)),
            &QAction::triggered, controller, [controller] { controller->createNewTimeItem(KxDefs::TIT_Url); });
    connect(addMenuAction(menu, KxDefs::Act_AddTrigger, tr("Add Trigger..."), keys(Ctrl | Qt::Key_G)),
            &QAction::triggered, controller, [controller] { controller->createNewTimeItem(KxDefs::TIT_Trigger); });
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_NewScheduleFile, tr("New Schedule File..."),
                          keys(Ctrl | Shift | Qt::Key_N)),
            &QAction::triggered, this, &KxMainWindow::createNewScheduleFile, Qt::QueuedConnection);
    connect(addMenuAction(menu, KxDefs::Act_OpenFile, tr("Open..."), keys(QKeySequence::Open)), &QAction::triggered,
            this, [this] { runAfterMenu([this] { openFile(); }); });
    connect(addMenuAction(menu, KxDefs::Act_OpenFileWithNewWindow, tr("Open in New Window..."),
                          keys(Ctrl | Shift | Qt::Key_O)),
            &QAction::triggered, this, [this] { runAfterMenu([this] { openFileWithNewWindow(); }); });
    connect(addMenuAction(menu, KxDefs::Act_OpenDefaultSchdule, tr("Open Default Schedule"), {}, false),
            &QAction::triggered, this, [this] { runAfterMenu([this] { openDefaultSchedule(); }); });
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_SaveFile, tr("Save"), keys(QKeySequence::Save), false),
            &QAction::triggered, controller, [controller] { (void)controller->saveAll(); });
    connect(addMenuAction(menu, KxDefs::Act_SaveFileAs, tr("Save As..."), keys(QKeySequence::SaveAs)),
            &QAction::triggered, this, [this] { runAfterMenu([this] { saveAs(); }); });
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_ShowFilePath, tr("Show File Path..."), keys(QKeyCombination(Qt::Key_F4))),
            &QAction::triggered, controller, &KxCalendarManager::showFilePath);
    connect(addMenuAction(menu, KxDefs::Act_CheckStoredSchedule, tr("Check Stored Schedule..."),
                          keys(QKeyCombination(Qt::Key_F7))),
            &QAction::triggered, controller, &KxCalendarManager::openScheduleChecker);
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_RunLumivarta, tr("Run Lumivarta"), keys(QKeyCombination(Qt::Key_F5))),
            &QAction::triggered, controller, &KxCalendarManager::runLumivarta);
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_Close, tr("Close"), keys(QKeySequence::Close)), &QAction::triggered, this,
            &KxMainWindow::closeWindow);
    menu->addSeparator();
    QAction *quit = addMenuAction(menu, KxDefs::Act_Quit, tr("Quit"), keys(QKeySequence::Quit));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { KxWindowManager::closeAllWindows(); });
}

void KxMainWindow::createEditMenu()
{
    // The controller connects the edit actions and drives their states when
    // it receives the map.
    QMenu *menu = m_menuBar->addMenu(tr("Edit"));
    addMenuAction(menu, KxDefs::Act_EditTimeSchedule, tr("Edit Selected Item..."), keys(Ctrl | Qt::Key_Return),
                  false);
    addMenuAction(menu, KxDefs::Act_Remove, tr("Delete"), keys(QKeySequence::Delete), false);
    menu->addSeparator();
    addMenuAction(menu, KxDefs::Act_Undo, tr("Undo"), keys(QKeySequence::Undo), false);
    addMenuAction(menu, KxDefs::Act_Redo, tr("Redo"), keys(QKeySequence::Redo), false);
    menu->addSeparator();
    addMenuAction(menu, KxDefs::Act_Cut, tr("Cut"), keys(QKeySequence::Cut), false);
    addMenuAction(menu, KxDefs::Act_Copy, tr("Copy"), keys(QKeySequence::Copy), false);
    addMenuAction(menu, KxDefs::Act_Paste, tr("Paste"), keys(QKeySequence::Paste), false);
    addMenuAction(menu, KxDefs::Act_PasteAsIs, tr("Paste As Is"), keys(Ctrl | Shift | Qt::Key_V), false);
    menu->addSeparator();
    addMenuAction(menu, KxDefs::Act_SelectAll, tr("Select All"), keys(QKeySequence::SelectAll), false);
    addMenuAction(menu, KxDefs::Act_DeselectAll, tr("Deselect All"), keys(Ctrl | Shift | Qt::Key_A), false);
    addMenuAction(menu, KxDefs::Act_Find, tr("Find..."), keys(QKeySequence::Find));
    menu->addSeparator();
    QMenu *removals = menu->addMenu(tr("Delete Schedule"));
    addMenuAction(removals, KxDefs::Act_RemoveAllSchedules, tr("Delete All Schedules..."));
    addMenuAction(removals, KxDefs::Act_RemoveDateSpecificSchedules, tr("Delete Date Schedules..."));
    addMenuAction(removals, KxDefs::Act_RemoveHolidaySchedules, tr("Delete Holiday Schedules..."));
    addMenuAction(removals, KxDefs::Act_RemoveWeeklySchedules, tr("Delete Day of Week Schedules..."));
    addMenuAction(removals, KxDefs::Act_RemoveDefaultSchedules, tr("Delete Default Schedules..."));
    QAction *preferences = addMenuAction(menu, KxDefs::Act_Preferences, tr("Settings..."),
                                         keys(QKeySequence::Preferences));
    preferences->setMenuRole(QAction::PreferencesRole);
    connect(preferences, &QAction::triggered, this,
            [this] { runAfterMenu([] { KxConfig::instance()->showConfigWindow(); }); });
}

void KxMainWindow::createViewMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("View"));
    KxCalendarManager *controller = m_controller;

    // The slot kind the main view shows, and the view type, are the ones
    // whose actions are off.
    const std::pair<KxDefs::Actions, KxDefs::DateInfoTypes> kinds[] = {
        {KxDefs::Act_DateView, KxDefs::DIT_Date},
        {KxDefs::Act_HolidayView, KxDefs::DIT_Holiday},
        {KxDefs::Act_DaysOfWeekView, KxDefs::DIT_DayOfWeek},
        {KxDefs::Act_DefaultView, KxDefs::DIT_Default},
    };
    const QString kindTexts[] = {tr("Dates Specific"), tr("Holiday"), tr("Day of Week"), tr("Default")};
    const Qt::Key kindKeys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    const KxDefs::DateInfoTypes shown = controller->calendarModelDateType();
    for (int i = 0; i < 4; ++i) {
        const auto [id, kind] = kinds[i];
        QAction *action = addMenuAction(menu, id, kindTexts[i], keys(Ctrl | kindKeys[i]), shown != kind);
        connect(action, &QAction::triggered, controller,
                [controller, kind = kind] { controller->changeCalendarModelContainer(kind); });
        connect(controller, &KxCalendarManager::calendarModelDateTypeChanged, action,
                [action, kind = kind](KxDefs::DateInfoTypes type) { action->setEnabled(type != kind); });
    }
    menu->addSeparator();

    const std::pair<KxDefs::Actions, KxDefs::ViewTypes> views[] = {
        {KxDefs::Act_Day, KxDefs::View_Day},
        {KxDefs::Act_Week, KxDefs::View_Week},
    };
    const QString viewTexts[] = {tr("Day"), tr("Week")};
    const Qt::Key viewKeys[] = {Qt::Key_8, Qt::Key_9};
    for (int i = 0; i < 2; ++i) {
        const auto [id, view] = views[i];
        QAction *action =
            addMenuAction(menu, id, viewTexts[i], keys(Ctrl | viewKeys[i]), controller->viewType() != view);
        connect(action, &QAction::triggered, controller, [controller, view = view] { controller->changeView(view); });
        connect(controller, &KxCalendarManager::viewTypeChanged, action,
                [action, controller, view = view] { action->setEnabled(controller->viewType() != view); });
    }
    menu->addSeparator();

    QMenu *mainView = menu->addMenu(tr("Main View"));
    connect(addMenuAction(mainView, KxDefs::Act_MoveMainViewToPrevious, tr("Previous in Main View"),
                          keys(Ctrl | Alt | Qt::Key_Left)),
            &QAction::triggered, controller, &KxCalendarManager::moveMainViewToPrevious);
    connect(addMenuAction(mainView, KxDefs::Act_MoveMainViewToNext, tr("Next in Main View"),
                          keys(Ctrl | Alt | Qt::Key_Right)),
            &QAction::triggered, controller, &KxCalendarManager::moveMainViewToNext);
    connect(addMenuAction(mainView, KxDefs::Act_MoveMainViewToStart, tr("Go to Start of Main View"),
                          keys(Ctrl | Alt | Shift | Qt::Key_Left)),
            &QAction::triggered, controller, &KxCalendarManager::jumpToStartOfMainView);
    connect(addMenuAction(mainView, KxDefs::Act_MoveMainViewToEnd, tr("Go to End of Main View"),
                          keys(Ctrl | Alt | Shift | Qt::Key_Right)),
            &QAction::triggered, controller, &KxCalendarManager::jumpToEndOfMainView);
    QMenu *monthView = menu->addMenu(tr("Month View"));
    connect(addMenuAction(monthView, KxDefs::Act_MoveMonthViewToPrevious, tr("Previous in Month View"),
                          keys(Ctrl | Alt | Qt::Key_Up)),
            &QAction::triggered, controller, &KxCalendarManager::moveMonthViewToPrevious);
    connect(addMenuAction(monthView, KxDefs::Act_MoveMonthViewToNext, tr("Next in Month View"),
                          keys(Ctrl | Alt | Qt::Key_Down)),
            &QAction::triggered, controller, &KxCalendarManager::moveMonthViewToNext);
    connect(addMenuAction(monthView, KxDefs::Act_MoveMonthViewToStart, tr("Go to Start of Month View"),
                          keys(Ctrl | Alt | Shift | Qt::Key_Up)),
            &QAction::triggered, controller, &KxCalendarManager::jumpToStartOfMonthView);
    connect(addMenuAction(monthView, KxDefs::Act_MoveMonthViewToEnd, tr("Go to End of Month View"),
                          keys(Ctrl | Alt | Shift | Qt::Key_Down)),
            &QAction::triggered, controller, &KxCalendarManager::jumpToEndOfMonthView);
    menu->addSeparator();

    // The controller connects these two.
    addMenuAction(menu, KxDefs::Act_ShowEffectiveSchedule, tr("Show Effective Schedule for This Date"),
                  keys(Ctrl | Qt::Key_J));
    addMenuAction(menu, KxDefs::Act_ReturnToOriginalSchedule, tr("Return to Original Schedule View"),
                  keys(Ctrl | Qt::Key_B));
    menu->addSeparator();
    connect(addMenuAction(menu, KxDefs::Act_MoveToFocusedDate, tr("Go to Selected Date"),
                          keys(Ctrl | Shift | Qt::Key_J)),
            &QAction::triggered, controller, &KxCalendarManager::moveToFocusedDate);
    connect(addMenuAction(menu, KxDefs::Act_MoveToToday, tr("Go to Today"), keys(Ctrl | Qt::Key_T)),
            &QAction::triggered, controller, &KxCalendarManager::onMoveToToday);
    connect(addMenuAction(menu, KxDefs::Act_MoveTo, tr("Go to Date..."), keys(Ctrl | Shift | Qt::Key_T)),
            &QAction::triggered, this, [this] { m_controller->showMoveToDateDialog(geometry()); });
    menu->addSeparator();
    addMenuAction(menu, KxDefs::Act_MoveToSelectedTime, tr("Go to Selected Time"), keys(Ctrl | Shift | Qt::Key_L),
                  false);
    connect(addMenuAction(menu, KxDefs::Act_MoveToCurrentTime, tr("Go to Current Time"),
                          keys(Ctrl | Shift | Qt::Key_C)),
            &QAction::triggered, controller,
            [controller] { controller->moveToVerticalCenter(KxClock::currentDateTime().time()); });
    menu->addSeparator();
    // Texts, check state and effects come from the window settings
    // (bindMenuActionAndWindowConfig).
    addMenuAction(menu, KxDefs::Act_ToggleSideViewPosition, tr("Dock Side View to Right"));
    addMenuAction(menu, KxDefs::Act_ToggleMainViewHorizontalFlickEnabled, tr("Horizontal Flick Enabled"));
}

void KxMainWindow::createWindowMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("Window"));
    connect(addMenuAction(menu, KxDefs::Act_MinWindow, tr("Minimize"), keys(Ctrl | Qt::Key_M)), &QAction::triggered,
            this, &QWidget::showMinimized);
    connect(addMenuAction(menu, KxDefs::Act_FullScreen, tr("Enter Full Screen"), keys(QKeySequence::FullScreen)),
            &QAction::triggered, this, [this] {
                if (isFullScreen())
                    showNormal();
                else
                    showFullScreen();
            });
    menu->addSeparator();
    m_windowMenu = menu;
    // The windows open so far, in the order they joined; this window joins
    // at the end of its set-up.
    for (const KxMainWindow *window : KxWindowList::instance()->list())
        onWindowListAppended(window);
}

void KxMainWindow::createHelpMenu()
{
    QMenu *menu = m_menuBar->addMenu(tr("Help"));
    connect(addMenuAction(menu, KxDefs::Act_ReadManual, tr("Read Manual...")), &QAction::triggered, this,
            &KxMainWindow::showManual, Qt::QueuedConnection);
    // The product's own name for it, in every language.
    QAction *about = addMenuAction(menu, KxDefs::Act_About, QStringLiteral("About..."));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { runAfterMenu([this] { openAboutWindow(); }); });
}

void KxMainWindow::bindMenuActionAndWindowConfig()
{
    KxWindowConfig *settings = m_windowConfig.data();
    QAction *dock = menuAction(KxDefs::Act_ToggleSideViewPosition);
    QAction *flick = menuAction(KxDefs::Act_ToggleMainViewHorizontalFlickEnabled);
    if (!settings || !dock || !flick)
        return;

    // The settings outlive the window: every connection to them has an
    // action of the window as its context.
    const auto dockText = [this, dock, settings] {
        dock->setText(settings->sideViewPosition() == 2 ? tr("Dock Side View to Left") : tr("Dock Side View to Right"));
    };
    dockText();
    connect(settings, &KxWindowConfig::sideViewPositionChanged, dock, dockText);
    connect(dock, &QAction::triggered, this,
            [settings] { settings->setSideViewPosition(settings->sideViewPosition() == 0 ? 2 : 0); });

    flick->setCheckable(true);
    flick->setChecked(settings->mainViewHorizontalFlickEnabled());
    connect(flick, &QAction::toggled, this,
            [settings](bool checked) { settings->setMainViewHorizontalFlickEnabled(checked); });
    // A change made elsewhere reaches the action one turn of the event loop
    // later; one made through the action finds it checked already.
    connect(settings, &KxWindowConfig::mainViewHorizontalFlickEnabledChanged, flick, [flick, settings] {
        QTimer::singleShot(1, flick, [flick, settings] {
            if (flick->isChecked() != settings->mainViewHorizontalFlickEnabled())
                flick->setChecked(settings->mainViewHorizontalFlickEnabled());
        });
    });
}

// ---------------------------------------------------------------------------
// Blocking

bool KxMainWindow::commandsBlocked() const
{
    // A busy controller runs the event loop in the middle of its work (a
    // schedule that loads, a bulk deletion): an edit taken meanwhile would
    // land in slots that are about to be replaced, or in an undo history
    // the work clears when it ends.
    return m_questionsOpen > 0 || m_controllerAsking
           || (m_controller && (m_controller->dialogProcessing() || m_controller->isBusy()));
}

void KxMainWindow::setControllerAsking(bool asking)
{
    m_controllerAsking = asking;
    updateCommandsEnabled();
}

void KxMainWindow::updateCommandsEnabled()
{
    const bool enabled = !commandsBlocked();
    if (m_commandGroup && m_commandGroup->isEnabled() != enabled)
        qCDebug(lcWindow).noquote() << QFileInfo(m_schedulePath).fileName()
                                    << (enabled ? "commands enabled" : "commands disabled");
    if (m_commandGroup)
        m_commandGroup->setEnabled(enabled);
    if (m_menuBar)
        m_menuBar->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Window entries

QList<QAction *> KxMainWindow::getWindowMenuActions()
{
    QList<QAction *> actions;
    for (QAction *action : std::as_const(m_windowActions)) {
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
        actions.append(action);
    }
    return actions;
}

void KxMainWindow::onWindowListAppended(const KxMainWindow *window)
{
    if (!window || !m_windowMenu || m_windowActions.contains(window))
        return;
    QAction *action = m_windowMenu->addAction(windowEntryText(window));
    action->setCheckable(true);
    action->setChecked(window->isActiveWindow());
    m_commandGroup->addAction(action);
    m_windowActions.insert(window, action);
    const QPointer<KxMainWindow> target(const_cast<KxMainWindow *>(window));
    // The mark tells which window is the active one, not what the last
    // choice toggled: choosing the active window's own entry keeps it.
    connect(action, &QAction::triggered, action, [action, target] {
        if (target && target->isActiveWindow())
            action->setChecked(true);
    });
    connect(
        action, &QAction::triggered, this,
        [this, target](bool checked) {
            QTimer::singleShot(200, this, [target, checked] {
                if (checked && target)
                    KxWindowManager::raiseWindow(target);
            });
        },
        Qt::QueuedConnection);
}

void KxMainWindow::onWindowListRemoved(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.take(window)) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
}

void KxMainWindow::onWindowListTitleChanged(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.value(window))
        action->setText(windowEntryText(window));
}

void KxMainWindow::onWindowListActivationChanged(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.value(window))
        action->setChecked(window->isActiveWindow());
}
