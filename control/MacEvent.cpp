#include "MacEvent.h"

namespace QuilvaneControl {

// The window manager owns the title bar outside macOS and never hands the
// application its presses; the native messages seen here are not AppKit
// events. A macOS build supplies readers of the NSEvent instead.
int MacEvent::eventType(const void *event)
{
    Q_UNUSED(event);
    return 0;
}

QPointF MacEvent::locationInWindow(const void *event)
{
    Q_UNUSED(event);
    return {};
}

bool MacEvent::isTitleBarPress(int eventType, double yInWindow, int clientHeight)
{
    if (eventType != EventTypeLeftMouseDown && eventType != EventTypeRightMouseDown)
        return false;
    return yInWindow >= double(clientHeight);
}

} // namespace QuilvaneControl
