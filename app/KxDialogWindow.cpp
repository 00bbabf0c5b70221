/*
 * Holds the close-key test, the size rule and the shared icon of the dialog windows; the only
 * state is the icon, built at the first call.
 */
#include "KxDialogWindow.h"

#include <QIcon>
#include <QKeyEvent>
#include <QWindow>

bool KxDialogWindow::isCloseKey(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return true;
    return event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier;
}

void KxDialogWindow::growToMinimumSize(QWindow *window)
{
    const auto grow = [window] {
        // Each dimension grows separately and none shrinks: 300x200 with a minimum of 400x150
        // becomes 400x200.
        const QSize size = window->size().expandedTo(window->minimumSize());
        if (size != window->size())
            window->resize(size);
    };
    QObject::connect(window, &QWindow::minimumWidthChanged, window, grow);
    QObject::connect(window, &QWindow::minimumHeightChanged, window, grow);
}

const QIcon &KxDialogWindow::productIcon()
{
    static const QIcon icon(QStringLiteral(":/images/lumivarta scheduler.svg"));
    return icon;
}
