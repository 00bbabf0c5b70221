// The look-up of the data folder and the trigger in force at a date and time
// in a stored schedule, over a file written with plain SQL.

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "KxDataInfo.h"
#include "KxTestSupport.h"

namespace {

// Checks which data folder and which trigger a schedule yields at a given moment, by building
// SQLite files with plain SQL and comparing what the look-up returns. The table-driven cases turn
// each result into display texts and match them against maps put together by small helpers. A
// second, deliberately simple implementation answers thousands of generated questions and has to
// agree with the real one. The remaining tests cover errors, connections held open, a territory
// without a holiday file, and the conversions of times and weekdays. The schedule files and the
// holiday store sit in temporary folders shared by the whole run, so initTestCase has to set them
// up first.
const QLocale Japanese(QLocale::Japanese, QLocale::Japan);

// Times are minutes since midnight stored as REAL, so half a minute can be expressed: 659.5 is
// 10:59:30. A start of -1 marks an all-day entry. The same text creates the filled, the row-less
// and the generated schedule.
const QString Schema = QStringLiteral(
    "CREATE TABLE \"schedule_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
    "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,"
    "\"date_type\" INTEGER NOT NULL DEFAULT 0,\"name\" TEXT ,\"start_time\" REAL NOT NULL DEFAULT 0,"
    "\"end_time\" REAL NOT NULL DEFAULT -1,\"type\" INTEGER NOT NULL DEFAULT 0,\"url\" TEXT ,\"extra\" TEXT );"
    "CREATE TABLE \"info_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
    "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"name\" TEXT ,"
    "\"territory_code\" TEXT ,\"language_code\" TEXT ,\"info\" TEXT );"
    "CREATE TABLE \"holidays_tbl\" (\"id\" INTEGER PRIMARY KEY,\"updatetime\" TEXT NOT NULL,"
    "\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,\"name\" TEXT ,"
    "\"territory_code\" TEXT NOT NULL,\"language_code\" TEXT NOT NULL,\"extra\" TEXT );");

// date, kind (1 date, 8 weekday, 16 holiday, 32 default), name, start, end,
// entry kind (1 data folder, 2 trigger), folder, programs.
const QString Rows = QStringLiteral(
    "INSERT INTO schedule_tbl(version, updatetime, date, date_type, name, start_time, end_time, type, url, extra) VALUES"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-15', 1, 'Morning', 600, 660, 1, '/data/morning', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-15', 1, 'Late', 1380, 1440, 1, '/data/late', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-15', 1, 'Power off', 600, 600, 2, NULL,"
    "  '{\"executableInfo\":[{\"type\":127,\"name\":\"Backup\",\"path\":\"/usr/bin/backup\"}, 7]}'),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-16', 1, 'Wake', 540, 540, 2, NULL,"
    "  CAST('{\"executableInfo\":[{\"type\":127,\"name\":\"Wake\",\"path\":\"/usr/bin/wake\"}]}' AS BLOB)),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-17', 1, 'Long', 600, 700, 1, '/data/long', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2024-05-17', 1, 'Short', 630, 660, 1, '/data/short', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-12', 8, 'Office', 480, 1020, 1, '/data/office', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-12', 8, 'Noon', 720, 720, 2, NULL,"
    "  '{\"executableInfo\":[{\"type\":127,\"name\":\"Chime\",\"path\":\"/usr/bin/chime\"}]}'),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-11', 8, '', 600, 660, 1, '', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-02', 16, 'Holiday', -1, -1, 1, '/data/holiday', NULL),"
    " ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-01', 32, 'Default', -1, -1, 1, '/data/default', NULL);"
    // The schedule file's own holiday list: stored in English for Japan.
    "INSERT INTO holidays_tbl(updatetime, date, name, territory_code, language_code)"
    " VALUES ('2024-05-01 10:00:00', '2024-05-03', 'Constitution Memorial Day', 'JP', 'en');");

// The holiday store's file of Japan lists another date.
const QString HolidayFile = QStringLiteral(
    "CREATE TABLE 'info_tbl' ('territory_code' TEXT PRIMARY KEY, 'territory_name' TEXT, 'note' TEXT, 'created' DATETIME);"
    "CREATE TABLE 'tables_tbl' ('id' INTEGER PRIMARY KEY, 'table_name' TEXT UNIQUE, 'language_code' TEXT,"
    " 'language_name' TEXT, 'native_name' TEXT, 'default_language' BOOLEAN, 'updated' DATETIME);"
    "CREATE TABLE 'holidays_ja_tbl' ('id' INTEGER PRIMARY KEY, 'date' TEXT UNIQUE, 'title' TEXT, 'sub_title' TEXT,"
    " 'note' TEXT, 'updated' DATETIME);"
    "INSERT INTO info_tbl(territory_code, territory_name, note) VALUES ('JP', 'Japan', '');"
    "INSERT INTO tables_tbl(table_name, language_code, language_name, native_name, default_language)"
    " VALUES ('holidays_ja_tbl', 'ja', 'Japanese', '日本語', 1);"
    "INSERT INTO holidays_ja_tbl(date, title) VALUES ('2024-05-04', 'みどりの日');");

// The text expected as scheduleType when a slot applies but no entry covers the moment. texts()
// also tests for it to decide on the tool tip.
const QString NotScheduled = QStringLiteral("Not Scheduled");
const QString ViewerSettings = QStringLiteral("Display depends on viewer settings");

// The checker's texts for one result: the two kinds, the tool tip, "isValid" and `more`.
QVariantMap texts(const QString &viewType, const QString &scheduleType, const QVariantMap &more, bool valid = true)
{
    // The helpers work on a copy of `more`, which lets them nest: timed() fills in the entry,
    // onDate() adds the date and texts() adds the kinds.
    QVariantMap map = more;
    map.insert(QStringLiteral("viewType"), viewType);
    map.insert(QStringLiteral("scheduleType"), scheduleType);
    // The tool tip key is inserted even when its text is empty, because comparing two QVariantMaps
    // also compares their keys. Leaving it out would fail the timed and all-day cases.
    map.insert(QStringLiteral("scheduleTypeToolTip"), scheduleType == NotScheduled ? ViewerSettings : QString());
    // An invalid result is expected to lack the key altogether, not to carry false.
    if (valid)
        map.insert(QStringLiteral("isValid"), true);
    return map;
}

// Adds the long date text, which is expected just for results of the date kind; weekday results
// carry "dayOfWeek" instead.
QVariantMap onDate(const QString &longDate, const QVariantMap &more = {})
{
    QVariantMap map = more;
    map.insert(QStringLiteral("date"), longDate);
    return map;
}

// Expected texts of an entry with a start and an end. The range is the displayed one, so an entry
// stored as 480 to 1020 is given here as "8:00 - 17:00".
QVariantMap timed(const QString &range, const QString &name, const QString &folder, const QVariantMap &more = {})
{
    QVariantMap map = more;
    map.insert(QStringLiteral("timeRangeText"), range);
    map.insert(QStringLiteral("name"), name);
    map.insert(QStringLiteral("url"), folder);
    return map;
}

// Expected texts of a trigger: a single minute in place of a range, and no folder. The programs
// are left out because lookup() compares their paths separately.
QVariantMap trigger(const QString &minute, const QString &name, const QVariantMap &more = {})
{
    QVariantMap map = more;
    map.insert(QStringLiteral("timeRangeText"), minute);
    map.insert(QStringLiteral("name"), name);
    return map;
}

} // namespace

// Qt Test calls initTestCase first and then the other slots in the order declared, running a
// slot's _data partner before it. matchesPlainSql adds dates to the shared holiday store, so a
// slot placed after it sees more holidays than lookup() does.
class TestKxDataInfoLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void lookup_data();
    void lookup();
    void errors_data();
    void errors();
    void windowConnectionIsLeftAlone();
    void keptConnectionFollowsTheFile();
    void matchesPlainSql();
    void territoryWithoutHolidayFile();
    void conversions();
    void programsOfATrigger_data();
    void programsOfATrigger();

private:
    // Where the look-up finds its holiday files once XDG_DATA_HOME points to m_dataHome. The path
    // has to agree with the one the program derives from that variable, or the cases using the
    // store would find no holidays.
    QString holidayFolder() const { return m_dataHome.filePath(QStringLiteral("com.quilvane.Lumivarta/holidays")); }

    // Both temporary folders are deleted with the test object, taking the files made by the tests
    // with them.
    QTemporaryDir m_dir;
    QTemporaryDir m_dataHome;
    QString m_schedule;
    QString m_schemaOnly;
    QString m_zeroBytes;
};

// Builds the shared files. A QVERIFY or QCOMPARE failing here makes Qt Test skip the remaining
// test functions, so they can rely on these files.
void TestKxDataInfoLookup::initTestCase()
{
    QVERIFY(m_dir.isValid() && m_dataHome.isValid());
    // Has to come before the first look-up, so that the holiday store of the person running the
    // test is neither read nor changed.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());

    m_schedule = m_dir.filePath(QStringLiteral("schedule.lvkep"));
    // The helper returns what the SQL printed. These statements print nothing, so an empty string
    // is the expected outcome.
    QCOMPARE(KxTest::sqlite3(m_schedule, Schema + Rows), QString());
    m_schemaOnly = m_dir.filePath(QStringLiteral("empty.lvkep"));
    QCOMPARE(KxTest::sqlite3(m_schemaOnly, Schema), QString());
    m_zeroBytes = m_dir.filePath(QStringLiteral("zero.lvkep"));
    // SQLite accepts a file of zero bytes as a database without tables. Opening for writing and
    // closing again is enough to create one.
    QFile zero(m_zeroBytes);
    QVERIFY(zero.open(QIODevice::WriteOnly));
    zero.close();

    // The folder has to exist beforehand, since SQLite creates a missing database file but not the
    // folders above it.
    QVERIFY(QDir().mkpath(holidayFolder()));
    QCOMPARE(KxTest::sqlite3(holidayFolder() + QStringLiteral("/holidays_JP.db"), HolidayFile), QString());
}

// Each row names a file, a moment and the holiday source, followed by the expected texts. The
// moments sit mostly on the edges of entries, where a wrong comparison would show.
void TestKxDataInfoLookup::lookup_data()
{
    QTest::addColumn<QString>("file"); // "schedule", "schema only" or "zero bytes"
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<bool>("scheduleHolidays");
    QTest::addColumn<QVariantMap>("url");
    QTest::addColumn<QVariantMap>("trigger"); // empty: no trigger in the result
    QTest::addColumn<QStringList>("programs"); // paths of the trigger's programs

    // Builds a local date and time; seconds and milliseconds default to zero, so the short form
    // means the exact start of a minute.
    const auto at = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
    };
    const QString wednesday = QStringLiteral("2024年5月15日水曜日");
    const QString schedule = QStringLiteral("schedule");
    const QString dateKind = QStringLiteral("Date");
    const QString timedKind = QStringLiteral("Timed Schedule");
    const QString triggerKind = QStringLiteral("Trigger");
    const QString allDay = QStringLiteral("All Day Schedule");
    const QVariantMap morning = texts(dateKind, timedKind,
                                      onDate(wednesday, timed(QStringLiteral("10:00 - 11:00"), QStringLiteral("Morning"),
                                                              QStringLiteral("/data/morning"))));
    // A date that has rows but no entry at the moment: still valid and of the date kind, with
    // neither range nor folder.
    const QVariantMap wednesdayBlank = texts(dateKind, NotScheduled, onDate(wednesday));
    const QVariantMap office = texts(QStringLiteral("Day of Week"), timedKind,
                                     timed(QStringLiteral("8:00 - 17:00"), QStringLiteral("Office"),
                                           QStringLiteral("/data/office"),
                                           {{QStringLiteral("dayOfWeek"), QStringLiteral("水曜日")}}));
    const QVariantMap holiday = texts(QStringLiteral("Holiday"), allDay,
                                      {{QStringLiteral("url"), QStringLiteral("/data/holiday")}});
    const QVariantMap fallback = texts(QStringLiteral("Default"), allDay,
                                       {{QStringLiteral("url"), QStringLiteral("/data/default")}});
    const QVariantMap none;

    // 10:00 is minute 600, which equals the start of "Morning" (600 to 660) and of the trigger.
    // The trigger's program list also holds the bare number 7, which has to be skipped, leaving
    // one path.
    QTest::newRow("10:00 entry and trigger start")
        << schedule << at(2024, 5, 15, 10, 0) << true << morning
        << texts(dateKind, triggerKind, onDate(wednesday, trigger(QStringLiteral("10:00"), QStringLiteral("Power off"))))
        << QStringList{QStringLiteral("/usr/bin/backup")};
    // 10:00:30 is minute 600.5. A trigger has to match its start exactly, while the entry merely
    // has to contain the moment.
    QTest::newRow("10:00:30 misses the trigger minute")
        << schedule << at(2024, 5, 15, 10, 0, 30) << true << morning << none << QStringList();
    QTest::newRow("10:59:30 still inside") << schedule << at(2024, 5, 15, 10, 59, 30) << true << morning << none
                                          << QStringList();
    // At minute 660 the test end > 660 fails for "Morning". The date still has rows, so the
    // Wednesday entry from 480 to 1020 is not consulted although it covers 11:00.
    QTest::newRow("11:00 end is exclusive, the date blocks lower kinds")
        << schedule << at(2024, 5, 15, 11, 0) << true << wednesdayBlank << none << QStringList();
    // Minute 1439.98 lies below the end of 1440. The end is displayed as 23:59 because 24:00 is
    // not a valid QTime and is represented by the last millisecond of the day.
    QTest::newRow("23:59:59 inside an entry to 24:00")
        << schedule << at(2024, 5, 15, 23, 59, 59) << true
        << texts(dateKind, timedKind,
                 onDate(wednesday, timed(QStringLiteral("23:00 - 23:59"), QStringLiteral("Late"), QStringLiteral("/data/late"))))
        << none << QStringList();
    // This one time counts as minute 1440, and 1440 > 1440 is false, so even an entry running to
    // midnight no longer applies.
    QTest::newRow("23:59:59.999 is 24:00, after every entry")
        << schedule << at(2024, 5, 15, 23, 59, 59, 999) << true << wednesdayBlank << none << QStringList();
    // Minute 720 matches the "Noon" trigger of the Wednesday slot, but triggers are sought only in
    // the slot that supplied the folder result, here the date.
    QTest::newRow("weekday trigger is not the date's")
        << schedule << at(2024, 5, 15, 12, 0) << true << wednesdayBlank << none << QStringList();
    QTest::newRow("trigger-only date blocks lower kinds")
        << schedule << at(2024, 5, 16, 10, 0) << true
        << texts(dateKind, NotScheduled, onDate(QStringLiteral("2024年5月16日木曜日"))) << none << QStringList();
    // This row keeps its program list as a BLOB instead of text, so the case also covers reading
    // that storage form. The folder result stays blank while the trigger is reported.
    QTest::newRow("trigger-only date at its minute")
        << schedule << at(2024, 5, 16, 9, 0) << true
        << texts(dateKind, NotScheduled, onDate(QStringLiteral("2024年5月16日木曜日")))
        << texts(dateKind, triggerKind,
                 onDate(QStringLiteral("2024年5月16日木曜日"), trigger(QStringLiteral("9:00"), QStringLiteral("Wake"))))
        << QStringList{QStringLiteral("/usr/bin/wake")};
    // At minute 640 both "Long" (600 to 700) and "Short" (630 to 660) apply. The later end, 700,
    // decides and is shown as 11:40.
    QTest::newRow("overlap: the entry ending last wins")
        << schedule << at(2024, 5, 17, 10, 40) << true
        << texts(dateKind, timedKind,
                 onDate(QStringLiteral("2024年5月17日金曜日"),
                        timed(QStringLiteral("10:00 - 11:40"), QStringLiteral("Long"), QStringLiteral("/data/long"))))
        << none << QStringList();
    // 2024-05-22 has no rows of its own and is not a holiday, so the search reaches the slot of
    // its weekday.
    QTest::newRow("Wednesday falls through to its weekday slot")
        << schedule << at(2024, 5, 22, 10, 0) << true << office << none << QStringList();
    QTest::newRow("weekday slot's own trigger")
        << schedule << at(2024, 5, 22, 12, 0) << true << office
        << texts(QStringLiteral("Day of Week"), triggerKind,
                 trigger(QStringLiteral("12:00"), QStringLiteral("Noon"),
                         {{QStringLiteral("dayOfWeek"), QStringLiteral("水曜日")}}))
        << QStringList{QStringLiteral("/usr/bin/chime")};
    // Empty strings stored for name and folder are displayed as the "None" placeholder, and the
    // entry still counts as a valid timed one.
    QTest::newRow("weekday entry without name or folder")
        << schedule << at(2024, 5, 21, 10, 30) << true
        << texts(QStringLiteral("Day of Week"), timedKind,
                 timed(QStringLiteral("10:00 - 11:00"), QStringLiteral("<i>- None -</i>"), QStringLiteral("<i>- None -</i>"),
                       {{QStringLiteral("dayOfWeek"), QStringLiteral("火曜日")}}))
        << none << QStringList();
    // The Tuesday slot has an entry from 600 to 660, so at minute 720 it answers blank and the
    // default slot is not reached.
    QTest::newRow("weekday slot blank outside its entries")
        << schedule << at(2024, 5, 21, 12, 0) << true
        << texts(QStringLiteral("Day of Week"), NotScheduled, {{QStringLiteral("dayOfWeek"), QStringLiteral("火曜日")}})
        << none << QStringList();
    // The file's row for 2024-05-03 is stored with language "en" while the question uses a
    // Japanese locale. Matching the territory is enough.
    QTest::newRow("holiday from the schedule file, any language")
        << schedule << at(2024, 5, 3, 10, 0) << true << holiday << none << QStringList();
    // With the flag off the store alone is asked, and it lists just 2024-05-04. That Friday has no
    // weekday rows either, so the default slot answers.
    QTest::newRow("the store does not list the file's holiday")
        << schedule << at(2024, 5, 3, 10, 0) << false << fallback << none << QStringList();
    QTest::newRow("holiday from the holiday store")
        << schedule << at(2024, 5, 4, 10, 0) << false << holiday << none << QStringList();
    QTest::newRow("the file does not list the store's holiday")
        << schedule << at(2024, 5, 4, 10, 0) << true << fallback << none << QStringList();

    // Used for the trigger as well. With no slot found there is nothing to call blank, so the
    // result holds an invalid trigger instead of leaving it out.
    const QVariantMap nothing = texts(QStringLiteral("Unknown"), NotScheduled, {}, false);
    QTest::newRow("file without rows") << QStringLiteral("schema only") << at(2024, 5, 15, 10, 0) << true << nothing
                                       << nothing << QStringList();
    QTest::newRow("zero-byte file") << QStringLiteral("zero bytes") << at(2024, 5, 15, 10, 0) << false << nothing
                                    << nothing << QStringList();
}

// Runs one row of the table. Presence of the trigger is checked before its texts, so a missing
// trigger cannot pass for one with empty texts.
void TestKxDataInfoLookup::lookup()
{
    QFETCH(QString, file);
    QFETCH(QDateTime, when);
    QFETCH(bool, scheduleHolidays);
    QFETCH(QVariantMap, url);
    QFETCH(QVariantMap, trigger);
    QFETCH(QStringList, programs);

    // A name other than the first two selects the zero-byte file, so a misspelt name in the table
    // would quietly test that one.
    const QString path = file == QLatin1String("schedule") ? m_schedule
                         : file == QLatin1String("schema only") ? m_schemaOnly
                                                                 : m_zeroBytes;
    const QByteArray before = KxTest::fileChecksum(path);
    KxDataInfo::ErrorInfo error;
    const auto result = KxDataInfo::getTimeInfoBySpecifyTime(when, path, Japanese, scheduleHolidays, &error);
    QVERIFY2(!error.hasError, qPrintable(error.message));
    QVERIFY(result.contains(KxDefs::TIT_Url));
    QCOMPARE(result.contains(KxDefs::TIT_Trigger), !trigger.isEmpty());

    // From here on the local map hides the helper function of the same name.
    QVariantMap texts = KxDataInfo::toVariantMap(result, Japanese);
    QCOMPARE(texts.value(QStringLiteral("url")).toMap(), url);
    QVariantMap triggerTexts = texts.value(QStringLiteral("trigger")).toMap();
    // take() removes the program list from the map, so that the rest can be compared whole with
    // the expected texts and the paths on their own.
    const QVariantList programMaps = triggerTexts.take(QStringLiteral("executableInfo")).toList();
    QCOMPARE(triggerTexts, trigger);
    QStringList paths;
    for (const QVariant &program : programMaps)
        paths.append(program.toMap().value(QStringLiteral("path")).toString());
    QCOMPARE(paths, programs);

    QCOMPARE(KxTest::fileChecksum(path), before); // the look-up only reads
}

// Each row breaks one precondition and leaves the other argument valid, so the expected message
// can have just one cause. A folder is reported like a missing file.
void TestKxDataInfoLookup::errors_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    const QDateTime valid(QDate(2024, 5, 15), QTime(10, 0));
    const QString missing = m_dir.filePath(QStringLiteral("missing.lvkep"));
    QTest::newRow("invalid date and time") << QDateTime() << m_schedule
                                           << QStringLiteral("The specified date and time is invalid.");
    QTest::newRow("empty path") << valid << QString() << QStringLiteral("The specified data path is empty.");
    QTest::newRow("missing file") << valid << missing
                                  << QStringLiteral("The specified data path does not exist. (%1)").arg(missing);
    QTest::newRow("a folder") << valid << m_dir.path()
                              << QStringLiteral("The specified data path does not exist. (%1)").arg(m_dir.path());
}

// Checks that a refused question gives an empty result and its message, and that the caller may
// pass no error object.
void TestKxDataInfoLookup::errors()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, path);
    QFETCH(QString, message);

    // SQLite creates a missing file when it opens one for writing. Comparing the folder's listing
    // before and after shows that a refused path leaves nothing behind.
    const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
    KxDataInfo::ErrorInfo error;
    QVERIFY(KxDataInfo::getTimeInfoBySpecifyTime(when, path, Japanese, true, &error).isEmpty());
    QVERIFY(error.hasError);
    QCOMPARE(error.message, message);
    QVERIFY(KxDataInfo::getTimeInfoBySpecifyTime(when, path, Japanese, true, nullptr).isEmpty());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), files);
}

// Plays an open window with an unfinished save beside the look-up, and checks that neither
// disturbs the other. The look-up is asked twice: before the commit, when the deletion must not
// show, and after it, when it must.
void TestKxDataInfoLookup::windowConnectionIsLeftAlone()
{
    const QString path = m_dir.filePath(QStringLiteral("window.lvkep"));
    QVERIFY(QFile::copy(m_schedule, path));

    // A window holds the file open and is in the middle of its save.
    QSqlDatabase window = KxDataInfo::database(path);
    QVERIFY(window.open());
    QVERIFY(window.transaction());
    QVERIFY(QSqlQuery(window).exec(QStringLiteral("DELETE FROM schedule_tbl WHERE date = '2024-05-15'")));
    // Taken after the window's connection was made and before the first look-up. The comparison at
    // the end therefore shows whether the look-up's own connection is gone and the window's is
    // still there.
    const QStringList connections = QSqlDatabase::connectionNames();

    const auto result = KxDataInfo::getTimeInfoBySpecifyTime(QDateTime(QDate(2024, 5, 15), QTime(10, 0)), path,
                                                             Japanese, true, nullptr);
    // The look-up reads what is committed, not the window's unsaved state.
    QCOMPARE(result.value(KxDefs::TIT_Url).url, QStringLiteral("/data/morning"));

    // The window's connection is untouched; the look-up's own, kept for
    // the next question, holds no lock: the window's save commits and
    // compacts the file.
    QVERIFY(QSqlDatabase::connectionNames().contains(path));
    QVERIFY(window.isOpen());
    // SQLite cannot finish a commit while another connection still holds a read lock. A look-up
    // that left its query active would make this fail.
    QVERIFY(window.commit());
    // VACUUM cannot run inside a transaction, so it has to follow the commit. It also needs the
    // file to itself.
    QVERIFY(QSqlQuery(window).exec(QStringLiteral("VACUUM")));
    // Counts the rows through the helper and not through the window's connection, which shows that
    // the deletion reached the file.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral("SELECT count(*) FROM schedule_tbl WHERE date = '2024-05-15'")),
             QStringLiteral("0\n"));
    // The saved state is what the next look-up reads.
    QCOMPARE(KxDataInfo::getTimeInfoBySpecifyTime(QDateTime(QDate(2024, 5, 15), QTime(10, 0)), path, Japanese, true,
                                                  nullptr)
                 .value(KxDefs::TIT_Url)
                 .dateType,
             KxDefs::DIT_DayOfWeek);

    // Closing the window lets go of the look-up's connection too.
    KxDataInfo::releaseLookupConnection(path);
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    window.close();
}

// The look-up keeps its connection between questions. This swaps and then deletes the file behind
// it and checks that the answer follows the path, not the file first opened.
void TestKxDataInfoLookup::keptConnectionFollowsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replaced.lvkep"));
    QVERIFY(QFile::copy(m_schedule, path));
    const QDateTime morning(QDate(2024, 5, 15), QTime(10, 0));
    // This first question makes the look-up open and keep a connection to the original file, which
    // the later steps depend on.
    QCOMPARE(KxDataInfo::getTimeInfoBySpecifyTime(morning, path, Japanese, true, nullptr).value(KxDefs::TIT_Url).url,
             QStringLiteral("/data/morning"));

    // Another file put in its place (a copy over it) is read, not the one
    // the kept connection opened.
    const QString other = m_dir.filePath(QStringLiteral("other.lvkep"));
    QVERIFY(QFile::copy(m_schedule, other));
    QCOMPARE(KxTest::sqlite3(other, QStringLiteral("UPDATE schedule_tbl SET url = '/data/other' WHERE name = 'Morning'")),
             QString());
    // QFile::rename does not overwrite an existing file, so the old one has to go first. On Unix a
    // handle opened earlier would still read the removed file, so the replacement has to be
    // noticed.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(other, path));
    QCOMPARE(KxDataInfo::getTimeInfoBySpecifyTime(morning, path, Japanese, true, nullptr).value(KxDefs::TIT_Url).url,
             QStringLiteral("/data/other"));

    // Gone: reported, and nothing is made in its place.
    QVERIFY(QFile::remove(path));
    KxDataInfo::ErrorInfo error;
    QVERIFY(KxDataInfo::getTimeInfoBySpecifyTime(morning, path, Japanese, true, &error).isEmpty());
    QVERIFY(error.hasError);
    QVERIFY(!QFile::exists(path));
    KxDataInfo::releaseLookupConnection(path);
}

namespace {

// The look-up as its rules read, one plain statement at a time, on a
// connection of the test's own.
struct PlainLookup
{
    // Both connections are opened by the test before use and serve as the source for a question:
    // the schedule file, and the holiday store of Japan.
    QSqlDatabase db;
    QSqlDatabase holidays;

    // Turns the query's current row into the structure that the real look-up returns. Every field
    // matters, because the two results are later compared as a whole.
    KxDataInfo::TimeInfo row(QSqlQuery &query, bool allDay) const
    {
        KxDataInfo::TimeInfo info;
        info.from = KxDataInfo::timeFromMinutes(query.value(QStringLiteral("start_time")).toDouble());
        info.to = KxDataInfo::timeFromMinutes(query.value(QStringLiteral("end_time")).toDouble());
        info.name = query.value(QStringLiteral("name")).toString();
        info.url = query.value(QStringLiteral("url")).toString();
        info.date = QDate::fromString(query.value(QStringLiteral("date")).toString(), QStringLiteral("yyyy-MM-dd"));
        info.dateType = KxDefs::DateInfoTypes(query.value(QStringLiteral("date_type")).toInt());
        info.type = KxDefs::TimeInfoTypes(query.value(QStringLiteral("type")).toInt());
        // Set for entries found by their start of -1, whose stored times do not convert to valid
        // ones.
        info.isDefault = allDay;
        if (info.type == KxDefs::TIT_Trigger)
            info.executableInfo = KxDataInfo::getExecutableInfoList(query.value(QStringLiteral("extra")).toByteArray());
        return info;
    }

    // Searches one slot in three steps: an entry at minute m, then an all-day entry, then whether
    // the slot has rows at all. The last step is what tells a blank slot from an empty one.
    KxDataInfo::TimeInfo find(const QDate &date, double m, KxDefs::TimeInfoTypes type, KxDefs::DateInfoTypes kind) const
    {
        // Date and weekday slots are told apart by their stored date. Holiday and default slots
        // exist once per file, so their kind alone identifies them.
        const bool byDate = kind == KxDefs::DIT_Date || kind == KxDefs::DIT_DayOfWeek;
        const QString dateText = (kind == KxDefs::DIT_DayOfWeek ? KxDataInfo::getDateFroDayOfWeek(date.dayOfWeek())
                                                                 : date)
                                     .toString(QStringLiteral("yyyy-MM-dd"));
        // The shared tail of the queries below. It contains no percent sign after its own
        // arguments are filled in, so the later arg() calls cannot replace anything within it.
        const QString slot = QStringLiteral(" FROM schedule_tbl WHERE date_type = %1%2")
                                 .arg(int(kind))
                                 .arg(byDate ? QStringLiteral(" AND date = '%1'").arg(dateText) : QString());
        QSqlQuery query(db);
        if (type == KxDefs::TIT_Url) {
            // The start is inclusive and the end exclusive. Sorting by end in descending order
            // makes the first row the entry that ends last. Seventeen digits carry a double into
            // the SQL text without loss, which matters for moments such as 1439.98.
            query.exec(QStringLiteral("SELECT *%1 AND type = 1 AND start_time <= %2 AND end_time > %2 "
                                      "ORDER BY end_time DESC")
                           .arg(slot)
                           .arg(m, 0, 'g', 17));
        } else {
            query.exec(QStringLiteral("SELECT *%1 AND type = %2 AND start_time = %3")
                           .arg(slot)
                           .arg(int(type))
                           .arg(m, 0, 'g', 17));
        }
        if (query.next())
            return row(query, false);
        KxDataInfo::TimeInfo info;
        query.exec(QStringLiteral("SELECT *%1 AND type = %2 AND start_time = -1").arg(slot).arg(int(type)));
        if (query.next())
            info = row(query, true);
        // Counts rows of any type, so a slot with nothing but a trigger still claims the date. The
        // kind, the blank flag and the asked date are also set over an all-day entry found just
        // before, while its name and folder remain.
        query.exec(QStringLiteral("SELECT count(*)%1").arg(slot));
        if (query.next() && query.value(0).toInt() > 0) {
            info.dateType = kind;
            info.isBlank = true;
            info.date = date;
        }
        return info;
    }

    // Answers from one source only, as the flag says; the other is not tried when the date is
    // missing. The store's table needs no territory condition because it belongs to Japan's own
    // file.
    bool isHoliday(const QDate &date, bool fromSchedule) const
    {
        QSqlQuery query(fromSchedule ? db : holidays);
        query.exec(fromSchedule ? QStringLiteral("SELECT count(*) FROM holidays_tbl WHERE date = '%1' AND "
                                                 "territory_code = 'JP'")
                                      .arg(date.toString(QStringLiteral("yyyy-MM-dd")))
                                : QStringLiteral("SELECT count(*) FROM holidays_ja_tbl WHERE date = '%1'")
                                      .arg(date.toString(QStringLiteral("yyyy-MM-dd"))));
        return query.next() && query.value(0).toInt() > 0;
    }

    // Tries the kinds in order of precedence: date, holiday, weekday, default. A blank slot counts
    // as valid and so ends the search; only a slot without rows lets the next kind have its turn.
    QMap<KxDefs::TimeInfoTypes, KxDataInfo::TimeInfo> lookup(const QDateTime &when, bool scheduleHolidays) const
    {
        const QDate date = when.date();
        const double m = KxDataInfo::timeToMinutes(when.time());
        KxDataInfo::TimeInfo url = find(date, m, KxDefs::TIT_Url, KxDefs::DIT_Date);
        if (!url.isValid() && isHoliday(date, scheduleHolidays))
            url = find(date, m, KxDefs::TIT_Url, KxDefs::DIT_Holiday);
        if (!url.isValid())
            url = find(date, m, KxDefs::TIT_Url, KxDefs::DIT_DayOfWeek);
        if (!url.isValid())
            url = find(date, m, KxDefs::TIT_Url, KxDefs::DIT_Default);
        QMap<KxDefs::TimeInfoTypes, KxDataInfo::TimeInfo> result{{KxDefs::TIT_Url, url}};
        const KxDataInfo::TimeInfo trigger = find(url.date, m, KxDefs::TIT_Trigger, url.dateType);
        // Blank here means that the slot has rows but no trigger at this minute. If no slot was
        // found at all, the result is not blank and goes in as it is, as the cases without rows
        // expect.
        if (!trigger.isBlank)
            result.insert(KxDefs::TIT_Trigger, trigger);
        return result;
    }
};

} // namespace

// Compares the real look-up with PlainLookup over at least 4000 moments. Differences are counted,
// not asserted one by one, so a single run shows several examples.
void TestKxDataInfoLookup::matchesPlainSql()
{
    // A generated schedule over four weeks of March: per slot up to six
    // overlapping timed entries (no two ending together), triggers, now and
    // then an all-day entry or a slot with a trigger only; weekday, holiday
    // and default slots alike, holidays in the file and in the store.
    const QString path = m_dir.filePath(QStringLiteral("random.lvkep"));
    QCOMPARE(KxTest::sqlite3(path, Schema), QString());
    // The constant seed makes each run generate the same schedule and questions, so a difference
    // can be reproduced.
    QRandomGenerator random(20240301);
    QStringList rows;
    QList<QDateTime> minutes;
    const auto slot = [&](const QString &date, int kind, const QDate &asked) {
        // Of ten shapes, 0 leaves the slot empty so that lower kinds get their turn, 1 gives
        // triggers only, and the others have up to six timed entries.
        const int shape = random.bounded(10);
        if (shape == 0)
            return; // empty
        QList<double> ends;
        const int timedCount = shape == 1 ? 0 : random.bounded(7);
        for (int i = 0; i < timedCount; ++i) {
            // Half of the starts fall on 30 seconds past the minute, to exercise fractional
            // minutes.
            const double start = random.bounded(1380) + (random.bounded(2) ? 0.5 : 0.0);
            double end = qMin(1440.0, start + 5 + random.bounded(300));
            // Two entries with the same end would leave the order of the SQL result open, and the
            // two look-ups could then differ rightly. Stepping back by a quarter minute keeps the
            // ends distinct, and the minimum length of five minutes keeps them after the start.
            while (ends.contains(end))
                end -= 0.25;
            ends.append(end);
            rows << QStringLiteral("('%1', %2, 'timed %3', %4, %5, 1, '/data/%3', NULL)")
                        .arg(date)
                        .arg(kind)
                        .arg(rows.size())
                        .arg(start)
                        .arg(end);
            // Asks at both edges: the start should be inside and the end outside. An end of 1440
            // becomes 23:59:59.999, which converts back to 1440.
            minutes << QDateTime(asked, QTime::fromMSecsSinceStartOfDay(int(start * 60000)))
                    << QDateTime(asked, KxDataInfo::timeFromMinutes(end));
        }
        // The upper bound is exclusive, so this draws 0 to 3 triggers, or 1 to 3 for the
        // trigger-only shape, which would otherwise sometimes be empty.
        for (int i = random.bounded(shape == 1 ? 1 : 0, 4); i > 0; --i) {
            const int at = random.bounded(1440);
            rows << QStringLiteral("('%1', %2, 'trigger %3', %4, %4, 2, NULL, "
                                   "'{\"executableInfo\":[{\"type\":127,\"name\":\"p%3\",\"path\":\"/bin/p%3\"}]}')")
                        .arg(date)
                        .arg(kind)
                        .arg(rows.size())
                        .arg(at);
            // Asks at the trigger's exact minute, where it should be found, and half a minute
            // later, where this trigger should not.
            minutes << QDateTime(asked, QTime(at / 60, at % 60)) << QDateTime(asked, QTime(at / 60, at % 60, 30));
        }
        if (shape > 1 && random.bounded(4) == 0)
            rows << QStringLiteral("('%1', %2, '', -1, -1, 1, '/data/all-day %3', NULL)").arg(date).arg(kind).arg(rows.size());
    };
    const QDate first(2024, 3, 1);
    for (QDate date = first; date < first.addDays(28); date = date.addDays(1))
        slot(date.toString(QStringLiteral("yyyy-MM-dd")), KxDefs::DIT_Date, date);
    // 2024-03-01 is a Friday, so day 1 (Monday) gives an offset of 3 and the asked date
    // 2024-03-04, and day 7 gives Sunday, 2024-03-10.
    for (int day = 1; day <= 7; ++day)
        slot(KxDataInfo::getDateFroDayOfWeek(day).toString(QStringLiteral("yyyy-MM-dd")), KxDefs::DIT_DayOfWeek,
             first.addDays(day + 2));
    slot(QStringLiteral("2006-07-02"), KxDefs::DIT_Holiday, QDate(2024, 3, 20));
    slot(QStringLiteral("2006-07-01"), KxDefs::DIT_Default, first);
    // The generated rows carry eight values each; the SELECT puts the version and the update time
    // in front of them. Of the holidays, 2024-03-20 is in both sources and 2024-03-11 in the
    // schedule file alone.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral("INSERT INTO schedule_tbl(version, updatetime, date, date_type, "
                                                  "name, start_time, end_time, type, url, extra) SELECT '3.0.0.0', "
                                                  "'2024-03-01 00:00:00', * FROM (VALUES %1);"
                                                  "INSERT INTO holidays_tbl(updatetime, date, name, territory_code, "
                                                  "language_code) VALUES ('2024-03-01 00:00:00', '2024-03-20', "
                                                  "'Vernal Equinox Day', 'JP', 'en'), ('2024-03-01 00:00:00', "
                                                  "'2024-03-11', 'Not in the store', 'JP', 'ja');")
                                   .arg(rows.join(QStringLiteral(", ")))),
             QString());
    const QString store = holidayFolder() + QStringLiteral("/holidays_JP.db");
    // 2024-03-27 is in the store alone, so a look-up that asked the wrong source would give itself
    // away. The date column is UNIQUE, hence OR IGNORE.
    QCOMPARE(KxTest::sqlite3(store, QStringLiteral("INSERT OR IGNORE INTO holidays_ja_tbl(date, title) VALUES "
                                                   "('2024-03-20', '春分の日'), ('2024-03-27', 'Store only');")),
             QString());
    // Fills up with random moments from 27 February to 31 March. The days outside the 28 generated
    // ones have no rows of their own and so reach the weekday, holiday and default slots.
    while (minutes.size() < 4000) {
        const QDate date = first.addDays(random.bounded(-3, 31));
        minutes << QDateTime(date, QTime::fromMSecsSinceStartOfDay(random.bounded(86400000)));
    }
    minutes << QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999));

    PlainLookup plain;
    plain.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
    plain.db.setDatabaseName(path);
    plain.holidays = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-holidays"));
    plain.holidays.setDatabaseName(store);
    QVERIFY(plain.db.open() && plain.holidays.open());
    int differences = 0;
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        // Every third question uses the holiday store, the others the schedule's own list.
        const bool scheduleHolidays = i % 3 != 0;
        const auto expected = plain.lookup(minutes.at(i), scheduleHolidays);
        const auto actual = KxDataInfo::getTimeInfoBySpecifyTime(minutes.at(i), path, Japanese, scheduleHolidays, nullptr);
        if (actual != expected) {
            // The count goes on for each difference, but just the first five are printed, to keep
            // the log readable.
            if (++differences <= 5) {
                qWarning() << minutes.at(i) << scheduleHolidays << "\nexpected"
                           << expected.value(KxDefs::TIT_Url).toString(QStringLiteral("; "))
                           << expected.contains(KxDefs::TIT_Trigger) << "\nactual"
                           << actual.value(KxDefs::TIT_Url).toString(QStringLiteral("; "))
                           << actual.contains(KxDefs::TIT_Trigger);
            }
        }
    }
    plain.db.close();
    plain.holidays.close();
    // Drops the last handles to both connections. Qt warns that a connection is still in use if it
    // is removed while a QSqlDatabase object refers to it.
    plain = PlainLookup();
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    QSqlDatabase::removeDatabase(QStringLiteral("plain-holidays"));
    KxDataInfo::releaseLookupConnection(path);
    // Comes last because a failing QCOMPARE returns at once and would leave the connections
    // registered.
    QCOMPARE(differences, 0);
}

// Asks for the United States, for which the store has no file. 2024-07-04 is a Thursday without
// date or weekday rows, so the default slot has to answer.
void TestKxDataInfoLookup::territoryWithoutHolidayFile()
{
    // Hidden entries are listed too, so that any file the look-up might create in the store would
    // show up in the comparison.
    const QStringList before = QDir(holidayFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const auto result = KxDataInfo::getTimeInfoBySpecifyTime(QDateTime(QDate(2024, 7, 4), QTime(10, 0)), m_schedule,
                                                             american, false, nullptr);
    QCOMPARE(result.value(KxDefs::TIT_Url).dateType, KxDefs::DIT_Default);
    QCOMPARE(QDir(holidayFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(before, QStringList{QStringLiteral("holidays_JP.db")});
}

void TestKxDataInfoLookup::conversions()
{
    QCOMPARE(KxDataInfo::getDateFroDayOfWeek(1), QDate(2006, 7, 10));
    QCOMPARE(KxDataInfo::getDateFroDayOfWeek(3), QDate(2006, 7, 12));
    QCOMPARE(KxDataInfo::getDateFroDayOfWeek(7), QDate(2006, 7, 16));
    QVERIFY(!KxDataInfo::getDateFroDayOfWeek(0).isValid());
    QVERIFY(!KxDataInfo::getDateFroDayOfWeek(8).isValid());

    // 10 * 60 + 59 + 30 / 60 = 659.5; the 750 milliseconds are dropped. The last millisecond of
    // the day is the exception and stands for 24:00.
    QCOMPARE(KxDataInfo::timeToMinutes(QTime(10, 59, 30, 750)), 659.5); // milliseconds do not count
    QCOMPARE(KxDataInfo::timeToMinutes(QTime(23, 59, 59, 999)), 1440.0);
    QCOMPARE(KxDataInfo::timeFromMinutes(659.5), QTime(10, 59, 30));
    QCOMPARE(KxDataInfo::timeFromMinutes(1440), QTime(23, 59, 59, 999));
    // The -1 of an all-day entry has to give an invalid time, not one counted back from midnight.
    QVERIFY(!KxDataInfo::timeFromMinutes(-1).isValid());
}

// Covers lists that are well formed, damaged or of the wrong shape. The list has to be an array
// under "executableInfo" in a top-level object; anything else gives no programs.
void TestKxDataInfoLookup::programsOfATrigger_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("paths");

    QTest::newRow("objects in order, others skipped")
        << QByteArray(R"({"executableInfo":[{"path":"/a"},"text",3,{"path":"/b"}]})")
        << QStringList{QStringLiteral("/a"), QStringLiteral("/b")};
    QTest::newRow("not JSON") << QByteArray("{\"executableInfo\":[") << QStringList();
    QTest::newRow("not an array") << QByteArray(R"({"executableInfo":{"path":"/a"}})") << QStringList();
    QTest::newRow("top level array") << QByteArray(R"([{"path":"/a"}])") << QStringList();
    QTest::newRow("NULL column") << QByteArray() << QStringList();
}

// Compares just the paths, in order, which is enough to show which elements were taken and which
// were skipped.
void TestKxDataInfoLookup::programsOfATrigger()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, paths);

    QStringList found;
    for (const KxExecutableInfo &program : KxDataInfo::getExecutableInfoList(json))
        found.append(program.path());
    QCOMPARE(found, paths);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKxDataInfoLookup)
#include "tst_kxdatainfolookup.moc"
