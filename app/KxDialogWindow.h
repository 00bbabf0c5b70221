#pragma once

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

} // namespace KxDialogWindow
