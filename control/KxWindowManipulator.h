#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

class QKeyEvent;
class QMouseEvent;

namespace QuilvaneControl {

// Moves and resizes a frameless window with the mouse. The window draws a
// shadow around its visible frame, so the grab strips lie on the frame's
// edges (inset from the window's own edges), not on the window's border.
// Also relays the window's key and mouse events and its closing.
class KxWindowManipulator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int resizeWidth READ resizeWidth WRITE setResizeWidth NOTIFY resizeWidthChanged)
    Q_PROPERTY(int resizableSides READ resizableSides WRITE setResizableSides
                   NOTIFY resizableSidesChanged)
    Q_PROPERTY(bool rootContentActivated READ rootContentActivated WRITE setRootContentActivated
                   NOTIFY rootContentActivatedChanged)
    Q_PROPERTY(QSize minimumSize READ minimumSize WRITE setMinimumSize NOTIFY minimumSizeChanged)
    Q_PROPERTY(QSize maximumSize READ maximumSize WRITE setMaximumSize NOTIFY maximumSizeChanged)

public:
    enum ResizeSide { TopSide = 1, LeftSide = 2, RightSide = 4, BottomSide = 8 };
    Q_ENUM(ResizeSide)
    using ResizeSides = int;

    // Distance of the visible frame from the window's edges.
    static constexpr int TopInset = 5;
    static constexpr int LeftInset = 6;
    static constexpr int RightInset = 7;
    static constexpr int BottomInset = 8;

    explicit KxWindowManipulator(QObject *parent = nullptr);
    ~KxWindowManipulator() override;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    int resizeWidth() const { return m_resizeWidth; }
    void setResizeWidth(int width);
    ResizeSides resizableSides() const { return m_resizableSides; }
    void setResizableSides(ResizeSides sides);
    bool rootContentActivated() const { return m_rootContentActivated; }
    void setRootContentActivated(bool activated);
    QSize minimumSize() const { return m_minimumSize; }
    void setMinimumSize(const QSize &size);
    QSize maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSize &size);

    // The sides whose grab strip holds the global cursor, 0 for none.
    ResizeSides mouseInResizeSide() const;
    // The grab strip of one side in screen coordinates; null for other values.
    QRect resizeArea(int side) const;
    static QCursor getCursorByResizingSide(ResizeSides sides);
    void updateVisualWindowArea();
    QRect visualWindowArea() const { return m_visualWindowArea; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void windowChanged(QWindow *newWindo, QWindow *oldWindow);
    void resizeWidthChanged(int resizeWidth);
    void resizableSidesChanged(int sides);
    void rootContentActivatedChanged();
    void minimumSizeChanged();
    void maximumSizeChanged();
    void windowClosed();
    void keyPressed(QKeyEvent *event);
    void keyReleased(QKeyEvent *event);
    void mousePressed(QMouseEvent *event, bool inResizingArea = false);
    void mouseReleased(QMouseEvent *event, bool inResizingArea = false);

public slots:
    void onMousePressed(QMouseEvent *event);
    void onMouseMoved(QMouseEvent *event);
    void onMouseReleased(QMouseEvent *event);

private:
    void setActiveSides(ResizeSides sides);

    // Not owned: a window destroyed first simply ends the manipulation.
    QPointer<QWindow> m_window;
    QRect m_pressGeometry;
    QPoint m_pressCursorPosition;
    int m_resizeWidth = 6;
    ResizeSides m_resizableSides = TopSide | LeftSide | RightSide | BottomSide;
    ResizeSides m_activeSides = 0;
    bool m_rootContentActivated = false;
    QSize m_minimumSize{100, 100};
    QSize m_maximumSize{1024, 768};
    QRect m_visualWindowArea;
};

} // namespace QuilvaneControl
