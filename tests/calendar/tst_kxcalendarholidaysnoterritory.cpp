#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "HolidayImportTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxHolidayConfig.h"
#include "KxHolidayImporter.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;
using HolidayTest::LoopbackHttpServer;
using KxHoliday::HolidayImporter;

namespace {

const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QDate Today(2025, 6, 2);

} // namespace

// A window under a system locale without a territory (the "C" locale of CI):
// there is no holiday file to read or fill, so the window neither creates one
// nor starts an import, and its saves leave the stored holiday rows alone.
class TestKxCalendarHolidaysNoTerritory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstResetSetsUpNothing();
    void explicitImportCreatesNoFile();
    void savesKeepOneInformationRow();

private:
    KxCalendarManager *openWindow();
    QStringList holidayFolderEntries() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QObject> m_window;
    QString m_schedule;
};

void TestKxCalendarHolidaysNoTerritory::initTestCase()
{
    QCOMPARE(QLocale::system().territory(), QLocale::AnyTerritory);
}

void TestKxCalendarHolidaysNoTerritory::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxConfig::instance()->setAutoImportHolidays(true, false);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    KxHoliday::Config::instance()->setDirPath(m_dir->filePath(u"data"_s));

    // A source that would answer, so that only the locale keeps it unasked.
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->answer(JapanPath, {200, "text/csv", QByteArray("2025/1/1,x\r\n2026/1/1,y\r\n"), false});
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::Japan, m_server->url(JapanPath));

    m_schedule = m_dir->filePath(u"schedule.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_schedule, {{1, u"2025-06-09"_s, 8, u"monday"_s, 60, 120, 1, QString()}}));
    QVERIFY(KxTest::sqlite3(m_schedule,
                            u"INSERT INTO holidays_tbl (updatetime, date, name, territory_code, language_code) "
                            "VALUES ('2025-01-01 00:00:00', '2025-07-21', '海の日', 'JP', 'ja');"_s)
            != u"<sqlite3 failed>"_s);
}

void TestKxCalendarHolidaysNoTerritory::cleanup()
{
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    KxHoliday::Config::instance()->setWebSourceUrl(QLocale::Japan, QString());
    KxHoliday::Config::instance()->setDirPath(QString());
    m_server.reset();
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarHolidaysNoTerritory::openWindow()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_schedule, m_window.get());
    manager->reset();
    return manager;
}

QStringList TestKxCalendarHolidaysNoTerritory::holidayFolderEntries() const
{
    return QDir(KxHoliday::Config::instance()->dataDirPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

void TestKxCalendarHolidaysNoTerritory::firstResetSetsUpNothing()
{
    KxCalendarManager *manager = openWindow();
    QVERIFY(!manager->findChild<HolidayImporter *>());
    QVERIFY(!manager->hasHolidays());
    QCOMPARE(manager->getHolidayName(QDate(2025, 7, 21)), QString());
    QVERIFY(manager->getHolidayNames(QDate(2025, 1, 1), QDate(2026, 12, 31)).isEmpty());

    // A save has no holiday names to write and nothing to complain about.
    const QStringList stored = KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl"_s);
    QSignalSpy failed(manager, &KxCalendarManager::updatingHolidaysFailed);
    KxCalendarModel *model = manager->getCalendarModel();
    QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl"_s), stored);
    QCOMPARE(failed.count(), 0);
    QVERIFY(manager->isMatchHolidays());

    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 0);
    QCOMPARE(holidayFolderEntries(), QStringList());
}

void TestKxCalendarHolidaysNoTerritory::explicitImportCreatesNoFile()
{
    KxCalendarManager *manager = openWindow();
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    manager->importHolidaysFromWeb();
    // The locale has no web source: the import gives up, and says so once.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.count(), 1, 5000);
    QCOMPARE(dialogs.first().at(0).toString(), u"Holiday Retireval Failed"_s);
    QVERIFY(!manager->findChild<HolidayImporter *>());
    QCOMPARE(m_server->requests().size(), 0);
    QCOMPARE(holidayFolderEntries(), QStringList());
}

// The file keeps one information row per territory and language, also for a
// locale whose territory is stored as NULL.
void TestKxCalendarHolidaysNoTerritory::savesKeepOneInformationRow()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    for (int save = 0; save < 4; ++save)
        QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT ifnull(territory_code, 'NULL'), language_code FROM info_tbl"_s),
             QStringList{u"NULL|C"_s});
}

QTEST_MAIN(TestKxCalendarHolidaysNoTerritory)
#include "tst_kxcalendarholidaysnoterritory.moc"
