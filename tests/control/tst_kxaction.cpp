/*
 * Checks QML actions that mirror native QActions, using a real main window with a menu bar and a
 * QQuickWidget. Each test builds its own fixture, which fills a map from action type to native
 * action, hands it to the handler, exposes the handler to QML and then loads a small document with
 * one menu. The tests reach the QML objects through the root's aliases and compare their
 * properties with the native side, or count native signals after a key, a click or a direct call.
 * The fixture must be loaded before anything is looked up in it, and shown before it is sent keys
 * or clicks.
 */
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxDefs.h"
#include "KxMenuHandler.h"

using namespace Qt::StringLiterals;

namespace {

// The document under test: a context menu of mirrored actions, the way the
// shared scheduler's menus are built.
QByteArray document()
{
    // The action types go in as the enum's integer values, so the text follows KxDefs if its
    // numbering changes. The order of the entries matters to the tests: itemAt(0) is undo and
    // itemAt(1) is grid. Act_Copy gets no entry in the native map, so the third action has nothing
    // to mirror.
    return QByteArray("import QtQuick\n"
                      "import Quilvane.Control\n"
                      "Item {\n"
                      "    width: 400; height: 300\n"
                      "    property alias menu: menu\n"
                      "    property alias undo: undo\n"
                      "    property alias grid: grid\n"
                      "    property alias missing: missing\n"
                      "    function assignBaseAction(action) { missing.baseAction = action }\n"
                      "    KxMenu {\n"
                      "        id: menu\n"
                      "        KxAction { id: undo; actionType: ")
        + QByteArray::number(int(KxDefs::Act_Undo))
        + " }\n"
          "        KxAction { id: grid; actionType: "
        + QByteArray::number(int(KxDefs::Act_Cut))
        + " }\n"
          "        KxAction { id: missing; actionType: "
        + QByteArray::number(int(KxDefs::Act_Copy))
        + " }\n"
          "    }\n"
          "}\n";
}

// A main window with a native menu bar and a QML view, as the application's
// main window is.
struct MainWindow
{
    // Owns the menu bar, both actions and the view through Qt parentage, so the raw pointers below
    // are borrowed and die with it.
    QMainWindow window;
    QAction *undo = nullptr;
    QAction *grid = nullptr;
    QMap<KxDefs::Actions, QAction *> actions;
    KxMenuHandler handler;
    QQuickWidget *view = nullptr;
    QObject *root = nullptr;

    MainWindow()
    {
        QMenu *edit = window.menuBar()->addMenu(u"&Edit"_s);
        undo = edit->addAction(u"&Undo"_s);
        undo->setShortcut(QKeySequence(u"Ctrl+Z"_s));
        // A checkable action stands in for the view toggles of the View menu.
        grid = edit->addAction(u"Show &Grid"_s);
        grid->setCheckable(true);
        grid->setShortcut(QKeySequence(u"Ctrl+G"_s));
        actions.insert(KxDefs::Act_Undo, undo);
        actions.insert(KxDefs::Act_Cut, grid);
        handler.setMenuActions(&actions);

        view = new QQuickWidget(&window);
        view->engine()->addImportPath(u"qrc:/qt/qml"_s);
        // Must precede load(): bindings evaluated while the document is being created can only
        // resolve names the root context already holds.
        view->rootContext()->setContextProperty(u"menuHandler"_s, &handler);
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        window.setCentralWidget(view);
        window.resize(500, 400);
    }

    // Returns false when the document does not compile or create, with the errors logged. create()
    // is given no context and so uses the engine's root context, the same one that carries
    // menuHandler.
    bool load()
    {
        QQmlComponent component(view->engine());
        component.setData(document(), QUrl(u"qrc:/tst_kxaction/Main.qml"_s));
        view->setContent(QUrl(u"qrc:/tst_kxaction/Main.qml"_s), &component, component.create());
        root = view->rootObject();
        if (!root)
            qWarning("%s", qPrintable(component.errorString()));
        return root;
    }

    // Reads an alias of the root by name, the menu included. Needs a successful load(), since root
    // is dereferenced unchecked; an unknown name gives null.
    QObject *action(const char *name) const { return root->property(name).value<QObject *>(); }
};

} // namespace

// The QML action that mirrors a native action of the main window: the
// mirrored state, the key that stays with the native action, and one
// activation giving one native trigger.
class TestKxAction : public QObject
{
    Q_OBJECT

private slots:
    void mirrorsTheNativeAction();
    void shortcutKeyTriggersOnce();
    void activationReachesTheNativeActionOnce_data();
    void activationReachesTheNativeActionOnce();
    void commandRunsOnceItsMenuHasClosed();
    void nativeChangesAreMirrored();
    void missingActionIsAnEnabledEmptyEntry();
    void assignedBaseActionIsKept();
};

// Runs without showing the window: the mirrored values have to be in place as soon as the document
// is created.
void TestKxAction::mirrorsTheNativeAction()
{
    MainWindow main;
    QVERIFY(main.load());
    QObject *undo = main.action("undo");
    QCOMPARE(undo->property("baseAction").value<QObject *>(), main.undo);
    QCOMPARE(undo->property("text").toString(), u"&Undo"_s);
    QCOMPARE(undo->property("shortcutString").toString(), u"Ctrl+Z"_s);
    QCOMPARE(undo->property("enabled").toBool(), true);
    QCOMPARE(undo->property("checkable").toBool(), false);
    // The key itself is not registered a second time.
    QVERIFY(undo->property("shortcut").value<QKeySequence>().isEmpty());
    // value() above also yields an empty sequence for a type it cannot convert, so the text form
    // is checked too.
    QVERIFY(undo->property("shortcut").toString().isEmpty());

    // The menu shows the native shortcut in its shortcut column.
    auto *menu = main.action("menu");
    // Index 0 is the undo entry.
    QQuickItem *item = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 0)));
    QVERIFY(item);
    QCOMPARE(item->property("shortcut").toString(), u"Ctrl+Z"_s);
    // Depends on the objectName given inside the menu item; renaming it there makes this lookup
    // return null.
    auto *shortcutText = item->findChild<QObject *>(u"shortcutText"_s);
    QVERIFY(shortcutText);
    QCOMPARE(shortcutText->property("text").toString(), u"Ctrl+Z"_s);
}

// The keys go to the focused QML view, not to the menu bar, so a shortcut registered on both sides
// would show up here as a count other than 1.
void TestKxAction::shortcutKeyTriggersOnce()
{
    MainWindow main;
    QVERIFY(main.load());
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    main.view->setFocus();
    QSignalSpy triggered(main.undo, &QAction::triggered);
    QTest::keyClick(main.view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    QSignalSpy toggled(main.grid, &QAction::toggled);
    QTest::keyClick(main.view, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(toggled.count(), 1);
    QVERIFY(main.grid->isChecked());
    QTRY_COMPARE(main.action("grid")->property("checked").toBool(), true);
}

// Both routes run from both start states, so a mirror that always wrote the same checked value
// would fail one row of each pair.
void TestKxAction::activationReachesTheNativeActionOnce_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("initiallyChecked");
    QTest::newRow("trigger, unchecked") << false << false;
    QTest::newRow("trigger, checked") << false << true;
    QTest::newRow("menu item, unchecked") << true << false;
    QTest::newRow("menu item, checked") << true << true;
}

void TestKxAction::activationReachesTheNativeActionOnce()
{
    QFETCH(bool, fromMenu);
    QFETCH(bool, initiallyChecked);
    MainWindow main;
    // Set before load() so that the mirror has to pick up the state at creation, and before the
    // spies exist so that it is not counted.
    main.grid->setChecked(initiallyChecked);
    QVERIFY(main.load());
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QObject *grid = main.action("grid");
    QCOMPARE(grid->property("checked").toBool(), initiallyChecked);

    QSignalSpy toggled(main.grid, &QAction::toggled);
    QSignalSpy triggered(main.grid, &QAction::triggered);
    if (fromMenu) {
        QObject *menu = main.action("menu");
        menu->setProperty("x", 10);
        menu->setProperty("y", 10);
        QVERIFY(QMetaObject::invokeMethod(menu, "open"));
        // Waits until the menu is fully open, so the item's position is final before it is turned
        // into a click point.
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *item = nullptr;
        QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 1)));
        QVERIFY(item);
        // Scene coordinates of the QML content match the widget coordinates of the view, so the
        // mapped centre can be clicked directly.
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(main.view, Qt::LeftButton, {}, centre);
    } else {
        QVERIFY(QMetaObject::invokeMethod(grid, "trigger"));
    }
    // Once it has come, let anything deferred run before counting again.
    QTRY_COMPARE(toggled.count(), 1);
    QTest::qWait(50);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().toBool(), !initiallyChecked);
    // setChecked() emits toggled but not triggered, so this count shows that the native action was
    // really triggered and not merely given a new check state. Starting checked, for instance, one
    // activation gives toggled(false), one triggered, and both sides unchecked; a double
    // activation would end up checked again.
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(main.grid->isChecked(), !initiallyChecked);
    QCOMPARE(grid->property("checked").toBool(), !initiallyChecked);
}

// A command may open a modal dialog; the menu it was chosen from must not
// stay open (and drawn) behind that dialog.
void TestKxAction::commandRunsOnceItsMenuHasClosed()
{
    MainWindow main;
    QVERIFY(main.load());
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    QObject *menu = main.action("menu");
    // Records the menu's state at the moment of each native trigger, so one list tells both how
    // often the command ran and whether the menu was still open.
    QList<bool> menuOpenAtCommand;
    connect(main.undo, &QAction::triggered, this,
            [&] { menuOpenAtCommand.append(menu->property("opened").toBool()); });

    menu->setProperty("x", 10);
    menu->setProperty("y", 10);
    QVERIFY(QMetaObject::invokeMethod(menu, "open"));
    QTRY_VERIFY(menu->property("opened").toBool());
    QQuickItem *item = nullptr;
    QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 0)));
    QVERIFY(item);
    QTest::mouseClick(main.view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QTRY_COMPARE(menuOpenAtCommand.size(), 1);
    QTest::qWait(50);
    // A command run too early would give {true}, and one run twice would give two entries.
    QCOMPARE(menuOpenAtCommand, QList<bool>{false});
}

// The native changes are read back without waiting, so the mirror has to follow them
// synchronously.
void TestKxAction::nativeChangesAreMirrored()
{
    MainWindow main;
    QVERIFY(main.load());
    QObject *grid = main.action("grid");
    QSignalSpy toggled(main.grid, &QAction::toggled);
    main.grid->setText(u"Grid lines"_s);
    main.grid->setEnabled(false);
    // A disabled action cannot be triggered but still accepts setChecked(), so this is the first
    // toggle the spy counts.
    main.grid->setChecked(true);
    main.grid->setShortcut(QKeySequence(u"Ctrl+Shift+G"_s));
    QCOMPARE(grid->property("text").toString(), u"Grid lines"_s);
    QCOMPARE(grid->property("enabled").toBool(), false);
    QCOMPARE(grid->property("checked").toBool(), true);
    QCOMPARE(grid->property("shortcutString").toString(), u"Ctrl+Shift+G"_s);
    QTest::qWait(20);
    // The mirror wrote nothing back.
    QCOMPARE(toggled.count(), 1);

    // A check from QML reaches the native action.
    QVERIFY(grid->setProperty("checked", false));
    QTRY_COMPARE(main.grid->isChecked(), false);
    // One toggle from the native side plus one from QML.
    QCOMPARE(toggled.count(), 2);
}

void TestKxAction::missingActionIsAnEnabledEmptyEntry()
{
    MainWindow main;
    QVERIFY(main.load());
    QObject *missing = main.action("missing");
    QCOMPARE(missing->property("baseAction").value<QObject *>(), nullptr);
    QCOMPARE(missing->property("text").toString(), QString());
    QCOMPARE(missing->property("enabled").toBool(), true);
    QCOMPARE(missing->property("checkable").toBool(), false);
    QCOMPARE(missing->property("shortcutString").toString(), QString());
    // With no native action behind it, the call must still be accepted and do no harm.
    QVERIFY(QMetaObject::invokeMethod(missing, "trigger"));

    // Without a handler in the engine the action stays empty as well.
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    QQmlComponent component(&engine);
    component.setData("import Quilvane.Control\nKxAction { actionType: 3 }", QUrl(u"qrc:/bare.qml"_s));
    // Turns any warning logged from here to the end of the test into a failure, so it has to come
    // before create(), where an unresolved name would be reported.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // The object has no parent, so the pointer owns it; being declared after the engine, it is
    // destroyed first.
    std::unique_ptr<QObject> bare(component.create());
    QVERIFY2(bare, qPrintable(component.errorString()));
    QCOMPARE(bare->property("baseAction").value<QObject *>(), nullptr);
    QCOMPARE(bare->property("text").toString(), QString());
}

void TestKxAction::assignedBaseActionIsKept()
{
    MainWindow main;
    QVERIFY(main.load());
    QObject *missing = main.action("missing");
    QAction window(u"Window 2"_s);
    // Assigned from QML, as the Window menu does, which replaces the binding.
    QVERIFY(QMetaObject::invokeMethod(main.root, "assignBaseAction",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(&window))));
    QCOMPARE(missing->property("text").toString(), u"Window 2"_s);
    // Act_Undo does have a native action in the map, so a lookup that was still live would replace
    // the assigned action with undo here.
    QVERIFY(missing->setProperty("actionType", int(KxDefs::Act_Undo)));
    QCOMPARE(missing->property("baseAction").value<QObject *>(), &window);
    QCOMPARE(missing->property("text").toString(), u"Window 2"_s);
    // Cleared before the window action goes.
    QVERIFY(QMetaObject::invokeMethod(main.root, "assignBaseAction",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject *>(nullptr))));
}

QTEST_MAIN(TestKxAction)
#include "tst_kxaction.moc"
