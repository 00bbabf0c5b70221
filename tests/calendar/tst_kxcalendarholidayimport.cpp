/*
 * Opens a calendar manager against a temporary schedule and checks the outcome in the holiday
 * SQLite file, in the manager with its model, and in the requests the loopback server received.
 * init() prepares settings, directory and server for each run, then openWindow() creates the
 * manager and calls reset(), which is where a download may start. A running import is visible as a
 * HolidayImporter child of the manager, and its disappearance marks the end, for success and
 * failure alike. The tests look for that child right after openWindow() and then wait in the event
 * loop for the rest.
 */
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "HolidayImportTestSupport.h"
#include "KxCalendarHost.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxHolidayConfig.h"
#include "KxHolidayDatabase.h"
#include "KxHolidayImporter.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;
using HolidayTest::HttpAnswer;
using HolidayTest::LoopbackHttpServer;
using KxHoliday::HolidayImporter;

namespace {

const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
// Pinned as the current date in init(), so "this year" is 2025 and "next year" is 2026 in the data
// rows, whenever the test runs.
const QDate Today(2025, 6, 2);
const QString FailureTitle = u"Holiday Retireval Failed"_s;
const QString FailureText = u"Holiday retrieval via the internet has failed.\n\nYou can still import holidays from a "
                            "local file or add them manually.\nTo disable automatic holiday retrieval, please use "
                            "the settings."_s;

// The main windows the controller is told are open.
class Host : public KxCalendarHost
{
public:
    // Several tests share one Host, so openWindow() writes this count each time instead of relying
    // on the default.
    int windows = 1;
    int mainWindowCount() const override { return windows; }
    QWidget *createDialogParent() override { return nullptr; }
    bool saveScheduleAs() override { return false; }
};

// A file that cannot be opened gives an empty array. Served as the list, that would show up as a
// failed import, like the "empty body" row.
QByteArray fixture(const QString &name)
{
    QFile file(KxTest::fixturePath(u"holidays/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns null when no import is running. The empty name matches a child of whatever name, and the
// search stops at direct children, so the importer has to be parented to the manager itself.
HolidayImporter *runnerOf(const KxCalendarManager *manager)
{
    return manager->findChild<HolidayImporter *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The automatic web import of a window's first reset under a Japanese system
// locale, against a loopback server that serves the government's list.
class TestKxCalendarHolidayImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs this with the slot of the same name and runs that once per row, with init()
    // and cleanup() around each row.
    void automaticImportAtFirstReset_data();
    void automaticImportAtFirstReset();
    void importedHolidaysReachTheWindow();
    void failedImportShowsOneDialog_data();
    void failedImportShowsOneDialog();
    void closingTheWindowMidDownload();

private:
    KxCalendarManager *openWindow(int windows = 1);
    QString holidaySql(const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LoopbackHttpServer> m_server;
    // Stands in for the window that owns the manager; resetting it is how a test closes the
    // window. It is declared before m_host, so plain member destruction would take m_host away
    // first. cleanup() therefore resets it while the host still exists.
    std::unique_ptr<QObject> m_window;
    Host m_host;
    QString m_schedule;
    QString m_holidayFile;
};

void TestKxCalendarHolidayImport::initTestCase()
{
    // The locale has to come from the environment, because nothing here sets it. If either check
    // fails, Qt Test skips the remaining test functions.
    QCOMPARE(QLocale::system().territory(), QLocale::Japan);
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
}

void TestKxCalendarHolidayImport::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxConfig::instance()->setAutoImportHolidays(true, false);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    // The directory is switched before the file path is asked for, so that m_holidayFile lies in
    // this test's temporary directory and not in a user's own.
    KxHoliday::Config::instance()->setDirPath(m_dir->filePath(u"holidays"_s));
    m_holidayFile = KxHoliday::Database::getDatabaseFilePath(QLocale::Japan);

    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->answer(JapanPath, {200, "text/csv", fixture(u"syukujitsu.csv"_s), false});
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::Japan, m_server->url(JapanPath));

    m_schedule = m_dir->filePath(u"schedule.lvkep"_s);
    // The schedule's one date is the Monday a week after the pinned Monday.
    QVERIFY(KxTest::writeScheduleFile(m_schedule, {{1, u"2025-06-09"_s, 8, u"monday"_s, 60, 120, 1, QString()}}));
}

void TestKxCalendarHolidayImport::cleanup()
{
    // The window goes first, while the database connections, server and files it works with still
    // exist. The temporary directory goes last, as its destructor deletes the schedule and holiday
    // files.
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    // Back to the closed port the test environment names.
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::Japan, QString());
    KxHoliday::Config::instance()->setDirPath(QString());
    m_server.reset();
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarHolidayImport::openWindow(int windows)
{
    m_host.windows = windows;
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_schedule, m_window.get());
    // The host must be set before reset(), since the first reset decides on the import and the
    // window count is part of that decision: one window imports, two do not.
    manager->setHost(&m_host);
    manager->reset();
    return manager;
}

// Queries the file directly instead of through the manager, so the checks see what was really
// stored. Trimming drops the line end, which lets a single value be compared as text and a silent
// statement as an empty string.
QString TestKxCalendarHolidayImport::holidaySql(const QString &sql)
{
    return KxTest::sqlite3(m_holidayFile, sql).trimmed();
}

void TestKxCalendarHolidayImport::automaticImportAtFirstReset_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("autoImport");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("imports");

    // The stored dates decide whether a lone window imports. With 2024 and 2025 present the import
    // still runs; with 2025 and 2026 present it does not, so holidays for the coming year are what
    // make it unnecessary.
    QTest::newRow("only window, no holidays") << 1 << true << QStringList() << true;
    QTest::newRow("only window, last year and this year") << 1 << true
                                                          << QStringList({u"2024-01-01"_s, u"2025-01-01"_s}) << true;
    QTest::newRow("only window, this year and next") << 1 << true << QStringList({u"2025-01-01"_s, u"2026-01-01"_s})
                                                     << false;
    QTest::newRow("second window") << 2 << true << QStringList() << false;
    QTest::newRow("automatic import off") << 1 << false << QStringList() << false;
}

void TestKxCalendarHolidayImport::automaticImportAtFirstReset()
{
    QFETCH(int, windows);
    QFETCH(bool, autoImport);
    QFETCH(QStringList, stored);
    QFETCH(bool, imports);

    KxConfig::instance()->setAutoImportHolidays(autoImport, false);
    if (!stored.isEmpty()) {
        // The store creates the tables before rows are inserted from outside, and it is destroyed
        // at the end of this block, before the window opens.
        KxHoliday::Database store;
        store.setLanguage(QLocale::Japanese);
        store.setTerritory(QLocale::Japan);
        store.initDatabase();
        QVERIFY(store.verifyDatabase());
        QString values;
        for (const QString &date : std::as_const(stored))
            values += (values.isEmpty() ? u""_s : u", "_s) + u"('%1', 'h')"_s.arg(date);
        // For the two dates of the second row the values become ('2024-01-01', 'h'),
        // ('2025-01-01', 'h'). Empty output means the insert reported nothing.
        QCOMPARE(holidaySql(u"INSERT INTO holidays_ja_tbl (date, title) VALUES %1;"_s.arg(values)), QString());
    }

    KxCalendarManager *manager = openWindow(windows);
    QPointer<HolidayImporter> runner = runnerOf(manager);
    QCOMPARE(!runner.isNull(), imports);
    // Passes at once when no import was expected. Otherwise it runs the event loop until the
    // importer has deleted itself or been deleted.
    QTRY_VERIFY_WITH_TIMEOUT(runner.isNull(), 20000);
    QCOMPARE(m_server->requests().size(), imports ? 1 : 0);
    // The row that begins with two stored holidays also expects 1067, not 1069, so an import must
    // not leave them as extra rows. Without an import the count stays at what was stored.
    QCOMPARE(holidaySql(u"SELECT count(*) FROM holidays_ja_tbl"_s).toInt(), imports ? 1067 : int(stored.size()));
}

void TestKxCalendarHolidayImport::importedHolidaysReachTheWindow()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    // Connecting the spies after reset() is early enough, because the test has not yet returned to
    // the event loop that delivers the download.
    QSignalSpy updated(manager, &KxCalendarManagerBase::holidayNamesUpdated);
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    QPointer<HolidayImporter> runner = runnerOf(manager);
    QVERIFY(runner);
    // This pointer is taken before the import and read again afterwards, so the date object has to
    // survive the import and pick up the new name in place. 23 February 2025 is a Sunday, which
    // makes the 24th a substitute holiday.
    KxDateInfo *substitute = manager->getDateInfo(QDate(2025, 2, 24));
    QCOMPARE(substitute->holidayName(), QString());
    QVERIFY(!manager->hasHolidays());

    QTRY_VERIFY_WITH_TIMEOUT(runner.isNull(), 20000);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(m_server->requests().value(0).headers.value("user-agent"), QByteArray("LvScheduler 1.0"));
    QCOMPARE(holidaySql(u"SELECT count(*) FROM holidays_ja_tbl"_s), u"1067"_s);
    // The 2021 dates are the ones moved for that year's Olympics, so they can only come from the
    // list and not from the usual calendar rules.
    QCOMPARE(KxTest::sqlite3Lines(m_holidayFile, u"SELECT date, title FROM holidays_ja_tbl WHERE date IN "
                                                  "('2021-07-22', '2021-07-23', '2021-08-08', '2025-02-24') "
                                                  "ORDER BY date"_s),
             QStringList({u"2021-07-22|海の日"_s, u"2021-07-23|スポーツの日"_s, u"2021-08-08|山の日"_s,
                          u"2025-02-24|振替休日"_s}));

    // The window follows without a new reset.
    QTRY_COMPARE(substitute->holidayName(), u"振替休日"_s);
    const int row = int(model->indexOf(QDate(2025, 2, 24)));
    QCOMPARE(model->data(model->index(row), KxCalendarModel::HolidayNameRole), QVariant(u"振替休日"_s));
    QVERIFY(manager->hasHolidays());
    QCOMPARE(manager->getHolidayName(QDate(2025, 11, 24)), u"振替休日"_s);

    // The schedule file's holiday rows catch up when asked.
    QVERIFY(!manager->isMatchHolidays());
    QSignalSpy failed(manager, &KxCalendarManager::updatingHolidaysFailed);
    QVERIFY(manager->updateHolidays());
    QCOMPARE(failed.count(), 0);
    QVERIFY(manager->isMatchHolidays());
    QCOMPARE(KxTest::sqlite3(m_schedule, u"SELECT name FROM holidays_tbl WHERE date = '2025-02-24'"_s).trimmed(),
             u"振替休日"_s);

    // A success shows no dialog; a later reset imports nothing, even when
    // the holidays are gone again.
    QTest::qWait(1200);
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(holidaySql(u"DELETE FROM holidays_ja_tbl;"_s), QString());
    manager->reset();
    // The table is empty and one window is open, the same state that started the import earlier.
    // Only the fact that this is not the first reset holds it back.
    QVERIFY(!runnerOf(manager));
    QCOMPARE(m_server->requests().size(), 1);
}

void TestKxCalendarHolidayImport::failedImportShowsOneDialog_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("not found") << 404 << QByteArray("text/html") << QByteArray("<html><body>Not Found</body></html>");
    // The status reports success here, so the import has to fail on the content and not on the
    // HTTP code.
    QTest::newRow("an HTML page") << 200 << QByteArray("text/html")
                                  << QByteArray("<!DOCTYPE html>\n<html><body><p>This page has moved.</p></body></html>");
    QTest::newRow("empty body") << 200 << QByteArray("text/csv") << QByteArray();
}

void TestKxCalendarHolidayImport::failedImportShowsOneDialog()
{
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    m_server->answer(JapanPath, HttpAnswer{status, contentType, body, false});

    KxCalendarManager *manager = openWindow();
    QSignalSpy updated(manager, &KxCalendarManagerBase::holidayNamesUpdated);
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    HolidayImporter *runner = runnerOf(manager);
    QVERIFY(runner);
    QElapsedTimer sinceRunnerEnded;
    // Starts the clock at the moment the importer is destroyed, which gives the dialog's delay a
    // fixed starting point.
    connect(runner, &QObject::destroyed, this, [&sinceRunnerEnded] { sinceRunnerEnded.start(); });

    QTRY_VERIFY_WITH_TIMEOUT(sinceRunnerEnded.isValid(), 20000);
    // The end of the importer and the dialog are separate steps: nothing may be shown yet, then
    // one dialog within three seconds, and no sooner than 900 ms after the importer ended.
    QCOMPARE(dialogs.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, 3000);
    QVERIFY2(sinceRunnerEnded.elapsed() >= 900, qPrintable(QString::number(sinceRunnerEnded.elapsed())));
    const QList<QVariant> dialog = dialogs.first();
    QCOMPARE(dialog.at(0).toString(), FailureTitle);
    QCOMPARE(dialog.at(1).toString(), FailureText);
    QCOMPARE(dialog.at(2).value<QDialogButtonBox::StandardButtons>(),
             QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(dialog.at(3).toString(), u"warning"_s);
    QCOMPARE(dialog.at(4).value<ulong>(), 0UL);
    QCOMPARE(dialog.at(5).toInt(), 0);

    // Leaves time for a second dialog to turn up before the count is checked again.
    QTest::qWait(300);
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(updated.count(), 0);
    // Compared as text, so the query has to print 0: the table exists after a failed import and
    // holds no rows.
    QCOMPARE(holidaySql(u"SELECT count(*) FROM holidays_ja_tbl"_s), u"0"_s);
}

void TestKxCalendarHolidayImport::closingTheWindowMidDownload()
{
    // The server takes the request and never answers; the download's own
    // time-out is far away.
    m_server->answer(JapanPath, HttpAnswer{200, "text/csv", QByteArray(), true});
    KxCalendarManager *manager = openWindow();
    QPointer<HolidayImporter> runner = runnerOf(manager);
    QVERIFY(runner);
    // Closing before the request has arrived would test a download that never began.
    QTRY_COMPARE(m_server->requests().size(), 1);

    QElapsedTimer timer;
    timer.start();
    m_window.reset();
    // Destroying the window must abort the transfer and not sit out its time-out.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // No event loop runs between the reset and this check, so the importer has to be gone when the
    // destructor returns, not by a deferred delete.
    QVERIFY(runner.isNull());
    // The server notices the dropped connection only through the event loop, hence the retry.
    QTRY_COMPARE(m_server->closedByClient(), 1);
    QCOMPARE(holidaySql(u"SELECT count(*) FROM holidays_ja_tbl"_s), u"0"_s);
}

// Supplies main() with the application object whose event loop the waits rely on. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestKxCalendarHolidayImport)
#include "tst_kxcalendarholidayimport.moc"
