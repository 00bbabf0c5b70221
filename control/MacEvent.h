#pragma once

#include <QPointF>

namespace QuilvaneControl {

// The two facts of a native AppKit mouse event that the title-bar test
// reads. Only a macOS build has AppKit events; everywhere else the native
// message is the window system's own (an xcb event on Linux), which must
// not be read as one, so the readers answer "no event".
class MacEvent
{
public:
    static constexpr int EventTypeLeftMouseDown = 1;
    static constexpr int EventTypeLeftMouseUp = 2;
    static constexpr int EventTypeRightMouseDown = 3;
    static constexpr int EventTypeRightMouseUp = 4;

    MacEvent() = delete;

    // The NSEvent's type; 0 for a null message and on systems without AppKit.
    static int eventType(const void *event);
    // The NSEvent's locationInWindow (points, origin bottom-left, y upward);
    // (0, 0) for a null message and on systems without AppKit.
    static QPointF locationInWindow(const void *event);

    // The title-bar decision itself, free of AppKit: a left or right press
    // whose y, measured upward from the window's bottom, lies at or above
    // the client area's height is a press in the title bar.
    static bool isTitleBarPress(int eventType, double yInWindow, int clientHeight);
};

} // namespace QuilvaneControl
