#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

// Lets the event loop run from inside long work on the GUI thread (a load,
// a rebuild) often enough that the windows stay alive (input, a close
// request, timers, a waiting screen's animation) but not between every two
// steps of the work: each run of the event loop may draw a frame of every
// window with something animating, and a frame drawn in software costs more
// than hundreds of steps. Between two runs the work gets one frame interval
// of its own, counted from the end of the last run, or as long as that run
// took when it took longer: where frames are slow (drawn in software, on a
// busy machine) the event loop then takes at most half the time, instead of
// the work getting a sliver between two long frames.
//
// Not re-entrancy safe by itself: the caller guards its work against being
// started again from the event loop it runs.
class KxEventLoopSlicer
{
public:
    // About one display refresh.
    static constexpr qint64 FrameIntervalMs = 16;

    // Runs the event loop on the first call and then whenever the work has
    // had its share since the last run. Returns true when it ran.
    bool runIfDue()
    {
        if (m_sinceLastRun.isValid() && m_sinceLastRun.elapsed() < std::max(FrameIntervalMs, m_lastRunMs))
            return false;
        run();
        return true;
    }

    // Runs the event loop now.
    void run()
    {
        QElapsedTimer running;
        running.start();
        QCoreApplication::processEvents();
        m_lastRunMs = running.elapsed();
        m_sinceLastRun.start();
    }

private:
    QElapsedTimer m_sinceLastRun;
    qint64 m_lastRunMs = 0;
};
