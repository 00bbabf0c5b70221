/*
 * Keeps one list entry per item registration and one event filter per window, so several items can
 * share a window. An item already in a window is watched at once; otherwise its record waits for
 * windowChanged. The filter turns Tab and Backtab presses into signals, and it comes off when the
 * window's last entry goes.
 */
#include "KxTabKeyHandler.h"

#include <QKeyEvent>

#include <algorithm>

namespace QuilvaneControl {

KxTabKeyHandler::KxTabKeyHandler(QObject *parent)
    : QObject(parent)
{
}

KxTabKeyHandler::~KxTabKeyHandler()
{
    for (const QPointer<QQuickWindow> &window : std::as_const(m_watchedWindows)) {
        if (window)
            window->removeEventFilter(this);
    }
}

int KxTabKeyHandler::watchCount(const QQuickWindow *window) const
{
    int count = 0;
    for (const QPointer<QQuickWindow> &watched : m_watchedWindows) {
        // The null test matters: entries of destroyed windows read as null and would otherwise
        // match a null argument.
        if (watched && watched == window)
            ++count;
    }
    return count;
}

void KxTabKeyHandler::watch(QQuickWindow *window)
{
    // Counted before the append, so only the first entry installs the filter. The destroyed
    // connection outlives that filter, hence the unique connection when a window is watched again.
    if (watchCount(window) == 0) {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &KxTabKeyHandler::purgeWindows, Qt::UniqueConnection);
    }
    m_watchedWindows.append(window);
}

void KxTabKeyHandler::purgeWindows()
{
    // QPointers are already cleared when destroyed is emitted, so the dead window's entries
    // compare equal to null here.
    m_watchedWindows.removeAll(nullptr);
}

void KxTabKeyHandler::registerItem(QQuickItem *item)
{
    if (!item || m_items.contains(item))
        return;
    Record record;
    // The lambda uses the pointer only as a hash key, since the item's own part is already gone
    // when destroyed fires.
    connect(item, &QObject::destroyed, this, [this, item] { forgetItem(item); });
    // A list created into a window that is already shown gets no
    // windowChanged: its window is watched at once.
    if (QQuickWindow *window = item->window()) {
        record.window = window;
        record.watching = true;
        m_items.insert(item, record);
        watch(window);
        return;
    }
    m_items.insert(item, record);
    connect(item, &QQuickItem::windowChanged, this, &KxTabKeyHandler::registerWindow);
}

void KxTabKeyHandler::registerWindow(QQuickWindow *window)
{
    if (!window)
        return;
    // The signal names the window but not the item, so every record still waiting is checked
    // against its item's present window.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it.value().window || it.value().watching || it.key()->window() != window)
            continue;
        it.value().window = window;
        it.value().watching = true;
        disconnect(it.key(), &QQuickItem::windowChanged, this, &KxTabKeyHandler::registerWindow);
        watch(window);
    }
}

void KxTabKeyHandler::unregisterWindow(QQuickWindow *window)
{
    if (!window)
        return;
    const int index = m_watchedWindows.indexOf(window);
    if (index < 0)
        return;
    // Removes one entry only: with three items in a window, the filter survives two calls and goes
    // with the third.
    m_watchedWindows.removeAt(index);
    if (watchCount(window) == 0)
        window->removeEventFilter(this);
}

void KxTabKeyHandler::unregisterItem(QQuickItem *item)
{
    if (!item)
        return;
    disconnect(item, nullptr, this, nullptr);
    forgetItem(item);
}

// Drops what the item's registration added, and nothing else: an item that
// never got its window, or was never registered, takes no other item's entry.
void KxTabKeyHandler::forgetItem(QQuickItem *item)
{
    const auto it = m_items.constFind(item);
    if (it == m_items.cend())
        return;
    // Copied first, because erasing invalidates the iterator.
    const Record record = it.value();
    m_items.erase(it);
    if (record.watching && record.window)
        unregisterWindow(record.window);
}

QObject *KxTabKeyHandler::getWindow(QQuickItem *item) const
{
    return item ? item->window() : nullptr;
}

bool KxTabKeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const bool isWatched = std::any_of(m_watchedWindows.cbegin(), m_watchedWindows.cend(),
                                           [watched](const QPointer<QQuickWindow> &w) { return w == watched; });
        if (isWatched) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Backtab)
                emit backtabKeyPressed(watched);
            else if (key == Qt::Key_Tab)
                emit tabKeyPressed(watched);
        }
    }
    // Never consumed: the focused item still gets the key afterwards.
    return QObject::eventFilter(watched, event);
}

} // namespace QuilvaneControl
