#include "KxMenuManager.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace QuilvaneControl {

KxMenuManager::KxMenuManager(QObject *parent)
    : QObject(parent)
{
}

QQuickWindow *KxMenuManager::getMenuWindow(QObject *menu)
{
    if (!menu)
        return nullptr;
    // The menu's first item is the one object that certainly sits in the
    // scene of the window showing the menu.
    // Asked first so that an object without the method logs no complaint.
    if (menu->metaObject()->indexOfMethod("itemAt(int)") < 0)
        return nullptr;
    QQuickItem *item = nullptr;
    if (!QMetaObject::invokeMethod(menu, "itemAt", Qt::DirectConnection, Q_RETURN_ARG(QQuickItem *, item),
                                   Q_ARG(int, 0))
        || !item)
        return nullptr;
    QQuickWindow *window = item->window();
    // A window has no parent, and an object without one that an invokable
    // hands to QML becomes the JavaScript engine's, whose collector would
    // delete the window once no script refers to it any more.
    if (window)
        QJSEngine::setObjectOwnership(window, QJSEngine::CppOwnership);
    return window;
}

bool KxMenuManager::isOwnMenuWindow(const QQuickWindow *window)
{
    return window && window->type() == Qt::Popup;
}

void KxMenuManager::raiseWindow(QObject *item)
{
    QQuickWindow *window = getMenuWindow(item);
    if (isOwnMenuWindow(window))
        window->raise();
}

void KxMenuManager::adjustMenuSize(QObject *menu, const QSizeF &size)
{
    QQuickWindow *window = getMenuWindow(menu);
    if (!isOwnMenuWindow(window))
        return;
    // std::round takes halves away from zero, as the wanted size is meant.
    const int width = int(std::round(size.width()));
    const int height = int(std::round(size.height()));
    if (width > window->width() || height > window->height())
        window->resize(width, height);
}

} // namespace QuilvaneControl
