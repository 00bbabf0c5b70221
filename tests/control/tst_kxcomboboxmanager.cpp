/*
 * Checks how the combo-box manager picks windows to listen to and passes their signals on. Items
 * are registered before or after they belong to a window; one without a window waits in a list
 * until it is parented into one. The list window goes a separate way: its focus-outs are
 * intercepted and reported later from the event loop, so those checks poll with QTRY_COMPARE.
 * Spies count each emission, because a doubled connection would show up as a doubled signal.
 */
#include <QFocusEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxComboBoxManager.h"
#include "KxQuickView.h"

using QuilvaneControl::KxComboBoxManager;
using QuilvaneControl::KxQuickView;

namespace {

// A list window that counts the focus-outs its own handling sees.
class CountingWindow : public QQuickWindow
{
public:
    // Stays unchanged when an event filter consumes the event before it reaches the window.
    int focusOuts = 0;

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        ++focusOuts;
        QQuickWindow::focusOutEvent(event);
    }
};

void sendFocusOut(QWindow *window)
{
    // sendEvent() delivers at once and passes through installed event filters first, so the result
    // can be checked on the next line without a real change of focus. It does not take ownership,
    // so the event may live on the stack.
    QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

// The combo-box manager: which windows it connects, which items wait for a
// window, and the focus loss of the list window shown now.
class TestKxComboBoxManager : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowConnectedOnce();
    void itemsWaitForTheirWindow();
    void nullWindowKeepsWaitingItems();
    void otherWindowsAreNotConnected();
    void destroyedObjectsLeaveTheLists();
    void popupWindowFocusLoss();
};

void TestKxComboBoxManager::oneWindowConnectedOnce()
{
    KxComboBoxManager manager;
    KxQuickView view;
    view.setGeometry(100, 100, 200, 100);
    // Three items of one window plus the window itself make four registrations, which must end in
    // one list entry and one set of connections.
    QQuickItem boxes[3];
    for (QQuickItem &box : boxes) {
        box.setParentItem(view.contentItem());
        manager.registerWindowForItem(&box);
    }
    manager.registerWindow(&view);
    QCOMPARE(manager.connectedWindows(), QList<QObject *>{&view});

    QSignalSpy titleBar(&manager, &KxComboBoxManager::windowTitleBarPressed);
    QSignalSpy moved(&manager, &KxComboBoxManager::windowMoved);
    QSignalSpy focusOut(&manager, &KxComboBoxManager::windowFocusOut);
    emit view.titleBarPressed();
    QCOMPARE(titleBar.count(), 1);

    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Showing the window can report moves of its own. Clearing the spy makes the count start from
    // the settled position.
    moved.clear();
    view.setPosition(130, 90);
    QTRY_COMPARE(moved.count(), 1);
    // The signal carries the old position first, then the new one: (100, 100) to (130, 90).
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(100, 100));
    QCOMPARE(moved.at(0).at(1).toPoint(), QPoint(130, 90));

    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Activating a second window takes the focus away from the view through the window system,
    // which is why the count is polled rather than read at once.
    QQuickWindow other;
    other.setGeometry(400, 100, 100, 100);
    other.show();
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(focusOut.count(), 1);
    for (QQuickItem &box : boxes)
        box.setParentItem(nullptr);
}

void TestKxComboBoxManager::itemsWaitForTheirWindow()
{
    KxComboBoxManager manager;
    QQuickItem box;
    manager.registerWindowForItem(&box);
    // A repeated registration must not add a second entry to the waiting list.
    manager.registerWindowForItem(&box);
    QCOMPARE(manager.pendingItems(), QList<const QQuickItem *>{&box});

    KxQuickView view;
    // Parenting into the view's content item gives the box a window. The manager reacts within
    // this call, so the lists are checked without running the event loop.
    box.setParentItem(view.contentItem());
    QCOMPARE(manager.pendingItems(), QList<const QQuickItem *>{});
    QCOMPARE(manager.connectedWindows(), QList<QObject *>{&view});
    QSignalSpy titleBar(&manager, &KxComboBoxManager::windowTitleBarPressed);
    emit view.titleBarPressed();
    QCOMPARE(titleBar.count(), 1);

    // The first window holds: a later move to another is not followed.
    KxQuickView second;
    box.setParentItem(second.contentItem());
    QCOMPARE(manager.connectedWindows(), QList<QObject *>{&view});
    // The box was declared before the views and outlives them, so it is detached before they are
    // destroyed.
    box.setParentItem(nullptr);
}

void TestKxComboBoxManager::nullWindowKeepsWaitingItems()
{
    KxComboBoxManager manager;
    QQuickItem first;
    QQuickItem second;
    manager.registerWindowForItem(&first);
    manager.registerWindowForItem(&second);
    manager.registerWindow(nullptr);
    // A null window settles nothing, and the waiting items keep the order in which they were
    // registered.
    QCOMPARE(manager.pendingItems(), (QList<const QQuickItem *>{&first, &second}));
    QVERIFY(manager.connectedWindows().isEmpty());

    // Still waiting, each settles when its window comes.
    KxQuickView view;
    second.setParentItem(view.contentItem());
    QCOMPARE(manager.pendingItems(), QList<const QQuickItem *>{&first});
    second.setParentItem(nullptr);
}

void TestKxComboBoxManager::otherWindowsAreNotConnected()
{
    KxComboBoxManager manager;
    QQuickWindow window;
    QQuickItem box(window.contentItem());
    manager.registerWindowForItem(&box);
    // The box has a window, so it does not wait; that window is a plain QQuickWindow, so it is not
    // connected either. Both lists end up empty.
    QVERIFY(manager.pendingItems().isEmpty());
    QVERIFY(manager.connectedWindows().isEmpty());
    box.setParentItem(nullptr);
}

void TestKxComboBoxManager::destroyedObjectsLeaveTheLists()
{
    KxComboBoxManager manager;
    // Held by unique_ptr so the test decides the moment of destruction. The lists hold raw
    // pointers, and an entry that stayed behind would dangle.
    auto box = std::make_unique<QQuickItem>();
    manager.registerWindowForItem(box.get());
    box.reset();
    QVERIFY(manager.pendingItems().isEmpty());

    auto view = std::make_unique<KxQuickView>();
    manager.registerWindow(view.get());
    QCOMPARE(manager.connectedWindows().size(), 1);
    view.reset();
    QVERIFY(manager.connectedWindows().isEmpty());

    KxQuickView again;
    manager.registerWindow(&again);
    // Registering the same window again must neither list it twice nor connect it twice, as the
    // single titleBarPressed below confirms.
    manager.registerWindow(&again);
    QCOMPARE(manager.connectedWindows(), QList<QObject *>{&again});
    QSignalSpy titleBar(&manager, &KxComboBoxManager::windowTitleBarPressed);
    emit again.titleBarPressed();
    QCOMPARE(titleBar.count(), 1);
}

void TestKxComboBoxManager::popupWindowFocusLoss()
{
    KxComboBoxManager manager;
    QSignalSpy changed(&manager, &KxComboBoxManager::popupWindowChanged);
    QSignalSpy lost(&manager, &KxComboBoxManager::popupWindowLostFocus);
    auto list = std::make_unique<CountingWindow>();
    manager.setPopupWindow(list.get());
    // Setting the window already held is no change, so popupWindowChanged fires once for the two
    // calls.
    manager.setPopupWindow(list.get());
    QCOMPARE(changed.count(), 1);

    // Consumed, and reported after the event has returned.
    sendFocusOut(list.get());
    QCOMPARE(list->focusOuts, 0);
    QCOMPARE(lost.count(), 0);
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).value<QQuickWindow *>(), list.get());

    // The report carries the list window held when it runs.
    sendFocusOut(list.get());
    // Cleared while the report of the last focus-out is still pending. The report is not
    // cancelled, but it reads the property only when it runs, so it carries null.
    manager.setPopupWindow(nullptr);
    QCOMPARE(changed.count(), 2);
    QTRY_COMPARE(lost.count(), 2);
    QCOMPARE(lost.at(1).at(0).value<QQuickWindow *>(), nullptr);

    // Without the property the window handles its focus-outs itself.
    sendFocusOut(list.get());
    QCOMPARE(list->focusOuts, 1);

    // A destroyed list window reads as null.
    manager.setPopupWindow(list.get());
    list.reset();
    QCOMPARE(manager.popupWindow(), nullptr);
    // Gives a pending report the time to run. The count has to stay at 2, so destroying the list
    // window must not look like a loss of focus.
    QTest::qWait(10);
    QCOMPARE(lost.count(), 2);
}

QTEST_MAIN(TestKxComboBoxManager)
#include "tst_kxcomboboxmanager.moc"
