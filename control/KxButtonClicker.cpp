#include "KxButtonClicker.h"

#include <QKeyEvent>
#include <QPointer>

namespace QuilvaneControl {

namespace {

// Opens the item's own key handlers. Sending the events through
// QQuickItem::event() would pass them through the button's Keys handlers
// again, while those are still busy with the key that asked for the click:
// Keys keeps one event object, and the nested key would overwrite whether
// the outer one was accepted.
struct KeyHandlers : QQuickItem
{
    using QQuickItem::keyPressEvent;
    using QQuickItem::keyReleaseEvent;
};

} // namespace

KxButtonClicker::KxButtonClicker(QObject *parent)
    : QObject(parent)
{
}

bool KxButtonClicker::click(QQuickItem *button) const
{
    if (!button || !button->inherits("QQuickAbstractButton") || !button->isEnabled())
        return false;
    // The space bar is the key every AbstractButton clicks on. Handlers of
    // the press may destroy the button: the release goes only to a live one.
    QPointer<QQuickItem> target = button;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    (target.data()->*&KeyHandlers::keyPressEvent)(&press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        (target.data()->*&KeyHandlers::keyReleaseEvent)(&release);
    }
    return true;
}

} // namespace QuilvaneControl
