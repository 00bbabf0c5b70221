/*
 * Drives a manipulator that moves and resizes a frameless window, and checks the results in global
 * pixels. Before each test init() builds a fresh window and manipulator; cleanup() then checks
 * that no override cursor is left and destroys both. Most tests press, move and release through
 * the helpers, which place the global cursor before they send the event, while a few call the
 * manipulator's handlers directly. The expected numbers derive from startGeometry and from a
 * visible frame inset by 6, 5, 7 and 8 pixels at left, top, right and bottom.
 */
#include <QCursor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

#include "KxControlUtils.h"
#include "KxWindowManipulator.h"

using QuilvaneControl::KxWindowManipulator;

namespace {

// The window of every case: its client area is (100, 100) to (419, 339).
const QRect startGeometry(100, 100, 320, 240);

// Puts the pointer at `global` and sends the window the event a real
// pointer there would give it; the manipulator reads the global cursor.
void moveTo(QWindow *window, const QPoint &global)
{
    // The cursor has to be in place before the event goes out, because a handler running on the
    // event would otherwise read the previous position.
    QCursor::setPos(global);
    // The local position is worked out anew on each call, since a drag of the left or top edge, or
    // a move, shifts the window's origin between steps.
    QTest::mouseMove(window, window->mapFromGlobal(global));
}

void pressAt(QWindow *window, Qt::MouseButton button, const QPoint &global)
{
    QCursor::setPos(global);
    QTest::mousePress(window, button, {}, window->mapFromGlobal(global));
}

void releaseAt(QWindow *window, Qt::MouseButton button, const QPoint &global)
{
    QCursor::setPos(global);
    QTest::mouseRelease(window, button, {}, window->mapFromGlobal(global));
}

} // namespace

// Moving and resizing a frameless window by its inset frame, driven by the
// global cursor and real mouse events on an offscreen window.
class TestKxWindowManipulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void frameAndStrips();
    void hitTest_data();
    void hitTest();
    void drags_data();
    void drags();
    void secondButtonSuspendsTheDrag();
    void otherButtonsStartNothing();
    void hoverCursor();
    void repeatedPressPushesOneOverrideCursor();
    void keysAndCloseAreRelayed();
    void destroyedWindowIsForgotten();
    void createdForQml();

private:
    // Both pointers are filled by init(). The manipulator is declared second and so is also
    // destroyed first when the test object goes.
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<KxWindowManipulator> m_manipulator;
};

void TestKxWindowManipulator::init()
{
    m_window = std::make_unique<QWindow>();
    m_window->setFlags(Qt::FramelessWindowHint);
    m_window->setGeometry(startGeometry);
    m_manipulator = std::make_unique<KxWindowManipulator>();
    m_manipulator->setWindow(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Strips and expected values are absolute, so each test must start from exactly this geometry,
    // which the window system may apply with a delay.
    QTRY_COMPARE(m_window->geometry(), startGeometry);
    // Takes the visible frame from the settled geometry, so that the strips are right before the
    // first mouse event.
    m_manipulator->updateVisualWindowArea();
}

void TestKxWindowManipulator::cleanup()
{
    // Whatever a case did, no size cursor may stay over the application.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The manipulator goes before the window it refers to. A test may already have reset one of
    // the pointers itself; resetting a null pointer does nothing.
    m_manipulator.reset();
    m_window.reset();
}

void TestKxWindowManipulator::defaults()
{
    KxWindowManipulator manipulator;
    QCOMPARE(manipulator.window(), nullptr);
    QCOMPARE(manipulator.resizeWidth(), 6);
    // The sides are bits: top 1, left 2, right 4 and bottom 8, so 15 makes all four resizable.
    QCOMPARE(manipulator.resizableSides(), 15);
    QCOMPARE(manipulator.rootContentActivated(), false);
    QCOMPARE(manipulator.minimumSize(), QSize(100, 100));
    QCOMPARE(manipulator.maximumSize(), QSize(1024, 768));
    // Without a window there is no frame, and therefore no strip the cursor could be in.
    QVERIFY(manipulator.visualWindowArea().isNull());
    QCOMPARE(manipulator.mouseInResizeSide(), 0);

    // Setters report changes only; a minimum above the maximum is accepted.
    QSignalSpy minimum(&manipulator, &KxWindowManipulator::minimumSizeChanged);
    manipulator.setMinimumSize(QSize(2000, 2000));
    manipulator.setMinimumSize(QSize(2000, 2000));
    QCOMPARE(minimum.count(), 1);
    QSignalSpy window(&manipulator, &KxWindowManipulator::windowChanged);
    manipulator.setWindow(m_window.get());
    manipulator.setWindow(m_window.get());
    QCOMPARE(window.count(), 1);
    QCOMPARE(window.at(0).at(0).value<QWindow *>(), m_window.get());
    // The second argument is the previous window, which is null for the first assignment.
    QCOMPARE(window.at(0).at(1).value<QWindow *>(), nullptr);
}

void TestKxWindowManipulator::frameAndStrips()
{
    // The inset is taken from the client edges: 100 + 6 = 106, 100 + 5 = 105, 419 - 7 = 412 and
    // 339 - 8 = 331.
    QCOMPARE(m_manipulator->visualWindowArea(), QRect(QPoint(106, 105), QPoint(412, 331)));
    // Each strip is 6 pixels wide and straddles a frame edge, with 3 pixels outside. The top edge
    // at 105 gives rows 102 to 107, and the right edge at 412 gives columns 410 to 415. The strips
    // run on to the outer corners, so they overlap there.
    QCOMPARE(m_manipulator->resizeArea(KxWindowManipulator::TopSide), QRect(QPoint(103, 102), QPoint(415, 107)));
    QCOMPARE(m_manipulator->resizeArea(KxWindowManipulator::LeftSide), QRect(QPoint(103, 102), QPoint(108, 334)));
    QCOMPARE(m_manipulator->resizeArea(KxWindowManipulator::RightSide), QRect(QPoint(410, 102), QPoint(415, 334)));
    QCOMPARE(m_manipulator->resizeArea(KxWindowManipulator::BottomSide), QRect(QPoint(103, 329), QPoint(415, 334)));
    // 3 is top and left combined; a strip exists only for a single side, so the answer is a null
    // rectangle.
    QVERIFY(m_manipulator->resizeArea(3).isNull());

    // The frame follows the window's own moves.
    m_window->setPosition(200, 150);
    QTRY_COMPARE(m_manipulator->visualWindowArea(), QRect(QPoint(206, 155), QPoint(512, 381)));
}

void TestKxWindowManipulator::hitTest_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("sides");
    QTest::addColumn<Qt::CursorShape>("shape");
    // The strip includes both end rows, 102 and 107; the rows for 101 and 108 show that it ends
    // there.
    QTest::newRow("top strip, first row") << QPoint(250, 102) << 1 << Qt::SizeVerCursor;
    QTest::newRow("top strip, last row") << QPoint(250, 107) << 1 << Qt::SizeVerCursor;
    QTest::newRow("above the top strip") << QPoint(250, 101) << 0 << Qt::ArrowCursor;
    QTest::newRow("below the top strip") << QPoint(250, 108) << 0 << Qt::ArrowCursor;
    QTest::newRow("left strip") << QPoint(103, 200) << 2 << Qt::SizeHorCursor;
    QTest::newRow("right strip") << QPoint(415, 200) << 4 << Qt::SizeHorCursor;
    QTest::newRow("beyond the right strip") << QPoint(416, 200) << 0 << Qt::ArrowCursor;
    QTest::newRow("bottom strip") << QPoint(250, 334) << 8 << Qt::SizeVerCursor;
    // The point lies in the top rows 102 to 107 and in the left columns 103 to 108, so the bits
    // add up to 1 + 2 = 3 and the cursor turns diagonal.
    QTest::newRow("top-left overlap") << QPoint(105, 104) << 3 << Qt::SizeFDiagCursor;
    QTest::newRow("top-right overlap") << QPoint(412, 104) << 5 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-left overlap") << QPoint(105, 330) << 10 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-right overlap") << QPoint(412, 330) << 12 << Qt::SizeFDiagCursor;
    QTest::newRow("inside the frame") << QPoint(250, 200) << 0 << Qt::ArrowCursor;
    // (101, 101) is inside the window but outside the strips, which begin at x 103 and y 102.
    QTest::newRow("in the shadow margin") << QPoint(101, 101) << 0 << Qt::ArrowCursor;
}

void TestKxWindowManipulator::hitTest()
{
    QFETCH(QPoint, cursor);
    QFETCH(int, sides);
    QFETCH(Qt::CursorShape, shape);
    QCursor::setPos(cursor);
    // Makes sure the platform really moved the cursor, so that a wrong side below cannot be blamed
    // on the pointer.
    QCOMPARE(QCursor::pos(), cursor);
    QCOMPARE(m_manipulator->mouseInResizeSide(), sides);
    QCOMPARE(KxWindowManipulator::getCursorByResizingSide(sides).shape(), shape);
}

void TestKxWindowManipulator::drags_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("contentActivated");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<bool>("resizing");
    QTest::addColumn<QRect>("geometry");
    const QSize min(100, 100);
    const QSize max(1024, 768);
    // Both corners are inclusive, so a width is right - left + 1. Naming the edges shows directly
    // which of them a drag must leave alone.
    const auto edges = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    // The edge moves by the cursor's travel and does not jump to the cursor: 453 - 413 = 40, so
    // right goes from 419 to 459.
    QTest::newRow("right edge out by 40")
        << QPoint(413, 200) << QPoint(453, 200) << false << min << max << true << edges(100, 100, 459, 339);
    // The travel of -363 would make the width negative; it is held at 100, which puts the right
    // edge at 100 + 100 - 1 = 199.
    QTest::newRow("right edge in past the minimum")
        << QPoint(413, 200) << QPoint(50, 200) << false << min << max << true << edges(100, 100, 199, 339);
    // The width would be 320 + 1487 = 1807; it is held at 1024, so right is 100 + 1024 - 1 = 1123.
    QTest::newRow("right edge out past the maximum")
        << QPoint(413, 200) << QPoint(1900, 200) << false << min << max << true << edges(100, 100, 1123, 339);
    // When the left edge is dragged, the right edge at 419 is the anchor: the minimum width of 100
    // stops left at 419 - 100 + 1 = 320.
    QTest::newRow("left edge far right stops at the minimum, right edge kept")
        << QPoint(105, 200) << QPoint(900, 200) << false << min << max << true << edges(320, 100, 419, 339);
    // The width would be 320 + 1105 = 1425; held at 1024 with the right edge fixed, left becomes
    // 419 - 1024 + 1 = -604. Negative coordinates are allowed.
    QTest::newRow("left edge out past the maximum")
        << QPoint(105, 200) << QPoint(-1000, 200) << false << min << max << true << edges(-604, 100, 419, 339);
    QTest::newRow("top edge up by 30")
        << QPoint(250, 104) << QPoint(250, 74) << false << min << max << true << edges(100, 70, 419, 339);
    // The bottom edge at 339 is the anchor, so the minimum height of 100 stops top at 339 - 100 +
    // 1 = 240.
    QTest::newRow("top edge down past the minimum")
        << QPoint(250, 104) << QPoint(250, 900) << false << min << max << true << edges(100, 240, 419, 339);
    // The height would be 240 + 1168 = 1408; it is held at 768, so bottom is 100 + 768 - 1 = 867.
    QTest::newRow("bottom edge down past the maximum")
        << QPoint(250, 332) << QPoint(250, 1500) << false << min << max << true << edges(100, 100, 419, 867);
    QTest::newRow("top-left corner")
        << QPoint(105, 104) << QPoint(85, 74) << false << min << max << true << edges(80, 70, 419, 339);
    QTest::newRow("bottom-right corner")
        << QPoint(412, 330) << QPoint(452, 370) << false << min << max << true << edges(100, 100, 459, 379);
    // Each axis is limited on its own: right stops at 199 with left kept, and top stops at 240
    // with bottom kept.
    QTest::newRow("top-right corner past both minimums")
        << QPoint(412, 104) << QPoint(0, 1000) << false << min << max << true << edges(100, 240, 199, 339);
    QTest::newRow("bottom-left corner")
        << QPoint(105, 330) << QPoint(75, 360) << false << min << max << true << edges(70, 100, 419, 369);
    // The drag ends where it began, yet the limits still apply: the width of 320 becomes 200, so
    // right is 299. The height stays 240 although it exceeds the maximum of 200, because a drag of
    // the right edge leaves the vertical axis alone.
    QTest::newRow("minimum above the maximum: the maximum wins")
        << QPoint(413, 200) << QPoint(413, 200) << false << QSize(500, 500) << QSize(200, 200) << true
        << edges(100, 100, 299, 339);
    // The window moves by the cursor's travel of (50, 60) and keeps its size.
    QTest::newRow("inside, content active: moves")
        << QPoint(250, 200) << QPoint(300, 260) << true << min << max << false << QRect(150, 160, 320, 240);
    QTest::newRow("inside, content not active: stays")
        << QPoint(250, 200) << QPoint(300, 260) << false << min << max << false << startGeometry;
    // Only the horizontal travel of 20 counts; the 60 pixels downwards neither move the window nor
    // change its height.
    QTest::newRow("edge with content active: resizes, no move")
        << QPoint(413, 200) << QPoint(433, 260) << true << min << max << true << edges(100, 100, 439, 339);
}

void TestKxWindowManipulator::drags()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, contentActivated);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(bool, resizing);
    QFETCH(QRect, geometry);
    m_manipulator->setRootContentActivated(contentActivated);
    m_manipulator->setMinimumSize(minimum);
    m_manipulator->setMaximumSize(maximum);
    QSignalSpy pressed(m_manipulator.get(), &KxWindowManipulator::mousePressed);
    QSignalSpy released(m_manipulator.get(), &KxWindowManipulator::mouseReleased);

    pressAt(m_window.get(), Qt::LeftButton, press);
    QCOMPARE(pressed.count(), 1);
    // The second argument of the signal tells whether the press started a resize.
    QCOMPARE(pressed.at(0).at(1).toBool(), resizing);
    QCOMPARE(QGuiApplication::overrideCursor() != nullptr, resizing);
    // Several steps on the way: each starts again from the press.
    const QPoint halfway = press + (release - press) / 2;
    // The detour of (7, -5) must leave no trace in the final geometry. In the first row the cursor
    // passes x 440 and then 433 before it ends at 453.
    moveTo(m_window.get(), halfway + QPoint(7, -5));
    moveTo(m_window.get(), halfway);
    moveTo(m_window.get(), release);
    // Polled, because the window system may report the new geometry a little later.
    QTRY_COMPARE(m_window->geometry(), geometry);
    releaseAt(m_window.get(), Qt::LeftButton, release);
    QCOMPARE(released.count(), 1);
    // The release still reports the resize that it is ending, while the override cursor is already
    // gone when the check below runs.
    QCOMPARE(released.at(0).at(1).toBool(), resizing);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QTRY_COMPARE(m_manipulator->visualWindowArea(),
                 QRect(QPoint(geometry.left() + 6, geometry.top() + 5),
                       QPoint(geometry.right() - 7, geometry.bottom() - 8)));
}

void TestKxWindowManipulator::secondButtonSuspendsTheDrag()
{
    pressAt(m_window.get(), Qt::LeftButton, QPoint(413, 200));
    moveTo(m_window.get(), QPoint(433, 200));
    QTRY_COMPARE(m_window->width(), 340);

    // While a second button is held, moves are ignored and the width stays at 320 + 20 = 340.
    pressAt(m_window.get(), Qt::RightButton, QPoint(433, 200));
    moveTo(m_window.get(), QPoint(483, 200));
    // Gives an unwanted resize time to show up; without the wait the check could pass before a
    // late geometry change arrives.
    QTest::qWait(20);
    QCOMPARE(m_window->width(), 340);

    // The right button's release ends the resize, so no further step resizes.
    releaseAt(m_window.get(), Qt::RightButton, QPoint(483, 200));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The left button is still down here, but the resize has ended and only a new press could
    // start another.
    moveTo(m_window.get(), QPoint(493, 200));
    QTest::qWait(20);
    QCOMPARE(m_window->width(), 340);
    releaseAt(m_window.get(), Qt::LeftButton, QPoint(493, 200));

    // A move resumes once only the left button is held.
    m_manipulator->setRootContentActivated(true);
    pressAt(m_window.get(), Qt::LeftButton, QPoint(250, 200));
    pressAt(m_window.get(), Qt::MiddleButton, QPoint(250, 200));
    moveTo(m_window.get(), QPoint(260, 200));
    QTest::qWait(20);
    QCOMPARE(m_window->position(), QPoint(100, 100));
    releaseAt(m_window.get(), Qt::MiddleButton, QPoint(260, 200));
    moveTo(m_window.get(), QPoint(270, 210));
    // The position is measured from the press at (250, 200), so the cursor at (270, 210) gives
    // (120, 110). The 10 pixels travelled while the middle button was down are included.
    QTRY_COMPARE(m_window->position(), QPoint(120, 110));
    releaseAt(m_window.get(), Qt::LeftButton, QPoint(270, 210));
}

void TestKxWindowManipulator::otherButtonsStartNothing()
{
    QSignalSpy pressed(m_manipulator.get(), &KxWindowManipulator::mousePressed);
    QSignalSpy released(m_manipulator.get(), &KxWindowManipulator::mouseReleased);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // The point lies in the right strip, so nothing but the choice of button keeps a resize
        // from starting.
        pressAt(m_window.get(), button, QPoint(413, 200));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        releaseAt(m_window.get(), button, QPoint(413, 200));
    }
    QCOMPARE(pressed.count(), 0);
    // Releases are reported for these buttons too, although their presses are not.
    QCOMPARE(released.count(), 2);
    QCOMPARE(released.at(1).at(1).toBool(), false);
    // A double click is not a press.
    QTest::mouseDClick(m_window.get(), Qt::LeftButton, {}, m_window->mapFromGlobal(QPoint(413, 200)));
    // mouseDClick() sends two full presses, and Qt delivers a double-click event in addition to
    // the second. The count is 2 and not 3, so that extra event is not reported as a press.
    QCOMPARE(pressed.count(), 2);
}

void TestKxWindowManipulator::hoverCursor()
{
    moveTo(m_window.get(), QPoint(250, 104));
    QCOMPARE(m_window->cursor().shape(), Qt::SizeVerCursor);
    moveTo(m_window.get(), QPoint(105, 104));
    QCOMPARE(m_window->cursor().shape(), Qt::SizeFDiagCursor);
    moveTo(m_window.get(), QPoint(250, 200));
    // Coming out of a strip puts the arrow back in place of the size cursor.
    QCOMPARE(m_window->cursor().shape(), Qt::ArrowCursor);

    // Away from the strips a cursor the content chose stays.
    m_window->setCursor(Qt::IBeamCursor);
    moveTo(m_window.get(), QPoint(260, 210));
    QCOMPARE(m_window->cursor().shape(), Qt::IBeamCursor);
    moveTo(m_window.get(), QPoint(413, 200));
    // Entering a strip replaces the content's cursor with the size cursor.
    QCOMPARE(m_window->cursor().shape(), Qt::SizeHorCursor);
}

void TestKxWindowManipulator::repeatedPressPushesOneOverrideCursor()
{
    // The release of the first press went elsewhere; a second press in a
    // strip must not stack a second size cursor.
    QCursor::setPos(QPoint(413, 200));
    const QPointF local = m_window->mapFromGlobal(QPoint(413, 200));
    // Passed straight to the handler, without the window system. The event keeps its position in
    // the right strip while the cursor moves on, so the shapes below show that the cursor decides
    // and not the event.
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(413, 200), Qt::LeftButton, Qt::LeftButton, {});
    m_manipulator->onMousePressed(&press);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    QCursor::setPos(QPoint(250, 104));
    m_manipulator->onMousePressed(&press);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(250, 104), Qt::LeftButton, Qt::NoButton, {});
    m_manipulator->onMouseReleased(&release);
    // Override cursors form a stack, and one release must empty it; a second cursor pushed by the
    // repeated press would still be there.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // After the release the window's own cursor matches the strip under the pointer, here the top
    // one.
    QCOMPARE(m_window->cursor().shape(), Qt::SizeVerCursor);

    // A press outside the strips after one inside them ends the resize too.
    QCursor::setPos(QPoint(413, 200));
    m_manipulator->onMousePressed(&press);
    QCursor::setPos(QPoint(250, 200));
    m_manipulator->onMousePressed(&press);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // So does the manipulator's end in the middle of a resize.
    QCursor::setPos(QPoint(413, 200));
    m_manipulator->onMousePressed(&press);
    QVERIFY(QGuiApplication::overrideCursor());
    // Destroying the manipulator has to take its override cursor back; the check in cleanup()
    // confirms it.
    m_manipulator.reset();
}

void TestKxWindowManipulator::keysAndCloseAreRelayed()
{
    QSignalSpy keyPressed(m_manipulator.get(), &KxWindowManipulator::keyPressed);
    QSignalSpy keyReleased(m_manipulator.get(), &KxWindowManipulator::keyReleased);
    QSignalSpy closed(m_manipulator.get(), &KxWindowManipulator::windowClosed);
    QTest::keyClick(m_window.get(), Qt::Key_A);
    QCOMPARE(keyPressed.count(), 1);
    QCOMPARE(keyReleased.count(), 1);

    m_window->close();
    // The signal is not sent from within close() but later from the event loop, which wait() runs.
    QCOMPARE(closed.count(), 0);
    QVERIFY(closed.wait());
    QCOMPARE(closed.count(), 1);
}

void TestKxWindowManipulator::destroyedWindowIsForgotten()
{
    QCursor::setPos(QPoint(413, 200));
    // Confirms that the cursor is in a strip while the window exists, so the 0 further down comes
    // from losing the window.
    QCOMPARE(m_manipulator->mouseInResizeSide(), 4);
    m_window.reset();
    QCOMPARE(m_manipulator->window(), nullptr);
    QCOMPARE(m_manipulator->mouseInResizeSide(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(413, 200), Qt::LeftButton, Qt::LeftButton, {});
    // The cursor is still where the right strip was, yet without a window the press starts no
    // resize.
    m_manipulator->onMousePressed(&press);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(500, 200), Qt::NoButton, Qt::LeftButton, {});
    // A move with the left button held must also cope with the missing window; the call only has
    // to return.
    m_manipulator->onMouseMoved(&move);
}

void TestKxWindowManipulator::createdForQml()
{
    // The object comes back without a parent, so the C++ caller has to delete it, here through the
    // smart pointer.
    std::unique_ptr<KxWindowManipulator> made(QuilvaneControl::KxUtils().createWindowManipulator());
    QVERIFY(made);
    QCOMPARE(made->parent(), nullptr);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Quilvane.Control\n"
                      "QtObject { property QtObject made: KxUtils.createWindowManipulator() }",
                      QUrl(QStringLiteral("qrc:/manipulator.qml")));
    std::unique_ptr<QObject> holder(component.create());
    QVERIFY2(holder, qPrintable(component.errorString()));
    auto *fromQml = holder->property("made").value<QObject *>();
    QVERIFY(qobject_cast<KxWindowManipulator *>(fromQml));
    // QML takes over a parentless object returned by an invokable method. The garbage collector
    // deletes it, so the test holds only a plain pointer.
    QCOMPARE(QQmlEngine::objectOwnership(fromQml), QQmlEngine::JavaScriptOwnership);
    QCOMPARE(fromQml->property("minimumSize").toSize(), QSize(100, 100));
}

QTEST_MAIN(TestKxWindowManipulator)
#include "tst_kxwindowmanipulator.moc"
