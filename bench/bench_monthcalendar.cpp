// The month side view over a window's schedule of two years of date slots
// holding 20,000 entries: the time to build the view with its pooled month
// pages until the first frame, the frame time of stepping through every
// month and of scrolling by small amounts, and of rebuilding every page
// after a new first day of the week; beside each, the same list made of
// bare pages (one rectangle and one number per day) in the same run. Peak
// resident memory at the end. Runs in a throw-away data folder.
//
//   bench_monthcalendar [entries]

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxConfig.h"
#include "KxQmlEngine.h"
#include "KxScheduleGenerator.h"

namespace {

using KxBench::fail;
using KxBench::peakResidentKiB;

QString ms(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e6, 'f', 1) + QStringLiteral(" ms");
}

// Frame times of a window: each change is followed by one rendered frame.
class Frames
{
public:
    explicit Frames(QQuickWindow *window) : m_window(window) {}

    // Runs `change`, then waits for the frame that shows it; the time from
    // the change to the end of that frame.
    qint64 step(const std::function<void()> &change)
    {
        bool swapped = false;
        const auto connection = QObject::connect(m_window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
        QElapsedTimer timer;
        timer.start();
        change();
        m_window->update();
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QObject::disconnect(connection);
        return timer.nsecsElapsed();
    }

private:
    QQuickWindow *m_window;
};

struct Run
{
    qint64 build = 0;
    qint64 stepMedian = 0;
    qint64 stepWorst = 0;
    qint64 scrollMedian = 0;
    qint64 scrollWorst = 0;
};

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Builds `document` in a window of `size`, steps its list (the item named
// "list", or the view of the month grid list) through every row and scrolls
// it by a tenth of a page at a time through three pages.
bool measure(QQmlEngine *engine, const QByteArray &document, const QSize &size, Run *run, QString *error)
{
    QQuickWindow window;
    window.resize(size);
    window.show();
    Frames frames(&window);
    std::unique_ptr<QQuickItem> root;
    run->build = frames.step([&] {
        QQmlComponent component(engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/bench.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root) {
            *error = component.errorString();
            return;
        }
        root->setParentItem(window.contentItem());
    });
    if (!root)
        return false;
    QQuickItem *list = root->findChild<QQuickItem *>(QStringLiteral("list"));
    if (QQuickItem *grid = root->findChild<QQuickItem *>(QStringLiteral("kxMonthCalendar2")); !list && grid)
        list = grid->property("view").value<QQuickItem *>();
    if (!list) {
        *error = QStringLiteral("no list");
        return false;
    }
    const int count = list->property("count").toInt();
    QList<qint64> steps;
    for (int row = 0; row < count; ++row) {
        steps.append(frames.step([&] {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
        }));
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 1));
    QList<qint64> scrolls;
    const qreal page = list->width();
    for (int i = 1; i <= 30; ++i)
        scrolls.append(frames.step([&] { list->setProperty("contentY", page * i / 10); }));
    run->stepMedian = median(steps);
    run->stepWorst = *std::max_element(steps.cbegin(), steps.cend());
    run->scrollMedian = median(scrolls);
    run->scrollWorst = *std::max_element(scrolls.cbegin(), scrolls.cend());
    root.reset();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const int entries = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    KxConfig::instance()->setAutoImportHolidays(false, false);
    KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);

    const QDate today = QDate::currentDate();
    const QString path = dir.filePath(QStringLiteral("bench.lvkep"));
    QString error;
    // The schedule of the other benchmarks, with an all-day entry every tenth
    // day so that every kind of day cell is drawn.
    if (!KxBench::generateSchedule(path, today.addYears(-1).addDays(-10), today.addYears(1).addDays(10), entries, &error,
                                   10))
        return fail(out, QStringLiteral("generate"), error);

    QElapsedTimer timer;
    timer.start();
    KxCalendarManager manager(nullptr, path);
    manager.reset();
    out << "schedule: " << entries << " entries, " << manager.monthModel()->rowCount() << " months, loaded in "
        << ms(timer.nsecsElapsed()) << Qt::endl;

    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    QQmlContext *context = engine.rootContext();
    context->setContextProperty(QStringLiteral("kxcmgr"), &manager);
    context->setContextProperty(QStringLiteral("kxcmodel"), manager.getCalendarModel());
    context->setContextProperty(QStringLiteral("kxcmonth"), manager.monthModel());
    context->setContextProperty(QStringLiteral("config"), KxConfig::instance());

    const QSize size(300, 860);
    // The bare pages: a rectangle and a number per day over the same grid
    // models, the same page size, pooling and cache buffer.
    const QByteArray bare =
        "import QtQuick\n"
        "Item { width: 300; height: 860\n"
        "  ListView { objectName: 'list'; y: 37; x: 3; width: 294; height: 813; model: kxcmonth\n"
        "    snapMode: ListView.SnapOneItem; highlightRangeMode: ListView.StrictlyEnforceRange\n"
        "    reuseItems: true; cacheBuffer: Math.trunc(width * height / 36)\n"
        "    delegate: Item { width: 294; height: 294; property var grid: dateModel\n"
        "      Item { y: 52; width: 294; height: 236\n"
        "        Repeater { model: grid\n"
        "          delegate: Rectangle { required property int index; required property int day\n"
        "            x: (index % 7) * 42; y: Math.floor(index / 7) * 33.7; width: 42; height: 33.7\n"
        "            border.width: 1; border.color: 'lightgray'\n"
        "            Text { anchors.centerIn: parent; text: day } } } } } } }\n";
    const QByteArray area = "import QtQuick\nimport Main\nKxCalendarArea { width: 300; height: 860 }\n";

    Run bareRun;
    Run areaRun;
    if (!measure(&engine, bare, size, &bareRun, &error))
        return fail(out, QStringLiteral("bare pages"), error);
    if (!measure(&engine, area, size, &areaRun, &error))
        return fail(out, QStringLiteral("month side view"), error);

    const auto report = [&out](const char *name, const Run &run) {
        out << name << ": build to first frame " << ms(run.build) << "; month steps median "
            << ms(run.stepMedian) << ", worst " << ms(run.stepWorst) << "; scroll frames median "
            << ms(run.scrollMedian) << ", worst " << ms(run.scrollWorst) << Qt::endl;
    };
    report("bare pages      ", bareRun);
    report("month side view ", areaRun);

    // A new first day of the week rebuilds every grid model and every page.
    QQuickWindow window;
    window.resize(size);
    window.show();
    QQmlComponent component(&engine);
    component.setData(area, QUrl(QStringLiteral("qrc:/bench.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    root->setParentItem(window.contentItem());
    Frames frames(&window);
    frames.step([] {});
    bool applied = false;
    QObject::connect(&manager, &KxCalendarManagerBase::firstDayOfWeekChanged, [&applied] { applied = true; });
    timer.restart();
    const qint64 rebuild = frames.step([&] {
        KxConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
        while (!applied)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    out << "new first day of the week: models and pages rebuilt, frame shown in " << ms(rebuild)
        << " (includes the controller's 200 ms wait)" << Qt::endl;
    root.reset();

    out << "peak resident memory: " << peakResidentKiB() / 1024 << " MiB" << Qt::endl;
    return 0;
}
