#include <QActionGroup>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "KxMenuHandler.h"
#include "KxTimeInfo.h"
#include "KxQmlEngine.h"
#include "KxWindowConfig.h"
#include "KxWindowManager.h"
#include "MenuTestSupport.h"

using namespace Qt::StringLiterals;
using KxTest::actionName;

namespace {

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

// One undoable edit: a new entry on 2024-05-16 at `hour`.
KxTimeInfo *addEntry(KxMainWindow *window, int hour = 9)
{
    return window->controller()->getCalendarModel()->createNewTimeInfo(QDateTime(QDate(2024, 5, 16), QTime(hour, 0)),
                                                                      KxDefs::TIT_Url, u"added"_s);
}

// Counts the shortcut events that reach each action of a window and keeps
// them from running their commands.
class ShortcutCounter : public QObject
{
public:
    explicit ShortcutCounter(KxMainWindow *window)
    {
        const auto *map = window->menuActions();
        for (auto it = map->cbegin(); it != map->cend(); ++it) {
            m_ids.insert(it.value(), actionName(it.key()));
            it.value()->installEventFilter(this);
        }
    }
    QStringList take()
    {
        QStringList fired = m_fired;
        m_fired.clear();
        return fired;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        const bool ambiguous = static_cast<QShortcutEvent *>(event)->isAmbiguous();
        m_fired.append(m_ids.value(watched) + (ambiguous ? u" (ambiguous)"_s : QString()));
        return true;
    }

private:
    QHash<QObject *, QString> m_ids;
    QStringList m_fired;
};

// After the schedule has loaded, the views move to today and then report
// what their step buttons can do, and the controller reports today's
// schedule; the menu's states change until then.
bool viewsSettled(KxMainWindow *window)
{
    return QTest::qWaitFor([window] {
        return window->menuAction(KxDefs::Act_MoveMainViewToNext)->isEnabled()
            && window->menuAction(KxDefs::Act_MoveMonthViewToNext)->isEnabled()
            && !window->menuAction(KxDefs::Act_ShowEffectiveSchedule)->isEnabled();
    });
}

// The ids whose actions are disabled now.
QStringList disabledActions(KxMainWindow *window)
{
    QStringList names;
    const auto *map = window->menuActions();
    for (auto it = map->cbegin(); it != map->cend(); ++it) {
        if (!it.value()->isEnabled())
            names.append(actionName(it.key()));
    }
    return names;
}

// A stand-in for the root document's Yes/No dialog: it keeps the loop the
// controller waits in, which the test ends.
const char *QuestionRoot = R"(
import QtQuick
Item {
    property var loopObject: null
    property int messageResult: 1
    property int asked: 0
    function openMessageDialog(loop, title, message) {
        loopObject = loop
        asked += 1
    }
})";

} // namespace

// The menu bar and action map of a main window: the menus and their
// entries, every shortcut, the enabled states and what drives them, the
// blocking of every command while a question waits, the Window menu, and
// the QML menus that mirror the native actions.
class TestKxMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actionMap();
    void menus_data();
    void menus();
    void shortcuts_data();
    void shortcuts();
    void initialStates();
    void viewStatesFollowTheController();
    void saveFollowsTheMarkerAfterTheEditor();
    void windowSettingsActions();
    void windowStateActions();
    void commandsBlockedWhileAQuestionWaits_data();
    void commandsBlockedWhileAQuestionWaits();
    void secondQuestionIsRefused();
    void windowMenuListsAndRaisesWindows();
    void qmlWindowMenu();
    void qmlWindowMenuWithoutMainWindow();
    void windowEntriesShowFileNamesAsTyped_data();
    void windowEntriesShowFileNamesAsTyped();
    void qmlWindowMenuKeepsTheActiveWindowChecked();
    void qmlMenusMirrorTheNativeActions_data();
    void qmlMenusMirrorTheNativeActions();
    void qmlEntryTriggersItsAction();

private:
    KxMainWindow *openWindow(const QString &path, bool show = false);

    std::unique_ptr<KxTest::FreshData> m_data;
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
};

void TestKxMenuBar::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
}

void TestKxMenuBar::cleanup()
{
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

KxMainWindow *TestKxMenuBar::openWindow(const QString &path, bool show)
{
    KxMainWindow *window = KxWindowManager::openWindow(path);
    if (!window)
        return nullptr;
    if (!KxTest::waitForLoad(window))
        qWarning("the window did not load its schedule");
    if (show) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the window did not become active");
    }
    return window;
}

void TestKxMenuBar::actionMap()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    const auto *map = window->menuActions();
    QCOMPARE(map->size(), 57);
    const QList<KxDefs::Actions> withoutAction = {
        KxDefs::Act_openDefautlScheduleWithNewWindow, KxDefs::Act_Next, KxDefs::Act_Previous,
        KxDefs::Act_NewWindow, KxDefs::Act_MaxWindow, KxDefs::Act_Edit, KxDefs::Act_New, KxDefs::Act_Add,
        KxDefs::Act_MoveUp, KxDefs::Act_MoveDown, KxDefs::Act_MoveToTop, KxDefs::Act_MoveToBottom};
    for (int id = KxDefs::Act_NewScheduleFile; id <= KxDefs::Act_CheckStoredSchedule; ++id) {
        const bool expected = !withoutAction.contains(KxDefs::Actions(id));
        QVERIFY2(map->contains(KxDefs::Actions(id)) == expected, qPrintable(actionName(id)));
        QCOMPARE(window->menuHandler()->getAction(KxDefs::Actions(id)), map->value(KxDefs::Actions(id)));
    }

    // The widget menu bar stays hidden: the QML main menu stands in.
    QVERIFY(window->widgetMenuBar()->isHidden());
    QVERIFY(KxTest::qmlMainMenu(window));
    QCOMPARE(window->menuAction(KxDefs::Act_Quit)->menuRole(), QAction::QuitRole);
    QCOMPARE(window->menuAction(KxDefs::Act_Preferences)->menuRole(), QAction::PreferencesRole);
    QCOMPARE(window->menuAction(KxDefs::Act_About)->menuRole(), QAction::AboutRole);
}

void TestKxMenuBar::menus_data()
{
    QTest::addColumn<bool>("qml");
    QTest::addColumn<QStringList>("expected");

    const QString file = u"Act_AddTimeSchedule,Act_AddTrigger,-,Act_NewScheduleFile,Act_OpenFile,"
                         "Act_OpenFileWithNewWindow,Act_OpenDefaultSchdule,-,Act_SaveFile,Act_SaveFileAs,-,"
                         "Act_ShowFilePath,Act_CheckStoredSchedule,-,Act_RunLumivarta,-,Act_Close,"_s;
    const QString edit = u"Act_EditTimeSchedule,Act_Remove,-,Act_Undo,Act_Redo,-,Act_Cut,Act_Copy,Act_Paste,"
                         "Act_PasteAsIs,-,Act_SelectAll,Act_DeselectAll,Act_Find,-,Delete Schedule["
                         "Act_RemoveAllSchedules,Act_RemoveDateSpecificSchedules,Act_RemoveHolidaySchedules,"
                         "Act_RemoveWeeklySchedules,Act_RemoveDefaultSchedules],"_s;
    const QString view = u"Act_DateView,Act_HolidayView,Act_DaysOfWeekView,Act_DefaultView,-,Act_Day,Act_Week,-,"
                         "Main View[%1],Month View[%2],-,Act_ShowEffectiveSchedule,Act_ReturnToOriginalSchedule,-,"
                         "Act_MoveToFocusedDate,Act_MoveToToday,Act_MoveTo,-,Act_MoveToSelectedTime,"
                         "Act_MoveToCurrentTime,-,Act_ToggleSideViewPosition,"
                         "Act_ToggleMainViewHorizontalFlickEnabled"_s;
    const QString mainView = u"Act_MoveMainViewToPrevious,Act_MoveMainViewToNext"_s;
    const QString monthView = u"Act_MoveMonthViewToPrevious,Act_MoveMonthViewToNext"_s;
    const QString mainEnds = u",Act_MoveMainViewToStart,Act_MoveMainViewToEnd"_s;
    const QString monthEnds = u",Act_MoveMonthViewToStart,Act_MoveMonthViewToEnd"_s;
    const QString window = u"Act_MinWindow,Act_FullScreen,-,window:a.lvkep"_s;
    const QString help = u"Act_ReadManual,Act_About"_s;

    // The QML main menu differs in three places: no separator before
    // "Quit", one before "Settings...", and next before previous.
    QTest::newRow("widget menu bar")
        << false
        << QStringList{u"File: "_s + file + u"-,Act_Quit"_s, u"Edit: "_s + edit + u"Act_Preferences"_s,
                       u"View: "_s + view.arg(mainView + mainEnds, monthView + monthEnds), u"Window: "_s + window,
                       u"Help: "_s + help};
    const auto swapped = [](const QString &pair) {
        const QStringList two = pair.split(u',');
        return two.at(1) + u',' + two.at(0);
    };
    QTest::newRow("QML main menu") << true
                                   << QStringList{u"&File: "_s + file + u"Act_Quit"_s,
                                                  u"&Edit: "_s + edit + u"-,Act_Preferences"_s,
                                                  u"&View: "_s + view.arg(swapped(mainView) + mainEnds,
                                                                          swapped(monthView) + monthEnds),
                                                  u"&Window: Act_MinWindow,Act_FullScreen,-"_s, u"&Help: "_s + help};
}

void TestKxMenuBar::menus()
{
    QFETCH(bool, qml);
    QFETCH(QStringList, expected);

    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    if (qml) {
        const KxTest::QmlMenuReader reader(window->engine());
        QCOMPARE(reader.bar(KxTest::qmlMainMenu(window)), expected);
    } else {
        QCOMPARE(KxTest::describeWidgetMenus(window), expected);
    }
}

void TestKxMenuBar::shortcuts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<QKeySequence>>("keys");
    // The standard key's name, for a skip that says which key the platform
    // leaves without a binding.
    QTest::addColumn<QString>("standardKey");

    const auto standard = [](KxDefs::Actions id, QKeySequence::StandardKey key, const char *name) {
        QTest::newRow(qPrintable(actionName(id)))
            << int(id) << QKeySequence::keyBindings(key) << QString::fromLatin1(name);
    };
    const auto combination = [](KxDefs::Actions id, QKeyCombination key) {
        QTest::newRow(qPrintable(actionName(id))) << int(id) << QList<QKeySequence>{QKeySequence(key)} << QString();
    };
    standard(KxDefs::Act_AddTimeSchedule, QKeySequence::New, "New");
    combination(KxDefs::Act_AddTrigger, Ctrl | Qt::Key_G);
    combination(KxDefs::Act_NewScheduleFile, Ctrl | Shift | Qt::Key_N);
    standard(KxDefs::Act_OpenFile, QKeySequence::Open, "Open");
    combination(KxDefs::Act_OpenFileWithNewWindow, Ctrl | Shift | Qt::Key_O);
    standard(KxDefs::Act_SaveFile, QKeySequence::Save, "Save");
    standard(KxDefs::Act_SaveFileAs, QKeySequence::SaveAs, "SaveAs");
    combination(KxDefs::Act_ShowFilePath, QKeyCombination(Qt::Key_F4));
    combination(KxDefs::Act_CheckStoredSchedule, QKeyCombination(Qt::Key_F7));
    combination(KxDefs::Act_RunLumivarta, QKeyCombination(Qt::Key_F5));
    standard(KxDefs::Act_Close, QKeySequence::Close, "Close");
    standard(KxDefs::Act_Quit, QKeySequence::Quit, "Quit");
    combination(KxDefs::Act_EditTimeSchedule, Ctrl | Qt::Key_Return);
    standard(KxDefs::Act_Remove, QKeySequence::Delete, "Delete");
    standard(KxDefs::Act_Undo, QKeySequence::Undo, "Undo");
    standard(KxDefs::Act_Redo, QKeySequence::Redo, "Redo");
    standard(KxDefs::Act_Cut, QKeySequence::Cut, "Cut");
    standard(KxDefs::Act_Copy, QKeySequence::Copy, "Copy");
    standard(KxDefs::Act_Paste, QKeySequence::Paste, "Paste");
    combination(KxDefs::Act_PasteAsIs, Ctrl | Shift | Qt::Key_V);
    standard(KxDefs::Act_SelectAll, QKeySequence::SelectAll, "SelectAll");
    combination(KxDefs::Act_DeselectAll, Ctrl | Shift | Qt::Key_A);
    standard(KxDefs::Act_Find, QKeySequence::Find, "Find");
    standard(KxDefs::Act_Preferences, QKeySequence::Preferences, "Preferences");
    combination(KxDefs::Act_DateView, Ctrl | Qt::Key_1);
    combination(KxDefs::Act_HolidayView, Ctrl | Qt::Key_2);
    combination(KxDefs::Act_DaysOfWeekView, Ctrl | Qt::Key_3);
    combination(KxDefs::Act_DefaultView, Ctrl | Qt::Key_4);
    combination(KxDefs::Act_Day, Ctrl | Qt::Key_8);
    combination(KxDefs::Act_Week, Ctrl | Qt::Key_9);
    combination(KxDefs::Act_MoveMainViewToPrevious, Ctrl | Alt | Qt::Key_Left);
    combination(KxDefs::Act_MoveMainViewToNext, Ctrl | Alt | Qt::Key_Right);
    combination(KxDefs::Act_MoveMainViewToStart, Ctrl | Alt | Shift | Qt::Key_Left);
    combination(KxDefs::Act_MoveMainViewToEnd, Ctrl | Alt | Shift | Qt::Key_Right);
    combination(KxDefs::Act_MoveMonthViewToPrevious, Ctrl | Alt | Qt::Key_Up);
    combination(KxDefs::Act_MoveMonthViewToNext, Ctrl | Alt | Qt::Key_Down);
    combination(KxDefs::Act_MoveMonthViewToStart, Ctrl | Alt | Shift | Qt::Key_Up);
    combination(KxDefs::Act_MoveMonthViewToEnd, Ctrl | Alt | Shift | Qt::Key_Down);
    combination(KxDefs::Act_ShowEffectiveSchedule, Ctrl | Qt::Key_J);
    combination(KxDefs::Act_ReturnToOriginalSchedule, Ctrl | Qt::Key_B);
    combination(KxDefs::Act_MoveToFocusedDate, Ctrl | Shift | Qt::Key_J);
    combination(KxDefs::Act_MoveToToday, Ctrl | Qt::Key_T);
    combination(KxDefs::Act_MoveTo, Ctrl | Shift | Qt::Key_T);
    combination(KxDefs::Act_MoveToSelectedTime, Ctrl | Shift | Qt::Key_L);
    combination(KxDefs::Act_MoveToCurrentTime, Ctrl | Shift | Qt::Key_C);
    combination(KxDefs::Act_MinWindow, Ctrl | Qt::Key_M);
    standard(KxDefs::Act_FullScreen, QKeySequence::FullScreen, "FullScreen");
}

void TestKxMenuBar::shortcuts()
{
    QFETCH(int, id);
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(QString, standardKey);

    // Each key goes through the whole path a user's press takes: the view
    // that has the focus (the QML main menu is loaded in it), the window's
    // shortcut map, the action. The count also shows that no key reaches
    // two actions and that no key is registered twice.
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s), true);
    QVERIFY(window->isActiveWindow());
    QAction *action = window->menuAction(KxDefs::Actions(id));
    QCOMPARE(action->shortcuts(), keys);
    if (keys.isEmpty()) {
        QSKIP(qPrintable(u"QKeySequence::%1 has no key binding on the platform \"%2\""_s.arg(
            standardKey, QGuiApplication::platformName())));
    }

    ShortcutCounter counter(window);
    for (const QKeySequence &key : keys) {
        // Disabled actions take no keys; every action is on for the press.
        for (QAction *each : *window->menuActions())
            each->setEnabled(true);
        QTest::keySequence(window->view(), key);
        QCOMPARE(counter.take(), QStringList{actionName(id)});
    }
}

void TestKxMenuBar::initialStates()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    // A fresh window on a file of its own in the week view of the date
    // slots: what it cannot do yet, and the kind and view it shows. Once the
    // views stand on today, their step buttons are on, today's entry can be
    // selected, and today, governed by its own entry, has no other schedule
    // to show.
    QTRY_COMPARE(disabledActions(window),
                 (QStringList{u"Act_SaveFile"_s, u"Act_EditTimeSchedule"_s, u"Act_Remove"_s,
                              u"Act_Undo"_s, u"Act_Redo"_s, u"Act_Cut"_s, u"Act_Copy"_s, u"Act_Paste"_s,
                              u"Act_PasteAsIs"_s, u"Act_DeselectAll"_s, u"Act_Week"_s,
                              u"Act_MoveToSelectedTime"_s, u"Act_DateView"_s, u"Act_ShowEffectiveSchedule"_s,
                              u"Act_ReturnToOriginalSchedule"_s}));
    QAction *flick = window->menuAction(KxDefs::Act_ToggleMainViewHorizontalFlickEnabled);
    QVERIFY(flick->isCheckable());
    QVERIFY(flick->isChecked());

    // On the default schedule file "Open Default Schedule" is off.
    KxTest::closeAllWindows();
    KxMainWindow *onDefault = openWindow(QString());
    QVERIFY(!onDefault->menuAction(KxDefs::Act_OpenDefaultSchdule)->isEnabled());
    // "About..." keeps its English name in every language.
    QCOMPARE(onDefault->menuAction(KxDefs::Act_About)->text(), u"About..."_s);
}

void TestKxMenuBar::viewStatesFollowTheController()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    const auto off = [window](std::initializer_list<KxDefs::Actions> ids) {
        QStringList names;
        for (KxDefs::Actions id : ids) {
            if (!window->menuAction(id)->isEnabled())
                names.append(actionName(id));
        }
        return names;
    };
    const auto views = {KxDefs::Act_DateView, KxDefs::Act_HolidayView, KxDefs::Act_DaysOfWeekView,
                        KxDefs::Act_DefaultView, KxDefs::Act_Day, KxDefs::Act_Week};

    window->menuAction(KxDefs::Act_HolidayView)->trigger();
    QCOMPARE(controller->calendarModelDateType(), KxDefs::DIT_Holiday);
    QCOMPARE(off(views), (QStringList{u"Act_HolidayView"_s, u"Act_Week"_s}));

    window->menuAction(KxDefs::Act_Day)->trigger();
    QCOMPARE(controller->viewType(), KxDefs::View_Day);
    QCOMPARE(window->windowConfig()->viewType(), KxDefs::View_Day);
    QCOMPARE(off(views), (QStringList{u"Act_HolidayView"_s, u"Act_Day"_s}));

    window->menuAction(KxDefs::Act_DateView)->trigger();
    window->menuAction(KxDefs::Act_Week)->trigger();
    QCOMPARE(off(views), (QStringList{u"Act_DateView"_s, u"Act_Week"_s}));
}

void TestKxMenuBar::saveFollowsTheMarkerAfterTheEditor()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    QAction *save = window->menuAction(KxDefs::Act_SaveFile);
    QVERIFY(!save->isEnabled());

    // The entry editor opens: every action but a few goes off, and the
    // states before are given back when it closes. An edit made meanwhile
    // leaves the window with something to save.
    controller->setTimeItemEditorIsShown(true);
    controller->onTimeInfoEditorOpened();
    QVERIFY(addEntry(window));
    controller->setTimeItemEditorIsShown(false);
    controller->onTimeInfoEditorClosed();
    QVERIFY(window->hasUnsavedChanges());
    QVERIFY(save->isEnabled());

    // A bulk deletion leaves no undo step, and is still something to save.
    controller->undo();
    QVERIFY(!save->isEnabled());
    controller->setRemoveAllProceeded(true);
    QVERIFY(save->isEnabled());
    save->trigger();
    QVERIFY(!window->hasUnsavedChanges());
    QVERIFY(!save->isEnabled());
}

void TestKxMenuBar::windowSettingsActions()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    auto stored = QSharedPointer<KxWindowConfig>::create();
    stored->setUrl(path);
    stored->setSideViewPosition(2);
    KxConfig::instance()->addWindowConfig(stored);

    KxMainWindow *window = openWindow(path);
    QAction *dock = window->menuAction(KxDefs::Act_ToggleSideViewPosition);
    QCOMPARE(dock->text(), u"Dock Side View to Left"_s);
    dock->trigger();
    QCOMPARE(stored->sideViewPosition(), 0);
    QCOMPARE(dock->text(), u"Dock Side View to Right"_s);
    dock->trigger();
    QCOMPARE(stored->sideViewPosition(), 2);

    QAction *flick = window->menuAction(KxDefs::Act_ToggleMainViewHorizontalFlickEnabled);
    flick->trigger();
    QVERIFY(!stored->mainViewHorizontalFlickEnabled());
    // A change made elsewhere reaches the action a moment later.
    stored->setMainViewHorizontalFlickEnabled(true);
    QVERIFY(!flick->isChecked());
    QTRY_VERIFY(flick->isChecked());
}

void TestKxMenuBar::windowStateActions()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s), true);
    QAction *fullScreen = window->menuAction(KxDefs::Act_FullScreen);
    QCOMPARE(fullScreen->text(), u"Enter Full Screen"_s);
    fullScreen->trigger();
    QTRY_VERIFY(window->isFullScreen());
    QCOMPARE(fullScreen->text(), u"Exit Full Screen"_s);
    fullScreen->trigger();
    QTRY_VERIFY(!window->isFullScreen());
    QCOMPARE(fullScreen->text(), u"Enter Full Screen"_s);

    QAction *minimize = window->menuAction(KxDefs::Act_MinWindow);
    minimize->trigger();
    QTRY_VERIFY(window->isMinimized());
    QVERIFY(!minimize->isEnabled());
}

void TestKxMenuBar::commandsBlockedWhileAQuestionWaits_data()
{
    QTest::addColumn<QString>("question");
    QTest::newRow("the controller's Yes/No question") << u"controller"_s;
    QTest::newRow("a dialog of the controller with a callback") << u"callback"_s;
    QTest::newRow("the window's own question") << u"window"_s;
}

void TestKxMenuBar::commandsBlockedWhileAQuestionWaits()
{
    QFETCH(QString, question);

    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s), true);
    KxCalendarManager *controller = window->controller();
    QVERIFY(viewsSettled(window));
    QVERIFY(addEntry(window));
    const QStringList offBefore = disabledActions(window);
    QAction *today = window->menuAction(KxDefs::Act_MoveToToday);
    QSignalSpy todayTriggered(today, &QAction::triggered);
    const KxTest::QmlMenuReader reader(window->engine());

    bool checked = false;
    const auto whileAsking = [&] {
        // Every action is off, so no key, menu or context-menu entry can run
        // one; the QML menus show them off.
        QCOMPARE(disabledActions(window).size(), window->menuActions()->size());
        QVERIFY(window->commandsBlocked());
        QTest::keyClick(window->view(), Qt::Key_T, Ctrl);
        QCOMPARE(todayTriggered.size(), 0);
        for (QObject *menu : {KxTest::qmlMainMenu(window), KxTest::qmlContextMenu(window)}) {
            for (const auto &mirror : reader.mirrors(menu))
                QVERIFY2(!mirror.enabled, qPrintable(actionName(mirror.id)));
        }
        checked = true;
    };

    if (question == u"controller"_s) {
        QQmlComponent component(window->engine());
        component.setData(QuestionRoot, QUrl(u"qrc:/tests/QuestionRoot.qml"_s));
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(root, qPrintable(component.errorString()));
        controller->setRootItem(root.get());
        QTimer::singleShot(0, this, [&] {
            whileAsking();
            QMetaObject::invokeMethod(root->property("loopObject").value<QObject *>(), "quit");
        });
        QCOMPARE(controller->openMessageDialog(u"Notice"_s, u"Overwrite?"_s), 1);
    } else if (question == u"callback"_s) {
        controller->setDialogProcessing(true);
        whileAsking();
        controller->setDialogProcessing(false);
    } else {
        m_dialogs->whileShown = whileAsking;
        m_dialogs->answers = {QMessageBox::Cancel};
        window->openFile();
        QCOMPARE(m_dialogs->shown.size(), 1);
    }
    QVERIFY(checked);

    // Answered: every action is as it was, and the keys work again.
    QVERIFY(!window->commandsBlocked());
    QCOMPARE(disabledActions(window), offBefore);
    QTest::keyClick(window->view(), Qt::Key_T, Ctrl);
    QCOMPARE(todayTriggered.size(), 1);
}

void TestKxMenuBar::secondQuestionIsRefused()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s), true);
    KxCalendarManager *controller = window->controller();
    QVERIFY(addEntry(window));

    // The controller's Yes/No question: a second one answers No at once and
    // the first still gets its own answer.
    QQmlComponent component(window->engine());
    component.setData(QuestionRoot, QUrl(u"qrc:/tests/QuestionRoot.qml"_s));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY(root);
    controller->setRootItem(root.get());
    int second = -1;
    QTimer::singleShot(0, this, [&] {
        second = controller->openMessageDialog(u"Notice"_s, u"Again?"_s);
        QMetaObject::invokeMethod(root->property("loopObject").value<QObject *>(), "quit");
    });
    QCOMPARE(controller->openMessageDialog(u"Notice"_s, u"Overwrite?"_s), 1);
    QCOMPARE(second, 0);
    QCOMPARE(root->property("asked").toInt(), 1);

    // The window's "Confirm Save" before opening: a close request and the
    // manual's question meanwhile ask nothing and do nothing.
    bool closed = true;
    m_dialogs->whileShown = [&] {
        m_dialogs->whileShown = nullptr;
        closed = window->close();
        window->showManual();
    };
    m_dialogs->answers = {QMessageBox::Cancel};
    window->openFile();
    QCOMPARE(m_dialogs->shown.size(), 1);
    QVERIFY(!closed);
    QVERIFY(KxWindowList::instance()->contains(window));
    QVERIFY(!window->commandsBlocked());
}

void TestKxMenuBar::windowMenuListsAndRaisesWindows()
{
    KxMainWindow *first = openWindow(m_data->scheduleFile(u"a - b.lvkep"_s), true);
    KxMainWindow *second = openWindow(m_data->scheduleFile(u"c.lvkep"_s), true);
    KxMainWindow *third = openWindow(m_data->scheduleFile(u"d.lvkep"_s), true);
    QVERIFY(third->isActiveWindow());

    const auto entries = [](KxMainWindow *window) {
        QStringList names;
        const QStringList all = KxTest::describeWidgetMenus(window).at(3).split(u',');
        for (const QString &entry : all) {
            if (entry.startsWith(u"window:"_s))
                names.append(entry.mid(7));
        }
        return names;
    };
    // Every window lists all three, in the order they opened, whole names.
    const QStringList names = {u"a - b.lvkep"_s, u"c.lvkep"_s, u"d.lvkep"_s};
    for (KxMainWindow *window : {first, second, third})
        QCOMPARE(entries(window), names);
    const auto checkedEntry = [](KxMainWindow *window) {
        QStringList checkedNames;
        for (QAction *action : window->getWindowMenuActions()) {
            if (action->isChecked())
                checkedNames.append(action->text());
        }
        return checkedNames;
    };
    QCOMPARE(checkedEntry(first), QStringList{u"d.lvkep"_s});

    // Choosing the first window's entry in the third window's menu raises it.
    QAction *toFirst = nullptr;
    for (QAction *action : third->getWindowMenuActions()) {
        if (action->text() == u"a - b.lvkep"_s)
            toFirst = action;
    }
    QVERIFY(toFirst);
    toFirst->trigger();
    QVERIFY(!first->isActiveWindow());
    // A loaded machine may take longer than the default five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(first->isActiveWindow(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(checkedEntry(second), QStringList{u"a - b.lvkep"_s}, 30000);

    // An edit marks the name in every menu; a closed window leaves them.
    QVERIFY(addEntry(first));
    QCOMPARE(entries(third), (QStringList{u"a - b.lvkep*"_s, u"c.lvkep"_s, u"d.lvkep"_s}));
    QVERIFY(second->close());
    QCOMPARE(entries(first), (QStringList{u"a - b.lvkep*"_s, u"d.lvkep"_s}));
    QCOMPARE(entries(third), (QStringList{u"a - b.lvkep*"_s, u"d.lvkep"_s}));
}

void TestKxMenuBar::qmlWindowMenu()
{
    KxMainWindow *first = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    openWindow(m_data->scheduleFile(u"b.lvkep"_s));
    QObject *windowMenu = KxTest::qmlMainMenu(first)->findChild<QObject *>(u"windowMenu"_s);
    QVERIFY(windowMenu);
    const KxTest::QmlMenuReader reader(first->engine());
    const QStringList closedMenu = {u"Act_MinWindow"_s, u"Act_FullScreen"_s, u"-"_s};
    QCOMPARE(reader.entries(windowMenu), closedMenu);

    // Opening asks the window for its entries, in its order.
    QStringList open = closedMenu;
    for (QAction *action : first->getWindowMenuActions())
        open.append(u"window:"_s + action->text());
    QCOMPARE(open.size(), 5);
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));
    QCOMPARE(reader.entries(windowMenu), open);

    // A window that opens meanwhile comes with the next opening.
    openWindow(m_data->scheduleFile(u"c.lvkep"_s));
    QCOMPARE(reader.entries(windowMenu), open);
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
    // Open again within 200 ms: nothing is added while the removal waits.
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));
    QCOMPARE(reader.entries(windowMenu), open);
    QTRY_COMPARE(reader.entries(windowMenu), closedMenu);
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
    QTRY_VERIFY(!windowMenu->property("operatingAdditionalMenu").toBool());
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));
    QCOMPARE(reader.entries(windowMenu).size(), 6);

    // An entry raises its window through the native one.
    const QList<QAction *> native = first->getWindowMenuActions();
    const auto mirrors = reader.mirrors(windowMenu);
    QCOMPARE(mirrors.size(), 2 + native.size());
    for (qsizetype i = 0; i < native.size(); ++i)
        QCOMPARE(mirrors.at(2 + i).native, native.at(i));
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
}

void TestKxMenuBar::windowEntriesShowFileNamesAsTyped_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("label");

    QTest::newRow("one ampersand") << u"R&D.lvkep"_s << u"R&amp;D.lvkep"_s;
    QTest::newRow("two ampersands") << u"Q && A.lvkep"_s << u"Q &amp;&amp; A.lvkep"_s;
    QTest::newRow("last character") << u"notes&.lvkep"_s << u"notes&amp;.lvkep"_s;
}

// A file name in the Window menu is shown as it is: no "&" of it is taken
// for a mnemonic, neither by the native menus nor by the QML main menu.
void TestKxMenuBar::windowEntriesShowFileNamesAsTyped()
{
    QFETCH(QString, fileName);
    QFETCH(QString, label);

    KxMainWindow *window = openWindow(m_data->scheduleFile(fileName));
    QVERIFY(window);
    QCOMPARE(KxWindowList::getName(window), fileName);
    const QList<QAction *> native = window->getWindowMenuActions();
    QCOMPARE(native.size(), 1);
    // What a widget menu shows, and the key it would take.
    QCOMPARE(native.first()->iconText(), fileName);
    QCOMPARE(QKeySequence::mnemonic(native.first()->text()), QKeySequence());

    QObject *windowMenu = KxTest::qmlMainMenu(window)->findChild<QObject *>(u"windowMenu"_s);
    QVERIFY(windowMenu);
    const KxTest::QmlMenuReader reader(window->engine());
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));
    QObject *item = reader.at("menuEntry", windowMenu, 3);
    QVERIFY(item);
    QCOMPARE(QKeySequence::mnemonic(item->property("text").toString()), QKeySequence());
    auto *labelText = item->findChild<QQuickItem *>(u"labelText"_s);
    QVERIFY(labelText);
    QCOMPARE(labelText->property("text").toString(), label);
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
}

void TestKxMenuBar::qmlWindowMenuWithoutMainWindow()
{
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport WoptCommon\nKepMainMenu {}", QUrl(u"qrc:/tests/Bare.qml"_s));
    std::unique_ptr<QObject> menu(component.create());
    QVERIFY2(menu, qPrintable(component.errorString()));
    QObject *windowMenu = menu->findChild<QObject *>(u"windowMenu"_s);
    // The menu bar stands in no window here: the menu's own signal stands
    // for its opening.
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "aboutToShow"));
    const KxTest::QmlMenuReader reader(&engine);
    QCOMPARE(reader.entries(windowMenu), (QStringList{u"Act_MinWindow"_s, u"Act_FullScreen"_s, u"-"_s}));
}

// Choosing the active window's own entry, checked because the window is the
// active one, leaves it checked and the window as it is.
void TestKxMenuBar::qmlWindowMenuKeepsTheActiveWindowChecked()
{
    KxMainWindow *first = openWindow(m_data->scheduleFile(u"a.lvkep"_s), true);
    KxMainWindow *second = openWindow(m_data->scheduleFile(u"b.lvkep"_s), true);
    QVERIFY(second->isActiveWindow());
    QObject *windowMenu = KxTest::qmlMainMenu(second)->findChild<QObject *>(u"windowMenu"_s);
    QVERIFY(windowMenu);
    const KxTest::QmlMenuReader reader(second->engine());
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));

    QAction *own = nullptr;
    for (QAction *action : second->getWindowMenuActions()) {
        if (action->text() == KxWindowList::getName(second))
            own = action;
    }
    QVERIFY(own);
    QVERIFY(own->isChecked());
    QObject *entry = nullptr;
    for (int i = 0; i < windowMenu->property("count").toInt(); ++i) {
        QObject *item = reader.at("menuEntry", windowMenu, i);
        QObject *action = item ? item->property("action").value<QObject *>() : nullptr;
        if (action && action->property("baseAction").value<QObject *>() == own)
            entry = action;
    }
    QVERIFY(entry);
    QVERIFY(entry->property("checked").toBool());

    // As a click on the entry does: the entry toggles, then triggers.
    QVERIFY(QMetaObject::invokeMethod(entry, "trigger"));
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
    // The menu's own work and the window's raise request run meanwhile.
    QTest::qWait(400);
    QVERIFY(own->isChecked());
    QVERIFY(second->isActiveWindow());
    QVERIFY(!first->isActiveWindow());
    QTRY_VERIFY(!windowMenu->property("operatingAdditionalMenu").toBool());
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "open"));
    bool shownChecked = false;
    for (int i = 0; i < windowMenu->property("count").toInt(); ++i) {
        QObject *item = reader.at("menuEntry", windowMenu, i);
        QObject *action = item ? item->property("action").value<QObject *>() : nullptr;
        if (action && action->property("baseAction").value<QObject *>() == own)
            shownChecked = action->property("checked").toBool();
    }
    QVERIFY(shownChecked);
    QVERIFY(QMetaObject::invokeMethod(windowMenu, "close"));
}

void TestKxMenuBar::qmlMenusMirrorTheNativeActions_data()
{
    QTest::addColumn<QString>("situation");
    // The entries of KepContextMenu that are on.
    QTest::addColumn<QStringList>("contextOn");
    // The entries of KepMonthContextMenu that are on.
    QTest::addColumn<QStringList>("monthOn");

    // A window opens at today, whose entry is not selected: Select All is
    // offered, but no effective schedule (nothing else governs today). In
    // menu order.
    const QStringList always = {u"Act_AddTimeSchedule"_s, u"Act_AddTrigger"_s, u"Act_MoveToFocusedDate"_s};
    const QStringList selectAll = {u"Act_SelectAll"_s};
    QTest::newRow("a fresh window") << u"fresh"_s << always + selectAll << selectAll;
    QTest::newRow("after an edit") << u"edited"_s << always + QStringList{u"Act_Undo"_s} + selectAll
                                   << QStringList{u"Act_Undo"_s} + selectAll;
    QTest::newRow("after an undo") << u"undone"_s << always + QStringList{u"Act_Redo"_s} + selectAll
                                   << QStringList{u"Act_Redo"_s} + selectAll;
    // The step was made on the next day, which holds nothing once it is
    // undone: the undo brings the focus back there after its recompute.
    QTest::newRow("after an undo on another day")
        << u"undone elsewhere"_s << always + QStringList{u"Act_Redo"_s} << QStringList{u"Act_Redo"_s};
    QTest::newRow("an entry selected")
        << u"selected"_s
        << QStringList{u"Act_EditTimeSchedule"_s, u"Act_AddTimeSchedule"_s, u"Act_AddTrigger"_s, u"Act_Remove"_s,
                       u"Act_MoveToSelectedTime"_s, u"Act_MoveToFocusedDate"_s, u"Act_Undo"_s, u"Act_Cut"_s,
                       u"Act_Copy"_s, u"Act_DeselectAll"_s}
        << QStringList{u"Act_Undo"_s, u"Act_Cut"_s, u"Act_Copy"_s, u"Act_Remove"_s, u"Act_DeselectAll"_s};
    QTest::newRow("a question waits") << u"question"_s << QStringList() << QStringList();
}

void TestKxMenuBar::qmlMenusMirrorTheNativeActions()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, contextOn);
    QFETCH(QStringList, monthOn);

    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    QQmlComponent monthComponent(window->engine());
    monthComponent.setData("import QtQuick\nimport WoptCommon\nKepMonthContextMenu {}",
                           QUrl(u"qrc:/tests/Month.qml"_s));
    std::unique_ptr<QObject> monthMenu(monthComponent.create());
    QVERIFY2(monthMenu, qPrintable(monthComponent.errorString()));

    if (situation != u"fresh"_s) {
        if (situation == u"undone elsewhere"_s)
            controller->onMoveToDate(QDate(2024, 5, 16));
        KxTimeInfo *entry = addEntry(window);
        QVERIFY(entry);
        if (situation == u"undone elsewhere"_s) {
            controller->onMoveToDate(QDate(2024, 5, 15));
            controller->checkMenuEnabled();
            controller->undo();
        } else if (situation == u"undone"_s) {
            controller->undo();
        } else if (situation == u"selected"_s) {
            controller->onMoveToDate(QDate(2024, 5, 16));
            entry->setSelected(true);
            controller->checkMenuEnabled();
        } else if (situation == u"question"_s) {
            controller->setDialogProcessing(true);
        }
    }

    const KxTest::QmlMenuReader reader(window->engine());
    // Each entry shows its native action's state, text and key; returns the
    // entries that are on.
    const auto mirrored = [&](QObject *menu) {
        QStringList on;
        const auto mirrors = reader.mirrors(menu);
        for (const auto &mirror : mirrors) {
            const QString name = actionName(mirror.id);
            if (!mirror.native || mirror.native != window->menuAction(KxDefs::Actions(mirror.id))
                || mirror.enabled != mirror.native->isEnabled() || mirror.text != mirror.native->text()
                || mirror.shortcut != mirror.native->shortcut().toString(QKeySequence::NativeText))
                on.append(u"mismatch: "_s + name);
            else if (mirror.enabled)
                on.append(name);
        }
        return on;
    };
    // The states follow the edit through queued signals: on a loaded machine
    // they may come a little after it.
    QStringList contextMirrored;
    QTRY_VERIFY2_WITH_TIMEOUT((contextMirrored = mirrored(KxTest::qmlContextMenu(window))) == contextOn,
                              qPrintable(contextMirrored.join(u", "_s)), 10000);
    QStringList monthMirrored;
    QTRY_VERIFY2_WITH_TIMEOUT((monthMirrored = mirrored(monthMenu.get())) == monthOn,
                              qPrintable(monthMirrored.join(u", "_s)), 10000);
    const QStringList mainOn = mirrored(KxTest::qmlMainMenu(window));
    QVERIFY2(!mainOn.join(u' ').contains(u"mismatch"_s), qPrintable(mainOn.join(u", "_s)));
    if (situation == u"question"_s)
        QCOMPARE(mainOn, QStringList());
    controller->setDialogProcessing(false);
}

void TestKxMenuBar::qmlEntryTriggersItsAction()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    QVERIFY(addEntry(window));
    QVERIFY(controller->canMainUndo());

    // "Undo" of the context menu undoes the edit through the native action.
    QObject *undo = nullptr;
    for (QObject *child : KxTest::qmlContextMenu(window)->findChildren<QObject *>()) {
        if (child->property("actionType").toInt() == KxDefs::Act_Undo && child->property("baseAction").isValid())
            undo = child;
    }
    QVERIFY(undo);
    QSignalSpy triggered(window->menuAction(KxDefs::Act_Undo), &QAction::triggered);
    QVERIFY(QMetaObject::invokeMethod(undo, "trigger"));
    QCOMPARE(triggered.size(), 1);
    QVERIFY(!controller->canMainUndo());
    QVERIFY(!window->hasUnsavedChanges());
}

QTEST_MAIN(TestKxMenuBar)
#include "tst_kxmenubar.moc"
