// The main view on a busy window's schedule: two years of dates holding
// 20,000 entries (see KxScheduleGenerator.h), in a window of its own. Prints
// the time from loading the view to its first frame on screen, then the
// frames of a week step (the next button's 500 ms slide) and of a week
// dragged by the pointer: their number, the longest and the mean interval
// between frames and the GUI thread's processor time per frame, and how
// many took more than 50 ms. The same runs on an empty schedule come first,
// as the bare baseline. Meant for a virtual X
// display with Qt Quick's software renderer:
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" env QT_QUICK_BACKEND=software bench_weekcalendar [entries]

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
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

int run(QTextStream &out, const QString &label, const QString &path)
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
    const int entries = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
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
    if (const int result = run(out, QStringLiteral("first view, no date entries"), empty))
        return result;
    if (const int result = run(out, QStringLiteral("baseline, no date entries"), empty))
        return result;
    return run(out, QStringLiteral("%1 date entries").arg(entries), busy);
}
