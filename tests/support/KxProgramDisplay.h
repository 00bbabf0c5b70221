#pragma once

// The real program on the test's virtual display: its windows found by name
// through xdotool, parts of the screen read back, and the environment it
// starts in.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "KxXdotool.h"

// Runs one step of a test function and ends the function at the step
// that failed.
#define KX_STEP(call)                                                                                        \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace KxTest {

// Where things are in a first run's main window on the test's 1280 x 1024
// display (fresh settings: the window fills the display, side panel and
// month view 200 pixels wide, the week starts on Sunday). The main view's
// seven columns share the width right of its time labels.
inline constexpr int ColumnsLeft = 286;
inline constexpr int ColumnsRight = 1076;
inline constexpr int HeaderY = 74;
inline constexpr int FirstAxisY = 130;
// The side panel's list of the focused date: its first and second row.
inline const QPoint SidePanelFirstEntry(100, 185);
inline const QPoint SidePanelSecondEntry(100, 215);
// How long the program under test may take to show its first window: an
// AddressSanitizer build started beside a full test run on a machine five
// times oversubscribed took 90 s.
inline constexpr int ProgramWindowPatience = 240000;

// Where the pointer waits while a command opens the entry editor or a menu
// opens and closes without it, and the side panel's empty lower part, which
// the editor covers and nothing else changes.
inline const QPoint PointerAtRest(100, 600);
inline const QRect EditorOverSidePanel(110, 520, 70, 180);

// The visible top-level window with exactly this name (empty when there is
// none); nothing when the display could not be read through. Names are
// compared here, since xdotool's patterns do not match every non-ASCII title.
inline std::optional<QString> windowNamed(const QString &name)
{
    const std::optional<QString> windows = xdotoolAnswer(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")});
    if (!windows)
        return std::nullopt;
    for (const QString &window : windows->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const std::optional<QString> title = xdotoolAnswer({QStringLiteral("getwindowname"), window});
        if (!title)
            return std::nullopt;
        if (*title == name)
            return window;
    }
    return QString();
}

// Waits for the visible window with this name; empty when none came in time.
inline QString waitForWindowNamed(const QString &name, int timeout)
{
    QString window;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            const std::optional<QString> found = windowNamed(name);
            return found && !(window = *found).isEmpty();
        },
        timeout));
    return window;
}

// True when the display answered and no visible window has this name.
inline bool noWindowNamed(const QString &name)
{
    const std::optional<QString> found = windowNamed(name);
    return found && found->isEmpty();
}

// Waits until no visible window has this name.
inline bool waitForNoWindowNamed(const QString &name, int timeout)
{
    return QTest::qWaitFor([&] { return noWindowNamed(name); }, timeout);
}

// Where the window is on the display and how large it is.
inline QRect windowGeometry(const QString &window)
{
    QHash<QString, int> geometry;
    const QStringList lines =
        xdotoolOutput({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        geometry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    return {geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")),
            geometry.value(QStringLiteral("WIDTH")), geometry.value(QStringLiteral("HEIGHT"))};
}

inline QImage screenArea(const QRect &area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Saves the whole display as `name`.png in the folder KX_GALLERY_OUTPUT
// names; nothing without it.
inline bool saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// For a test's cleanup(): after a failed test function, what the failing
// step left on the display, as `<test>-failed-<function>[-<row>]`.png.
inline void saveScreenOfFailure(const QString &test)
{
    if (!QTest::currentTestFailed())
        return;
    QString name = test + QStringLiteral("-failed-") + QString::fromLatin1(QTest::currentTestFunction());
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (!row.isEmpty())
        name += QLatin1Char('-') + row;
    saveScreen(name);
}

// Ends a program the test started (asked first, then killed) and forgets
// it.
inline void endProgram(std::unique_ptr<QProcess> &program)
{
    if (program && program->state() != QProcess::NotRunning) {
        program->terminate();
        if (!program->waitForFinished(10000))
            program->kill();
        program->waitForFinished(10000);
    }
    program.reset();
}

// Waits until the area shows the same twice in a row: windows and boxes
// slide and fade in before they take input. An area whose animation lasts
// longer (a view that slides to another page) is asked to stay the same for
// `quietMs`: on a loaded machine the program can miss frames for longer
// than one grab's interval in the middle of such a slide. Keep `quietMs`
// below half a caret blink (500 ms) where a text field may have focus.
inline bool settles(const QRect &area, int quietMs = 0)
{
    QImage last = screenArea(area);
    QElapsedTimer still;
    still.start();
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(50);
            const QImage now = screenArea(area);
            if (now != last) {
                last = now;
                still.restart();
                return false;
            }
            return still.elapsed() >= quietMs;
        },
        20000);
}

// The share of pixels, in per cent, in which two pictures of the same size
// differ; 100 for pictures of different sizes.
inline double differingPercent(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 100;
    if (a.isNull())
        return 0;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    qsizetype differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            differing += p[x] != q[x];
    }
    return 100.0 * double(differing) / double(qsizetype(first.width()) * first.height());
}

// Whether two grabs of one area show the same: text uncovered again may be
// drawn with slightly other anti-aliasing, so up to 1 % of the pixels may
// differ.
inline bool alike(const QImage &a, const QImage &b)
{
    return differingPercent(a, b) <= 1;
}

// Whether something now covers most of an area that looked like `before`
// (a menu, its item's highlight, an editor): a frame drawn anew for another
// reason changes only a few pixels of text with other anti-aliasing.
inline bool covered(const QImage &now, const QImage &before)
{
    return differingPercent(now, before) > 50;
}

// What clickMenuItem() waits for after its click.
enum class AfterMenuClick {
    Nothing,
    // The menu has gone from the item's place, so that what the test looks
    // at next is not the menu's last frames. A window still busy with a load
    // takes no command and leaves its menu open: a test that clicks again
    // until the item acts waits for nothing.
    MenuGone,
};

// Clicks the item at `at` of a menu that shows, once the item shows the
// pointer over it: a loaded machine draws a menu before it takes the
// pointer, and a click then only closes the menu. The item's highlight
// fills the area round its centre; a frame drawn anew for another reason
// changes only a few pixels of text with other anti-aliasing, which is not
// taken for it. False when the item never shows the pointer, or it stays
// as it was after the click where `after` asks for the menu to go.
inline bool clickMenuItem(QPoint at, AfterMenuClick after = AfterMenuClick::Nothing)
{
    const QRect area(at - QPoint(20, 6), QSize(40, 12));
    const QImage away = screenArea(area);
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    if (!QTest::qWaitFor([&] { return covered(screenArea(area), away); }, 20000) || !settles(area))
        return false;
    const QImage pointedAt = screenArea(area);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    return after == AfterMenuClick::Nothing
           || QTest::qWaitFor([&] { return screenArea(area) != pointedAt; }, 60000);
}

// A time zone in which the local time is about 10:00 now: new entries take
// their hour from the clock, and the day must have room before and after
// them whenever the test runs.
inline QString zoneAtTenInTheMorning(int *offsetMinutes)
{
    const int now = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay() / 60000;
    int offset = (10 * 60 - now) % (24 * 60);
    if (offset > 12 * 60)
        offset -= 24 * 60;
    if (offset < -12 * 60)
        offset += 24 * 60;
    *offsetMinutes = offset;
    // POSIX zones count hours west of Greenwich.
    const int west = -offset;
    return QStringLiteral("KXT%1%2:%3")
        .arg(west < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(qAbs(west) / 60, 2, 10, QLatin1Char('0'))
        .arg(qAbs(west) % 60, 2, 10, QLatin1Char('0'));
}

// The environment of the program under test: home, data, settings, cache,
// runtime and temporary folders in `dir`, the time zone `zone`, no player
// and no manual that could be reached.
inline QProcessEnvironment programEnvironment(const QTemporaryDir &dir, const QString &zone)
{
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    // The socket through which later launches reach the program lies
    // there, and goes with the folder.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TZ"), zone);
    environment.insert(QStringLiteral("KX_LUMIVARTA_PATH"), dir.filePath(QStringLiteral("no-player")));
    environment.insert(QStringLiteral("KX_MANUAL_URL"), QStringLiteral("http://127.0.0.1:9/%1/%2"));
    // A program ended from outside leaves Qt's objects behind on purpose;
    // the tests of the classes check for leaks.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return environment;
}

} // namespace KxTest
