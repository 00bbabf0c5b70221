#pragma once

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QtGlobal>

class QFocusEvent;
class QMoveEvent;

namespace QuilvaneControl {

// What a window that reports its title-bar presses, moves and focus loss
// offers, apart from the concrete window class. Listeners find it with the
// meta-object cast by the interface id "IKxWindowHandler".
class IKxWindowHandler
{
public:
    virtual void titleBarPressed() = 0;
    virtual void moved(const QPoint &oldPos, const QPoint &pos) = 0;
    virtual void focusOut() = 0;
    virtual bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) = 0;
    virtual void moveEvent(QMoveEvent *event) = 0;
    virtual void focusOutEvent(QFocusEvent *event) = 0;

protected:
    // Never deleted through the interface: the window owns itself.
    ~IKxWindowHandler() = default;
};

} // namespace QuilvaneControl

Q_DECLARE_INTERFACE(QuilvaneControl::IKxWindowHandler, "IKxWindowHandler")
