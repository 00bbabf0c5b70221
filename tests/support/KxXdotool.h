#pragma once

// Processes that tests start beside themselves on a virtual display, and
// xdotool, through which they read and drive the display's windows.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

namespace KxTest {

// The test's own environment minus what preloads the sanitizer's runtime
// into programs that are not built with it.
inline QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    return environment;
}

// Starts xdotool with these arguments and waits for its end; false when it
// did not end in time. No sanitizer settings reach it. It has a minute:
// typing a path key by key takes seconds beside a busy loop on every core,
// and a tool stopped halfway leaves half a text, or a key held down.
inline bool runXdotool(QProcess &process, const QStringList &arguments)
{
    QProcessEnvironment environment = childEnvironment();
    environment.remove(QStringLiteral("ASAN_OPTIONS"));
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(60000);
}

// What xdotool printed, trimmed; "<xdotool failed>" when it did not end.
inline QString xdotoolOutput(const QStringList &arguments)
{
    QProcess process;
    if (!runXdotool(process, arguments))
        return QStringLiteral("<xdotool failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What xdotool printed, trimmed; nothing when it did not end or failed on an
// X error, as it does (exiting at once) when a window goes while it looks at
// it.
inline std::optional<QString> xdotoolAnswer(const QStringList &arguments)
{
    QProcess process;
    if (!runXdotool(process, arguments) || process.readAllStandardError().contains("X Error"))
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Whether xdotool ran and succeeded.
inline bool xdotool(const QStringList &arguments)
{
    QProcess process;
    return runXdotool(process, arguments) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// The names of the display's visible top-level windows, sorted.
inline QStringList visibleWindowNames()
{
    // A search that meets a window as it goes fails: it is made again.
    std::optional<QString> answer;
    for (int attempt = 0; attempt < 20 && !answer; ++attempt)
        answer = xdotoolAnswer({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                QStringLiteral("."), QStringLiteral("getwindowname"), QStringLiteral("%@")});
    QStringList names =
        answer.value_or(QStringLiteral("<xdotool failed>")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

} // namespace KxTest
