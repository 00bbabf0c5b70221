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
// When the event loop last ran is kept once per thread: a load made of
// several steps (the containers one after the other, then the month grids),
// each asking for a run of the event loop at its start and end, runs it once
// a frame interval over the whole load rather than once more at every step,
// each run a frame of every window.
//
// Not re-entrancy safe by itself: the caller guards its work against being
// started again from the event loop it runs.
class KxEventLoopSlicer
{
public:
    // About one display refresh.
    static constexpr qint64 FrameIntervalMs = 16;

    // The work's share between two runs on this thread. Tests that need
    // something to arrive while a load runs (a close request, a deletion)
    // set 0: every call then runs the event loop, however fast the build
    // does the work. Production code never changes it.
    static void setFrameIntervalMs(qint64 ms) { shared().intervalMs = ms; }
    static qint64 frameIntervalMs() { return shared().intervalMs; }

    // Runs the event loop when the work has had its share since the last run
    // anywhere on this thread, or when none has run yet. Returns true
    // when it ran.
    static bool runIfDue()
    {
        State &state = shared();
        if (state.intervalMs > 0 && state.sinceLastRun.isValid()
            && state.sinceLastRun.elapsed() < std::max(state.intervalMs, state.lastRunMs))
            return false;
        run();
        return true;
    }

private:
    static void run()
    {
        QElapsedTimer running;
        running.start();
        QCoreApplication::processEvents();
        State &state = shared();
        state.lastRunMs = running.elapsed();
        state.sinceLastRun.start();
    }

    struct State
    {
        QElapsedTimer sinceLastRun;
        qint64 lastRunMs = 0;
        qint64 intervalMs = FrameIntervalMs;
    };

    static State &shared()
    {
        static thread_local State state;
        return state;
    }
};
