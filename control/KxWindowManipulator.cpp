/*
 * Filters the events of one window and turns left-button drags into resizes or moves. A press
 * records the global cursor and the geometry and fixes the active sides by hit test; each move
 * computes a new geometry from that record, and a release ends the resize. Hit tests rely on the
 * visible frame area, which is refreshed on the window's Move and Resize events and after drag
 * steps. The filter consumes nothing, so the window still handles its events itself.
 */
#include "KxWindowManipulator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <array>

namespace QuilvaneControl {

namespace {

// The sides in the order of the hit test.
constexpr std::array<int, 4> hitTestSides = {KxWindowManipulator::TopSide, KxWindowManipulator::LeftSide,
                                             KxWindowManipulator::RightSide, KxWindowManipulator::BottomSide};

// Recognises the four shapes used over the grab strips, so that hovering can tell a leftover
// resize cursor from one chosen by the content.
bool isSizeCursor(Qt::CursorShape shape)
{
    return shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor || shape == Qt::SizeFDiagCursor
        || shape == Qt::SizeBDiagCursor;
}

} // namespace

KxWindowManipulator::KxWindowManipulator(QObject *parent)
    : QObject(parent)
{
}

KxWindowManipulator::~KxWindowManipulator()
{
    // A manipulator that goes mid-resize would leave its size cursor over
    // the whole application.
    setActiveSides(0);
    if (m_window)
        m_window->removeEventFilter(this);
}

void KxWindowManipulator::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    // Kept for the signal, which reports both windows after the filter has moved from one to the
    // other.
    QWindow *previous = m_window;
    m_window = window;
    if (previous)
        previous->removeEventFilter(this);
    if (window)
        window->installEventFilter(this);
    emit windowChanged(window, previous);
}

void KxWindowManipulator::setResizeWidth(int width)
{
    // Equal values emit nothing, here and in the other setters, which keeps two-way bindings from
    // looping. A new width takes effect at the next hit test.
    if (m_resizeWidth == width)
        return;
    m_resizeWidth = width;
    emit resizeWidthChanged(width);
}

void KxWindowManipulator::setResizableSides(ResizeSides sides)
{
    if (m_resizableSides == sides)
        return;
    m_resizableSides = sides;
    emit resizableSidesChanged(sides);
}

void KxWindowManipulator::setRootContentActivated(bool activated)
{
    if (m_rootContentActivated == activated)
        return;
    m_rootContentActivated = activated;
    emit rootContentActivatedChanged();
}

void KxWindowManipulator::setMinimumSize(const QSize &size)
{
    // A new limit does not resize the window by itself; it is applied at the next resize step.
    if (m_minimumSize == size)
        return;
    m_minimumSize = size;
    emit minimumSizeChanged();
}

void KxWindowManipulator::setMaximumSize(const QSize &size)
{
    if (m_maximumSize == size)
        return;
    m_maximumSize = size;
    emit maximumSizeChanged();
}

void KxWindowManipulator::updateVisualWindowArea()
{
    if (!m_window)
        return;
    const QRect g = m_window->geometry();
    // QRect corners are inclusive. A 200 by 100 window at (0, 0) has its right at 199 and its
    // bottom at 99, so the frame runs from (6, 5) to (192, 91).
    m_visualWindowArea = QRect(QPoint(g.left() + LeftInset, g.top() + TopInset),
                               QPoint(g.right() - RightInset, g.bottom() - BottomInset));
}

QRect KxWindowManipulator::resizeArea(int side) const
{
    const QRect &a = m_visualWindowArea;
    const int w = m_resizeWidth;
    // Each strip straddles its frame edge. With a width of 6 and a frame top at 5, the top strip
    // covers y 2 to 7: three rows outside the frame and three inside. The strips reach past the
    // corners, so neighbouring ones overlap there.
    const int h = w / 2;
    const int left = a.left() - h;
    const int top = a.top() - h;
    const int right = a.right() + h;
    const int bottom = a.bottom() + h;
    switch (side) {
    case TopSide:
        return QRect(QPoint(left, top), QPoint(right, top + w - 1));
    case LeftSide:
        return QRect(QPoint(left, top), QPoint(left + w - 1, bottom));
    case RightSide:
        return QRect(QPoint(right - w + 1, top), QPoint(right, bottom));
    case BottomSide:
        return QRect(QPoint(left, bottom - w + 1), QPoint(right, bottom));
    default:
        return {};
    }
}

KxWindowManipulator::ResizeSides KxWindowManipulator::mouseInResizeSide() const
{
    if (!m_window)
        return 0;
    const QPoint cursor = QCursor::pos();
    ResizeSides sides = 0;
    for (int side : hitTestSides) {
        // The strips overlap at corners, so two bits can be set: top and left give 1 | 2 = 3,
        // which maps to a diagonal cursor.
        if (resizeArea(side).contains(cursor))
            sides |= side;
    }
    return sides;
}

QCursor KxWindowManipulator::getCursorByResizingSide(ResizeSides sides)
{
    switch (sides) {
    case TopSide:
    case BottomSide:
        return QCursor(Qt::SizeVerCursor);
    case LeftSide:
    case RightSide:
        return QCursor(Qt::SizeHorCursor);
    case TopSide | LeftSide:
    case BottomSide | RightSide:
        return QCursor(Qt::SizeFDiagCursor);
    case TopSide | RightSide:
    case BottomSide | LeftSide:
        return QCursor(Qt::SizeBDiagCursor);
    // No side, or a combination that is neither an edge nor a corner, gives the arrow.
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// The override cursor is pushed exactly while a resize is active: a second
// press that arrives without a release (the release went to another window)
// must not push a second one that no release would ever pop.
void KxWindowManipulator::setActiveSides(ResizeSides sides)
{
    const ResizeSides previous = m_activeSides;
    m_activeSides = sides;
    // Going from 0 to top pushes a cursor, from top to right swaps it, and from right to 0 pops
    // it. Going from 0 to 0 touches nothing, so the destructor may call this with no resize
    // active.
    if (previous == 0 && sides != 0)
        QGuiApplication::setOverrideCursor(getCursorByResizingSide(sides));
    else if (previous != 0 && sides == 0)
        QGuiApplication::restoreOverrideCursor();
    else if (previous != sides)
        QGuiApplication::changeOverrideCursor(getCursorByResizingSide(sides));
}

bool KxWindowManipulator::eventFilter(QObject *watched, QEvent *event)
{
    // The filter acts only on the current window; the pointer is null once that window is
    // destroyed.
    if (!m_window || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        onMousePressed(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        onMouseReleased(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        onMouseMoved(static_cast<QMouseEvent *>(event));
        break;
    case QEvent::KeyPress:
        emit keyPressed(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        emit keyReleased(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::Resize:
    case QEvent::Move:
        updateVisualWindowArea();
        break;
    case QEvent::Close:
        // Listeners may delete the window; never while it handles its close.
        QTimer::singleShot(0, this, [this] { emit windowClosed(); });
        break;
    default:
        break;
    }
    return false;
}

void KxWindowManipulator::onMousePressed(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    // Global coordinates, because the window itself shifts under the pointer during a drag and
    // local positions would shift with it.
    m_pressCursorPosition = QCursor::pos();
    m_pressGeometry = m_window ? m_window->geometry() : QRect();
    // Must precede the signal, whose second argument tells listeners whether this press began a
    // resize.
    setActiveSides(mouseInResizeSide());
    emit mousePressed(event, m_activeSides != 0);
}

void KxWindowManipulator::onMouseMoved(QMouseEvent *event)
{
    if (!event || !m_window)
        return;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons == Qt::NoButton) {
        const QCursor cursor = getCursorByResizingSide(mouseInResizeSide());
        // Away from the strips a cursor the content chose (a text beam) stays.
        if (cursor.shape() != Qt::ArrowCursor || isSizeCursor(m_window->cursor().shape()))
            m_window->setCursor(cursor);
        return;
    }
    // Only the left button alone drags; a move with a further button held changes nothing.
    if (buttons != Qt::LeftButton)
        return;

    // Every step starts again from the press, so no rounding builds up.
    const QPoint delta = QCursor::pos() - m_pressCursorPosition;
    if (m_activeSides != 0) {
        QRect r = m_pressGeometry;
        const int minW = m_minimumSize.width();
        const int maxW = m_maximumSize.width();
        const int minH = m_minimumSize.height();
        const int maxH = m_maximumSize.height();
        // Minimum first, then maximum: the maximum wins when the two conflict.
        if (m_activeSides & RightSide) {
            r.setRight(r.right() + delta.x());
            // Clamping moves the dragged edge only. With left 100, width 300 and a delta of -250,
            // the right edge lands at 149, width 50; a minimum of 100 puts it back to 199.
            if (r.width() < minW)
                r.setRight(r.left() + minW - 1);
            if (r.width() > maxW)
                r.setRight(r.left() + maxW - 1);
        }
        if (m_activeSides & BottomSide) {
            r.setBottom(r.bottom() + delta.y());
            if (r.height() < minH)
                r.setBottom(r.top() + minH - 1);
            if (r.height() > maxH)
                r.setBottom(r.top() + maxH - 1);
        }
        if (m_activeSides & LeftSide) {
            r.setLeft(r.left() + delta.x());
            // Here the right edge is the anchor. With left 100 and right 399, a delta of 250 gives
            // left 350, width 50; a minimum of 100 sets left to 399 - 100 + 1 = 300, so the window
            // does not slide.
            if (r.width() < minW)
                r.setLeft(r.right() - minW + 1);
            if (r.width() > maxW)
                r.setLeft(r.right() - maxW + 1);
        }
        if (m_activeSides & TopSide) {
            r.setTop(r.top() + delta.y());
            if (r.height() < minH)
                r.setTop(r.bottom() - minH + 1);
            if (r.height() > maxH)
                r.setTop(r.bottom() - maxH + 1);
        }
        m_window->setGeometry(r);
    } else if (m_rootContentActivated) {
        // A press outside the strips moves the whole window, but only while the root content is
        // marked as activated; the size stays as it is.
        m_window->setPosition(m_pressGeometry.topLeft() + delta);
    }
    updateVisualWindowArea();
}

void KxWindowManipulator::onMouseReleased(QMouseEvent *event)
{
    // Saved because ending the resize clears the active sides, while the cursor and the signal
    // below still need them.
    const ResizeSides former = m_activeSides;
    if (former != 0) {
        setActiveSides(0);
        // The pointer is still over the edge it dragged.
        if (m_window)
            m_window->setCursor(getCursorByResizingSide(former));
    }
    emit mouseReleased(event, former != 0);
}

} // namespace QuilvaneControl
