/*
 * Relays window events to the combo boxes of an engine. An item registers itself; if it has no
 * window yet, it waits in a list until windowChanged brings one. The window's signals are then
 * forwarded once, however many items it holds. The list window is watched separately, through an
 * event filter.
 */
#include "KxComboBoxManager.h"

#include <QEvent>
#include <QTimer>

#include "KxQuickView.h"

namespace QuilvaneControl {

KxComboBoxManager::KxComboBoxManager(QObject *parent)
    : QObject(parent)
{
}

KxComboBoxManager::~KxComboBoxManager() = default;

void KxComboBoxManager::setPopupWindow(QQuickWindow *window)
{
    if (m_popupWindow == window)
        return;
    // Otherwise the previous list window would keep passing its events through this filter.
    if (m_popupWindow)
        m_popupWindow->removeEventFilter(this);
    m_popupWindow = window;
    if (window)
        window->installEventFilter(this);
    emit popupWindowChanged();
}

bool KxComboBoxManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == m_popupWindow) {
        // Reported after the event has returned, with the list window held
        // then: the combo box may hide its list while the report waits.
        QTimer::singleShot(0, Qt::PreciseTimer, this, [this] { emit popupWindowLostFocus(m_popupWindow); });
        // Stops the event here, so the window's own focus-out handling does not run.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void KxComboBoxManager::registerWindowForItem(const QQuickItem *item)
{
    if (!item)
        return;
    if (QQuickWindow *window = item->window()) {
        registerWindow(window);
        return;
    }
    if (m_pendingItems.contains(item))
        return;
    connect(item, &QQuickItem::windowChanged, this, &KxComboBoxManager::registerWindow);
    // The item is already partly destroyed at this point; its pointer is only compared, never
    // followed.
    connect(item, &QObject::destroyed, this,
            [this](QObject *object) { m_pendingItems.removeAll(static_cast<const QQuickItem *>(object)); });
    m_pendingItems.append(item);
}

void KxComboBoxManager::registerWindow(QQuickWindow *window)
{
    // Waiting items have no window either: a null window must not settle
    // (and so drop) them all.
    if (!window)
        return;

    // Collected first, because removing entries while looping over the same list would upset the
    // loop.
    QList<const QQuickItem *> settled;
    for (const QQuickItem *item : std::as_const(m_pendingItems)) {
        if (item->window() == window)
            settled.append(item);
    }
    for (const QQuickItem *item : std::as_const(settled)) {
        // Drops both the windowChanged and the destroyed connection made while waiting.
        disconnect(item, nullptr, this, nullptr);
        m_pendingItems.removeAll(item);
    }

    auto *view = qobject_cast<KxQuickView *>(window);
    // A second connection to the same view would deliver each signal twice.
    if (!view || m_connectedWindows.contains(view))
        return;
    connect(view, &KxQuickView::titleBarPressed, this, &KxComboBoxManager::windowTitleBarPressed);
    connect(view, &KxQuickView::moved, this, &KxComboBoxManager::windowMoved);
    connect(view, &KxQuickView::focusOut, this, &KxComboBoxManager::windowFocusOut);
    connect(view, &QObject::destroyed, this, [this](QObject *object) { m_connectedWindows.removeAll(object); });
    m_connectedWindows.append(view);
}

} // namespace QuilvaneControl
