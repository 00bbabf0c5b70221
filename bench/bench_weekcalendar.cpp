// The main view on a busy window's schedule: two years of dates holding
// 20,000 entries (see KxScheduleGenerator.h), in a window of its own. Prints
// the time from loading the view to its first frame on screen, then the
// frames of a week step (the next button's 500 ms slide) and of a week
// dragged by the pointer: their number, the longest and the mean interval
// between frames and the GUI thread's processor time per frame, and how
// many took more than 50 ms. Then a burst of 20 "Next in Main View" commands
// (Ctrl+Alt+Right) 100 ms apart: the time from the first until the view
// shows the last week with every block and nothing is left to make, and the
// processor time of the process meanwhile; the ratio of the busy schedule's
// burst to the empty one's closes the run. The same runs on an empty
// schedule come first, as the bare baseline. Meant for a virtual X display
// with Qt Quick's software renderer:
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QUICK_BACKEND=software bench_weekcalendar [entries] [--burst]
//
// With --burst only the bursts run. The program's window draws its scene on
// the GUI thread (QQuickWidget, OpenGL drawn by Mesa's llvmpipe on a virtual
// display), between the slices that make the entry blocks; the bursts are
// measured the same way:
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" env QSG_RENDER_LOOP=basic bench_weekcalendar --burst

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include <time.h>

#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxClock.h"
#include "KxMenuHandler.h"
#include "KxQmlEngine.h"
#include "KxScheduleGenerator.h"
#include "KxWindowConfig.h"

namespace {

using KxBench::fail;
using KxBench::peakResidentKiB;

QString ms(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e6, 'f', 1) + QStringLiteral(" ms");
}

// The processor time of this thread, which polishes, lays out, renders and
// hands every frame to the display with the software renderer: unlike the
// time between frames, it does not grow when other programs share the
// machine.
qint64 threadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 processNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct BurstResult
{
    qint64 wall = 0;
    qint64 cpu = 0;
};

// The intervals between the window's frames while `work` runs and for
// `settle` milliseconds after it, in time on the clock and in the GUI
// thread's processor time.
class FrameClock : public QObject
{
public:
    explicit FrameClock(QQuickWindow *window)
    {
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            if (!m_running)
                return;
            const qint64 now = m_timer.nsecsElapsed();
            const qint64 cpu = threadNanoseconds();
            m_intervals.append(now - m_last);
            m_cpuIntervals.append(cpu - m_lastCpu);
            m_last = now;
            m_lastCpu = cpu;
        });
    }

    QString measure(const std::function<void()> &work, int settle)
    {
        m_intervals.clear();
        m_cpuIntervals.clear();
        m_timer.start();
        m_last = 0;
        m_lastCpu = threadNanoseconds();
        m_running = true;
        work();
        QTest::qWait(settle);
        m_running = false;
        if (m_intervals.isEmpty())
            return QStringLiteral("no frame");
        const qint64 longest = *std::max_element(m_intervals.cbegin(), m_intervals.cend());
        qint64 total = 0;
        for (const qint64 interval : std::as_const(m_intervals))
            total += interval;
        const auto slow = std::count_if(m_intervals.cbegin(), m_intervals.cend(),
                                        [](qint64 interval) { return interval > 50'000'000; });
        const qint64 longestCpu = *std::max_element(m_cpuIntervals.cbegin(), m_cpuIntervals.cend());
        qint64 totalCpu = 0;
        for (const qint64 interval : std::as_const(m_cpuIntervals))
            totalCpu += interval;
        const auto slowCpu = std::count_if(m_cpuIntervals.cbegin(), m_cpuIntervals.cend(),
                                           [](qint64 interval) { return interval > 50'000'000; });
        return QStringLiteral("%1 frames; between frames longest %2, mean %3, over 50 ms %4; "
                              "GUI thread per frame longest %5, mean %6, over 50 ms %7")
            .arg(m_intervals.size())
            .arg(ms(longest), ms(total / m_intervals.size()))
            .arg(slow)
            .arg(ms(longestCpu), ms(totalCpu / m_cpuIntervals.size()))
            .arg(slowCpu);
    }

private:
    QElapsedTimer m_timer;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    bool m_running = false;
    QList<qint64> m_intervals;
    QList<qint64> m_cpuIntervals;
};

// Whether the list shows the week starting at `row`, in place, and every
// column there shows the blocks of its own day.
bool weekComplete(QQuickItem *list, int row)
{
    if (list->property("currentIndex").toInt() != row)
        return false;
    auto *current = list->property("currentItem").value<QQuickItem *>();
    const qreal left = list->property("contentX").toReal();
    if (!current || qAbs(current->x() - left) > 0.5)
        return false;
    const auto *content = list->property("contentItem").value<QQuickItem *>();
    int shown = 0;
    for (const QQuickItem *column : content->childItems()) {
        if (column->objectName() != QStringLiteral("weekCalendarColumn") || column->property("pooled").toBool()
            || !column->isVisible() || column->x() + column->width() <= left + 1
            || column->x() >= left + list->width() - 1)
            continue;
        ++shown;
        const auto *blocks = column->findChild<QObject *>(QStringLiteral("entryBlocks"));
        if (!blocks || blocks->property("status").toInt() != 1 // Loader.Ready
            || blocks->property("blocksModel").value<QObject *>() != column->property("timeModel").value<QObject *>())
            return false;
    }
    return shown > 0;
}

// 20 week steps as Ctrl+Alt+Right sends them, 100 ms apart, from the week
// shown; ends when the last week is complete, no object is left to make and
// it has stayed so for 100 ms (the end is the first moment of that).
BurstResult burst(QQmlEngine *engine, KxCalendarManager *manager, QQuickItem *list)
{
    constexpr int Steps = 20;
    const int last = int(manager->getCalendarModel()->rowCount()) - 7;
    const int target = qMin(list->property("currentIndex").toInt() + Steps * 7, last);
    QQmlIncubationController *incubation = engine->incubationController();
    const auto settled = [&] {
        return (!incubation || incubation->incubatingObjectCount() == 0) && weekComplete(list, target);
    };
    QElapsedTimer timer;
    timer.start();
    const qint64 cpu = processNanoseconds();
    for (int step = 0; step < Steps; ++step) {
        emit manager->nextMainView();
        const qint64 next = 100 * (step + 1);
        while (step + 1 < Steps && timer.elapsed() < next)
            QTest::qWait(int(qMax<qint64>(1, next - timer.elapsed())));
    }
    BurstResult result;
    qint64 since = -1;
    while (timer.elapsed() < 60000) {
        if (settled()) {
            if (since < 0) {
                since = timer.nsecsElapsed();
                result.cpu = processNanoseconds() - cpu;
            } else if (timer.nsecsElapsed() - since > 100'000'000) {
                result.wall = since;
                return result;
            }
        } else {
            since = -1;
        }
        QTest::qWait(2);
    }
    result.wall = -1;
    return result;
}

int run(QTextStream &out, const QString &label, const QString &path, bool burstOnly = false,
        BurstResult *burstResult = nullptr)
{
    QQmlApplicationEngine engine;
    KxQmlEngine::prepare(&engine);
    KxQmlEngine::incubateBetweenFrames(&engine);
    QElapsedTimer timer;
    timer.start();
    KxCalendarManager manager(&engine, path);
    manager.reset();
    const qint64 load = timer.nsecsElapsed();
    KxWindowConfig windowConfig;
    KxMenuHandler menuHandler;
    QMap<KxDefs::Actions, QAction *> actions;
    menuHandler.setMenuActions(&actions);
    engine.rootContext()->setContextProperty(QStringLiteral("wincfg"), &windowConfig);
    engine.rootContext()->setContextProperty(QStringLiteral("menuHandler"), &menuHandler);

    QQuickWindow window;
    window.resize(1100, 800);
    QSignalSpy firstFrame(&window, &QQuickWindow::frameSwapped);
    timer.start();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KxWeekCalendar.qml")));
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(component.create()));
    if (!view)
        return fail(out, label, component.errorString());
    view->setParentItem(window.contentItem());
    view->setSize(window.size());
    window.show();
    if (!firstFrame.wait(10000))
        return fail(out, label, QStringLiteral("no frame"));
    const qint64 first = timer.nsecsElapsed();
    // Today's week at the left edge, every column made holding its blocks.
    auto *list = view->findChild<QQuickItem *>(QStringLiteral("listview"));
    if (!list)
        return fail(out, label, QStringLiteral("no list"));
    const int todayRow = int(manager.getCalendarModel()->indexOf(KxClock::currentDate()));
    const auto complete = [list, todayRow] {
        const int current = list->property("currentIndex").toInt();
        if (current < 0 || current > todayRow || todayRow - current > 6)
            return false;
        const auto *content = list->property("contentItem").value<QQuickItem *>();
        for (const QQuickItem *column : content->childItems()) {
            if (column->objectName() != QStringLiteral("weekCalendarColumn") || column->property("pooled").toBool())
                continue;
            const auto *blocks = column->findChild<QObject *>(QStringLiteral("entryBlocks"));
            if (!blocks || blocks->property("status").toInt() != 1) // Loader.Ready
                return false;
        }
        return true;
    };
    while (!complete() && timer.elapsed() < 10000)
        QTest::qWait(5);
    out << label << ": load " << ms(load) << ", view to its first frame " << ms(first)
        << ", to today's week with every block " << ms(timer.nsecsElapsed()) << Qt::endl;
    QTest::qWait(500);

    if (burstOnly && !burstResult) {
        list->setProperty("reuseItems", false);
        view.reset();
        return 0;
    }
    if (burstResult) {
        *burstResult = burst(&engine, &manager, list);
        if (burstResult->wall < 0)
            return fail(out, label, QStringLiteral("the burst did not settle within a minute"));
        out << "  20 week steps 100 ms apart, to the last week complete and nothing left to make: "
            << ms(burstResult->wall) << ", process processor time " << ms(burstResult->cpu) << Qt::endl;
        if (burstOnly) {
            list->setProperty("reuseItems", false);
            view.reset();
            return 0;
        }
        // Back to today's week for the frame measurements.
        manager.onMoveToToday();
        QElapsedTimer back;
        back.start();
        while (!complete() && back.elapsed() < 10000)
            QTest::qWait(5);
        QTest::qWait(500);
    }

    FrameClock clock(&window);
    auto *next = view->findChild<QQuickItem *>(QStringLiteral("moveButtonRight"));
    if (!next)
        return fail(out, label, QStringLiteral("no buttons"));
    for (int step = 0; step < 3; ++step) {
        out << "  next week (500 ms slide): "
            << clock.measure([next] { QMetaObject::invokeMethod(next, "moveContent"); }, 800) << Qt::endl;
    }

    // A drag of one week to the left, in 16 ms steps, as a pointer moves.
    const QPoint start(view->width() - 40, 400);
    const int week = int(list->width() * 6 / 7);
    for (int drag = 0; drag < 2; ++drag) {
        out << "  week dragged: " << clock.measure([&] {
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, start);
            for (int travelled = 8; travelled <= week; travelled += 24) {
                QTest::mouseMove(&window, start - QPoint(travelled, 0), 16);
            }
            QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, start - QPoint(week, 0), 16);
        }, 800) << Qt::endl;
    }

    out << "  peak resident memory: " << peakResidentKiB() << " KiB" << Qt::endl;
    if (auto *listView = view->findChild<QQuickItem *>(QStringLiteral("listview")))
        listView->setProperty("reuseItems", false);
    view.reset();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    int entries = 20000;
    bool burstOnly = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QStringLiteral("--burst"))
            burstOnly = true;
        else
            entries = qMax(1, argument.toInt());
    }
    out << "platform " << QGuiApplication::platformName() << ", scene graph "
        << (qEnvironmentVariable("QT_QUICK_BACKEND").isEmpty() ? QStringLiteral("default")
                                                               : qEnvironmentVariable("QT_QUICK_BACKEND"))
        << Qt::endl;

    const QDate today = KxClock::currentDate();
    const QString empty = home.filePath(QStringLiteral("empty.lvkep"));
    const QString busy = home.filePath(QStringLiteral("busy.lvkep"));
    QString error;
    if (!KxBench::generateSchedule(empty, today.addYears(-1), today.addYears(1), 0, &error))
        return fail(out, QStringLiteral("generate"), error);
    if (!KxBench::generateSchedule(busy, today.addYears(-1), today.addYears(1), entries, &error))
        return fail(out, QStringLiteral("generate"), error);
    // The first view of the process also loads the documents' types.
    if (const int result = run(out, QStringLiteral("first view, no date entries"), empty, burstOnly))
        return result;
    BurstResult bare;
    BurstResult loaded;
    if (const int result = run(out, QStringLiteral("baseline, no date entries"), empty, burstOnly, &bare))
        return result;
    if (const int result = run(out, QStringLiteral("%1 date entries").arg(entries), busy, burstOnly, &loaded))
        return result;
    out << "burst of 20 week steps, " << entries << " date entries against none: time "
        << QString::number(double(loaded.wall) / double(qMax<qint64>(1, bare.wall)), 'f', 2) << "x, processor time "
        << QString::number(double(loaded.cpu) / double(qMax<qint64>(1, bare.cpu)), 'f', 2) << "x" << Qt::endl;
    return 0;
}
