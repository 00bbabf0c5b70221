#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the event loop run from inside long work on the GUI thread (a load,
// a rebuild) often enough that the windows stay alive (input, a close
// request, timers, a waiting screen's animation) but not between every two
// steps of the work: each run of the event loop may draw a frame of every
// window with something animating, and a frame drawn in software costs more
// than hundreds of steps. The work gets one frame interval of its own
// between two runs, counted from the end of the last run, so that slow
// frames cannot starve it.
//
// Not re-entrancy safe by itself: the caller guards its work against being
// started again from the event loop it runs.
class KxEventLoopSlicer
{
public:
    // About one display refresh.
    static constexpr qint64 FrameIntervalMs = 16;

    // Runs the event loop on the first call and then whenever the work has
    // had a frame interval since the last run. Returns true when it ran.
    bool runIfDue()
    {
        if (m_sinceLastRun.isValid() && m_sinceLastRun.elapsed() < FrameIntervalMs)
            return false;
        run();
        return true;
    }

    // Runs the event loop now.
    void run()
    {
        QCoreApplication::processEvents();
        m_sinceLastRun.start();
    }

private:
    QElapsedTimer m_sinceLastRun;
};
