// How long a user waits from starting the program until the main window on
// an empty schedule shows its first frame, beside minimal Qt Quick windows
// started the same way in the same run. Each case is a fresh process (this
// program started again with the case's name), timed from just before the
// process is started until its window has drawn its first frame:
//
//   quick        a QQuickView showing one Rectangle: the bare baseline
//   quickwidget  a QMainWindow whose central QQuickWidget shows one
//                Rectangle: the widget stack the main window is made of
//   mainwindow   the program's set-up (locale, catalogues, types), then a
//                main window on the default schedule, an empty schedule file
//                made beforehand, shown as soon as it has loaded
//   firstrun     the same in an empty data folder: the window creates the
//                settings and the default schedule file
//   program      the program's whole start on the empty schedule file:
//                splash window, first main window, with the start sequence's
//                fixed pauses (10 + 10 + 300 ms)
//
// and with a large schedule (two years of date entries, the schedule the
// schedule benchmark generates):
//
//   readrows     bare baseline: every row of the large file read into plain
//                structs, then the minimal Qt Quick window
//   large        the main window on the large file as the default schedule,
//                shown as soon as it has loaded; its peak resident memory is
//                the program's with that schedule open
//   openlarge    in a running program whose main window on the empty
//                schedule is shown: the large file opened into another main
//                window until its view has drawn, beside a bare read of the
//                same file's rows in the same process just before, and an
//                empty file opened the same way before that (what a window
//                costs without a schedule)
//
// and, each timed until the process is idle (every window drawn with its
// views, then no more than a trickle of processor time for a second and a
// half, all threads counted), with its peak resident memory read then:
//
//   settle1      the program started as a user starts it with one empty
//                schedule file (splash, window, the start sequence's pauses)
//   settle2      the same with two empty schedule files: the second window
//                opens after the first, with its own load and views
//   openinto     in a running program whose main window on the empty
//                schedule is shown and idle: the large file opened into that
//                window as "Open..." does once its file dialog has answered,
//                until the window has drawn its main view on the new
//                schedule, beside a bare read of the same rows in the same
//                process just before; reported also without the fixed 200-ms
//                pause the command makes before it loads
//
// The baselines' windows take the size the main window takes, the available
// area of the primary screen.
//
// Run on a display (xvfb-run -a -s "-screen 0 1600x1200x24" for one):
//
//   bench_startup [rounds] [entries of the large schedule, 20000] [case,case...]
//
// With KX_BENCH_CHILD_PROGRAM naming another build of this program, that
// build runs the cases (a program before a change, timed by this one).
//
// It prints the median, the fastest and the slowest time of each case, the
// median ratio to the bare baseline and the children's peak resident memory.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QQuickView>
#include <QQuickWidget>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <ctime>

#include "KxApplication.h"
#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxDataInfo.h"
#include "KxMainWindow.h"
#include "KxScheduleGenerator.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowList.h"
#include "KxWindowManager.h"

namespace {


qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const char LargeScheduleVariableName[] = "KX_BENCH_LARGE_SCHEDULE";
const QString LargeScheduleVariable = QString::fromLatin1(LargeScheduleVariableName);
// The schedule files a settle case starts the program with, one a line.
const char SettleFilesVariableName[] = "KX_BENCH_SETTLE_FILES";

// The child's answer: milliseconds since the parent's start stamp, its peak
// resident memory, and the milliseconds of its baseline and of a window on
// an empty file when it timed them.
[[noreturn]] void report(qint64 startedAt, double baselineMs = -1, double emptyMs = -1)
{
    QTextStream out(stdout);
    out << double(monotonicNanoseconds() - startedAt) / 1e6 << ' ' << KxBench::peakResidentKiB();
    if (baselineMs >= 0)
        out << ' ' << baselineMs;
    if (emptyMs >= 0)
        out << ' ' << emptyMs;
    out << Qt::endl;
    std::_Exit(0);
}

// Calls `done` once the widget has painted a frame that its Qt Quick scene
// has rendered.
void onFirstWidgetFrame(QQuickWidget *view, std::function<void()> done)
{
    struct Watch : QObject
    {
        QQuickWidget *view;
        std::function<void()> done;
        bool rendered = false;
        Watch(QQuickWidget *v, std::function<void()> d) : QObject(v), view(v), done(std::move(d)) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == view && event->type() == QEvent::Paint && rendered && done) {
                // Once the paint event has been handled.
                QTimer::singleShot(0, this, std::exchange(done, {}));
            }
            return false;
        }
    };
    auto *watch = new Watch(view, std::move(done));
    view->installEventFilter(watch);
    QObject::connect(view->quickWindow(), &QQuickWindow::afterRendering, watch,
                     [watch] { watch->rendered = true; }, Qt::DirectConnection);
}

void reportFirstWidgetFrame(QQuickWidget *view, qint64 startedAt)
{
    onFirstWidgetFrame(view, [startedAt] { report(startedAt); });
}

// The minimal Qt Quick window of the baselines, reporting its first frame.
int showMinimalQuickWindow(QGuiApplication &application, qint64 startedAt)
{
    QTemporaryDir dir;
    const QUrl minimal = KxBench::minimalDocument(dir);
    if (minimal.isEmpty())
        return 2;
    QQuickView view;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [startedAt] { report(startedAt); });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(minimal);
    view.resize(QGuiApplication::primaryScreen()->availableSize());
    view.show();
    return application.exec();
}

// The program's own set-up, as its main() makes it.
struct ProgramSetUp
{
    KxApplication application;
    QList<QTranslator *> translators;

    ProgramSetUp(int &argc, char **argv)
        : application((KxStartup::setControlsStyle(), argc), argv)
    {
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
    }
    ~ProgramSetUp() { KxStartup::removeTranslators(translators); }
};

// Calls `done` once the process has drawn no frame of `view` for `quiet`
// milliseconds (or after `limit` milliseconds in all): the window's
// background work (list pages made ahead, lazy panes) is over.
void onViewQuiet(QQuickWidget *view, int quiet, int limit, std::function<void()> done)
{
    auto *lastFrame = new QElapsedTimer;
    auto *total = new QElapsedTimer;
    lastFrame->start();
    total->start();
    auto *poll = new QTimer(view);
    const QMetaObject::Connection frames = QObject::connect(
        view->quickWindow(), &QQuickWindow::afterRendering, poll, [lastFrame] { lastFrame->start(); },
        Qt::DirectConnection);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        if (lastFrame->elapsed() < quiet && total->elapsed() < limit)
            return;
        QObject::disconnect(frames);
        poll->stop();
        poll->deleteLater();
        delete lastFrame;
        delete total;
        done();
    });
    poll->start(20);
}

int runChild(const QString &name, qint64 startedAt, int argc, char **argv)
{
    if (name == QLatin1String("settle1") || name == QLatin1String("settle2")) {
        ProgramSetUp program(argc, argv);
        KxApplication &application = program.application;
        const QStringList paths = qEnvironmentVariable(SettleFilesVariableName).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (paths.isEmpty())
            return 2;
        // As the program's main() starts: the files as open-document requests.
        KxStartup::postFileOpenRequests(&application, paths);
        QObject::connect(
            &application, &KxApplication::fileOpened, &application,
            [&application](const QString &path) { KxStartup::onFileOpened(&application, path); },
            Qt::DirectConnection);
        KxSplashWindow splash(paths.constFirst());
        QObject::connect(
            &splash, &KxSplashWindow::windowHidden, &application,
            [&application] { KxStartup::onSplashHidden(&application); }, Qt::DirectConnection);
        // Tells the parent when every window has drawn its views; the parent
        // waits for the process to fall idle and ends it.
        int drawn = 0;
        const auto expected = paths.size();
        QObject::connect(KxWindowList::instance(), &KxWindowList::appended, &application,
                         [&drawn, expected, startedAt](const KxMainWindow *appended) {
                             auto *window = const_cast<KxMainWindow *>(appended);
                             QObject::connect(window, &KxMainWindow::initialized, window,
                                              [window, &drawn, expected, startedAt] {
                                                  onFirstWidgetFrame(window->view(), [&drawn, expected, startedAt] {
                                                      if (++drawn != expected)
                                                          return;
                                                      QTextStream(stdout)
                                                          << double(monotonicNanoseconds() - startedAt) / 1e6
                                                          << Qt::endl;
                                                  });
                                              });
                         });
        splash.show();
        return application.exec();
    }
    if (name == QLatin1String("openinto")) {
        ProgramSetUp program(argc, argv);
        auto *window = KxWindowManager::openWindow(QString());
        if (!window)
            return 3;
        QObject::connect(window, &KxMainWindow::initialized, window, &QWidget::show);
        const QString path = qEnvironmentVariable(LargeScheduleVariableName);
        onFirstWidgetFrame(window->view(), [window, path] {
            onViewQuiet(window->view(), 1000, 20000, [window, path] {
                QElapsedTimer read;
                read.start();
                if (KxBench::readRows(path).empty())
                    std::_Exit(3);
                const double readMs = read.nsecsElapsed() / 1e6;
                KxCalendarManager *controller = window->controller();
                const qint64 openedAt = monotonicNanoseconds();
                // The models hold the new schedule once the command asks to
                // take the waiting screen away; its next frame shows them.
                QObject::connect(controller, &KxCalendarManager::requestToCloseWaitingScreen, window,
                                 [window, openedAt, readMs] {
                                     onFirstWidgetFrame(window->view(), [openedAt, readMs] {
                                         report(openedAt, readMs);
                                     });
                                 });
                if (!controller->changeScheduleUrlForOpen(path))
                    std::_Exit(3);
            });
        });
        return program.application.exec();
    }
    if (name == QLatin1String("quick")) {
        QGuiApplication application(argc, argv);
        return showMinimalQuickWindow(application, startedAt);
    }
    if (name == QLatin1String("readrows")) {
        QGuiApplication application(argc, argv);
        const std::vector<KxBench::Row> rows = KxBench::readRows(qEnvironmentVariable(LargeScheduleVariableName));
        if (rows.empty())
            return 3;
        return showMinimalQuickWindow(application, startedAt);
    }
    if (name == QLatin1String("quickwidget")) {
        QApplication application(argc, argv);
        QTemporaryDir dir;
        const QUrl minimal = KxBench::minimalDocument(dir);
        if (minimal.isEmpty())
            return 2;
        QMainWindow window;
        auto *view = new QQuickWidget(&window);
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        view->setSource(minimal);
        window.setCentralWidget(view);
        window.resize(QGuiApplication::primaryScreen()->availableSize());
        reportFirstWidgetFrame(view, startedAt);
        window.show();
        return application.exec();
    }
    if (name == QLatin1String("mainwindow") || name == QLatin1String("firstrun") || name == QLatin1String("large")) {
        KxStartup::setControlsStyle();
        KxApplication application(argc, argv);
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        QList<QTranslator *> translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
        auto *window = KxWindowManager::openWindow(QString());
        if (!window)
            return 3;
        reportFirstWidgetFrame(window->view(), startedAt);
        QObject::connect(window, &KxMainWindow::initialized, window, &QWidget::show);
        const int result = application.exec();
        KxStartup::removeTranslators(translators);
        return result;
    }
    if (name == QLatin1String("openlarge")) {
        KxStartup::setControlsStyle();
        KxApplication application(argc, argv);
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        QList<QTranslator *> translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
        auto *first = KxWindowManager::openWindow(QString());
        if (!first)
            return 3;
        QObject::connect(first, &KxMainWindow::initialized, first, &QWidget::show);
        const QString path = qEnvironmentVariable(LargeScheduleVariableName);
        // A second empty file, opened first: what any window costs before
        // its schedule does.
        const QString empty = QFileInfo(path).dir().filePath(QStringLiteral("empty.lvkep"));
        {
            QSqlDatabase db = KxDataInfo::database(empty);
            if (!KxDataInfo::checkTable(db))
                return 3;
            db.close();
        }
        const auto openTimed = [](const QString &file, std::function<void(double)> then) {
            const qint64 openedAt = monotonicNanoseconds();
            auto *window = KxWindowManager::openWindow(file);
            if (!window)
                std::_Exit(3);
            onFirstWidgetFrame(window->view(), [openedAt, then] { then((monotonicNanoseconds() - openedAt) / 1e6); });
            QObject::connect(window, &KxMainWindow::initialized, window, &QWidget::show);
        };
        onFirstWidgetFrame(first->view(), [path, empty, openTimed] {
            openTimed(empty, [path, openTimed](double emptyMs) {
                QElapsedTimer read;
                read.start();
                if (KxBench::readRows(path).empty())
                    std::_Exit(3);
                const double readMs = read.nsecsElapsed() / 1e6;
                const qint64 openedAt = monotonicNanoseconds();
                openTimed(path, [openedAt, readMs, emptyMs](double) { report(openedAt, readMs, emptyMs); });
            });
        });
        const int result = application.exec();
        KxStartup::removeTranslators(translators);
        return result;
    }
    if (name == QLatin1String("program")) {
        KxStartup::setControlsStyle();
        KxApplication application(argc, argv);
        const QLocale locale = KxStartup::applyDefaultLocale(QString());
        KxStartup::applyApplicationFont();
        QList<QTranslator *> translators = KxStartup::installTranslators(locale);
        KxStartup::registerQmlTypes();
        KxSplashWindow splash{QString()};
        QObject::connect(KxWindowList::instance(), &KxWindowList::appended, &application,
                         [startedAt](const KxMainWindow *window) {
                             reportFirstWidgetFrame(window->view(), startedAt);
                         });
        splash.show();
        const int result = application.exec();
        KxStartup::removeTranslators(translators);
        return result;
    }
    return 2;
}

// The processor time of every thread of a process so far, in nanoseconds:
// the renderer's threads rasterise for the window's thread.
qint64 processorNanoseconds(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

struct Settled
{
    double ms = -1;
    long peakKiB = 0;
};

// Waits until the child has said that every window has drawn its views and
// has then fallen idle: the moment it settled is the later of the two, the
// last 100 ms in which it used more than 30 ms of processor time (a cursor
// blinking or a clock ticking is idle) ending once 1.5 s have passed
// without. Ends the child.
Settled waitUntilIdle(QProcess &child, qint64 startedAt)
{
    constexpr qint64 Window = 100'000'000;
    constexpr qint64 Busy = 30'000'000;
    constexpr qint64 Quiet = 1'500'000'000;
    Settled settled;
    if (!child.waitForStarted(10000))
        return settled;
    const qint64 pid = child.processId();
    struct Sample
    {
        qint64 at;
        qint64 cpu;
    };
    QList<Sample> samples;
    qint64 lastBusy = startedAt;
    qint64 drawnAt = -1;
    qint64 cpu = 0;
    while (monotonicNanoseconds() - startedAt < 180'000'000'000LL) {
        child.waitForReadyRead(10);
        if (child.state() != QProcess::Running)
            return settled;
        const qint64 now = monotonicNanoseconds();
        // A thread that ended takes its time with it: count only growth.
        cpu = std::max(cpu, processorNanoseconds(pid));
        samples.append({now, cpu});
        while (samples.size() > 1 && now - samples.at(1).at >= Window)
            samples.removeFirst();
        if (now - samples.constFirst().at >= Window / 2 && cpu - samples.constFirst().cpu > Busy)
            lastBusy = now;
        if (drawnAt < 0 && child.canReadLine()) {
            const double ms = child.readLine().trimmed().toDouble();
            drawnAt = startedAt + qint64(ms * 1e6);
        }
        if (drawnAt >= 0 && now - std::max(lastBusy, drawnAt) >= Quiet) {
            settled.ms = double(std::max(lastBusy, drawnAt) - startedAt) / 1e6;
            settled.peakKiB = KxBench::peakResidentKiBOf(pid);
            break;
        }
    }
    child.kill();
    child.waitForFinished(10000);
    return settled;
}

struct Case
{
    QString name;
    QList<double> times;
    long peakKiB = 0;
    // The baseline a case timed in its own process, and a window on an
    // empty file opened the same way.
    QList<double> baselineTimes;
    QList<double> emptyTimes;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong(), argc, argv);

    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    const int entries = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 20000;
    // A third argument chooses cases by name, separated by commas.
    const QStringList chosen =
        argc > 3 ? QString::fromLocal8Bit(argv[3]).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    QList<Case> cases;
    for (const char *name : {"quick", "quickwidget", "mainwindow", "firstrun", "program", "readrows", "large",
                             "openlarge", "settle1", "settle2", "openinto"}) {
        if (chosen.isEmpty() || chosen.contains(QLatin1String(name)))
            cases.append({QString::fromLatin1(name), {}, 0, {}, {}});
    }
    if (cases.isEmpty())
        return KxBench::fail(out, QStringLiteral("cases"), QStringLiteral("none of that name"));

    // The large schedule, made once; each case that opens it gets a fresh
    // copy, so no run sees what an earlier one may have stored.
    QTemporaryDir largeDir;
    const QString large = largeDir.filePath(QStringLiteral("large.lvkep"));
    {
        const QDate today = KxClock::currentDate();
        QString error;
        if (!KxBench::generateSchedule(large, today.addYears(-1), today.addYears(1), entries, &error))
            return KxBench::fail(out, QStringLiteral("large schedule"), error);
        KxDataInfo::database(large).close();
    }
    out << "large schedule: " << entries << " date entries over two years around today" << Qt::endl;

    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another case, so that none always runs on
        // the caches the one before it warmed.
        for (qsizetype k = 0; k < cases.size(); ++k) {
            Case &current = cases[(k + round) % cases.size()];
            QTemporaryDir data;
            const QString folder = data.filePath(QStringLiteral("data/com.quilvane.Lumivarta"));
            const QString copy = data.filePath(QStringLiteral("large.lvkep"));
            QDir().mkpath(folder);
            if (current.name == QLatin1String("large")) {
                if (!QFile::copy(large, folder + QStringLiteral("/schedule.lvkep")))
                    return KxBench::fail(out, current.name, QStringLiteral("no copy of the large schedule"));
            } else if (current.name != QLatin1String("firstrun")) {
                // An empty schedule file where the program keeps it.
                QSqlDatabase db = KxDataInfo::database(folder + QStringLiteral("/schedule.lvkep"));
                if (!KxDataInfo::checkTable(db))
                    return KxBench::fail(out, current.name, QStringLiteral("no empty schedule file"));
                db.close();
            }
            if (!QFile::copy(large, copy))
                return KxBench::fail(out, current.name, QStringLiteral("no copy of the large schedule"));
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QStringLiteral("data")));
            environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_JP"), QStringLiteral("http://127.0.0.1:9/x.csv"));
            environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_US"), QStringLiteral("http://127.0.0.1:9/x.ics"));
            environment.insert(LargeScheduleVariable, copy);
            const bool settle = current.name.startsWith(QLatin1String("settle"));
            if (settle) {
                QStringList files;
                for (int k = 0; k < current.name.back().digitValue(); ++k) {
                    files.append(data.filePath(QStringLiteral("schedule%1.lvkep").arg(k + 1)));
                    QSqlDatabase db = KxDataInfo::database(files.constLast());
                    if (!KxDataInfo::checkTable(db))
                        return KxBench::fail(out, current.name, QStringLiteral("no empty schedule file"));
                    db.close();
                }
                environment.insert(QString::fromLatin1(SettleFilesVariableName), files.join(QLatin1Char('\n')));
            }
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const qint64 startedAt = monotonicNanoseconds();
            // Another build of this program may run the children: the same
            // cases before and after a change of the program.
            const QString program = qEnvironmentVariableIsEmpty("KX_BENCH_CHILD_PROGRAM")
                                        ? QCoreApplication::applicationFilePath()
                                        : qEnvironmentVariable("KX_BENCH_CHILD_PROGRAM");
            child.start(program, {QStringLiteral("--child"), current.name, QString::number(startedAt)});
            if (settle) {
                const Settled settled = waitUntilIdle(child, startedAt);
                if (settled.ms < 0)
                    return KxBench::fail(out, current.name, QStringLiteral("the child did not settle within three minutes"));
                current.times.append(settled.ms);
                current.peakKiB = std::max(current.peakKiB, settled.peakKiB);
                continue;
            }
            if (!child.waitForFinished(180000))
                return KxBench::fail(out, current.name, QStringLiteral("no first frame within three minutes"));
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (child.exitCode() != 0 || fields.size() < 2)
                return KxBench::fail(out, current.name, QStringLiteral("the child failed"));
            current.times.append(fields.at(0).toDouble());
            if (fields.size() > 2)
                current.baselineTimes.append(fields.at(2).toDouble());
            if (fields.size() > 3)
                current.emptyTimes.append(fields.at(3).toDouble());
            current.peakKiB = std::max(current.peakKiB, fields.at(1).toLong());
        }
    }

    const double baseline = median(cases.at(0).times);
    out << "start to first frame, " << rounds << " rounds (ms; peak resident memory of the process)\n";
    for (const Case &current : std::as_const(cases)) {
        const auto [fastest, slowest] = std::minmax_element(current.times.cbegin(), current.times.cend());
        out << qSetFieldWidth(12) << Qt::left << current.name << qSetFieldWidth(0) << " median "
            << qSetRealNumberPrecision(4) << median(current.times) << "  min " << *fastest << "  max " << *slowest
            << "  x" << qSetRealNumberPrecision(3) << median(current.times) / baseline << "  peak "
            << current.peakKiB / 1024 << " MiB\n";
    }
    const auto timesOf = [&cases](const char *name) {
        for (const Case &current : std::as_const(cases)) {
            if (current.name == QLatin1String(name))
                return current.times;
        }
        return QList<double>{};
    };
    if (!timesOf("settle1").isEmpty() && !timesOf("settle2").isEmpty()) {
        out << "settle2: x" << qSetRealNumberPrecision(3) << median(timesOf("settle2")) / median(timesOf("settle1"))
            << " of settle1 (start until every window is drawn and the process is idle)\n";
    }
    const double readRows = median(timesOf("readrows"));
    if (readRows > 0 && !timesOf("large").isEmpty()) {
        out << "large: x" << qSetRealNumberPrecision(3) << median(timesOf("large")) / readRows
            << " of readrows (start to first frame)\n";
    }
    for (const Case &current : std::as_const(cases)) {
        if (current.baselineTimes.isEmpty())
            continue;
        QList<double> ratios;
        for (qsizetype k = 0; k < current.times.size() && k < current.baselineTimes.size(); ++k)
            ratios.append(current.times.at(k) / current.baselineTimes.at(k));
        out << current.name << ": bare read of the rows in the same process, median " << qSetRealNumberPrecision(4)
            << median(current.baselineTimes) << " ms; open to drawn view x" << qSetRealNumberPrecision(3)
            << median(current.times) / median(current.baselineTimes) << " (paired x" << median(ratios) << ")\n";
        if (current.name == QLatin1String("openinto")) {
            // The command waits 200 ms, as specified, before it loads.
            QList<double> net;
            for (qsizetype k = 0; k < current.times.size() && k < current.baselineTimes.size(); ++k)
                net.append((current.times.at(k) - 200) / current.baselineTimes.at(k));
            out << current.name << ": without the command's fixed 200-ms pause, median " << qSetRealNumberPrecision(4)
                << median(current.times) - 200 << " ms, x" << qSetRealNumberPrecision(3) << median(net)
                << " of the bare read (paired)\n";
        }
        if (current.emptyTimes.isEmpty())
            continue;
        QList<double> schedule;
        for (qsizetype k = 0; k < current.times.size() && k < current.emptyTimes.size(); ++k)
            schedule.append((current.times.at(k) - current.emptyTimes.at(k)) / current.baselineTimes.at(k));
        out << current.name << ": a window on an empty file opened the same way, median " << qSetRealNumberPrecision(4)
            << median(current.emptyTimes) << " ms; the schedule's own part x" << qSetRealNumberPrecision(3)
            << median(schedule) << " of the bare read (paired)\n";
    }
    return 0;
}
