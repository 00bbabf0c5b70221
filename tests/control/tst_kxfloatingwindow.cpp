/*
 * Drives real floating windows through their public calls and simulated input, and checks what
 * reaches the C++ signals and the QML items. Tests that need a visible window get it from
 * newShownWindow(), hold it in a QPointer because it may delete itself, and end it through
 * closeAndWait() in a scope guard. The remaining tests use a window on the stack that is never
 * shown. Opening, closing and activation take effect over time, so such states are polled with the
 * QTRY macros, while plain comparisons follow where the state must already hold.
 */
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "KxFloatingWindow.h"
#include "KxWindowManipulator.h"

using QuilvaneControl::KxFloatingWindow;
using QuilvaneControl::KxWindowManipulator;

namespace {

// The macro must expand to a string literal, because it is joined with the folder name at compile
// time. The documents are therefore read from the source tree, not from compiled resources.
QUrl contentUrl(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(KX_TEST_SOURCE_DIR "/floating/") + QLatin1String(name));
}

// A floating window as the program makes one: no parent, a title, a size,
// a context property and the content, then shown and activated.
KxFloatingWindow *newShownWindow()
{
    // Without a parent, so nothing else frees it; callers hand it to closeAndWait().
    auto *window = new KxFloatingWindow;
    window->setTitle(QStringLiteral("Find"));
    window->setGeometry(100, 100, 320, 240);
    // Set before the content is created, so the content can read the name while it is being built.
    // hostsContent() checks this through seenSearcher.
    window->rootContext()->setContextProperty(QStringLiteral("searcher"), QStringLiteral("the searcher"));
    window->setContent(contentUrl("FindContent.qml"));
    window->show();
    return window;
}

// Ends a test's window the way users end it. Deleting a shown window
// instead would leak its icons' textures in Qt 6.4's software scene graph.
void closeAndWait(QPointer<KxFloatingWindow> &window)
{
    // The window may have deleted itself during the test, in which case the QPointer is already
    // null.
    if (!window)
        return;
    // Some tests switch this off. Without setting it back, the window would merely hide and the
    // wait below would run to its limit.
    window->setDeleteOnClose(true);
    window->closeWithAnimation();
    // Deleted here only when the close never came; a loaded machine may
    // take seconds over the animation.
    if (!QTest::qWaitFor([&] { return window.isNull(); }, 60000))
        delete window.data();
}

// Searches by objectName through all descendants of the base document's root item. The result is
// null when nothing matches, and the callers use it without a check.
QQuickItem *child(KxFloatingWindow *window, const char *name)
{
    return window->rootItem()->findChild<QQuickItem *>(QLatin1String(name));
}

} // namespace

// The frameless floating window with its base document: content, keys,
// right clicks, sizes, and closing with and without the animation.
class TestKxFloatingWindow : public QObject
{
    Q_OBJECT

private slots:
    void newWindow();
    void hostsContent();
    void contentThatFailsLeavesTheFrameEmpty();
    void contentWithoutBaseDocumentIsRefused();
    void keysReachQmlWhileAFieldHasFocus();
    void rightButtonClicks();
    void minimumSizeReachesTheManipulator();
    void closesWithAnimationAndDeletesItself_data();
    void closesWithAnimationAndDeletesItself();
    void closeByCodeSkipsTheAnimation();
    void staysWithoutDeleteOnClose();
    void semiTransparency();
    void inactiveWindowIsDimmed();
};

void TestKxFloatingWindow::newWindow()
{
    // Lives on the stack with deleteOnClose still true, so it must not be closed in this test: a
    // deletion from the event loop would then hit an object that was not allocated with new.
    KxFloatingWindow window;
    QCOMPARE(window.deleteOnClose(), true);
    QCOMPARE(window.semiTransparentEnabled(), false);
    QCOMPARE(window.rootContentActivated(), false);
    QVERIFY(window.rootItem());
    QCOMPARE(window.rootItem(), window.rootObject());
    QCOMPARE(window.source(), QUrl(QStringLiteral("qrc:/qt/qml/Quilvane/Control/qml/KxFloatingBase.qml")));
    // Compared as one whole number, so a flag gained fails the test just as a flag lost does.
    QCOMPARE(int(window.flags()), 0x4000080b);
    QCOMPARE(window.color(), QColor(Qt::transparent));
    QCOMPARE(window.resizeMode(), QQuickView::SizeRootObjectToView);
    // The base document reaches its window through this context property.
    QCOMPARE(window.rootContext()->contextProperty(QStringLiteral("window")).value<QObject *>(), &window);
    QCOMPARE(window.manipulator()->window(), &window);
    QCOMPARE(window.manipulator()->parent(), &window);
    // The window's own limits, not the manipulator's defaults.
    QCOMPARE(window.manipulator()->minimumSize(), QSize(0, 0));
    QCOMPARE(window.manipulator()->maximumSize(), QSize(16777215, 16777215));

    // The base document writes its frame's focus to the manipulator.
    QSignalSpy activated(&window, &KxFloatingWindow::rootContentActivatedChanged);
    // Set on the manipulator but observed on the window, which must pass on both the value and the
    // change signal.
    window.manipulator()->setRootContentActivated(true);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(window.rootContentActivated(), true);
    QCOMPARE(window.rootItem()->property("title").toString(), QString());
    // The root item's title has to follow a later change, not just the value at creation. The same
    // goes for the semi-transparent setting below.
    window.setTitle(QStringLiteral("Checker"));
    QCOMPARE(window.rootItem()->property("title").toString(), QStringLiteral("Checker"));
    window.setSemiTransparentEnabled(true);
    QCOMPARE(window.rootItem()->property("semiTransparentEnabled").toBool(), true);
}

void TestKxFloatingWindow::hostsContent()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    // Runs on every way out, including the early return of a failed QVERIFY. Declared after the
    // QPointer, it is destroyed before it and may still use it.
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QPointer<QObject> content = window->content();
    QVERIFY(content);
    auto *contentItem = qobject_cast<QQuickItem *>(content.data());
    QCOMPARE(window->rootItem()->property("contentItem").value<QQuickItem *>(), contentItem);
    // The content's visual parent is the base document's content area, so it moves and resizes
    // with the frame.
    QCOMPARE(contentItem->parentItem(), child(window, "contentArea"));
    QCOMPARE(content->property("seenSearcher").toString(), QStringLiteral("the searcher"));
    QCOMPARE(content->property("seenTitle").toString(), QStringLiteral("Find"));
    // The content area: the frame less the title bar and the paddings.
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // With the numbers filled in, the content is 287 wide and 183 high and starts at (16, 39). The
    // width is polled because it may settle only after the window is exposed.
    QTRY_COMPARE(contentItem->width(), 320.0 - 6 - 7 - 20);
    QCOMPARE(contentItem->height(), 240.0 - 5 - 8 - 34 - 10);
    QCOMPARE(contentItem->mapToScene(QPointF(0, 0)), QPointF(6 + 10, 5 + 34));

    // The opening animation shows frame and shadow.
    QTRY_COMPARE(child(window, "frame")->opacity(), 1.0);
    QTRY_COMPARE(child(window, "shadow")->opacity(), 1.0);

    // A content set again replaces the first, which goes.
    window->setContent(contentUrl("FindContent.qml"));
    // The old content need not be gone when setContent() returns, so its QPointer is polled until
    // it turns null.
    QTRY_VERIFY(!content);
    content = window->content();
    closeAndWait(window);
    QVERIFY(!window);
    // The content does not outlive its window.
    QVERIFY(!content);
}

void TestKxFloatingWindow::contentThatFailsLeavesTheFrameEmpty()
{
    KxFloatingWindow window;
    // Has to be announced before the call that warns. It also makes the warning compulsory: the
    // test fails if no message matches.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot create the content")));
    window.setContent(contentUrl("Broken.qml"));
    QCOMPARE(window.content(), nullptr);
    QCOMPARE(window.rootItem()->property("contentItem").value<QQuickItem *>(), nullptr);
}

void TestKxFloatingWindow::contentWithoutBaseDocumentIsRefused()
{
    KxFloatingWindow window;
    // Taking the root item away brings about the state in which setContent() has nowhere to place
    // its content.
    window.setRootItem(nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no base document")));
    window.setContent(contentUrl("FindContent.qml"));
    QCOMPARE(window.content(), nullptr);
}

void TestKxFloatingWindow::keysReachQmlWhileAFieldHasFocus()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    // Should a key below close the window by mistake, the object stays alive and the final
    // isVisible() check fails cleanly instead of using a null pointer.
    window->setDeleteOnClose(false);
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QQuickItem *field = window->content()->findChild<QQuickItem *>(QStringLiteral("field"));
    field->forceActiveFocus();
    QVERIFY(field->hasActiveFocus());
    QSignalSpy pressed(window.data(), &KxFloatingWindow::keyPressed);
    QSignalSpy released(window.data(), &KxFloatingWindow::keyReleased);

    QTest::keyClick(window.data(), Qt::Key_X);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QCOMPARE(pressed.at(0).at(0).toInt(), int(Qt::Key_X));
    QCOMPARE(pressed.at(0).at(1).toInt(), 0);
    // The modifier keys arrive as presses of their own first.
    QTest::keyClick(window.data(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // One press from the X before, then Control, Shift and F make four, so the F is at index 3.
    // The releases add up in the same way.
    QCOMPARE(pressed.count(), 4);
    QCOMPARE(pressed.at(3).at(0).toInt(), int(Qt::Key_F));
    QCOMPARE(pressed.at(3).at(1).toInt(), int(Qt::ControlModifier | Qt::ShiftModifier));
    QCOMPARE(released.count(), 4);
    // The field still gets its keys.
    QCOMPARE(field->property("text").toString(), QStringLiteral("x"));

    // Shortcut keys with other modifiers close nothing.
    QTest::keyClick(window.data(), Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    // Closing is animated, so a window still visible right after the keys would prove nothing. The
    // pause gives a wrongly started close time to show.
    QTest::qWait(300);
    QVERIFY(window->isVisible());
}

void TestKxFloatingWindow::rightButtonClicks()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QSignalSpy clicked(window.data(), &KxFloatingWindow::rightButtonClicked);
    // The same spot is clicked with the left button first, to show that the signal depends on the
    // button and not on the position.
    QTest::mouseClick(window.data(), Qt::LeftButton, {}, QPoint(150, 20));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(window.data(), Qt::RightButton, {}, QPoint(150, 20));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toPoint(), QPoint(150, 20));

    // Halves round away from zero; the release that ends a resize is no click.
    QMouseEvent half(QEvent::MouseButtonRelease, QPointF(10.5, -2.5), QPointF(110.5, 97.5), Qt::RightButton,
                     Qt::NoButton, {});
    // Called directly with a made-up event, since QTest::mouseClick() takes whole pixels. The
    // local position (10.5, -2.5) is the one reported, not the global (110.5, 97.5).
    window->onMouseReleased(&half);
    QCOMPARE(clicked.at(1).at(0).toPoint(), QPoint(11, -3));
    window->onMouseReleased(&half, true);
    // The real click and the first direct release make two; the release flagged as the end of a
    // resize added none.
    QCOMPARE(clicked.count(), 2);
}

void TestKxFloatingWindow::minimumSizeReachesTheManipulator()
{
    KxFloatingWindow window;
    window.setMinimumSize(QSize(240, 200));
    QCOMPARE(window.manipulator()->minimumSize(), QSize(240, 200));
    // Changing the height alone must also be passed on, and must keep the width set before: 240 by
    // 200 becomes 240 by 240.
    window.setMinimumHeight(240);
    QCOMPARE(window.manipulator()->minimumSize(), QSize(240, 240));
    window.setMaximumSize(QSize(500, 500));
    // Only the minimum is mirrored. A maximum set on the window leaves the manipulator's limit at
    // the value that newWindow() expects.
    QCOMPARE(window.manipulator()->maximumSize(), QSize(16777215, 16777215));
}

void TestKxFloatingWindow::closesWithAnimationAndDeletesItself_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key 0 means no key at all: the test calls closeWithAnimation() itself.
    QTest::newRow("closeWithAnimation") << 0 << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
    // Return on the focused close button: pressed look, then close on release.
    QTest::newRow("Return on the close button") << int(Qt::Key_Return) << -1;
}

void TestKxFloatingWindow::closesWithAnimationAndDeletesItself()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QPointer<QObject> content = window->content();
    QQuickItem *shadow = child(window, "shadow");
    // The opening animation must be over first. Otherwise an opacity below 1 further down could
    // still belong to the opening and say nothing about the close.
    QTRY_COMPARE(shadow->opacity(), 1.0);
    // The signal is named as text because closed() belongs to the base document's root item, which
    // C++ sees only as a QQuickItem without such a member.
    QSignalSpy closed(window->rootItem(), SIGNAL(closed()));

    if (modifiers < 0) {
        QQuickItem *closeButton = child(window, "closeButton");
        closeButton->forceActiveFocus();
        QTest::keyPress(window.data(), Qt::Key(key));
        QCOMPARE(closeButton->property("down").toBool(), true);
        QTest::keyRelease(window.data(), Qt::Key(key));
        QCOMPARE(closeButton->property("down").toBool(), false);
    } else {
        // The text field has focus, and the shortcut still closes.
        window->content()->findChild<QQuickItem *>(QStringLiteral("field"))->forceActiveFocus();
        if (key == 0)
            window->closeWithAnimation();
        else
            QTest::keyClick(window.data(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // Starting the close must not hide the window yet, and closed() is still to come.
    QVERIFY(window->isVisible());
    QCOMPARE(closed.count(), 0);
    // The close button is shown pressed, then the shadow and frame fade out.
    QTRY_VERIFY(shadow->opacity() < 1.0);
    // The pointer is tested first because the window deletes itself at the end of the close.
    QVERIFY(window && window->isVisible());
    // The signal comes before the deletion. The spy keeps its count after the root item has gone
    // with the window.
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(!window);
    QVERIFY(!content);
}

void TestKxFloatingWindow::closeByCodeSkipsTheAnimation()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QSignalSpy closed(window->rootItem(), SIGNAL(closed()));
    // A plain close() is accepted and hides the window at once, as the checks below show.
    QVERIFY(window->close());
    // Deleted from the event loop, never during the close.
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(!window);
    // The signal marks the end of the closing animation, and this way of closing has none.
    QCOMPARE(closed.count(), 0);
}

void TestKxFloatingWindow::staysWithoutDeleteOnClose()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    window->setDeleteOnClose(false);
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->closeWithAnimation();
    QTRY_VERIFY(!window->isVisible());
    // Lets the event loop run, so that a deletion wrongly queued by the close would have happened
    // before the pointer is checked.
    QTest::qWait(50);
    QVERIFY(window);
    // Shown again, it opens again.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // The close faded the frame out, so showing the window again must bring it back to full
    // opacity.
    QTRY_COMPARE(child(window, "frame")->opacity(), 1.0);
}

void TestKxFloatingWindow::semiTransparency()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QQuickItem *button = child(window, "semiTransparentButton");
    QTRY_COMPARE(child(window, "frame")->opacity(), 1.0);

    // The shortcut needs the window's consent, the button does not.
    QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier);
    // Nothing is expected to change, so there is nothing to poll for; a fixed pause gives an
    // unwanted switch the chance to happen.
    QTest::qWait(300);
    QCOMPARE(window->rootItem()->property("semiTransparent").toBool(), false);
    QCOMPARE(window->opacity(), 1.0);
    QCOMPARE(button->property("toolTipText").toString(), QStringLiteral("Enable Semi-Transparent (Ctrl+R)"));
    // The button's centre is mapped to the scene because mouseClick() expects window coordinates,
    // not the button's own.
    QTest::mouseClick(window.data(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QCOMPARE(window->rootItem()->property("semiTransparent").toBool(), true);
    // The switch itself flips at once, while the window's opacity is polled until it arrives.
    QTRY_COMPARE(window->opacity(), 0.6);
    QCOMPARE(button->property("toolTipText").toString(), QStringLiteral("Disable Semi-Transparent (Ctrl+R)"));

    window->setSemiTransparentEnabled(true);
    // With consent given, the same shortcut that had no effect before now toggles the state, here
    // from on to off.
    QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier);
    QTRY_COMPARE(window->rootItem()->property("semiTransparent").toBool(), false);
    QTRY_COMPARE(window->opacity(), 1.0);
}

void TestKxFloatingWindow::inactiveWindowIsDimmed()
{
    QPointer<KxFloatingWindow> window = newShownWindow();
    const auto cleanup = qScopeGuard([&] { closeAndWait(window); });
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QQuickItem *shadow = child(window, "shadow");
    QTRY_COMPARE(shadow->opacity(), 1.0);
    // A second window is needed to take the activation away. It stands to the right of the tested
    // one, which ends at x = 420.
    QWindow other;
    other.setGeometry(500, 100, 100, 100);
    other.show();
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(shadow->opacity(), 0.5);
    // Compared without polling, so these items must have reached their dimmed value by the time
    // the shadow has reached 0.5.
    for (const char *name : {"title", "closeButton", "semiTransparentButton"})
        QCOMPARE(child(window, name)->opacity(), 0.4);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window.data()));
    QTRY_COMPARE(shadow->opacity(), 1.0);
    QCOMPARE(child(window, "title")->opacity(), 1.0);
}

QTEST_MAIN(TestKxFloatingWindow)
#include "tst_kxfloatingwindow.moc"
