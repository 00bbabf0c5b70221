/*
 * Runs the web import of Japanese and United States holidays against an HTTP server on the
 * loopback interface and checks what is reported, stored and left behind. A typical test gives the
 * server an answer for a path, points the shared Config at that address, starts an importer and
 * compares the logged signals with the exact expected sequence. Successful imports are then
 * checked by querying the holiday database with SQL, failed ones by the absence of that file. The
 * address has to be set before the importer starts, and since Config is one shared instance, an
 * address set by one test stays until it is replaced or reset.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "HolidayImportTestSupport.h"
#include "HolidayTestSupport.h"
#include "KxHolidayConfig.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImportHolidaysUS.h"

using namespace HolidayTest;
using namespace Qt::StringLiterals;
using KxHoliday::Config;

namespace {

// Serves both as the path the loopback server answers and as the expected ending of the built-in
// public address.
const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";

// An unreadable fixture gives an empty array rather than an error here, so it shows up later as a
// wrong count or an unexpected import result.
QByteArray fixture(const QString &name)
{
    QFile file(KxTest::fixturePath(QStringLiteral("holidays/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Asks the territory's database for the title in one language's table, for example holidays_ja_tbl
// for "ja". A date without a row gives an empty string, which the tests use to prove that a day is
// not a holiday.
QString titleOn(const QString &territoryCode, const QString &languageCode, const QString &date)
{
    return KxTest::sqlite3(holidayFile(territoryCode),
                           QStringLiteral("SELECT title FROM holidays_%1_tbl WHERE date = '%2'")
                               .arg(languageCode, date))
        .trimmed();
}

} // namespace

// Qt Test runs the private slots as test functions, in the order declared. A slot whose name ends
// in _data supplies the rows for its namesake, and initTestCase, init and cleanupTestCase are
// called by the framework around them.
class TestHolidayImportWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sourceAddressesAreSettings();
    void japaneseListFromTheWeb();
    void federalCalendarFromTheWeb();
    void downloadFailures_data();
    void downloadFailures();
    void abortCancelsTheDownload();
    void failedDownloadIsNotCancelledAgain_data();
    void failedDownloadIsNotCancelledAgain();
    void temporaryFileIsPrivate();

private:
    // Lives as long as the test object, so the data directory outlasts every test and is removed
    // with the object.
    QTemporaryDir m_home;
};

void TestHolidayImportWeb::initTestCase()
{
    QVERIFY(m_home.isValid());
    useDataHome(m_home);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

// Runs before each test function and each data row. Without it, a database left by an earlier
// import would break the checks that a failed import creates none.
void TestHolidayImportWeb::init()
{
    clearHolidayDir();
}

// An empty address drops the override, so the shared Config no longer names the port of a server
// that has gone.
void TestHolidayImportWeb::cleanupTestCase()
{
    Config::instance()->setWebSourceUrl(QLocale::Japan, QString());
    Config::instance()->setWebSourceUrl(QLocale::UnitedStates, QString());
}

void TestHolidayImportWeb::sourceAddressesAreSettings()
{
    Config *config = Config::instance();
    // This test's environment names a US source (a closed local port) and no
    // Japanese one, which therefore starts as the public address.
    const QString fromEnvironment = qEnvironmentVariable(Config::UNITED_STATES_SOURCE_ENV);
    // Makes sure that the United States address in force at the start is a loopback one, so the
    // comparisons below cannot pass with a public address.
    QVERIFY(fromEnvironment.startsWith(u"http://127.0.0.1"_s));
    QVERIFY(qEnvironmentVariableIsEmpty(Config::JAPAN_SOURCE_ENV));
    QCOMPARE(config->webSourceUrl(QLocale::UnitedStates), fromEnvironment);
    QCOMPARE(KxHoliday::ImportHolidaysUS().url(), fromEnvironment);
    QCOMPARE(config->webSourceUrl(QLocale::Japan), Config::defaultWebSourceUrl(QLocale::Japan));
    QVERIFY(config->webSourceUrl(QLocale::Japan).startsWith(u"https://"_s));
    QVERIFY(config->webSourceUrl(QLocale::Japan).endsWith(QString::fromLatin1(JapanPath)));
    QVERIFY(Config::defaultWebSourceUrl(QLocale::UnitedStates).endsWith(QString::fromLatin1(UnitedStatesPath)));

    // Germany stands for a territory without a web source: setting an address for it has no effect
    // and it reads back empty. Japan's new address must reach an importer created afterwards.
    config->setWebSourceUrl(QLocale::Japan, u"http://127.0.0.1:9/x.csv"_s);
    config->setWebSourceUrl(QLocale::Germany, u"http://127.0.0.1:9/x.csv"_s);
    QCOMPARE(KxHoliday::ImportHolidaysJP().url(), u"http://127.0.0.1:9/x.csv"_s);
    QVERIFY(config->webSourceUrl(QLocale::Germany).isEmpty());
    // Resetting with an empty string goes back to the starting value, which differs by territory:
    // the public address for Japan, but the environment's address for the United States.
    config->setWebSourceUrl(QLocale::Japan, QString());
    config->setWebSourceUrl(QLocale::UnitedStates, u"http://127.0.0.1:9/y.ics"_s);
    config->setWebSourceUrl(QLocale::UnitedStates, QString());
    QCOMPARE(config->webSourceUrl(QLocale::Japan), Config::defaultWebSourceUrl(QLocale::Japan));
    QCOMPARE(config->webSourceUrl(QLocale::UnitedStates), fromEnvironment);
}

void TestHolidayImportWeb::japaneseListFromTheWeb()
{
    LoopbackHttpServer server;
    QVERIFY(server.isListening());
    server.answer(JapanPath, {200, "text/csv", fixture(u"syukujitsu.csv"_s), false});
    Config::instance()->setWebSourceUrl(QLocale::Japan, server.url(JapanPath));

    // Held by pointer so that the test can destroy the importer at a chosen moment and look at the
    // temporary file before and after.
    auto importer = std::make_unique<KxHoliday::ImportHolidaysJP>();
    SignalLog log(importer.get());
    importer->start();
    QVERIFY(log.waitForEnd());
    // Comparing the whole list checks the order as well, and that no progress or error entry
    // slipped in between.
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed 1067"_s, u"finished"_s}));

    QCOMPARE(server.requests().size(), 1);
    const HttpRequest request = server.requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, JapanPath);
    QCOMPARE(request.headers.value("user-agent"), QByteArray("LvScheduler 1.0"));

    QCOMPARE(KxTest::sqlite3(holidayFile(u"JP"_s), u"SELECT COUNT(*) FROM holidays_ja_tbl"_s).trimmed(), u"1067"_s);
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"1955-01-01"_s), u"元日"_s);
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2025-02-24"_s), u"振替休日"_s);
    // The 2021 Olympic year moved three holidays.
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2021-07-22"_s), u"海の日"_s);
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2021-07-23"_s), u"スポーツの日"_s);
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2021-08-08"_s), u"山の日"_s);
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2021-08-09"_s), u"振替休日"_s);
    // The third Monday of July 2021, where the first of the moved holidays would normally fall,
    // must have no entry.
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2021-07-19"_s), QString());

    // The download stays until the importer goes.
    const QString temporaryFile = importer->temporaryFilePath();
    QVERIFY(QFile::exists(temporaryFile));
    importer.reset();
    QVERIFY(!QFile::exists(temporaryFile));
}

void TestHolidayImportWeb::federalCalendarFromTheWeb()
{
    const QByteArray calendar = fixture(u"opm-federal-holidays.ics"_s);
    LoopbackHttpServer server;
    server.answer(UnitedStatesPath, {200, "text/calendar", calendar, false});
    Config::instance()->setWebSourceUrl(QLocale::UnitedStates, server.url(UnitedStatesPath));

    // Every event of the published file is an all-day event with a bare date.
    const qsizetype events = calendar.count("BEGIN:VEVENT");
    QSet<QByteArray> dates;
    // The multiline option lets ^ and $ match at each line, and the \r is spelled out because $
    // matches only before the \n of a CRLF ending. "DTSTART:20170120\r\n" thus yields 20170120; a
    // start with a time or a parameter would not match.
    static const QRegularExpression start(u"^DTSTART:(\\d{8})\\r$"_s, QRegularExpression::MultilineOption);
    for (auto it = start.globalMatch(QString::fromUtf8(calendar)); it.hasNext();)
        dates.insert(it.next().captured(1).toLatin1());
    // Guards the fixture itself: 256 events on 255 distinct dates means one duplicate. A start
    // line in another form would be missed by the pattern and lower the second number.
    QCOMPARE(events, 256);
    QCOMPARE(dates.size(), 255); // one date carries two events

    KxHoliday::ImportHolidaysUS importer;
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    // The count reported is of the holidays stored, one per date.
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed %1"_s.arg(dates.size()), u"finished"_s}));
    QCOMPARE(KxTest::sqlite3(holidayFile(u"US"_s), u"SELECT COUNT(*) FROM holidays_en_tbl"_s).trimmed(),
             QString::number(dates.size()));
    QCOMPARE(titleOn(u"US"_s, u"en"_s, u"1997-01-01"_s), u"New Year’s Day"_s);
    QCOMPARE(titleOn(u"US"_s, u"en"_s, u"2001-01-15"_s), u"Birthday of Martin Luther King, Jr."_s);
    // Of two events on one date the first one's name stays.
    QCOMPARE(titleOn(u"US"_s, u"en"_s, u"2017-01-20"_s), u"Inauguration Day"_s);
    QCOMPARE(titleOn(u"US"_s, u"en"_s, u"2021-12-25"_s), u"Christmas Day"_s);
}

// Each row pairs a server answer with the start of the error text it must lead to. The last field
// of the answer, when true, makes the server accept the request and stay silent.
void TestHolidayImportWeb::downloadFailures_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QString>("message"); // the beginning of the error text

    QTest::newRow("not found") << false << HttpAnswer{404, "text/html", "<html>Not Found</html>", false}
                               << u"Network error occurred. (code: 203)"_s;
    QTest::newRow("empty body") << false << HttpAnswer{200, "text/csv", QByteArray(), false}
                                << u"The downloaded file is empty."_s;
    // The body is a well-formed list line, so only the certificate can make this row fail.
    QTest::newRow("self-signed certificate") << true << HttpAnswer{200, "text/csv", "2025-01-01,x\n", false}
                                             << u"SSL error occurred."_s;
    // Qt ends a timed-out transfer with code 5, OperationCanceledError, the same code as for a
    // cancelled one. The importer must still report it as an error and not as aborted.
    QTest::newRow("server never answers") << false << HttpAnswer{200, "text/csv", QByteArray(), true}
                                          << u"Network error occurred. (code: 5)\nThe server did not respond in time."_s;
    // The status is 200 and the body is not empty, so this failure can only come from reading the
    // content.
    QTest::newRow("html page") << false
                               << HttpAnswer{200, "text/html",
                                             "<!DOCTYPE html>\r\n<html><body>The page has moved.</body></html>\r\n",
                                             false}
                               << u"The downloaded file contains no holidays."_s;
}

void TestHolidayImportWeb::downloadFailures()
{
    QFETCH(bool, tls);
    QFETCH(HttpAnswer, answer);
    QFETCH(QString, message);

    LoopbackHttpServer server(tls);
    QVERIFY(server.isListening());
    server.answer(JapanPath, answer);
    Config::instance()->setWebSourceUrl(QLocale::Japan, server.url(JapanPath));

    KxHoliday::ImportHolidaysJP importer;
    // Has to be set before start(). Half a second keeps the silent-server row short, and the 600
    // ms wait below is chosen to outlast it.
    importer.setTransferTimeout(500);
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    QTest::qWait(600); // past the time-out: a late report would show
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"error"_s, u"finished"_s}));
    QVERIFY2(log.error().startsWith(message), qPrintable(log.error()));
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
}

void TestHolidayImportWeb::abortCancelsTheDownload()
{
    LoopbackHttpServer server;
    server.answer(JapanPath, {200, "text/csv", QByteArray(), true});
    Config::instance()->setWebSourceUrl(QLocale::Japan, server.url(JapanPath));

    KxHoliday::ImportHolidaysJP importer;
    SignalLog log(&importer);
    importer.start();
    // Waits until the request has reached the server, so that abort() meets a transfer in progress
    // and there is a connection to close.
    QTRY_COMPARE(server.requests().size(), 1);
    importer.abort();
    // Compared without returning to the event loop, so abort() must have made all its reports by
    // the time it returns.
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"aborted"_s, u"finished"_s}));
    // The connection really goes, not only the reports.
    QTRY_COMPARE(server.closedByClient(), 1);
    // Gives late network events time to arrive; the log must still hold just the three entries.
    QTest::qWait(100);
    QCOMPARE(log.entries().size(), 3);
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
}

void TestHolidayImportWeb::failedDownloadIsNotCancelledAgain_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");

    QTest::newRow("connection refused") << true << u"Network error occurred. (code: 1)"_s;
    QTest::newRow("not found") << false << u"Network error occurred. (code: 203)"_s;
}

// Qt delivers a failed reply's error and its end as two events, and the
// importer may be destroyed between them: its runner deletes it once it has
// finished, which on a loaded machine comes first. Cancelling the failed
// reply then would make it fail a second time (Qt warns and the job's
// failure would be reported as a cancellation).
void TestHolidayImportWeb::failedDownloadIsNotCancelledAgain()
{
    QFETCH(bool, refused);
    QFETCH(QString, message);

    // Turns Qt's warning about a second failure of the same reply into a test failure. It must be
    // set before the import starts.
    QTest::failOnWarning(QRegularExpression(u"only be called once"_s));
    LoopbackHttpServer server;
    server.answer(JapanPath, {404, "text/html", "<html>Not Found</html>", false});
    QString url = server.url(JapanPath);
    if (refused) {
        // Listening without a port number lets the system pick a free one. The address is built
        // while the probe still listens, because the port number is lost on closing; the end of
        // the block then frees the port, and connecting to it is refused.
        QTcpServer probe; // a loopback port that has no listener once it goes
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        url = u"http://127.0.0.1:%1%2"_s.arg(probe.serverPort()).arg(QString::fromLatin1(JapanPath));
    }
    Config::instance()->setWebSourceUrl(QLocale::Japan, url);

    auto importer = std::make_unique<KxHoliday::ImportHolidaysJP>();
    // Created before the lambda below is connected: Qt calls slots in the order of connection, so
    // "finished" is logged before the importer is destroyed.
    SignalLog log(importer.get());
    // Destroyed in the very event that brings the failure, before the end.
    connect(importer.get(), &KxHoliday::AbstractImportHolidays::finished, this, [&importer] { importer.reset(); });
    importer->start();
    // The pointer becomes null only through the lambda, so this waits for the end of the import.
    // The log is still read afterwards, when the importer is gone.
    QTRY_VERIFY(!importer);
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"error"_s, u"finished"_s}));
    QVERIFY2(log.error().startsWith(message), qPrintable(log.error()));
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
}

void TestHolidayImportWeb::temporaryFileIsPrivate()
{
    LoopbackHttpServer server;
    server.answer(JapanPath, {200, "text/csv", "2025-01-01,\x8C\xB3\x93\xFA\r\n", false}); // Shift_JIS
    Config::instance()->setWebSourceUrl(QLocale::Japan, server.url(JapanPath));

    auto importer = std::make_unique<KxHoliday::ImportHolidaysJP>();
    // A file planted under a name derived from the importer's address is
    // neither written to nor read.
    const QString planted = QDir::temp().filePath(
        u"kxholiday_tmp_0x%1"_s.arg(reinterpret_cast<quintptr>(importer.get()), 0, 16));
    {
        // The inner block closes the file, so its content is on disk before the import starts.
        QFile file(planted);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2025-12-31,Planted\n");
    }
    SignalLog log(importer.get());
    importer->start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed 1"_s, u"finished"_s}));

    const QFileInfo download(importer->temporaryFilePath());
    QCOMPARE(download.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    QVERIFY(download.fileName().startsWith(u"kxholiday_tmp_"_s));
    QVERIFY(download.absoluteFilePath() != QFileInfo(planted).absoluteFilePath());
    // Masks out the owner's bits; whatever remains would be access for the group or for others.
    QCOMPARE(download.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QFile plantedFile(planted);
    QVERIFY(plantedFile.open(QIODevice::ReadOnly));
    QCOMPARE(plantedFile.readAll(), QByteArray("2025-12-31,Planted\n"));
    // The planted file lies in the system's temporary directory, outside the test's own, so it has
    // to be removed by hand.
    plantedFile.remove();
    // The planted date is missing from the database, which shows that the import took its single
    // holiday from the server's answer.
    QCOMPARE(titleOn(u"JP"_s, u"ja"_s, u"2025-12-31"_s), QString());
}

// The main function without a GUI still provides the event loop that the network code needs. The
// .moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestHolidayImportWeb)
#include "tst_holidayimportweb.moc"
