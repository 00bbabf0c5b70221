#pragma once

// What every fuzz target needs before its first input: a Qt application
// object and a process that cannot reach the user's data or the network.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace KxFuzz {

// Points every data, settings and temporary folder of the process at a fresh
// folder removed at exit, takes the "C" locale (no territory, so no holiday
// file and no holiday download) and the offscreen platform, and sends the
// holiday web sources to a closed loopback port.
inline void isolateProcess()
{
    static std::string folder;
    if (!folder.empty())
        return;
    char pattern[] = "/tmp/kx-fuzz-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (!made)
        std::abort();
    folder = made;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                             "TMPDIR"}) {
        const std::string path = folder + "/" + name;
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(name, path.c_str(), 1);
    }
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KX_HOLIDAY_SOURCE_JP", "http://127.0.0.1:9/syukujitsu.csv", 1);
    setenv("KX_HOLIDAY_SOURCE_US", "http://127.0.0.1:9/holidays.ics", 1);
    QStandardPaths::setTestModeEnabled(true);
}

// The application object of the whole run; `App` is QCoreApplication or
// QGuiApplication. It lives until the process ends: the objects the targets
// keep between inputs must never outlive it.
template<typename App>
App *application()
{
    static int argc = 1;
    static char name[] = "kx-fuzz";
    static char *argv[] = {name, nullptr};
    static App *app = nullptr;
    if (!app) {
        isolateProcess();
        app = new App(argc, argv);
    }
    return app;
}

// Delivers what the input left queued: signals and objects deleted later.
// With `timers`, the event loop also runs long enough for the 1 ms timers
// after which entries that left their lists are deleted; without them the
// entries of every input would pile up.
inline void settle(bool timers = false)
{
    if (timers) {
        QEventLoop loop;
        QTimer::singleShot(3, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace KxFuzz
