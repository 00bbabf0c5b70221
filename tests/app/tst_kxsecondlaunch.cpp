#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

#include "KxProgramDisplay.h"
#include "KxProgramOutput.h"
#include "KxProgramRun.h"
#include "KxScheduleFixture.h"
#include "KxXcbStacking.h"
#include "KxXdotool.h"

using namespace Qt::StringLiterals;

namespace {

using KxTest::topmostOf;
using KxTest::visibleWindowNames;
using KxTest::xdotool;
using KxTest::xdotoolOutput;

QString titleOf(const QString &file, bool marked = false)
{
    return file + (marked ? u"*"_s : QString()) + u" - Lumivarta Scheduler"_s;
}

// The names of a schedule file's entries, read with Qt's SQLite driver
// (an entry without a name as an empty one).
QStringList entryNames(const QString &path)
{
    QStringList names;
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        if (db.open()) {
            QSqlQuery query(u"SELECT coalesce(name, '') FROM schedule_tbl ORDER BY id"_s, db);
            while (query.next())
                names.append(query.value(0).toString());
        } else {
            names.append(u"<cannot open %1>"_s.arg(path));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return names;
}

} // namespace

// A second launch of the real program on a virtual display, as a user makes
// one from a terminal or a file manager while the program runs: it hands
// its files to the running program and ends without showing anything, and
// the running program keeps one window per file. Also the launch without
// files, the socket a crashed program left, and two launches at once.
class TestKxSecondLaunch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondLaunchHandsItsFilesOver();
    void launchWithoutFilesRaisesTheFrontWindow();
    void crashedProgramsSocketIsTakenOver();
    void simultaneousLaunchesGiveOneProgram();

private:
    struct Launch
    {
        std::unique_ptr<QProcess> process;
        // Its error channel; QML warnings fail the case.
        std::unique_ptr<KxTest::ProgramOutput> output;
        // What it says of its windows and the entry editor.
        std::unique_ptr<KxTest::ProgramLog> log;
    };

    // Starts the program with these arguments, in `folder` (the test's own
    // when empty), with the test's data and runtime folders.
    QProcess *start(const QStringList &arguments, const QString &folder = QString());
    // A later launch that must hand its files over: it ends on its own with
    // status 0 and shows no window while it runs.
    void handOver(const QStringList &arguments, const QString &folder = QString());
    QString waitForWindow(const QString &file);
    // Gives the window the keyboard, after bringing it to the front.
    void front(const QString &window);
    // Adds a timed entry with Ctrl+N in the first launch's window of `file`,
    // closes the entry editor with Escape and saves with Ctrl+S, each key
    // pressed once the program says the window or the editor takes it.
    void addEntryAndSave(const QString &window, const QString &file);
    QString title(const QString &window) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_zone;
    std::vector<Launch> m_launches;
};

void TestKxSecondLaunch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(visibleWindowNames().isEmpty());
    int offsetMinutes = 0;
    m_zone = KxTest::zoneAtTenInTheMorning(&offsetMinutes);
    const QString today =
        QDateTime::currentDateTimeUtc().addSecs(offsetMinutes * 60).date().toString(u"yyyy-MM-dd"_s);
    QVERIFY(QDir(m_dir->path()).mkpath(u"sub"_s));
    QVERIFY(QDir(m_dir->path()).mkpath(u"data/com.quilvane.Lumivarta"_s));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"a.lvkep"_s),
                                      {{1, today, 1, u"a-morning"_s, 8 * 60, 9 * 60, 1, u"/a/morning"_s}}));
    QVERIFY(KxTest::writeScheduleFile(m_dir->filePath(u"sub/b.lvkep"_s),
                                      {{1, today, 1, u"b-morning"_s, 8 * 60, 9 * 60, 1, u"/b/morning"_s},
                                       {2, today, 1, u"b-evening"_s, 18 * 60, 19 * 60, 1, u"/b/evening"_s}}));
}

void TestKxSecondLaunch::cleanup()
{
    KxTest::saveScreenOfFailure(u"secondlaunch"_s);
    QByteArray warnings;
    for (Launch &launch : m_launches) {
        KxTest::endProgram(launch.process);
        warnings += launch.output->takeQmlWarnings();
    }
    m_launches.clear();
    m_dir.reset();
    QVERIFY2(warnings.isEmpty(), ("the program printed QML warnings:\n" + warnings).constData());
}

QProcess *TestKxSecondLaunch::start(const QStringList &arguments, const QString &folder)
{
    QProcessEnvironment environment = KxTest::programEnvironment(*m_dir, m_zone);
    // A locale without a territory: the program fetches no holidays.
    environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_JP"_s, u"http://127.0.0.1:9/jp.csv"_s);
    environment.insert(u"KX_HOLIDAY_SOURCE_US"_s, u"http://127.0.0.1:9/us.ics"_s);
    environment.insert(u"QT_LOGGING_RULES"_s, KxTest::windowStateRules());
    Launch launch{nullptr, std::make_unique<KxTest::ProgramOutput>(),
                  std::make_unique<KxTest::ProgramLog>(QByteArrayList{"kx.app.window", "kx.app.editor"})};
    KxTest::startProgram(launch.process, *launch.output, QStringLiteral(KX_PROGRAM), arguments, environment,
                         folder.isEmpty() ? m_dir->path() : folder,
                         [log = launch.log.get()](const QByteArray &line) { return log->take(line); });
    m_launches.push_back(std::move(launch));
    return m_launches.back().process.get();
}

void TestKxSecondLaunch::handOver(const QStringList &arguments, const QString &folder)
{
    QProcess *launch = start(arguments, folder);
    const QString pid = QString::number(launch->processId());
    // A sanitizer build on a loaded machine takes seconds to start; the
    // running program answers at once.
    QStringList shown;
    const bool ended = QTest::qWaitFor(
        [&] {
            if (launch->state() == QProcess::NotRunning)
                return true;
            const std::optional<QString> windows =
                KxTest::xdotoolAnswer({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, pid});
            if (windows && !windows->isEmpty())
                shown.append(*windows);
            return false;
        },
        120000);
    QVERIFY2(ended, "the second launch does not end");
    QVERIFY2(shown.isEmpty(), qPrintable(u"the second launch showed windows "_s + shown.join(u", "_s)));
    QCOMPARE(launch->exitStatus(), QProcess::NormalExit);
    QCOMPARE(launch->exitCode(), 0);
}

QString TestKxSecondLaunch::waitForWindow(const QString &file)
{
    return KxTest::waitForWindowNamed(titleOf(file), KxTest::ProgramWindowPatience);
}

void TestKxSecondLaunch::front(const QString &window)
{
    QVERIFY(xdotool({u"windowraise"_s, window}));
    QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window}));
    QTRY_COMPARE_WITH_TIMEOUT(topmostOf({window}), window, 20000);
}

QString TestKxSecondLaunch::title(const QString &window) const
{
    return xdotoolOutput({u"getwindowname"_s, window});
}

void TestKxSecondLaunch::addEntryAndSave(const QString &window, const QString &file)
{
    KX_STEP(front(window));
    // The editor opens beside the pointer, which waits over the side panel.
    xdotool({u"mousemove"_s, QString::number(KxTest::PointerAtRest.x()),
             QString::number(KxTest::PointerAtRest.y())});
    const auto press = [&](const QString &key) {
        xdotoolOutput({u"windowfocus"_s, u"--sync"_s, window, u"key"_s, u"--clearmodifiers"_s, key});
    };
    // A sanitizer build on a loaded machine may take minutes to load the
    // file and take the keyboard; a key sent before is lost.
    const KxTest::ProgramLog &log = *m_launches.front().log;
    const auto takesKeys = [&] {
        QVERIFY2(QTest::qWaitFor([&] { return KxTest::windowTakesKeys(log, file); }, 180000),
                 qPrintable(u"the window of %1 does not take keys; the program said: %2"_s.arg(file, log.since(0))));
    };
    KX_STEP(takesKeys());
    qsizetype from = log.size();
    press(u"ctrl+n"_s);
    QVERIFY2(QTest::qWaitFor([&] { return log.said(u"kx.app.editor: entry editor opened"_s, from); }, 60000),
             qPrintable(u"Ctrl+N opens no entry editor in %1; the program said: %2"_s.arg(file, log.since(from))));
    QCOMPARE(title(window), titleOf(file, true));
    // The editor holds the keys until Escape has closed it.
    from = log.size();
    press(u"Escape"_s);
    QVERIFY2(QTest::qWaitFor([&] { return log.said(u"kx.app.editor: entry editor closed"_s, from); }, 60000),
             qPrintable(u"Escape leaves the entry editor open; the program said: "_s + log.since(from)));
    KX_STEP(takesKeys());
    press(u"ctrl+s"_s);
    QTRY_VERIFY2_WITH_TIMEOUT(title(window) == titleOf(file), qPrintable(u"Ctrl+S does not save "_s + file), 60000);
}

// ---------------------------------------------------------------------------

void TestKxSecondLaunch::secondLaunchHandsItsFilesOver()
{
    const QString a = m_dir->filePath(u"a.lvkep"_s);
    const QString b = m_dir->filePath(u"sub/b.lvkep"_s);
    KX_STEP(start({u"-lc"_s, u"en_US"_s, u"a.lvkep"_s}));
    const QString windowA = waitForWindow(u"a.lvkep"_s);
    QVERIFY2(!windowA.isEmpty(), "no window of a.lvkep");

    // From another folder, with paths relative to it, and another
    // language, which the running program does not take.
    KX_STEP(handOver({u"-lc"_s, u"ja_JP"_s, u"../a.lvkep"_s, u"b.lvkep"_s}, m_dir->filePath(u"sub"_s)));
    const QString windowB = waitForWindow(u"b.lvkep"_s);
    QVERIFY2(!windowB.isEmpty(), "no window of b.lvkep");
    const QStringList both = {titleOf(u"a.lvkep"_s), titleOf(u"b.lvkep"_s)};
    QCOMPARE(visibleWindowNames(), both);
    // Queued files open 500 ms apart: no window may follow.
    QTest::qWait(1500);
    QCOMPARE(visibleWindowNames(), both);

    // An entry added and saved in each window; neither save takes the
    // other file's rows, nor its own file's earlier ones.
    KX_STEP(addEntryAndSave(windowA, u"a.lvkep"_s));
    KX_STEP(addEntryAndSave(windowB, u"b.lvkep"_s));
    QStringList namesA = entryNames(a);
    QCOMPARE(namesA.size(), 2);
    QCOMPARE(namesA.first(), u"a-morning"_s);
    const QStringList namesB = entryNames(b);
    QCOMPARE(namesB.size(), 3);
    QCOMPARE(namesB.mid(0, 2), (QStringList{u"b-morning"_s, u"b-evening"_s}));

    // The same file launched once more raises its window and opens none.
    QCOMPARE(topmostOf({windowA, windowB}), windowB);
    KX_STEP(handOver({a}));
    QTRY_COMPARE_WITH_TIMEOUT(topmostOf({windowA, windowB}), windowA, 60000);
    QCOMPARE(visibleWindowNames(), both);
    KX_STEP(addEntryAndSave(windowA, u"a.lvkep"_s));
    namesA = entryNames(a);
    QCOMPARE(namesA.size(), 3);
    QCOMPARE(namesA.first(), u"a-morning"_s);
    QCOMPARE(entryNames(b), namesB);
    QCOMPARE(m_launches.front().process->state(), QProcess::Running);
}

void TestKxSecondLaunch::launchWithoutFilesRaisesTheFrontWindow()
{
    KX_STEP(start({u"-lc"_s, u"en_US"_s, u"a.lvkep"_s, u"sub/b.lvkep"_s}));
    const QString windowA = waitForWindow(u"a.lvkep"_s);
    const QString windowB = waitForWindow(u"b.lvkep"_s);
    QVERIFY(!windowA.isEmpty() && !windowB.isEmpty());
    // The user works in window a; then window b comes over it without
    // taking the keyboard (a window manager's raise, say).
    KX_STEP(front(windowA));
    QVERIFY(xdotool({u"windowraise"_s, windowB}));
    QTRY_COMPARE_WITH_TIMEOUT(topmostOf({windowA, windowB}), windowB, 20000);

    KX_STEP(handOver({}));
    QTRY_COMPARE_WITH_TIMEOUT(topmostOf({windowA, windowB}), windowA, 60000);
    QCOMPARE(visibleWindowNames(), (QStringList{titleOf(u"a.lvkep"_s), titleOf(u"b.lvkep"_s)}));
}

void TestKxSecondLaunch::crashedProgramsSocketIsTakenOver()
{
    QProcess *crashed = start({u"-lc"_s, u"en_US"_s, u"a.lvkep"_s});
    QVERIFY2(!waitForWindow(u"a.lvkep"_s).isEmpty(), "no window of a.lvkep");
    const QDir runtime(m_dir->filePath(u"runtime"_s));
    const QStringList sockets = runtime.entryList({u"lumivarta-scheduler-*"_s}, QDir::System);
    QCOMPARE(sockets.size(), 1);
    crashed->kill();
    QVERIFY(crashed->waitForFinished(30000));
    QVERIFY(KxTest::waitForNoWindowNamed(titleOf(u"a.lvkep"_s), 30000));
    // What the crash left.
    QCOMPARE(runtime.entryList({u"lumivarta-scheduler-*"_s}, QDir::System), sockets);

    // The next launch is the program; the one after hands over to it.
    QProcess *program = start({u"-lc"_s, u"en_US"_s, u"sub/b.lvkep"_s});
    QVERIFY2(!waitForWindow(u"b.lvkep"_s).isEmpty(), "no window of b.lvkep after the crash");
    KX_STEP(handOver({u"a.lvkep"_s}));
    QVERIFY2(!waitForWindow(u"a.lvkep"_s).isEmpty(), "the handed-over file opens no window");
    QCOMPARE(visibleWindowNames(), (QStringList{titleOf(u"a.lvkep"_s), titleOf(u"b.lvkep"_s)}));
    QCOMPARE(program->state(), QProcess::Running);
}

void TestKxSecondLaunch::simultaneousLaunchesGiveOneProgram()
{
    QProcess *first = start({u"-lc"_s, u"en_US"_s, u"a.lvkep"_s});
    QProcess *second = start({u"-lc"_s, u"en_US"_s, u"sub/b.lvkep"_s});
    QVERIFY(!waitForWindow(u"a.lvkep"_s).isEmpty() && !waitForWindow(u"b.lvkep"_s).isEmpty());
    // One of them ends, handing its file to the other.
    QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning,
                             120000);
    QProcess *ended = first->state() == QProcess::NotRunning ? first : second;
    QProcess *program = ended == first ? second : first;
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    QCOMPARE(program->state(), QProcess::Running);
    // Both windows are the program's, and no other window is left.
    const QStringList windows =
        xdotoolOutput({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(program->processId())})
            .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(windows.size(), 2);
    QCOMPARE(visibleWindowNames(), (QStringList{titleOf(u"a.lvkep"_s), titleOf(u"b.lvkep"_s)}));
}

QTEST_MAIN(TestKxSecondLaunch)
#include "tst_kxsecondlaunch.moc"
