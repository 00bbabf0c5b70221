/*
 * Drives a KxCalendarManager against a small schedule file in a temporary folder and checks what
 * it launches, asks and reports. A recording launcher and a recording dialog provider are
 * installed as shared instances, so a test reads the outcome from their lists, from the manager's
 * signals and from files that started shell scripts write. init() prepares folder, environment,
 * scripts and instances before each test, and cleanup() takes them down again. Probes and launches
 * finish later in the event loop, so tests wait for an expected result, and pause for a fixed time
 * where nothing is expected.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCallbackInfo.h"
#include "KxDialogProvider.h"
#include "KxExecutableInfo.h"
#include "KxProcessLauncher.h"
#include "KxRemote.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The clock is pinned to this date, and the one row that init() writes lies on it, so entry 0 of
// this date's slot is the entry the tests edit.
const QDate Today(2024, 5, 15);

// Starts what it is asked to (only the scripts of these tests) and keeps
// every request.
class CountingLauncher : public KxProcessLauncher
{
public:
    bool startDetached(const Request &request, qint64 *pid) override
    {
        // Recorded before the start is tried, so a start that fails is counted too; the "missing
        // program" row relies on this when it expects 1 launch.
        requests.append(request);
        return KxProcessLauncher::startDetached(request, pid);
    }
    // The launcher is a member of the test object and lives through all test functions, so init()
    // has to empty this list.
    QList<Request> requests;
};

// Takes the place of message boxes, which would block a test run, and keeps their text for
// comparison.
class WarningAnswer : public KxDialogProvider
{
public:
    // An empty path is what a cancelled folder dialog gives in Qt.
    QString getExistingDirectory(QWidget *, const QString &, const QString &) override { return {}; }
    void showWarning(QWidget *, const QString &text, const QString &informativeText) override
    {
        // Both texts go into one string, so a single list comparison checks title, explanation and
        // number of warnings together.
        warnings.append(text + u" / "_s + informativeText);
    }
    QStringList warnings;
};

// Returns false when the file can't be opened or made executable. The script is started by its
// path, so it needs both the interpreter line and the owner's execute bit, which is added to the
// permissions it already has.
bool writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n" + body);
    file.close();
    return file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// A file that isn't there yet gives an empty list, so this can be polled while a script is still
// starting. Empty parts are dropped: "started\n" gives one line, not two.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The player probe over the player's local socket and its launch; trigger
// test runs, which save first and start a script that records what it got.
class TestKxCalendarPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runningPlayerIsNotStartedAgain();
    void playerNotRunningIsStartedOnce();
    void missingPlayerIsReported();

    void triggerRunSplitsWithoutRunningCommands();
    void triggerRunUsesTheRecordAfterPendingEdits();
    void triggerRunStartsNothing_data();
    void triggerRunStartsNothing();
    void unstartableTriggerIsReported_data();
    void unstartableTriggerIsReported();

private:
    // The manager lives under m_window, so the pointer is good until the next openWindow() or
    // cleanup().
    KxCalendarManager *openWindow();
    // Asks for a test run of `record` and answers the question with `role`.
    void runAndAnswer(KxCalendarManager *manager, const KxExecutableInfo *record, int role);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
    CountingLauncher m_launcher;
    WarningAnswer m_warnings;
    // The values of TMPDIR and HOME from before the test, put back by cleanup() because the
    // environment belongs to the whole process.
    QByteArray m_formerTmp;
    QByteArray m_formerHome;
    QString m_path;
    QString m_player;
    QString m_trigger;
};

void TestKxCalendarPlayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The player's socket lives in the temporary folder: one of this test's own.
    m_formerTmp = qgetenv("TMPDIR");
    m_formerHome = qgetenv("HOME");
    // "tmp" and "home" stand in for the user's folders, and "work" is the working directory given
    // to triggers.
    QVERIFY(QDir(m_dir->path()).mkpath(u"tmp"_s) && QDir(m_dir->path()).mkpath(u"home"_s)
            && QDir(m_dir->path()).mkpath(u"work"_s));
    // On Unix, QDir::tempPath() follows TMPDIR and QLocalServer places plain names there, so a
    // player running on the developer's machine doesn't answer the probe.
    qputenv("TMPDIR", m_dir->filePath(u"tmp"_s).toLocal8Bit());
    qputenv("HOME", m_dir->filePath(u"home"_s).toLocal8Bit());
    // A path set in the calling shell would otherwise decide what counts as the installed player;
    // missingPlayerIsReported() needs it absent.
    qunsetenv(KxConfig::LUMIVARTA_PATH_ENV);

    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_path = m_dir->filePath(u"schedule.lvkep"_s);
    // One timed entry, 540 to 600 minutes after midnight, that is 09:00 to 10:00.
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, u"2024-05-15"_s, 1, u"morning"_s, 540, 600, 1, u"/data/m"_s}}));

    m_player = m_dir->filePath(u"player.sh"_s);
    // Appends instead of overwriting, so a second start would show up as a second line.
    QVERIFY(writeScript(m_player, "echo started >> \"" + m_dir->filePath(u"player.log"_s).toLocal8Bit() + "\"\n"));
    m_trigger = m_dir->filePath(u"trigger.sh"_s);
    const QByteArray out = m_dir->filePath(u"trigger.out"_s).toLocal8Bit();
    // Writes the folder, the inherited mark and one line per argument, which keeps word boundaries
    // visible: the single word "a b" becomes "arg:a b". The text goes to a ".part" file that is
    // renamed at the end, so once trigger.out exists it is complete and can be read at once.
    QVERIFY(writeScript(m_trigger, "{ pwd; echo \"mark:$KX_TRIGGER_MARK\"; for a in \"$@\"; do echo \"arg:$a\"; done; } > \""
                                       + out + ".part\" && mv \"" + out + ".part\" \"" + out + "\"\n"));

    m_launcher.requests.clear();
    m_warnings.warnings.clear();
    KxProcessLauncher::setInstance(&m_launcher);
    KxDialogProvider::setInstance(&m_warnings);
}

void TestKxCalendarPlayer::cleanup()
{
    // The window goes first, while the launcher, the dialog provider and the schedule file it uses
    // still exist. The folder goes last, after the database connections into it are dropped.
    m_window.reset();
    KxProcessLauncher::setInstance(nullptr);
    KxDialogProvider::setInstance(nullptr);
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    qputenv("TMPDIR", m_formerTmp);
    qputenv("HOME", m_formerHome);
    qunsetenv(KxConfig::LUMIVARTA_PATH_ENV);
    qunsetenv("KX_TRIGGER_MARK");
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarPlayer::openWindow()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_path, m_window.get());
    // Loads the schedule file; before this the slots hold none of its entries.
    manager->reset();
    return manager;
}

// The question has to come up during runTrigger() itself, as nothing here waits for it. A failed
// check leaves this helper but not the test that called it.
void TestKxCalendarPlayer::runAndAnswer(KxCalendarManager *manager, const KxExecutableInfo *record, int role)
{
    QSignalSpy asked(manager, &KxCalendarManager::requestToOpenDialog);
    manager->runTrigger(record);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), u"Before You Proceed"_s);
    // The signal's arguments are read by position: 0 is the title, 2 the buttons, 3 the icon name
    // and 4 the number of the question.
    QCOMPARE(asked.at(0).at(2).value<QDialogButtonBox::StandardButtons>(),
             QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
    QCOMPARE(asked.at(0).at(3).toString(), u"question_orange"_s);
    QVERIFY(manager->dialogProcessing());
    // The answer has to carry the number that came with the question, which is how the manager
    // matches the two.
    manager->onDialogResultRecieved(asked.at(0).at(4).value<ulong>(), role);
    QVERIFY(!manager->dialogProcessing());
}

void TestKxCalendarPlayer::runningPlayerIsNotStartedAgain()
{
    // A player that could be started is configured, so an empty request list shows that the probe
    // held the start back, not that no program was found.
    qputenv(KxConfig::LUMIVARTA_PATH_ENV, m_player.toLocal8Bit());
    QLocalServer player;
    // Listening is enough to count as running: the test sends no reply to the probe.
    QVERIFY(player.listen(KxRemote::serverName()));
    // Makes sure the probe is tested on a socket inside the test's folder.
    QVERIFY(player.fullServerName().startsWith(m_dir->filePath(u"tmp"_s)));
    KxCalendarManager *manager = openWindow();
    QSignalSpy message(manager, &KxCalendarManager::requestShowNormalMessage);

    manager->runLumivarta();
    QTRY_COMPARE(message.count(), 1);
    QCOMPARE(message.at(0).at(0).toString(), u"Lumivarta has been running."_s);
    QCOMPARE(message.at(0).at(1).toString(), QString());
    QVERIFY(!manager->playerStartRunning());
    QVERIFY(m_launcher.requests.isEmpty());
    QVERIFY(m_warnings.warnings.isEmpty());
}

void TestKxCalendarPlayer::playerNotRunningIsStartedOnce()
{
    qputenv(KxConfig::LUMIVARTA_PATH_ENV, m_player.toLocal8Bit());
    KxCalendarManager *manager = openWindow();
    QSignalSpy message(manager, &KxCalendarManager::requestShowNormalMessage);
    QAction runAction;
    QMap<KxDefs::Actions, QAction *> actions{{KxDefs::Act_RunLumivarta, &runAction}};
    manager->setMenuActions(&actions);

    // The second request comes while the first one's probe is out.
    manager->runLumivarta();
    // Must neither start a second player nor queue another start for later.
    manager->runLumivarta();
    const QString log = m_dir->filePath(u"player.log"_s);
    QTRY_COMPARE(linesOf(log), QStringList({u"started"_s}));
    // The menu item stays off until the started player can answer a probe.
    QVERIFY(!runAction.isEnabled());
    // A wrong second start could come late, so the log is read again after a pause.
    QTest::qWait(300);
    QCOMPARE(linesOf(log), QStringList({u"started"_s}));
    // The script ends without opening a socket, so the item has to come back although no player
    // ever answers.
    QTRY_VERIFY_WITH_TIMEOUT(runAction.isEnabled(), 5000);
    QCOMPARE(m_launcher.requests.size(), 1);
    QCOMPARE(m_launcher.requests.at(0).program, m_player);
    QVERIFY(m_launcher.requests.at(0).arguments.isEmpty());
    QVERIFY(!manager->playerStartRunning());
    QCOMPARE(message.count(), 0);
}

void TestKxCalendarPlayer::missingPlayerIsReported()
{
    KxCalendarManager *manager = openWindow();
    const QString warning = u"Lumivarta startup failure / Could not find Lumivarta. Make sure Lumivarta is installed."_s;
    manager->runLumivarta();
    // The warning comes after the probe has gone unanswered, hence the wait.
    QTRY_COMPARE(m_warnings.warnings, QStringList({warning}));
    QVERIFY(!manager->playerStartRunning());

    // The next request probes again; a named program that is missing is
    // not found either.
    qputenv(KxConfig::LUMIVARTA_PATH_ENV, m_dir->filePath(u"missing"_s).toLocal8Bit());
    manager->runLumivarta();
    QTRY_COMPARE(m_warnings.warnings, QStringList({warning, warning}));
    QVERIFY(m_launcher.requests.isEmpty());
}

void TestKxCalendarPlayer::triggerRunSplitsWithoutRunningCommands()
{
    // Set in this process; the script prints it back if the started program inherits the
    // environment.
    qputenv("KX_TRIGGER_MARK", "inherited");
    KxCalendarManager *manager = openWindow();
    QVERIFY(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0)));
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"edited"_s);
    KxExecutableInfo record;
    record.setPath(m_trigger);
    // Three words once the quotes are taken off. The last is in single quotes, where a shell
    // leaves "$(" alone, so it has to arrive as plain text.
    record.setArguments(u"\"a b\" 'c' '$(touch x)'"_s);
    record.setWorkingDirectory(m_dir->filePath(u"work"_s));

    runAndAnswer(manager, &record, QDialogButtonBox::YesRole);
    const QString out = m_dir->filePath(u"trigger.out"_s);
    QTRY_VERIFY(QFileInfo::exists(out));
    QCOMPARE(linesOf(out), QStringList({m_dir->filePath(u"work"_s), u"mark:inherited"_s, u"arg:a b"_s, u"arg:c"_s,
                                        u"arg:$(touch x)"_s}));
    // Saved before the start.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name FROM schedule_tbl"_s).trimmed(), u"edited"_s);
}

void TestKxCalendarPlayer::triggerRunUsesTheRecordAfterPendingEdits()
{
    KxCalendarManager *manager = openWindow();
    auto record = std::make_unique<KxExecutableInfo>();
    record->setPath(m_dir->filePath(u"old-program"_s));
    record->setArguments(u"old"_s);
    // The editor stores what the user typed when asked to; then it closes
    // and its record goes, before the run starts.
    connect(manager, &KxCalendarManager::applyTriggerInfoRequested, record.get(), [&] {
        // Runs inside runAndAnswer(), while the record still exists. The record is also the
        // context object of the connection, so the connection ends with it.
        record->setPath(m_trigger);
        record->setArguments(u"new words"_s);
        record->setWorkingDirectory(m_dir->filePath(u"work"_s));
    });
    runAndAnswer(manager, record.get(), QDialogButtonBox::YesRole);
    // Whatever the launch needs after this point must already have been taken from the record.
    record.reset();

    const QString out = m_dir->filePath(u"trigger.out"_s);
    QTRY_VERIFY(QFileInfo::exists(out));
    // The mark is empty because this test doesn't set the variable; the words are the ones typed
    // last, not "old".
    QCOMPARE(linesOf(out), QStringList({m_dir->filePath(u"work"_s), u"mark:"_s, u"arg:new"_s, u"arg:words"_s}));
    QCOMPARE(m_launcher.requests.size(), 1);
}

void TestKxCalendarPlayer::triggerRunStartsNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("question cancelled") << u"cancel"_s;
    QTest::newRow("save fails") << u"locked"_s;
    QTest::newRow("record gone before the answer") << u"gone"_s;
}

void TestKxCalendarPlayer::triggerRunStartsNothing()
{
    QFETCH(QString, situation);
    KxTest::setLockWait(m_path, 300);
    KxCalendarManager *manager = openWindow();
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"edited"_s);
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    QSignalSpy saveFailed(manager, &KxCalendarManager::savingScheduleFailed);
    auto record = std::make_unique<KxExecutableInfo>();
    record->setPath(m_trigger);
    // Taken after the edit, which so far exists in memory alone, so a later match means that it
    // wasn't saved.
    const QByteArray checksum = KxTest::fileChecksum(m_path);

    KxTest::FileLock lock;
    if (situation == "locked"_L1)
        QVERIFY(lock.lock(m_path));
    manager->runTrigger(record.get());
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.at(0).at(0).toString(), u"Before You Proceed"_s);
    const ulong question = dialogs.at(0).at(4).value<ulong>();
    if (situation == "gone"_L1)
        record.reset();
    // The "gone" case answers Yes as well, so there the vanished record has to stop the run, not
    // the answer.
    manager->onDialogResultRecieved(question, situation == "cancel"_L1 ? QDialogButtonBox::RejectRole
                                                                        : QDialogButtonBox::YesRole);
    QVERIFY(!manager->dialogProcessing());

    if (situation == "locked"_L1) {
        QTRY_COMPARE(dialogs.count(), 2);
        QCOMPARE(dialogs.at(1).at(0).toString(), u"Saving Error"_s);
        QCOMPARE(dialogs.at(1).at(1).toString(), QString());
        QCOMPARE(dialogs.at(1).at(3).toString(), u"warning"_s);
        QCOMPARE(saveFailed.count(), 1);
    } else {
        // There is no event to wait for, so the pause gives a mistaken dialog or launch time to
        // appear.
        QTest::qWait(400);
        QCOMPARE(dialogs.count(), 1);
    }
    lock.release();
    QVERIFY(m_launcher.requests.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"trigger.out"_s)));
    // Holds in the three situations: a run that doesn't go ahead leaves the edit unsaved.
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);
}

void TestKxCalendarPlayer::unstartableTriggerIsReported_data()
{
    QTest::addColumn<QString>("program"); // in the test's folder
    QTest::addColumn<QString>("arguments"); // %1 a path that must never come into being
    QTest::addColumn<int>("launches");
    QTest::newRow("missing program") << u"no-such-program"_s << QString() << 1;
    // A line that cannot be split without running a command starts nothing,
    // rather than the program without the words the user wrote.
    QTest::newRow("command substitution") << u"trigger.sh"_s << u"a $(touch %1) b"_s << 0;
    // Argument lines like these are turned down before the launcher is asked, hence 0 launches; a
    // missing program is noticed by the launcher, hence 1.
    QTest::newRow("backticks") << u"trigger.sh"_s << u"`touch %1`"_s << 0;
    QTest::newRow("substitution in double quotes") << u"trigger.sh"_s << u"\"$(touch %1)\""_s << 0;
    QTest::newRow("pipe") << u"trigger.sh"_s << u"a | touch %1"_s << 0;
}

void TestKxCalendarPlayer::unstartableTriggerIsReported()
{
    QFETCH(QString, program);
    QFETCH(QString, arguments);
    QFETCH(int, launches);
    KxCalendarManager *manager = openWindow();
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"edited"_s);
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    // This file would appear if a shell ran the "touch" in the arguments.
    const QString pwned = m_dir->filePath(u"PWNED"_s);
    KxExecutableInfo record;
    record.setPath(m_dir->filePath(program));
    // QString::arg() warns when there is no placeholder, so it is called just for the lines that
    // have one.
    record.setArguments(arguments.contains(u"%1"_s) ? arguments.arg(pwned) : arguments);
    runAndAnswer(manager, &record, QDialogButtonBox::YesRole);
    // The question first, then the report.
    QTRY_COMPARE(dialogs.count(), 2);
    // This spy was set up before runAndAnswer(), so it also counted the question at index 0, and
    // the report is at index 1.
    QCOMPARE(dialogs.at(1).at(0).toString(), u"An Error Occurred"_s);
    QCOMPARE(dialogs.at(1).at(1).toString(), u"The specified file could not be launched."_s);
    QCOMPARE(dialogs.at(1).at(3).toString(), u"warning"_s);
    QCOMPARE(m_launcher.requests.size(), launches);
    QVERIFY(!QFileInfo::exists(pwned));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"trigger.out"_s)));
    // Saved before, as the user agreed to.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name FROM schedule_tbl"_s).trimmed(), u"edited"_s);
}

QTEST_MAIN(TestKxCalendarPlayer)
#include "tst_kxcalendarplayer.moc"
