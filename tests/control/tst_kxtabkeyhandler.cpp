/*
 * Tests a handler that watches windows for Tab and Backtab on behalf of registered items and emits
 * a signal carrying the window, without consuming the key. An item is tied to a window when it is
 * registered inside one, or later when it first enters one. The tests send keys to the window and
 * compare signal counts, and they use watchCount() to follow how many entries hold a window as
 * items are registered, unregistered or destroyed. Scene supplies a shown window with a focused
 * item that records the keys reaching it.
 */
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxTabKeyHandler.h"

using QuilvaneControl::KxTabKeyHandler;

namespace {

// An item that records the keys it receives.
class KeyRecorder : public QQuickItem
{
public:
    // Key codes in order of arrival, so the last entry belongs to the latest press.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        keys.append(event->key());
        // An accepted key stops here and is not offered to the parent items.
        event->accept();
    }
};

// A shown window whose recorder item has the active focus.
struct Scene
{
    // Declared before the recorder, so the window is destroyed after it.
    QQuickWindow window;
    KeyRecorder recorder;

    Scene()
    {
        window.resize(100, 100);
        recorder.setParentItem(window.contentItem());
        window.show();
        recorder.forceActiveFocus();
    }
    // Takes the recorder out of the window's item tree while both members are still alive.
    ~Scene() { recorder.setParentItem(nullptr); }
};

} // namespace

// The Tab-key watcher: which registrations watch which window, the signals,
// and that keys still reach the focused item.
class TestKxTabKeyHandler : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void itemWaitingForItsWindow();
    void itemAlreadyInAWindow();
    void registrationsAreCountedPerItem();
    void destroyedWindowsAndItemsArePurged();
};

void TestKxTabKeyHandler::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("backtabs");
    QTest::addColumn<int>("received");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 1 << 0 << int(Qt::Key_Tab);
    // Modifiers do not filter: Tab with Ctrl held counts as one Tab press, just like plain Tab.
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1 << 0 << int(Qt::Key_Tab);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the row sends that key and
    // not Key_Tab.
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0 << 1 << int(Qt::Key_Backtab);
    QTest::newRow("another key") << int(Qt::Key_A) << 0 << 0 << 0 << int(Qt::Key_A);
}

void TestKxTabKeyHandler::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tabs);
    QFETCH(int, backtabs);
    QFETCH(int, received);
    Scene scene;
    KxTabKeyHandler handler;
    handler.registerItem(&scene.recorder);
    QSignalSpy tab(&handler, &KxTabKeyHandler::tabKeyPressed);
    QSignalSpy backtab(&handler, &KxTabKeyHandler::backtabKeyPressed);
    QTest::keyPress(&scene.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tab.count(), tabs);
    QCOMPARE(backtab.count(), backtabs);
    // At most one of the two counts is 1 in a row, which lets the condition below pick the spy
    // that has an entry. The "another key" row has none, and reading its first entry would be out
    // of range.
    if (tabs + backtabs)
        QCOMPARE((tabs ? tab : backtab).at(0).at(0).value<QObject *>(), &scene.window);
    // Never consumed: the focused item gets the key afterwards.
    QCOMPARE(scene.recorder.keys.value(scene.recorder.keys.size() - 1), received);

    // Auto-repeated presses count as well.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    QCoreApplication::sendEvent(&scene.window, &repeat);
    // The spies keep counting from the first press, so the Tab row goes from 1 to 2 and the row
    // for another key stays at 0.
    QCOMPARE(tab.count(), tabs * 2);
    QCOMPARE(backtab.count(), backtabs * 2);
}

void TestKxTabKeyHandler::itemWaitingForItsWindow()
{
    KxTabKeyHandler handler;
    KeyRecorder list;
    handler.registerItem(&list);
    QSignalSpy tab(&handler, &KxTabKeyHandler::tabKeyPressed);
    QCOMPARE(handler.getWindow(&list), nullptr);

    Scene scene;
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    // The list is registered but not yet in this window, so the window is not watched on its
    // behalf.
    QCOMPARE(tab.count(), 0);
    list.setParentItem(scene.window.contentItem());
    QCOMPARE(handler.getWindow(&list), &scene.window);
    QCOMPARE(handler.watchCount(&scene.window), 1);
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    QCOMPARE(tab.count(), 1);

    // Its registration is for the first window only.
    Scene second;
    list.setParentItem(second.window.contentItem());
    QCOMPARE(handler.watchCount(&second.window), 0);
    QTest::keyPress(&second.window, Qt::Key_Tab);
    QCOMPARE(tab.count(), 1);
    // Its unregistration drops the entry it added, in the first window.
    handler.unregisterItem(&list);
    QCOMPARE(handler.watchCount(&scene.window), 0);
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    QCOMPARE(tab.count(), 1);
    // The list was declared before both scenes and outlives them, so it leaves the second window
    // while that window still exists.
    list.setParentItem(nullptr);
}

void TestKxTabKeyHandler::itemAlreadyInAWindow()
{
    // A list created into a window that is already shown.
    Scene scene;
    KxTabKeyHandler handler;
    handler.registerItem(&scene.recorder);
    QCOMPARE(handler.watchCount(&scene.window), 1);
    QSignalSpy tab(&handler, &KxTabKeyHandler::tabKeyPressed);
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    QCOMPARE(tab.count(), 1);
}

void TestKxTabKeyHandler::registrationsAreCountedPerItem()
{
    Scene scene;
    KxTabKeyHandler handler;
    KeyRecorder first;
    KeyRecorder second;
    KeyRecorder stranger;
    handler.registerItem(&first);
    handler.registerItem(&second);
    // The second registration of the same item adds nothing: three calls for two items give a
    // watch count of 2 once both are in the window.
    handler.registerItem(&first);
    first.setParentItem(scene.window.contentItem());
    second.setParentItem(scene.window.contentItem());
    stranger.setParentItem(scene.window.contentItem());
    QCOMPARE(handler.watchCount(&scene.window), 2);
    QSignalSpy tab(&handler, &KxTabKeyHandler::tabKeyPressed);

    // Items that added nothing take nothing away.
    handler.unregisterItem(&stranger);
    handler.unregisterItem(nullptr);
    QCOMPARE(handler.watchCount(&scene.window), 2);
    handler.unregisterItem(&first);
    // The repeated call must not take the other item's entry: the count goes from 2 to 1 and stays
    // there.
    handler.unregisterItem(&first);
    QCOMPARE(handler.watchCount(&scene.window), 1);
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    // The window is still watched for the second item, so one press still gives one signal.
    QCOMPARE(tab.count(), 1);

    handler.unregisterItem(&second);
    QCOMPARE(handler.watchCount(&scene.window), 0);
    QTest::keyPress(&scene.window, Qt::Key_Tab);
    QCOMPARE(tab.count(), 1);
    for (KeyRecorder *item : {&first, &second, &stranger})
        item->setParentItem(nullptr);
}

void TestKxTabKeyHandler::destroyedWindowsAndItemsArePurged()
{
    KxTabKeyHandler handler;
    // Held on the heap so that the test can choose the moment the window is destroyed.
    auto scene = std::make_unique<Scene>();
    KeyRecorder list;
    list.setParentItem(scene->window.contentItem());
    handler.registerItem(&list);
    auto gone = std::make_unique<KeyRecorder>();
    gone->setParentItem(scene->window.contentItem());
    handler.registerItem(gone.get());
    QCOMPARE(handler.watchCount(&scene->window), 2);

    // A destroyed item gives back its entry.
    gone.reset();
    QCOMPARE(handler.watchCount(&scene->window), 1);

    // A destroyed window is forgotten; what its items still ask is harmless.
    list.setParentItem(nullptr);
    scene.reset();
    // The list's window is already gone here, so the handler is asked about an item whose entry
    // was dropped with that window.
    handler.unregisterItem(&list);
    auto next = std::make_unique<Scene>();
    handler.registerItem(&next->recorder);
    QSignalSpy tab(&handler, &KxTabKeyHandler::tabKeyPressed);
    QTest::keyPress(&next->window, Qt::Key_Tab);
    // The new window may happen to get the old one's address; exactly one signal shows that no
    // stale entry adds a second.
    QCOMPARE(tab.count(), 1);
}

QTEST_MAIN(TestKxTabKeyHandler)
#include "tst_kxtabkeyhandler.moc"
