#pragma once

class QIcon;
class QKeyEvent;
class QWindow;

// What the program's small dialog windows (about, licence texts) share.
namespace KxDialogWindow {

// Escape with any modifiers, or W with the Control modifier alone (the
// Command key on macOS) and no other.
bool isCloseKey(const QKeyEvent *event);

// A minimum size that grows past the window's size enlarges the window.
// Window managers do so on their own; without one (and in Qt 6.4 itself)
// the content would be cut off.
void growToMinimumSize(QWindow *window);

// The product's icon, one instance for every window: the window system is
// given pixmaps of the icon, cached by the icon's identity, and an icon
// made anew for each window would add another set of them every time.
const QIcon &productIcon();

} // namespace KxDialogWindow
