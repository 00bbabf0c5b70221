// The main window's menu bar, its action map and the Window menu's entries
// for the open main windows.

#include "KxMainWindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QQmlEngine>
#include <QTimer>

#include "KxWindowList.h"
#include "KxWindowManager.h"

void KxMainWindow::createMenuBar()
{
    // A child menu bar, not the window's own: on macOS it becomes the native
    // main menu while the window is active; elsewhere the root document
    // shows the QML main menu, which mirrors these actions.
    m_menuBar = new QMenuBar(this);
#ifndef Q_OS_MACOS
    m_menuBar->hide();
#endif
}

void KxMainWindow::bindMenuActionAndWindowConfig()
{
}

QList<QAction *> KxMainWindow::getWindowMenuActions()
{
    QList<QAction *> actions;
    for (QAction *action : std::as_const(m_windowActions)) {
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
        actions.append(action);
    }
    return actions;
}

void KxMainWindow::onWindowListAppended(const KxMainWindow *window)
{
    if (!window || !m_windowMenu || m_windowActions.contains(window))
        return;
    QAction *action = m_windowMenu->addAction(KxWindowList::getName(window));
    action->setCheckable(true);
    action->setChecked(window->isActiveWindow());
    m_windowActions.insert(window, action);
    const QPointer<KxMainWindow> target(const_cast<KxMainWindow *>(window));
    connect(
        action, &QAction::triggered, this,
        [this, target](bool checked) {
            QTimer::singleShot(200, this, [target, checked] {
                if (checked && target)
                    KxWindowManager::raiseWindow(target);
            });
        },
        Qt::QueuedConnection);
}

void KxMainWindow::onWindowListRemoved(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.take(window)) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
}

void KxMainWindow::onWindowListTitleChanged(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.value(window))
        action->setText(KxWindowList::getName(window));
}

void KxMainWindow::onWindowListActivationChanged(const KxMainWindow *window)
{
    if (!window || !m_windowMenu)
        return;
    if (QAction *action = m_windowActions.value(window))
        action->setChecked(window->isActiveWindow());
}
