/*
 * Runs HolidayImporter against a loopback HTTP server and checks the signals it emits, the
 * requests it makes and the holiday files it leaves. Before each test row init() empties the
 * holiday directory, starts a new server and points the two web sources in Config at it. A test
 * then attaches a RunnerLog, starts the import and spins the event loop until the log shows the
 * end. The last two tests cut a download short, once by deleting the runner and once by quitting a
 * helper process.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "HolidayImportTestSupport.h"
#include "HolidayTestSupport.h"
#include "KxHolidayConfig.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImporter.h"

using namespace HolidayTest;
using namespace Qt::StringLiterals;
using KxHoliday::Config;
using KxHoliday::HolidayImporter;

namespace {

// Serves three ends at once: the key under which the server holds its answer, the path in the URL
// given to Config, and the path the test expects in the recorded request.
const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";

// The runner's four signals in order, each noted with whether it arrived on
// the test's (GUI) thread.
class RunnerLog
{
public:
    explicit RunnerLog(HolidayImporter *runner)
        : m_runner(runner)
    {
        // Captures this, and the connections below copy it, so the log must stay where it was
        // built. The connections end with m_context, whose destructor disconnects them.
        const auto note = [this](const QString &entry) {
            m_entries << entry;
            m_onOwnThread = m_onOwnThread && QThread::currentThread() == m_context.thread();
        };
        QObject::connect(runner, &HolidayImporter::importingHolidaysStarted, &m_context,
                         [note] { note(u"started"_s); });
        QObject::connect(runner, &HolidayImporter::importingHolidaysErrorOccurred, &m_context,
                         [this, note](const QString &message) {
                             m_errors << message;
                             note(u"error"_s);
                         });
        QObject::connect(runner, &HolidayImporter::importingHolidaysCompleted, &m_context,
                         [note](qsizetype count) { note(u"completed %1"_s.arg(count)); });
        QObject::connect(runner, &HolidayImporter::importingHolidaysFinished, &m_context,
                         [note] { note(u"finished"_s); });
        // The log hears of the deletion as well, so that tests can check that "destroyed" comes
        // after "finished".
        QObject::connect(runner, &QObject::destroyed, &m_context, [this] { m_entries << u"destroyed"_s; });
    }

    QStringList entries() const { return m_entries; }
    // The first message, or an empty string when no error was reported; value() does not assert on
    // an empty list.
    QString error() const { return m_errors.value(0); }
    bool onOwnThread() const { return m_onOwnThread; }
    bool runnerGone() const { return m_runner.isNull(); }

private:
    QObject m_context;
    // A QPointer turns null when the runner is deleted, so runnerGone() can be asked after a
    // runner has deleted itself.
    QPointer<HolidayImporter> m_runner;
    QStringList m_entries;
    QStringList m_errors;
    bool m_onOwnThread = true;
};

// Returns an empty array when the fixture cannot be opened; the import counts expected by the
// tests would then not be met.
QByteArray fixture(const QString &name)
{
    QFile file(KxTest::fixturePath(u"holidays/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHolidayImporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void webSourceOfTheLocale_data();
    void webSourceOfTheLocale();
    void localeWithoutWebSource_data();
    void localeWithoutWebSource();
    void failingDownload();
    void runnerKeptOnRequest();
    void destroyingTheRunnerMidDownload();
    void quittingMidDownload();

private:
    QTemporaryDir m_home;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void TestHolidayImporter::initTestCase()
{
    QVERIFY(m_home.isValid());
    useDataHome(m_home);
    // Fixes the default locale, so results do not vary with the machine. The runner does not take
    // its locale from here: webSourceOfTheLocale() expects it to begin with QLocale::system().
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestHolidayImporter::init()
{
    clearHolidayDir();
    // A new server for each row begins with no recorded requests, which lets tests compare the
    // request count with 1 or with none. The URLs must therefore be set again below.
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->answer(JapanPath, {200, "text/csv", fixture(u"syukujitsu.csv"_s), false});
    m_server->answer(UnitedStatesPath, {200, "text/calendar", fixture(u"opm-federal-holidays.ics"_s), false});
    Config::instance()->setWebSourceUrl(QLocale::Japan, m_server->url(JapanPath));
    Config::instance()->setWebSourceUrl(QLocale::UnitedStates, m_server->url(UnitedStatesPath));
}

void TestHolidayImporter::webSourceOfTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("territoryCode");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<int>("count");

    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << JapanPath << u"JP"_s << u"ja"_s
                           << 1067;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << UnitedStatesPath << u"US"_s
                           << u"en"_s << 255; // 256 events, one date named twice
}

void TestHolidayImporter::webSourceOfTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, path);
    QFETCH(QString, territoryCode);
    QFETCH(QString, languageCode);
    QFETCH(int, count);

    // On the heap and without a parent, because the runner deletes itself once finished. After the
    // wait below it must not be touched; the log answers instead.
    auto *runner = new HolidayImporter;
    QCOMPARE(runner->locale(), QLocale::system());
    QVERIFY(runner->deleteOnFinished());
    QVERIFY(!runner->overwrite());
    runner->setLocale(locale);
    RunnerLog log(runner);
    runner->importFromWeb();
    QVERIFY(runner->isRunning());

    // Keeps processing events while it waits, which the queued signals and the deferred deletion
    // need.
    QTRY_VERIFY_WITH_TIMEOUT(log.runnerGone(), 20000);
    QCOMPARE(log.entries(),
             (QStringList{u"started"_s, u"completed %1"_s.arg(count), u"finished"_s, u"destroyed"_s}));
    QVERIFY(log.onOwnThread());
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().path, path);
    // A coarse check that the rows reached the table of the right language: both expected counts,
    // 1067 and 255, lie above 250.
    QVERIFY(KxTest::sqlite3(holidayFile(territoryCode), u"SELECT COUNT(*) FROM holidays_%1_tbl"_s.arg(languageCode))
                .trimmed()
                .toInt()
            > 250);
}

void TestHolidayImporter::localeWithoutWebSource_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");

    // Qt has no locale data for en_JP or ja_US (they become en_US and ja_JP),
    // so the other language of a source's territory is British English.
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << u"en_GB"_s;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << u"de_DE"_s;
    QTest::newRow("C") << QLocale::c() << u"C"_s;
}

void TestHolidayImporter::localeWithoutWebSource()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, name);

    auto *runner = new HolidayImporter;
    runner->setLocale(locale);
    RunnerLog log(runner);
    runner->importFromWeb();
    // Reported inside the call, before it returns.
    QCOMPARE(log.entries(), (QStringList{u"error"_s, u"finished"_s}));
    QCOMPARE(log.error(),
             u"The locale \"%1\" is not supported for holiday import from the web at this time."_s.arg(name));
    // The entries compared above do not hold "destroyed" yet: the runner outlives its own call and
    // is deleted later, from the event loop.
    QTRY_VERIFY(log.runnerGone());
    QVERIFY(m_server->requests().isEmpty());
}

void TestHolidayImporter::failingDownload()
{
    // Replaces the good answer that init() registered for this path.
    m_server->answer(JapanPath, {404, "text/html", "<html>gone</html>", false});
    auto *runner = new HolidayImporter;
    runner->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    RunnerLog log(runner);
    runner->importFromWeb();
    QTRY_VERIFY_WITH_TIMEOUT(log.runnerGone(), 20000);
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"error"_s, u"finished"_s, u"destroyed"_s}));
    // 203 is Qt's QNetworkReply::ContentNotFoundError, which is how a 404 status is reported.
    QVERIFY2(log.error().startsWith(u"Network error occurred. (code: 203)"_s), qPrintable(log.error()));
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
}

void TestHolidayImporter::runnerKeptOnRequest()
{
    HolidayImporter runner;
    // Needed for a runner on the stack, which must not be passed to delete.
    runner.setDeleteOnFinished(false);
    RunnerLog log(&runner);
    auto *importer = new KxHoliday::ImportHolidaysJP;
    QPointer<KxHoliday::AbstractImportHolidays> importerGuard(importer);
    runner.import(importer);
    // A null importer, given while the first job is under way, leaves that job alone and adds no
    // signal: the log still ends with three entries.
    runner.import(nullptr); // nothing
    QTRY_COMPARE_WITH_TIMEOUT(log.entries().size(), 3, 20000);
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed 1067"_s, u"finished"_s}));
    QTRY_VERIFY(runner.findChildren<QThread *>().isEmpty());
    QTRY_VERIFY(importerGuard.isNull());
    QVERIFY(!runner.isRunning());
    // Gives a deferred deletion time to run, if one had been posted by mistake.
    QTest::qWait(50);
    QVERIFY(!log.runnerGone());
}

void TestHolidayImporter::destroyingTheRunnerMidDownload()
{
    // A window that closes while its import waits for a server that never
    // answers: its controller, the runner's parent, goes with it.
    m_server->answer(JapanPath, {200, "text/csv", QByteArray(), true});
    auto window = std::make_unique<QObject>();
    auto *runner = new HolidayImporter(window.get());
    runner->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    RunnerLog log(runner);
    runner->importFromWeb();
    // Waits until the request has reached the server, so that the runner is destroyed in the
    // middle of a download and not before it.
    QTRY_COMPARE(m_server->requests().size(), 1);

    QElapsedTimer timer;
    timer.start();
    window.reset();
    // The answer never comes, so a destructor that waited for it would overrun this limit.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(log.runnerGone());
    QTRY_COMPARE(m_server->closedByClient(), 1);
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
}

void TestHolidayImporter::quittingMidDownload()
{
    QProcess helper;
    // Passes the helper's error output through to the test's own, while standard output stays
    // readable for the comparison below.
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(KX_QUIT_HELPER), {});
    QVERIFY(helper.waitForStarted());
    // Far below the download's own 30 s time-out.
    QVERIFY(helper.waitForFinished(15000));
    // Tells a crash from a regular exit; the exit code has no meaning after a crash.
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    QCOMPARE(helper.readAllStandardOutput(), QByteArray("clean exit\n"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHolidayImporter)
#include "tst_holidayimporter.moc"
