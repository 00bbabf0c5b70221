#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxHolidayConfig.h"
#include "KxHolidayDatabase.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 15);
const QDate HolidaySlot(2006, 7, 2);

} // namespace

// A window under a Japanese system locale: holiday names from the holiday
// file of Japan, the schedule types they give, and the holiday and
// information rows a save writes.
class TestKxCalendarHolidays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holidayNamesReachTheWindow();
    void holidaysGovernWithTheHolidaySlot();
    void saveWritesHolidayAndInformationRows();
    void unreadableHolidaysKeepTheStoredRows();
    void refreshAfterTheHolidaysChanged();

private:
    KxCalendarManager *openWindow();
    void holidaySql(const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
    QString m_schedule;
    QString m_holidayFile;
};

void TestKxCalendarHolidays::initTestCase()
{
    QCOMPARE(QLocale::system().territory(), QLocale::Japan);
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
}

void TestKxCalendarHolidays::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    KxHoliday::Config::instance()->setDirPath(m_dir->filePath(u"holidays"_s));
    {
        KxHoliday::Database store;
        store.setLanguage(QLocale::Japanese);
        store.setTerritory(QLocale::Japan);
        store.initDatabase();
        QVERIFY(store.verifyDatabase());
        m_holidayFile = KxHoliday::Database::getDatabaseFilePath(QLocale::Japan);
    }
    holidaySql(u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2023-01-01', '元日'), "
               "('2024-05-03', '憲法記念日'), ('2024-05-06', '振替休日'), ('2024-05-09', ''), "
               "('2025-01-01', '元日'), ('2026-01-01', '元日'), ('2027-01-01', '元日');"_s);
    m_schedule = m_dir->filePath(u"schedule.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_schedule, {{1, u"2006-07-10"_s, 8, u"monday"_s, 60, 120, 1, QString()}}));
}

void TestKxCalendarHolidays::cleanup()
{
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    KxHoliday::Config::instance()->setDirPath(QString());
    m_dir.reset();
}

void TestKxCalendarHolidays::holidaySql(const QString &sql)
{
    QVERIFY(KxTest::sqlite3(m_holidayFile, sql) != u"<sqlite3 failed>"_s);
}

KxCalendarManager *TestKxCalendarHolidays::openWindow()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_schedule, m_window.get());
    manager->reset();
    return manager;
}

void TestKxCalendarHolidays::holidayNamesReachTheWindow()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 6))->holidayName(), u"振替休日"_s);
    const int row = int(model->indexOf(QDate(2024, 5, 6)));
    QCOMPARE(model->data(model->index(row), KxCalendarModel::HolidayNameRole), QVariant(u"振替休日"_s));
    QCOMPARE(model->data(model->index(row), KxCalendarModel::IsHolidayRole), QVariant(true));
    QCOMPARE(model->getHolidayName(row), u"振替休日"_s);
    QVERIFY(model->isHoliday(row));
    QVERIFY(!model->isHoliday(int(model->indexOf(QDate(2024, 5, 9))))); // a row without a title
    QVERIFY(model->isLanguageJapanese());

    // Whole years, untitled rows left out.
    const QMap<QDate, QString> years = manager->getHolidayNames(QDate(2025, 12, 30), QDate(2026, 1, 2));
    QCOMPARE(years.keys(), QList<QDate>({QDate(2025, 1, 1), QDate(2026, 1, 1)}));
    QVERIFY(manager->getHolidayNames(QDate(2026, 1, 1), QDate(2025, 1, 1)).isEmpty());
    QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2025, 1, 1)).firstKey(), QDate(2025, 1, 1));
    QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2025, 1, 1), false).firstKey(), QDate(2026, 1, 1));
    QCOMPARE(manager->getHolidayNamesbeforeDate(QDate(2024, 5, 3), false).keys(), QList<QDate>({QDate(2023, 1, 1)}));
}

void TestKxCalendarHolidays::holidaysGovernWithTheHolidaySlot()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *substitute = manager->getDateInfo(QDate(2024, 5, 6)); // a Monday
    KxDateInfo *constitution = manager->getDateInfo(QDate(2024, 5, 3)); // a Friday
    QCOMPARE(substitute->scheduleType(), KxDefs::SCT_DayOfWeek);
    QCOMPARE(constitution->scheduleType(), KxDefs::SCT_Blank);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    KxDateInfo *holiday = manager->getDateInfo(HolidaySlot, KxDefs::DIT_Holiday);
    holiday->createDefaultTimeInfo(u"/data/holiday"_s, false);
    QCOMPARE(substitute->scheduleType(), KxDefs::SCT_Holiday);
    QCOMPARE(constitution->scheduleType(), KxDefs::SCT_Holiday);
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 13))->scheduleType(), KxDefs::SCT_DayOfWeek);
    const int row = int(model->indexOf(QDate(2024, 5, 6)));
    bool reported = false;
    for (const QList<QVariant> &arguments : std::as_const(changes)) {
        reported = reported
                   || (arguments.at(0).value<QModelIndex>().row() == row
                       && arguments.at(2).value<QList<int>>().contains(KxCalendarModel::ScheduleTypeRole));
    }
    QVERIFY(reported);

    holiday->removeDefaultTimeInfo();
    QCOMPARE(substitute->scheduleType(), KxDefs::SCT_DayOfWeek);
    QCOMPARE(constitution->scheduleType(), KxDefs::SCT_Blank);
}

void TestKxCalendarHolidays::saveWritesHolidayAndInformationRows()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    // From the first date of the window's range on.
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT date, name, territory_code, language_code "
                                              "FROM holidays_tbl ORDER BY date"_s),
             QStringList({u"2024-05-03|憲法記念日|JP|ja"_s, u"2024-05-06|振替休日|JP|ja"_s,
                          u"2025-01-01|元日|JP|ja"_s, u"2026-01-01|元日|JP|ja"_s, u"2027-01-01|元日|JP|ja"_s}));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT version, user, name IS NULL, territory_code, language_code, "
                                              "CAST(info AS TEXT) FROM info_tbl"_s),
             QStringList({u"3.0.0.0|unknown|1|JP|ja|{}"_s}));
    QVERIFY(model->isMatchHolidays());

    holidaySql(u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-07-15', '海の日');"_s);
    QVERIFY(!model->isMatchHolidays());
    QVERIFY2(model->updateHolidays(), qPrintable(model->lastError()));
    QVERIFY(model->isMatchHolidays());
    QCOMPARE(KxTest::sqlite3(m_schedule, u"SELECT count(*) FROM holidays_tbl"_s).trimmed(), u"6"_s);
}

void TestKxCalendarHolidays::unreadableHolidaysKeepTheStoredRows()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QVERIFY(model->saveAll());
    const QStringList stored = KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s);
    QCOMPARE(stored.size(), 5);

    holidaySql(u"DROP TABLE holidays_ja_tbl;"_s);
    QSignalSpy skipped(manager, &KxCalendarManager::updatingHolidaysFailed);
    QVERIFY(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)
                ->addTimeInfo(KxTimeInfo(Today, 60.0, 120.0, KxDefs::TIT_Url, KxDefs::DIT_Date)));
    QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    QCOMPARE(skipped.count(), 1);
    QVERIFY(skipped.first().first().toString().contains(u"left unchanged"_s));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s), stored);
    QCOMPARE(KxTest::sqlite3(m_schedule, u"SELECT count(*) FROM schedule_tbl WHERE date = '2024-05-15'"_s).trimmed(),
             u"1"_s);

    // Refreshing only the holiday rows cannot go on without the names.
    QVERIFY(!model->updateHolidays());
    QVERIFY(model->lastError().contains(u"left unchanged"_s));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s), stored);
}

void TestKxCalendarHolidays::refreshAfterTheHolidaysChanged()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    manager->getDateInfo(HolidaySlot, KxDefs::DIT_Holiday)->createDefaultTimeInfo(u"/h"_s, false);
    KxDateInfo *removed = manager->getDateInfo(QDate(2024, 5, 3));
    KxDateInfo *added = manager->getDateInfo(QDate(2024, 5, 20));
    QCOMPARE(removed->scheduleType(), KxDefs::SCT_Holiday);
    QCOMPARE(added->scheduleType(), KxDefs::SCT_DayOfWeek);

    holidaySql(u"DELETE FROM holidays_ja_tbl WHERE date = '2024-05-03';"
               "UPDATE holidays_ja_tbl SET title = '休日' WHERE date = '2024-05-06';"
               "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-05-20', '新しい休日');"_s);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    emit KxConfig::instance()->holidaysUpdated();
    QCOMPARE(added->holidayName(), QString()); // the refresh is queued
    QTRY_COMPARE(added->holidayName(), u"新しい休日"_s);
    QCOMPARE(removed->holidayName(), QString());
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 6))->holidayName(), u"休日"_s);
    QCOMPARE(removed->scheduleType(), KxDefs::SCT_Blank);
    QCOMPARE(added->scheduleType(), KxDefs::SCT_Holiday);

    const int row = int(model->indexOf(QDate(2024, 5, 20)));
    QTRY_VERIFY(std::any_of(changes.cbegin(), changes.cend(), [row](const QList<QVariant> &arguments) {
        return arguments.at(0).value<QModelIndex>().row() == row
               && arguments.at(2).value<QList<int>>().contains(KxCalendarModel::HolidayNameRole);
    }));
    QCOMPARE(model->getHolidayName(row), u"新しい休日"_s);
    QVERIFY(!model->isHoliday(int(model->indexOf(QDate(2024, 5, 3)))));
}

QTEST_MAIN(TestKxCalendarHolidays)
#include "tst_kxcalendarholidays.moc"
