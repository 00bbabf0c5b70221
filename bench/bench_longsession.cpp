// Memory through a long session: the program with two main windows, each
// on a schedule of its own, and a fixed round of real use repeated on both
// windows. Each round, in each window: week jumps across the whole range
// (to the start, a few weeks on, to the end, a few weeks back, dates spread
// over the range, back to today), a trigger added, its editor closed with
// Escape, the trigger saved, deleted and the deletion saved, the find
// window opened and closed, and the settings window opened and closed. Each step is the menu
// command a user chooses (the window's own action), waited for as a user
// waits for it.
//
// After each round it prints the round's time, the resident memory of the
// process and the heap that the process holds in use (malloc's own count):
// resident memory that grows while the heap in use stays is the allocator's
// or Qt's caches filling, not memory that is lost.
//
// The bare baseline runs first, in a process of its own as the program
// does: two plain widget windows with a minimal Qt Quick scene, and each
// round the same number of windows made with engines of their own, shown,
// closed and deleted as the find and settings windows are. What it keeps
// per round is what Qt itself keeps.
//
// Run on a virtual X display, as the program runs there (OpenGL drawn by
// Mesa), with a fresh data folder of its own:
//
//   tests/support/run-on-xvfb.sh bench_longsession [rounds (20)] [entries per schedule (2000)]
//
// It closes with the peak resident memory of both processes and the growth
// of each from round 5 to the last round.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <functional>
#include <malloc.h>
#include <unistd.h>

#include "KxApplication.h"
#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxFloatingWindow.h"
#include "KxMainWindow.h"
#include "KxScheduleGenerator.h"
#include "KxTimeModel.h"
#include "KxSplashWindow.h"
#include "KxStartup.h"
#include "KxWindowList.h"
#include "SettingsWindow.h"

namespace {

using KxBench::fail;

const char CaseVariable[] = "KX_BENCH_LONGSESSION_CASE";
const char RoundsVariable[] = "KX_BENCH_LONGSESSION_ROUNDS";
const char FilesVariable[] = "KX_BENCH_LONGSESSION_FILES";

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the heap holds in use: blocks handed out by malloc, mapped ones
// included; the free blocks it keeps are not counted.
long heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// A child's report of one round: "round milliseconds residentKiB heapKiB".
void reportRound(int round, qint64 nanoseconds)
{
    QTextStream(stdout) << round << ' ' << nanoseconds / 1e6 << ' ' << residentKiB() << ' ' << heapInUseKiB()
                        << Qt::endl;
}

// The windows the program or the baseline has shown of `T`.
template<typename T>
QList<T *> shownWindows()
{
    QList<T *> found;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *typed = qobject_cast<T *>(window); typed && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// ---------------------------------------------------------------------------
// The program

bool trigger(KxMainWindow *window, KxDefs::Actions id)
{
    QAction *action = window->menuAction(id);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// A window made by a command appears, stays for a moment and is closed as
// with its close button; the round waits until it has gone.
template<typename T>
bool openAndClose(KxMainWindow *window, KxDefs::Actions id, int shownMs)
{
    if (!trigger(window, id))
        return false;
    if (!QTest::qWaitFor([] { return !shownWindows<T>().isEmpty(); }, 10000))
        return false;
    QTest::qWait(shownMs);
    QPointer<T> shown = shownWindows<T>().constFirst();
    shown->close();
    return QTest::qWaitFor([&shown] { return shown.isNull(); }, 10000);
}

QObject *entryEditor(KxMainWindow *window)
{
    QObject *root = window->mainQmlItem();
    return root ? root->property("timeItemEditorInstance").value<QObject *>() : nullptr;
}

bool editorShown(KxMainWindow *window)
{
    QObject *editor = entryEditor(window);
    return editor && editor->property("visible").toBool();
}

// The entries of today in the window's date slots, which a round leaves as
// it found them.
qsizetype entriesOfToday(KxMainWindow *window)
{
    const KxDateInfoContainer *dates = window->controller()->getDateInfoContainer(KxDefs::DIT_Date);
    KxDateInfo *today = dates ? dates->dateInfo(KxClock::currentDate()) : nullptr;
    return today && today->timeModel() ? today->timeModel()->timeList().size() : -1;
}

// One round of real use in one window; false, with `error` telling, when a
// step did not come about.
bool useWindow(KxMainWindow *window, QString *error)
{
    KxCalendarManager *controller = window->controller();
    const qsizetype entries = entriesOfToday(window);
    const auto step = [error](bool done, const char *what) {
        if (!done)
            *error = QString::fromLatin1(what);
        return done;
    };
    window->raise();
    window->activateWindow();

    // Week jumps: each waits out the view's slide.
    const KxDefs::Actions jumps[] = {KxDefs::Act_MoveMainViewToStart, KxDefs::Act_MoveMainViewToNext, KxDefs::Act_MoveMainViewToNext,
                                     KxDefs::Act_MoveMainViewToNext,  KxDefs::Act_MoveMainViewToEnd, KxDefs::Act_MoveMainViewToPrevious,
                                     KxDefs::Act_MoveMainViewToPrevious, KxDefs::Act_MoveMainViewToPrevious, KxDefs::Act_MoveToToday};
    for (const KxDefs::Actions id : jumps) {
        if (!trigger(window, id)) {
            *error = QStringLiteral("the week jump of command %1").arg(int(id));
            return false;
        }
        QTest::qWait(600);
    }
    const QDate first = controller->getMinimumDate();
    const QDate last = controller->getMaximumDate();
    for (int k = 1; k < 6; ++k) {
        controller->onMoveToDate(first.addDays(first.daysTo(last) * k / 6));
        QTest::qWait(600);
    }
    if (!step(trigger(window, KxDefs::Act_MoveToToday), "the jump back to today"))
        return false;
    QTest::qWait(600);

    // A trigger added at the current minute (a timed entry could find the
    // minute taken), its editor closed as a user closes it, the trigger
    // saved, then deleted from the side panel and the deletion saved: the
    // schedule is the same after every round.
    if (!step(trigger(window, KxDefs::Act_AddTrigger), "adding a trigger")
        || !step(QTest::qWaitFor([window] { return editorShown(window); }, 10000), "the entry editor opening"))
        return false;
    QTest::qWait(500);
    window->view()->setFocus();
    QTest::keyClick(window->view(), Qt::Key_Escape);
    if (!step(QTest::qWaitFor([window] { return !editorShown(window); }, 10000), "the entry editor closing"))
        return false;
    QTest::qWait(300);
    if (!step(trigger(window, KxDefs::Act_SaveFile), "saving the trigger"))
        return false;
    QTest::qWait(300);
    // What a press on the side panel records.
    controller->setLastPressedViewId(QStringLiteral("sideView"));
    if (!step(trigger(window, KxDefs::Act_Remove), "deleting the trigger"))
        return false;
    QTest::qWait(300);

    if (!step(openAndClose<QuilvaneControl::KxFloatingWindow>(window, KxDefs::Act_Find, 500), "the find window"))
        return false;
    if (!step(openAndClose<YelkScheduler::SettingsWindow>(window, KxDefs::Act_Preferences, 800),
              "the settings window"))
        return false;
    if (!step(trigger(window, KxDefs::Act_SaveFile), "saving the deletion"))
        return false;
    QTest::qWait(300);
    return step(entriesOfToday(window) == entries, "today's entries as they were");
}

int runProgram(int argc, char **argv, int rounds)
{
    KxStartup::setControlsStyle();
    KxApplication application(argc, argv);
    const QLocale locale = KxStartup::applyDefaultLocale(QStringLiteral("en_US"));
    KxStartup::applyApplicationFont();
    QList<QTranslator *> translators = KxStartup::installTranslators(locale);
    KxStartup::registerQmlTypes();
    const QStringList paths = qEnvironmentVariable(FilesVariable).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (paths.size() != 2)
        return 2;

    // As the program's main() starts: the files as open-document requests,
    // shown by the splash sequence.
    KxStartup::postFileOpenRequests(&application, paths);
    QObject::connect(
        &application, &KxApplication::fileOpened, &application,
        [&application](const QString &path) { KxStartup::onFileOpened(&application, path); }, Qt::DirectConnection);
    KxSplashWindow splash(paths.constFirst());
    QObject::connect(
        &splash, &KxSplashWindow::windowHidden, &application,
        [&application] { KxStartup::onSplashHidden(&application); }, Qt::DirectConnection);
    splash.show();

    int result = 0;
    QTimer::singleShot(0, &application, [&] {
        QTextStream err(stderr);
        const auto shown = [&splash] {
            const QList<KxMainWindow *> windows = KxWindowList::instance()->list();
            return !splash.isVisible() && windows.size() == 2
                   && std::all_of(windows.cbegin(), windows.cend(), [](KxMainWindow *w) { return w->isVisible(); });
        };
        if (!QTest::qWaitFor(shown, 120000)) {
            result = fail(err, QStringLiteral("the start"), QStringLiteral("two windows did not open"));
            QCoreApplication::exit(result);
            return;
        }
        // The windows' first loads and lazy panes are over.
        QTest::qWait(3000);
        reportRound(0, 0);
        const QList<KxMainWindow *> windows = KxWindowList::instance()->list();
        for (int round = 1; round <= rounds && result == 0; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (KxMainWindow *window : windows) {
                QString error;
                if (!useWindow(window, &error)) {
                    result = fail(err, QStringLiteral("round %1").arg(round), error);
                    break;
                }
            }
            // Deferred deletions and the last frames.
            QTest::qWait(500);
            reportRound(round, timer.nsecsElapsed());
        }
        QCoreApplication::exit(result);
    });
    application.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(KxWindowList::instance()->list());
    KxStartup::removeTranslators(translators);
    return result;
}

// ---------------------------------------------------------------------------
// The bare baseline

int runBare(int argc, char **argv, int rounds)
{
    QApplication application(argc, argv);
    QTemporaryDir dir;
    const QUrl minimal = KxBench::minimalDocument(dir);
    if (minimal.isEmpty())
        return 2;

    QList<QMainWindow *> windows;
    for (int k = 0; k < 2; ++k) {
        auto *window = new QMainWindow;
        auto *view = new QQuickWidget(window);
        view->setResizeMode(QQuickWidget::SizeRootObjectToView);
        view->setSource(minimal);
        window->setCentralWidget(view);
        window->resize(QGuiApplication::primaryScreen()->availableSize());
        window->show();
        windows.append(window);
    }
    QTest::qWait(3000);
    reportRound(0, 0);
    // The find and settings windows of a round: a window with an engine of
    // its own, shown, closed and deleted.
    const auto openAndClose = [&minimal](int shownMs) {
        auto *engine = new QQmlEngine;
        auto *view = new QQuickView(engine, nullptr);
        engine->setParent(view);
        view->setSource(minimal);
        view->resize(480, 352);
        view->show();
        QTest::qWait(shownMs);
        view->close();
        view->deleteLater();
        QTest::qWait(100);
    };
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (QMainWindow *window : std::as_const(windows)) {
            window->raise();
            window->activateWindow();
            // As long as the program's week jumps and editor take.
            QTest::qWait(9 * 600 + 6 * 600 + 1100);
            openAndClose(500);
            openAndClose(800);
            QTest::qWait(300);
        }
        QTest::qWait(500);
        reportRound(round, timer.nsecsElapsed());
    }
    qDeleteAll(windows);
    return 0;
}

// ---------------------------------------------------------------------------
// The parent

struct Round
{
    double ms = 0;
    long residentKiB = 0;
    long heapKiB = 0;
};

struct CaseResult
{
    QList<Round> rounds;
    long peakKiB = 0;
    QString error;
};

CaseResult runCase(const QString &name, int rounds, const QTemporaryDir &data, const QStringList &files)
{
    CaseResult result;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CaseVariable), name);
    environment.insert(QString::fromLatin1(RoundsVariable), QString::number(rounds));
    environment.insert(QString::fromLatin1(FilesVariable), files.join(QLatin1Char('\n')));
    // A data folder of its own; holiday downloads go nowhere.
    for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = data.filePath(QString::fromLatin1(variable));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(variable), folder);
    }
    environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_JP"), QStringLiteral("http://127.0.0.1:9/jp.csv"));
    environment.insert(QStringLiteral("KX_HOLIDAY_SOURCE_US"), QStringLiteral("http://127.0.0.1:9/us.ics"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray pending;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [&] {
        pending += child.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> fields = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            if (fields.size() == 4)
                result.rounds.append({fields.at(1).toDouble(), fields.at(2).toLong(), fields.at(3).toLong()});
            // The peak so far, read while the child still runs.
            result.peakKiB = KxBench::peakResidentKiBOf(child.processId());
        }
    });
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted()) {
        result.error = QStringLiteral("did not start");
        return result;
    }
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    if (child.state() == QProcess::Running)
        loop.exec();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        result.error = QStringLiteral("ended with status %1").arg(child.exitCode());
    else if (result.rounds.size() != rounds + 1)
        result.error = QStringLiteral("reported %1 rounds").arg(result.rounds.size() - 1);
    return result;
}

QString mib(long kib)
{
    return QString::number(kib / 1024.0, 'f', 1);
}

QString growth(const CaseResult &result, int from)
{
    const int last = int(result.rounds.size()) - 1;
    if (from > last || result.rounds.at(from).residentKiB <= 0)
        return QStringLiteral("-");
    const double rss = 100.0 * (result.rounds.at(last).residentKiB - result.rounds.at(from).residentKiB)
                       / result.rounds.at(from).residentKiB;
    const double heap = 100.0 * (result.rounds.at(last).heapKiB - result.rounds.at(from).heapKiB)
                        / qMax(1L, result.rounds.at(from).heapKiB);
    return QStringLiteral("resident %1 %, heap in use %2 %")
        .arg(rss, 0, 'f', 1)
        .arg(heap, 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    const QString name = qEnvironmentVariable(CaseVariable);
    if (!name.isEmpty()) {
        const int rounds = qEnvironmentVariableIntValue(RoundsVariable);
        if (name == QLatin1String("program"))
            return runProgram(argc, argv, rounds);
        if (name == QLatin1String("bare"))
            return runBare(argc, argv, rounds);
        return 2;
    }

    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? arguments.at(1).toInt() : 20;
    const int entries = arguments.size() > 2 ? arguments.at(2).toInt() : 2000;
    if (rounds < 1 || entries < 0)
        return fail(out, QStringLiteral("arguments"), QStringLiteral("bench_longsession [rounds] [entries]"));

    QTemporaryDir data;
    QStringList files;
    const QDate today = QDate::currentDate();
    for (const char *file : {"a.lvkep", "b.lvkep"}) {
        const QString path = data.filePath(QString::fromLatin1(file));
        QString error;
        if (!KxBench::generateSchedule(path, today.addYears(-1), today.addYears(1), entries, &error))
            return fail(out, QStringLiteral("the schedule"), error);
        QString connection;
        {
            QSqlDatabase db = KxDataInfo::database(path);
            connection = db.connectionName();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        files.append(path);
    }

    out << rounds << " rounds on two windows, " << entries << " entries in each schedule" << Qt::endl;
    const CaseResult bare = runCase(QStringLiteral("bare"), rounds, data, files);
    if (!bare.error.isEmpty())
        return fail(out, QStringLiteral("the bare baseline"), bare.error);
    const CaseResult program = runCase(QStringLiteral("program"), rounds, data, files);
    if (!program.error.isEmpty())
        return fail(out, QStringLiteral("the program"), program.error);

    out << QStringLiteral("%1  %2 %3 %4   %5 %6 %7")
               .arg(QStringLiteral("round"), 5)
               .arg(QStringLiteral("program s"), 10)
               .arg(QStringLiteral("RSS MiB"), 9)
               .arg(QStringLiteral("heap MiB"), 9)
               .arg(QStringLiteral("bare s"), 8)
               .arg(QStringLiteral("RSS MiB"), 9)
               .arg(QStringLiteral("heap MiB"), 9)
        << Qt::endl;
    for (int round = 0; round <= rounds; ++round) {
        const Round &p = program.rounds.at(round);
        const Round &b = bare.rounds.at(round);
        out << QStringLiteral("%1  %2 %3 %4   %5 %6 %7")
                   .arg(round, 5)
                   .arg(p.ms / 1000, 10, 'f', 1)
                   .arg(mib(p.residentKiB), 9)
                   .arg(mib(p.heapKiB), 9)
                   .arg(b.ms / 1000, 8, 'f', 1)
                   .arg(mib(b.residentKiB), 9)
                   .arg(mib(b.heapKiB), 9)
            << Qt::endl;
    }
    out << "peak resident memory: program " << mib(program.peakKiB) << " MiB, bare " << mib(bare.peakKiB) << " MiB"
        << Qt::endl;
    const int from = qMin(5, rounds);
    out << "from round " << from << " to round " << rounds << ": program " << growth(program, from) << "; bare "
        << growth(bare, from) << Qt::endl;
    return 0;
}
