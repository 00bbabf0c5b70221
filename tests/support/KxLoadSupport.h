#pragma once

// Loads whose event loop a test needs, however fast the build is. A load lets
// the event loop run about once a frame interval (KxEventLoopSlicer): in an
// optimised build a whole load can end inside one interval, so what a test
// sends into it would never arrive while it runs.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include "KxDateInfoContainer.h"
#include "KxEventLoopSlicer.h"

namespace KxTest {

// While it lives, every step of a load runs the event loop: for tests of
// what arrives during a load (a close request, a deletion, a change of the
// first day of the week).
class EventLoopAtEveryStep
{
public:
    EventLoopAtEveryStep() { KxEventLoopSlicer::setFrameIntervalMs(0); }
    ~EventLoopAtEveryStep() { KxEventLoopSlicer::setFrameIntervalMs(m_interval); }
    EventLoopAtEveryStep(const EventLoopAtEveryStep &) = delete;
    EventLoopAtEveryStep &operator=(const EventLoopAtEveryStep &) = delete;

private:
    qint64 m_interval = KxEventLoopSlicer::frameIntervalMs();
};

// While it lives, every slot a container builds costs at least `microseconds`
// more (a slot is counted as it joins its container), so that a load lasts
// many frame intervals in any build: for tests of how often a load runs the
// event loop. Installed on the application, it reaches the containers a
// controller makes inside its own reset. Time spent in the event loop is not
// slowed, only the load's own work.
class SlowSlots : public QObject
{
public:
    explicit SlowSlots(unsigned long microseconds) : m_microseconds(microseconds)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && qobject_cast<KxDateInfoContainer *>(watched))
            QThread::usleep(m_microseconds);
        return false;
    }

private:
    unsigned long m_microseconds;
};

} // namespace KxTest
