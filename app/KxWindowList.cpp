/*
 * Registers main windows and passes on their title and activation signals as its own, naming the
 * window concerned. Adding a window wires its signals and removing it unwinds them, so the
 * connection table has an entry for each listed window, and the activation history holds listed
 * windows only.
 */
#include "KxWindowList.h"

#include "KxMainWindow.h"

using namespace Qt::StringLiterals;

KxWindowList *KxWindowList::instance()
{
    // Lives as long as the process: windows still reach it while they are
    // torn down at exit.
    static KxWindowList *list = new KxWindowList;
    return list;
}

bool KxWindowList::contains(const KxMainWindow *window) const
{
    return m_windows.contains(window);
}

KxMainWindow *KxWindowList::frontWindow() const
{
    if (!m_activated.isEmpty())
        return const_cast<KxMainWindow *>(m_activated.constLast());
    return m_windows.isEmpty() ? nullptr : m_windows.constLast();
}

QString KxWindowList::getName(const KxMainWindow *window)
{
    return window ? window->windowMenuName() : QString();
}

void KxWindowList::append(const KxMainWindow *window)
{
    if (!window || m_windows.contains(window))
        return;
    auto *listed = const_cast<KxMainWindow *>(window);
    m_windows.append(listed);
    m_connections.insert(window, {
        connect(listed, &QWidget::windowTitleChanged, this, [this, window] { emit titleChanged(window); }),
        connect(listed, &KxMainWindow::windowActivationChanged, this,
                [this, window](bool active) {
                    if (active) {
                        // Moves the window to the end without a duplicate: after A, B, A the
                        // history is B, A, and frontWindow() gives A.
                        m_activated.removeOne(window);
                        m_activated.append(window);
                    }
                    emit activationChanged(window);
                }),
    });
    emit appended(window);
}

void KxWindowList::remove(const KxMainWindow *window)
{
    if (!m_windows.removeOne(window))
        return;
    // Once disconnected, a window no longer listed cannot put itself back into the activation
    // history.
    for (const QMetaObject::Connection &connection : m_connections.take(window))
        disconnect(connection);
    m_activated.removeOne(window);
    emit removed(window);
}
