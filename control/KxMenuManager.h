#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace QuilvaneControl {

// Window corrections for menus shown in popup windows of their own (QML
// singleton KxMenuManager, one instance per engine): a popup window sized
// from the primary screen's scale is enlarged to what the menu computed, and
// a submenu's window that fell behind its parent menu's is raised.
//
// Every correction acts only on a window that belongs to the menu alone. A
// menu drawn inside its host window's scene (the only kind Qt before 6.8
// offers) finds the host window instead, which must never be resized or
// raised on the menu's behalf.
class KxMenuManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KxMenuManager(QObject *parent = nullptr);

    Q_INVOKABLE void raiseWindow(QObject *item);
    // The window that shows the menu, also when it is the host's.
    Q_INVOKABLE QQuickWindow *getMenuWindow(QObject *menu);
    // Only enlarges: a window that fits both dimensions is left alone.
    Q_INVOKABLE void adjustMenuSize(QObject *menu, const QSizeF &size);

    // A window of the menu's own is a popup-type window; a host window is not.
    static bool isOwnMenuWindow(const QQuickWindow *window);
};

} // namespace QuilvaneControl
