/*
 * Runs a calendar window against a real holiday store and schedule file, both created anew in a
 * temporary directory for each test. init() fills the holiday table with known rows, openWindow()
 * loads a manager on the schedule file, and several tests then change the holiday file through
 * holidaySql() behind the open window. They check what the manager and its model report, and read
 * the schedule file directly to see what a save stored. The pinned clock and the holiday folder
 * are process-wide, so cleanup() has to reset them after each test.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxDialogProvider.h"
#include "KxHolidayConfig.h"
#include "KxHolidayDatabase.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 15);
// Stands for the holiday slot, not for a day on view: the entries stored under it govern the dates
// that have a holiday name. It is reached only by asking for DIT_Holiday.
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
    void holidayNameOfADate_data();
    void holidayNameOfADate();
    void holidaysOfThisYearAndNext_data();
    void holidaysOfThisYearAndNext();
    void holidaysGovernWithTheHolidaySlot();
    void saveWritesHolidayAndInformationRows();
    void unreadableHolidaysKeepTheStoredRows_data();
    void unreadableHolidaysKeepTheStoredRows();
    void refreshAfterTheHolidaysChanged();

private:
    KxCalendarManager *openWindow();
    void holidaySql(const QString &sql);

    // Declared before m_window, so that on implicit destruction, which runs in reverse order, the
    // window goes before the directory that holds its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
    QString m_schedule;
    QString m_holidayFile;
};

void TestKxCalendarHolidays::initTestCase()
{
    // The expected names and the JP and ja codes in saved rows depend on the system locale, which
    // has to be set before the program starts. A failure here stops the run before the test
    // functions.
    QCOMPARE(QLocale::system().territory(), QLocale::Japan);
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
}

void TestKxCalendarHolidays::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    // The folder must be set before the store is created and before its file path is asked for;
    // otherwise both would refer to a folder outside this test's directory.
    KxHoliday::Config::instance()->setDirPath(m_dir->filePath(u"holidays"_s));
    {
        // The inner scope ends the store object before holidaySql() writes to the same file from
        // outside.
        KxHoliday::Database store;
        store.setLanguage(QLocale::Japanese);
        store.setTerritory(QLocale::Japan);
        store.initDatabase();
        QVERIFY(store.verifyDatabase());
        m_holidayFile = KxHoliday::Database::getDatabaseFilePath(QLocale::Japan);
    }
    // Seven rows with distinct roles: one before the window's range, two titled days in May 2024,
    // one without a title, and three New Year days that decide which years count as known.
    holidaySql(u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2023-01-01', '元日'), "
               "('2024-05-03', '憲法記念日'), ('2024-05-06', '振替休日'), ('2024-05-09', ''), "
               "('2025-01-01', '元日'), ('2026-01-01', '元日'), ('2027-01-01', '元日');"_s);
    m_schedule = m_dir->filePath(u"schedule.lvkep"_s);
    // Fills only the Monday slot, since 2006-07-10 is a Monday. Mondays on view therefore start as
    // SCT_DayOfWeek, while other weekdays start blank.
    QVERIFY(KxTest::writeScheduleFile(m_schedule, {{1, u"2006-07-10"_s, 8, u"monday"_s, 60, 120, 1, QString()}}));
}

void TestKxCalendarHolidays::cleanup()
{
    // The manager is a child of m_window, so this destroys it while its database files still
    // exist. Connections are dropped next, and the directory is removed last, when nothing should
    // hold its files open.
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    KxHoliday::Config::instance()->setDirPath(QString());
    m_dir.reset();
}

void TestKxCalendarHolidays::holidaySql(const QString &sql)
{
    // A failed check marks the running test as failed but returns from this helper only; the
    // caller carries on with its next statement.
    QVERIFY(KxTest::sqlite3(m_holidayFile, sql) != u"<sqlite3 failed>"_s);
}

KxCalendarManager *TestKxCalendarHolidays::openWindow()
{
    // The new object replaces any earlier window and thereby deletes the manager that window
    // owned. The returned pointer is valid until the next openWindow() or cleanup(), and callers
    // must not delete it.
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
    // The bounds are widened to whole years: 2025-12-30 to 2026-01-02 covers all of 2025 and 2026,
    // so 2025-01-01 is returned although it lies before the first bound. Reversed bounds give an
    // empty map.
    QCOMPARE(years.keys(), QList<QDate>({QDate(2025, 1, 1), QDate(2026, 1, 1)}));
    QVERIFY(manager->getHolidayNames(QDate(2026, 1, 1), QDate(2025, 1, 1)).isEmpty());
    QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2025, 1, 1)).firstKey(), QDate(2025, 1, 1));
    // Passing false leaves out the given date itself, so the first key moves from 2025-01-01 to
    // 2026-01-01. The same flag below drops 2024-05-03 and leaves just the 2023 row.
    QCOMPARE(manager->getHolidayNamesAfterDate(QDate(2025, 1, 1), false).firstKey(), QDate(2026, 1, 1));
    QCOMPARE(manager->getHolidayNamesbeforeDate(QDate(2024, 5, 3), false).keys(), QList<QDate>({QDate(2023, 1, 1)}));
}

void TestKxCalendarHolidays::holidayNameOfADate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");

    // The stored text is zero-padded, as in 2024-01-05, so a lookup that built "2024-1-5" would
    // miss the row. The next case covers a date that needs no padding.
    QTest::newRow("single-digit day and month") << QDate(2024, 1, 5) << u"五日"_s;
    QTest::newRow("two-digit day and month") << QDate(2024, 11, 23) << u"勤労感謝の日"_s;
    QTest::newRow("row without a title") << QDate(2024, 5, 9) << QString();
    QTest::newRow("no holiday") << QDate(2024, 5, 10) << QString();
    QTest::newRow("invalid date") << QDate() << QString();
}

void TestKxCalendarHolidays::holidayNameOfADate()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    // Added before the window opens, on top of the rows from init(). Neither date is among those,
    // so the cases do not clash with them.
    holidaySql(u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-01-05', '五日'), "
               "('2024-11-23', '勤労感謝の日');"_s);
    KxCalendarManager *manager = openWindow();
    QCOMPARE(manager->getHolidayName(date), name);
}

void TestKxCalendarHolidays::holidaysOfThisYearAndNext_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("known");

    // The file holds 2023-01-01, three days of 2024 and New Year 2025 to 2027.
    QTest::newRow("this year and next") << Today << QString() << true;
    QTest::newRow("this year only") << Today << u"DELETE FROM holidays_ja_tbl WHERE date LIKE '2025-%';"_s << false;
    QTest::newRow("next year only") << Today << u"DELETE FROM holidays_ja_tbl WHERE date LIKE '2024-%';"_s << false;
    QTest::newRow("no table for the language") << Today << u"DROP TABLE holidays_ja_tbl;"_s << false;
    // In 2026 the years needed are 2026 and 2027, and both have a row. In 2027 they are 2027 and
    // 2028, and the missing 2028 makes the answer false.
    QTest::newRow("years follow the clock") << QDate(2026, 3, 1) << QString() << true;
    QTest::newRow("last year known") << QDate(2027, 3, 1) << QString() << false;
}

void TestKxCalendarHolidays::holidaysOfThisYearAndNext()
{
    QFETCH(QDate, today);
    QFETCH(QString, sql);
    QFETCH(bool, known);
    KxCalendarManager *manager = openWindow();
    // The file and the clock change after the window has opened, so hasHolidays() has to answer
    // from their present state and not from what held during the load.
    if (!sql.isEmpty())
        holidaySql(sql);
    KxTest::pinToday(today);
    QCOMPARE(manager->hasHolidays(), known);
}

void TestKxCalendarHolidays::holidaysGovernWithTheHolidaySlot()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *substitute = manager->getDateInfo(QDate(2024, 5, 6)); // a Monday
    KxDateInfo *constitution = manager->getDateInfo(QDate(2024, 5, 3)); // a Friday
    // Both dates have holiday names, yet with the holiday slot empty they are typed like ordinary
    // days: the Monday follows the filled Monday slot, the Friday has nothing to follow.
    QCOMPARE(substitute->scheduleType(), KxDefs::SCT_DayOfWeek);
    QCOMPARE(constitution->scheduleType(), KxDefs::SCT_Blank);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    KxDateInfo *holiday = manager->getDateInfo(HolidaySlot, KxDefs::DIT_Holiday);
    holiday->createDefaultTimeInfo(u"/data/holiday"_s, false);
    QCOMPARE(substitute->scheduleType(), KxDefs::SCT_Holiday);
    QCOMPARE(constitution->scheduleType(), KxDefs::SCT_Holiday);
    // An ordinary Monday is the control: filling the holiday slot must not retype dates without a
    // holiday name.
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 13))->scheduleType(), KxDefs::SCT_DayOfWeek);
    const int row = int(model->indexOf(QDate(2024, 5, 6)));
    bool reported = false;
    for (const QList<QVariant> &arguments : std::as_const(changes)) {
        // Argument 0 of dataChanged is the top-left index and argument 2 the list of roles. Only a
        // signal whose range starts at this very row counts, so merging rows into wider ranges
        // would need a different check.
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
    // The range starts on 2023-04-30, so the 2023 row is not written, nor is the untitled
    // 2024-05-09. The 2026 and 2027 rows are written although they lie past the range's last date.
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
    // The match compares the holiday file as it is now with the stored rows: one added name breaks
    // it, and updateHolidays() restores it by bringing the five stored rows to six.
    QVERIFY(!model->isMatchHolidays());
    QVERIFY2(model->updateHolidays(), qPrintable(model->lastError()));
    QVERIFY(model->isMatchHolidays());
    QCOMPARE(KxTest::sqlite3(m_schedule, u"SELECT count(*) FROM holidays_tbl"_s).trimmed(), u"6"_s);

    // The update was the window's own write: the next save asks nothing.
    struct Questions : KxDialogProvider
    {
        QMessageBox::StandardButton showChoice(QWidget *, QMessageBox::Icon, const QString &, const QString &,
                                               const QString &, QMessageBox::StandardButtons,
                                               const QMap<QMessageBox::StandardButton, QString> &,
                                               QMessageBox::StandardButton) override
        {
            ++asked;
            return QMessageBox::Cancel;
        }
        int asked = 0;
    } questions;
    KxDialogProvider::setInstance(&questions);
    const bool saved = manager->saveAll();
    // Taken back before the checks, because a failing check returns at once and would leave the
    // provider pointing at a destroyed local object.
    KxDialogProvider::setInstance(nullptr);
    QVERIFY2(saved, qPrintable(manager->lastSaveError()));
    QCOMPARE(questions.asked, 0);
}

void TestKxCalendarHolidays::unreadableHolidaysKeepTheStoredRows_data()
{
    QTest::addColumn<bool>("garbleFile");
    QTest::addColumn<QString>("reason");

    QTest::newRow("language table dropped") << false << u"no such table"_s;
    QTest::newRow("holiday file no database") << true << u"not a database"_s;
}

void TestKxCalendarHolidays::unreadableHolidaysKeepTheStoredRows()
{
    QFETCH(bool, garbleFile);
    QFETCH(QString, reason);
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QVERIFY(model->saveAll());
    const QStringList stored = KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s);
    // Of the seven rows in the holiday file, the one before the range and the untitled one are not
    // stored.
    QCOMPARE(stored.size(), 5);

    if (garbleFile) {
        // Overwritten in place, under the controller's open connection.
        QFile file(m_holidayFile);
        // ReadWrite does not truncate, so the same file stays in place while its first 8192 bytes,
        // including the SQLite header, are overwritten.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(QByteArray(8192, 'x')), qint64(8192));
    } else {
        holidaySql(u"DROP TABLE holidays_ja_tbl;"_s);
    }
    QVERIFY(manager->getHolidayNamesAfterDate(QDate(2024, 1, 1)).isEmpty());
    // This name was readable when the window opened. Once the source is unreadable the answer is
    // empty, not the earlier name.
    QCOMPARE(manager->getHolidayName(QDate(2024, 5, 6)), QString());
    QVERIFY(!manager->hasHolidays());
    QVERIFY(manager->isMatchHolidays()); // nothing to compare with
    QSignalSpy skipped(manager, &KxCalendarManager::updatingHolidaysFailed);
    // Gives the save something besides holidays to write. The row counted in schedule_tbl below
    // shows that the save goes through even though its holiday part is skipped.
    QVERIFY(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)
                ->addTimeInfo(KxTimeInfo(Today, 60.0, 120.0, KxDefs::TIT_Url, KxDefs::DIT_Date)));
    QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    QCOMPARE(skipped.count(), 1);
    QVERIFY(skipped.first().first().toString().contains(u"left unchanged"_s));
    QVERIFY2(skipped.first().first().toString().contains(reason), qPrintable(skipped.first().first().toString()));
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s), stored);
    QCOMPARE(KxTest::sqlite3(m_schedule, u"SELECT count(*) FROM schedule_tbl WHERE date = '2024-05-15'"_s).trimmed(),
             u"1"_s);

    // Refreshing only the holiday rows cannot go on without the names.
    QVERIFY(!manager->updateHolidays());
    QVERIFY(model->lastError().contains(u"left unchanged"_s));
    QCOMPARE(skipped.count(), 2);
    QCOMPARE(skipped.last().first().toString(), model->lastError());
    QCOMPARE(KxTest::sqlite3Lines(m_schedule, u"SELECT * FROM holidays_tbl ORDER BY id"_s), stored);
}

void TestKxCalendarHolidays::refreshAfterTheHolidaysChanged()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    // With the holiday slot filled, gaining or losing a name changes a date's type, so the refresh
    // can be followed in types as well as in names.
    manager->getDateInfo(HolidaySlot, KxDefs::DIT_Holiday)->createDefaultTimeInfo(u"/h"_s, false);
    KxDateInfo *removed = manager->getDateInfo(QDate(2024, 5, 3));
    KxDateInfo *added = manager->getDateInfo(QDate(2024, 5, 20));
    QCOMPARE(removed->scheduleType(), KxDefs::SCT_Holiday);
    QCOMPARE(added->scheduleType(), KxDefs::SCT_DayOfWeek);

    // One statement for each kind of change: a name removed, a name replaced and a name added. The
    // added date is a Monday, so it moves from the weekday slot to the holiday slot.
    holidaySql(u"DELETE FROM holidays_ja_tbl WHERE date = '2024-05-03';"
               "UPDATE holidays_ja_tbl SET title = '休日' WHERE date = '2024-05-06';"
               "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-05-20', '新しい休日');"_s);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    emit KxConfig::instance()->holidaysUpdated();
    QCOMPARE(added->holidayName(), QString()); // the refresh is queued
    QTRY_COMPARE(added->holidayName(), u"新しい休日"_s);
    QCOMPARE(removed->holidayName(), QString());
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 6))->holidayName(), u"休日"_s);
    // 2024-05-03 is a Friday. Without its name it no longer follows the holiday slot, and no
    // Friday slot is filled.
    QCOMPARE(removed->scheduleType(), KxDefs::SCT_Blank);
    QCOMPARE(added->scheduleType(), KxDefs::SCT_Holiday);

    const int row = int(model->indexOf(QDate(2024, 5, 20)));
    // Waits again, because the signal for the row may come later than the new name itself.
    QTRY_VERIFY(std::any_of(changes.cbegin(), changes.cend(), [row](const QList<QVariant> &arguments) {
        return arguments.at(0).value<QModelIndex>().row() == row
               && arguments.at(2).value<QList<int>>().contains(KxCalendarModel::HolidayNameRole);
    }));
    QCOMPARE(model->getHolidayName(row), u"新しい休日"_s);
    QVERIFY(!model->isHoliday(int(model->indexOf(QDate(2024, 5, 3)))));
}

QTEST_MAIN(TestKxCalendarHolidays)
#include "tst_kxcalendarholidays.moc"
