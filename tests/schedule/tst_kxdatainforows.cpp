// The holiday and information rows of a schedule file, and the two questions
// whether a date is a holiday (the schedule file's own list, the holiday
// store's file of the territory).

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "KxClock.h"
#include "KxDataInfo.h"
#include "KxTestSupport.h"

using HolidayMap = QMap<QDate, QString>;

namespace {

// Supplies both keys of a holiday row, territory JP and language ja; the writers under test may
// touch rows with this pair and no others.
const QLocale Japanese(QLocale::Japanese, QLocale::Japan);
// The clock time fixed in initTestCase, as the updatetime column spells it. A row showing this
// value was written by the code under test.
const QString Now = QStringLiteral("2025-01-20 09:30:00");
// The time given to rows stored beforehand. A row that still shows it after an update was left
// alone, which is how the tests tell an unchanged row from one rewritten with the same name.
const QString Old = QStringLiteral("2024-12-01 00:00:00");

// Builds one INSERT for a schedule file. The values are pasted between single quotes without
// escaping, so a name with an apostrophe would break the statement. The user and extra columns are
// left to their defaults, which read back as "unknown" and NULL.
QString holidayRow(const QString &date, const QString &name, const QString &territory, const QString &language)
{
    return QStringLiteral("INSERT INTO holidays_tbl(updatetime, date, name, territory_code, language_code)"
                          " VALUES('%1', '%2', '%3', '%4', '%5');")
        .arg(Old, date, name, territory, language);
}

// Reads the rows by path instead of through the connection under test, so the result shows what
// reached the file. The sort order is part of the expected lists: JP/en comes before JP/ja, and
// both come before US/en. ifnull keeps a NULL in extra apart from an empty text.
QStringList holidayRows(const QString &path)
{
    return KxTest::sqlite3Lines(path, QStringLiteral(
        "SELECT date, name, territory_code, language_code, updatetime, user, ifnull(extra, 'NULL')"
        " FROM holidays_tbl ORDER BY territory_code, language_code, date"));
}

// Creates the holiday store's file of a territory the way the store lays it out.
void writeHolidayFile(const QString &path, const QString &sql)
{
    // SQLite creates a missing file but not a missing folder, and init() removes the holiday
    // folder before each test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed QCOMPARE returns from this helper only; the calling test is marked as failed but
    // runs on. The comparison with an empty string requires that the SQL prints nothing, so sql
    // must not contain a SELECT that returns rows.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral(
                 "CREATE TABLE 'info_tbl' ('territory_code' TEXT PRIMARY KEY, 'territory_name' TEXT, 'note' TEXT,"
                 " 'created' DATETIME DEFAULT (datetime('now', 'localtime')));"
                 "CREATE TABLE 'tables_tbl' ('id' INTEGER PRIMARY KEY, 'table_name' TEXT UNIQUE,"
                 " 'language_code' TEXT, 'language_name' TEXT, 'native_name' TEXT, 'default_language' BOOLEAN,"
                 " 'updated' DATETIME DEFAULT (datetime('now', 'localtime')));")
                 + sql),
             QString());
}

// Gives the SQL for one holiday table and a row per date. The date column is UNIQUE, so a date
// listed twice would make the second INSERT fail; an empty list leaves an empty table.
QString holidayTableSql(const QString &table, const QStringList &dates)
{
    QString sql = QStringLiteral("CREATE TABLE '%1' ('id' INTEGER PRIMARY KEY, 'date' TEXT UNIQUE, 'title' TEXT,"
                                 " 'sub_title' TEXT, 'note' TEXT, 'updated' DATETIME);")
                      .arg(table);
    for (const QString &date : dates)
        sql += QStringLiteral("INSERT INTO '%1'(date, title) VALUES('%2', 'holiday');").arg(table, date);
    return sql;
}

} // namespace

// Each test works on a schedule file of its own from newSchedule(), while the holiday folder is
// shared and therefore wiped by init(). The fixed clock is shared too, so a test that moves it has
// to set it back to the time in Now.
class TestKxDataInfoRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void updateHolidays_data();
    void updateHolidays();
    void unreadableHolidaysLeaveTheRows();
    void writersLeaveTransactionsToTheCaller();
    void failuresAreReported_data();
    void failuresAreReported();
    void isMatchHolidays_data();
    void isMatchHolidays();
    void updateInformation();
    void informationWithoutTerritory_data();
    void informationWithoutTerritory();
    void informationJson();
    void isHolidayInSchedule_data();
    void isHolidayInSchedule();
    void isHolidayInDefault_data();
    void isHolidayInDefault();
    void territoryWithoutHolidayFile();

private:
    // Returns the path of a fresh schedule file with the schema in place and extraSql applied, or
    // an empty string if either step failed. Callers check for the empty string first, because a
    // QVERIFY in here could not stop them.
    QString newSchedule(const QString &extraSql = {});
    // Spells out the folder independently of the code under test, so that isHolidayInDefault() can
    // compare it with the path KxDataInfo builds.
    QString holidayFolder() const { return m_dataHome.filePath(QStringLiteral("com.quilvane.Lumivarta/holidays")); }

    // Holds the schedule files. Both folders are deleted with the test object.
    QTemporaryDir m_dir;
    // Takes the place of the user's data folder, so the tests neither read nor change holiday
    // files that exist on the machine.
    QTemporaryDir m_dataHome;
    // Counts the files handed out, which keeps their names distinct within m_dir.
    int m_files = 0;
};

void TestKxDataInfoRows::initTestCase()
{
    // Checked before the path is exported: without a valid folder the tests would look for holiday
    // files somewhere else.
    QVERIFY(m_dir.isValid() && m_dataHome.isValid());
    // The holiday store's folder lives below the generic data location.
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    // Must agree with Now, since the expected rows compare updatetime as text.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 1, 20), QTime(9, 30)));
}

void TestKxDataInfoRows::cleanupTestCase()
{
    // Replaces the fixed time with a null one, so that the setting does not outlast this class.
    KxClock::setFixedDateTime({});
}

void TestKxDataInfoRows::init()
{
    // Qt Test calls init() before each test function and again for each data row, so a row that
    // expects no holiday file does not find the one written for the row before it.
    QDir(holidayFolder()).removeRecursively();
}

QString TestKxDataInfoRows::newSchedule(const QString &extraSql)
{
    // The counter is raised before use, so the first file is schedule-1.lvkep.
    const QString path = m_dir.filePath(QStringLiteral("schedule-%1.lvkep").arg(++m_files));
    // The file does not exist yet; checkTable() is what gives it the tables that extraSql relies
    // on.
    QSqlDatabase db = KxDataInfo::database(path);
    if (!KxDataInfo::checkTable(db))
        return {};
    // Closed before KxTest::sqlite3 opens the same file by path, so that two connections do not
    // meet on it during the set-up.
    db.close();
    // Any output counts as a failure, so extraSql may contain only statements that print nothing.
    if (!extraSql.isEmpty() && !KxTest::sqlite3(path, extraSql).isEmpty())
        return {};
    return path;
}

void TestKxDataInfoRows::updateHolidays_data()
{
    // The columns are the rows in the file beforehand, the set handed to updateHolidays() and the
    // complete table expected afterwards, in the order holidayRows() returns it.
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<HolidayMap>("holidays");
    QTest::addColumn<QStringList>("rows");

    // One row shares only the language with nothing in the set, and the other shares the territory
    // JP but not the language. Both have to survive each update with their old time, which proves
    // that rows are selected by both keys.
    const QString others = holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("New Year Day"),
                                      QStringLiteral("US"), QStringLiteral("en"))
                           + holidayRow(QStringLiteral("2025-02-11"), QStringLiteral("National Foundation Day"),
                                        QStringLiteral("JP"), QStringLiteral("en"));
    // Listed in the sort order of holidayRows(): the JP/en row goes ahead of the JP/ja rows and
    // the US/en row goes last.
    const QStringList otherRows = {
        QStringLiteral("2025-02-11|National Foundation Day|JP|en|%1|unknown|NULL").arg(Old),
        QStringLiteral("2025-01-01|New Year Day|US|en|%1|unknown|NULL").arg(Old),
    };

    // Of the stored dates, 2024-12-23 and 2025-02-11 are not in the set and disappear, one lying
    // before and one after it. 2025-01-01 keeps its name A and so its old time. 2025-01-13 changes
    // from C to B and gets the new time.
    QTest::newRow("refresh: keep, rename, drop before and after")
        << holidayRow(QStringLiteral("2024-12-23"), QStringLiteral("X"), QStringLiteral("JP"), QStringLiteral("ja"))
               + holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("A"), QStringLiteral("JP"), QStringLiteral("ja"))
               + holidayRow(QStringLiteral("2025-01-13"), QStringLiteral("C"), QStringLiteral("JP"), QStringLiteral("ja"))
               + holidayRow(QStringLiteral("2025-02-11"), QStringLiteral("D"), QStringLiteral("JP"), QStringLiteral("ja"))
               + others
        << HolidayMap{{QDate(2025, 1, 1), QStringLiteral("A")}, {QDate(2025, 1, 13), QStringLiteral("B")}}
        << QStringList{otherRows[0],
                       QStringLiteral("2025-01-01|A|JP|ja|%1|unknown|NULL").arg(Old),
                       QStringLiteral("2025-01-13|B|JP|ja|%1|unknown|NULL").arg(Now),
                       otherRows[1]};
    // The stored text 2025/05/03 means the same day as one in the set but is not in the ISO form.
    // It must not pass for that day: the row is dropped and 2025-05-03 is inserted with the new
    // time.
    QTest::newRow("new dates are inserted, unreadable dates dropped")
        << holidayRow(QStringLiteral("2025/05/03"), QStringLiteral("junk"), QStringLiteral("JP"), QStringLiteral("ja"))
               + others
        << HolidayMap{{QDate(2025, 5, 3), QStringLiteral("憲法記念日")}, {QDate(2025, 5, 5), QStringLiteral("こどもの日")}}
        << QStringList{otherRows[0],
                       QStringLiteral("2025-05-03|憲法記念日|JP|ja|%1|unknown|NULL").arg(Now),
                       QStringLiteral("2025-05-05|こどもの日|JP|ja|%1|unknown|NULL").arg(Now),
                       otherRows[1]};
    // An empty map is a valid set that says there are no holidays, so the JP/ja row goes and the
    // rows under the other keys remain.
    QTest::newRow("empty set clears the locale's rows only")
        << holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("A"), QStringLiteral("JP"), QStringLiteral("ja"))
               + others
        << HolidayMap() << otherRows;
}

// Runs one update without a surrounding transaction, then reads the file by path.
void TestKxDataInfoRows::updateHolidays()
{
    QFETCH(QString, storedSql);
    QFETCH(HolidayMap, holidays);
    QFETCH(QStringList, rows);

    const QString path = newSchedule(storedSql);
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = KxDataInfo::database(path);
    QString message;
    QVERIFY(KxDataInfo::updateHolidays(db, holidays, Japanese, &message));
    // A successful update leaves the message as empty as it was handed in.
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(holidayRows(path), rows);
    // Closes the circle between writer and comparison: a set that has just been stored must match,
    // or a caller that stores on a mismatch would do so again and again.
    QVERIFY(KxDataInfo::isMatchHolidays(db, holidays, Japanese));
}

// Separates a set that could not be read from an empty one. Both hold no names, but only the empty
// one may delete rows; otherwise a failed read would wipe the stored holidays.
void TestKxDataInfoRows::unreadableHolidaysLeaveTheRows()
{
    const QString path = newSchedule(
        holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("元日"), QStringLiteral("JP"), QStringLiteral("ja")));
    QVERIFY(!path.isEmpty());
    // The checksum covers the whole file, so it would also reveal a write that leaves the row's
    // visible values the same.
    const QByteArray before = KxTest::fileChecksum(path);

    QSqlDatabase db = KxDataInfo::database(path);
    const auto unreadable = KxDataInfo::HolidayNames::unreadable(QStringLiteral("Unable to open the holiday file."));
    QString message;
    QVERIFY(!KxDataInfo::updateHolidays(db, unreadable, Japanese, &message));
    QCOMPARE(message, QStringLiteral("The holiday names could not be read, so the holidays stored in the schedule file "
                                     "were left unchanged.\nUnable to open the holiday file."));
    QCOMPARE(KxTest::fileChecksum(path), before);
    // Nothing to compare: the window is not asked to store an unreadable set.
    QVERIFY(KxDataInfo::isMatchHolidays(db, unreadable, Japanese));

    // A readable store without holidays still empties the rows.
    QVERIFY(KxDataInfo::updateHolidays(db, HolidayMap(), Japanese, &message));
    QCOMPARE(holidayRows(path), QStringList());
}

// Runs both writers twice inside a transaction opened here, first rolled back and then committed.
// A writer that committed by itself would make the first half fail.
void TestKxDataInfoRows::writersLeaveTransactionsToTheCaller()
{
    const QString path = newSchedule(
        holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("A"), QStringLiteral("JP"), QStringLiteral("ja"))
        + holidayRow(QStringLiteral("2025-01-13"), QStringLiteral("C"), QStringLiteral("JP"), QStringLiteral("ja")));
    QVERIFY(!path.isEmpty());
    const QByteArray before = KxTest::fileChecksum(path);
    // Against the stored A and C this set needs each kind of write: 2025-01-01 is deleted,
    // 2025-01-13 is renamed from C to B, and 2025-02-11 is inserted as D.
    const HolidayMap holidays{{QDate(2025, 1, 13), QStringLiteral("B")}, {QDate(2025, 2, 11), QStringLiteral("D")}};
    // The fields are version, name, user, locale and the map that is stored as JSON. The null name
    // ends up as NULL in the table.
    const KxDataInfo::Information information{QStringLiteral("3.0.0.0"), QString(), QStringLiteral("unknown"),
                                              Japanese, {}};

    QSqlDatabase db = KxDataInfo::database(path);
    // QSqlDatabase::transaction() fails on a closed connection, so the file is opened explicitly
    // here.
    QVERIFY(db.open());
    QVERIFY(db.transaction());
    QVERIFY(KxDataInfo::updateHolidays(db, holidays, Japanese));
    QVERIFY(KxDataInfo::updateInformation(db, information));
    // Another process still sees the file as it was: nothing was committed.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral("SELECT group_concat(name) FROM holidays_tbl; SELECT count(*) FROM info_tbl;")),
             QStringLiteral("A,C\n0\n"));
    // SQLite refuses a rollback when no transaction is active, so this also fails if a writer had
    // already ended the transaction.
    QVERIFY(db.rollback());
    QCOMPARE(KxTest::fileChecksum(path), before);

    // The same calls once more, this time committed. The names A,C become B,D and the information
    // table gains its one row.
    QVERIFY(db.transaction());
    QVERIFY(KxDataInfo::updateHolidays(db, holidays, Japanese));
    QVERIFY(KxDataInfo::updateInformation(db, information));
    QVERIFY(db.commit());
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral("SELECT group_concat(name) FROM holidays_tbl; SELECT count(*) FROM info_tbl;")),
             QStringLiteral("B,D\n1\n"));
}

// Each row breaks the file in one way and lists the result and the message of the two writers
// separately, since one may fail while the other succeeds.
void TestKxDataInfoRows::failuresAreReported_data()
{
    QTest::addColumn<QString>("setupSql"); // after the schema; "-" for a file that cannot be opened
    QTest::addColumn<bool>("holidaysResult");
    QTest::addColumn<QString>("holidaysMessage");
    QTest::addColumn<bool>("informationResult");
    QTest::addColumn<QString>("informationMessage");

    // Only the start of a message is fixed. The database's own text follows it, and its wording is
    // given only where a trigger below sets it.
    const QString holidaysFailed = QStringLiteral("An error occurred while updating the schedule file (holidays).\n");
    const QString informationFailed = QStringLiteral("An error occurred while updating the schedule file (information).\n");

    QTest::newRow("cannot be opened") << QStringLiteral("-")
                                      << false << QStringLiteral("Unable to open the schedule file.\n")
                                      << false << QStringLiteral("Unable to open the schedule file.\n");
    // The tables are dropped after newSchedule() has created them, so the file opens normally and
    // the failure comes from the statements.
    QTest::newRow("tables missing") << QStringLiteral("DROP TABLE holidays_tbl; DROP TABLE info_tbl;")
                                    << false << holidaysFailed << false << informationFailed;
    // 2025-03-20 is not in the set being stored, so the update has to delete it and the trigger
    // stops that. RAISE(ABORT) undoes only the failing statement and leaves the transaction open,
    // so the information row can still be written.
    QTest::newRow("stale row cannot be deleted")
        << holidayRow(QStringLiteral("2025-03-20"), QStringLiteral("stale"), QStringLiteral("JP"), QStringLiteral("ja"))
               + QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON holidays_tbl BEGIN SELECT RAISE(ABORT, 'rows are kept'); END;")
        << false << holidaysFailed + QStringLiteral("rows are kept") << true << QString();
    // The reverse case: the holidays are stored and only the INSERT into info_tbl is refused.
    QTest::newRow("information row refused")
        << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON info_tbl BEGIN SELECT RAISE(ABORT, 'no information'); END;")
        << true << QString() << false << informationFailed + QStringLiteral("no information");
}

// Calls both writers in one transaction, as a caller that saves everything together would, and
// checks that a failure in one neither hides nor causes a failure in the other.
void TestKxDataInfoRows::failuresAreReported()
{
    QFETCH(QString, setupSql);
    QFETCH(bool, holidaysResult);
    QFETCH(QString, holidaysMessage);
    QFETCH(bool, informationResult);
    QFETCH(QString, informationMessage);

    // The folder "missing" is not created, so SQLite cannot create the file in it either.
    const QString path = setupSql == QLatin1String("-") ? m_dir.filePath(QStringLiteral("missing/file.lvkep"))
                                                         : newSchedule(setupSql);
    QVERIFY(!path.isEmpty());
    const QByteArray before = KxTest::fileChecksum(path);
    QSqlDatabase db = KxDataInfo::database(path);
    // If open() fails, no transaction is started, and the rollback at the end is skipped.
    const bool inTransaction = db.open() && db.transaction();

    QString message;
    const HolidayMap holidays{{QDate(2025, 1, 1), QStringLiteral("元日")}};
    QCOMPARE(KxDataInfo::updateHolidays(db, holidays, Japanese, &message), holidaysResult);
    // When the expected text is empty, startsWith() accepts any message. The next check closes
    // that gap by requiring an empty message exactly when the call succeeded.
    QVERIFY2(message.startsWith(holidaysMessage), qPrintable(message));
    QCOMPARE(message.isEmpty(), holidaysResult);

    // Without this, a message left by the holidays would be taken for one about the information.
    message.clear();
    const KxDataInfo::Information information{QStringLiteral("3.0.0.0"), QString(), QStringLiteral("unknown"),
                                              Japanese, {}};
    QCOMPARE(KxDataInfo::updateInformation(db, information, &message), informationResult);
    QVERIFY2(message.startsWith(informationMessage), qPrintable(message));
    QCOMPARE(message.isEmpty(), informationResult);

    // The caller's rollback takes back whatever was written before the failure.
    if (inTransaction)
        QVERIFY(db.rollback());
    // The file is unchanged in the successful cases too, because nothing here is committed.
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// The stored rows are compared with the set in both directions: a date too many on either side is
// a mismatch, and so is a different name.
void TestKxDataInfoRows::isMatchHolidays_data()
{
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<HolidayMap>("holidays");
    QTest::addColumn<bool>("match");

    const QString jp = QStringLiteral("JP"), ja = QStringLiteral("ja");
    // The third row has the same date as the first but belongs to JP/en. If the comparison counted
    // it, the first case would find three rows against two dates and fail.
    const QString stored = holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("A"), jp, ja)
                           + holidayRow(QStringLiteral("2025-01-13"), QStringLiteral("B"), jp, ja)
                           + holidayRow(QStringLiteral("2025-01-01"), QStringLiteral("other"), jp, QStringLiteral("en"));
    const HolidayMap same{{QDate(2025, 1, 1), QStringLiteral("A")}, {QDate(2025, 1, 13), QStringLiteral("B")}};

    QTest::newRow("same dates and names") << stored << same << true;
    QTest::newRow("one extra stored holiday")
        << stored << HolidayMap{{QDate(2025, 1, 1), QStringLiteral("A")}} << false;
    QTest::newRow("one date missing from the file")
        << stored
        << HolidayMap{{QDate(2025, 1, 1), QStringLiteral("A")}, {QDate(2025, 1, 13), QStringLiteral("B")},
                      {QDate(2025, 2, 11), QStringLiteral("D")}}
        << false;
    // The names B and b differ only in case, so the comparison has to be case-sensitive.
    QTest::newRow("one name differs")
        << stored << HolidayMap{{QDate(2025, 1, 1), QStringLiteral("A")}, {QDate(2025, 1, 13), QStringLiteral("b")}}
        << false;
    QTest::newRow("nothing on either side") << QString() << HolidayMap() << true;
    QTest::newRow("stored rows, empty set") << stored << HolidayMap() << false;
}

void TestKxDataInfoRows::isMatchHolidays()
{
    QFETCH(QString, storedSql);
    QFETCH(HolidayMap, holidays);
    QFETCH(bool, match);

    const QString path = newSchedule(storedSql);
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = KxDataInfo::database(path);
    QCOMPARE(KxDataInfo::isMatchHolidays(db, holidays, Japanese), match);
}

// Saves twice for one locale and once for another. The information table keeps one row per locale,
// so the second save updates row 1 and the third adds row 2.
void TestKxDataInfoRows::updateInformation()
{
    const QString path = newSchedule();
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = KxDataInfo::database(path);
    // typeof() shows that the JSON is stored as a blob, and the CAST makes it readable in the
    // output.
    const QString rowsSql = QStringLiteral(
        "SELECT id, version, updatetime, user, ifnull(name, 'NULL'), territory_code, language_code,"
        " typeof(info), CAST(info AS TEXT) FROM info_tbl ORDER BY id");

    KxDataInfo::Information information{QStringLiteral("3.0.0.0"), QString(), QStringLiteral("unknown"), Japanese, {}};
    QVERIFY(KxDataInfo::updateInformation(db, information));
    // Moves the clock between the two saves, so the refreshed updatetime proves that the row was
    // rewritten and not just found.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 1, 21), QTime(8, 0)));
    information.version = QStringLiteral("3.0.0.1");
    QVERIFY(KxDataInfo::updateInformation(db, information));
    QCOMPARE(KxTest::sqlite3Lines(path, rowsSql),
             QStringList{QStringLiteral("1|3.0.0.1|2025-01-21 08:00:00|unknown|NULL|JP|ja|blob|{}")});

    // Fills what the first record left empty: a name, another user and a map entry. Row 1 must
    // come through this save unchanged.
    const KxDataInfo::Information english{QStringLiteral("3.0.0.0"), QStringLiteral("Main"), QStringLiteral("kiosk"),
                                          QLocale(QLocale::English, QLocale::UnitedStates),
                                          {{QStringLiteral("screens"), 2}}};
    QVERIFY(KxDataInfo::updateInformation(db, english));
    // initTestCase() sets the clock only once, so the time is put back here for the tests that
    // follow.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 1, 20), QTime(9, 30)));
    QCOMPARE(KxTest::sqlite3Lines(path, rowsSql),
             (QStringList{QStringLiteral("1|3.0.0.1|2025-01-21 08:00:00|unknown|NULL|JP|ja|blob|{}"),
                          QStringLiteral("2|3.0.0.0|2025-01-21 08:00:00|kiosk|Main|US|en|blob|{\"screens\":2}")}));
}

// The "C" locale has no territory, stored as NULL: its row is found again
// like any other, and rows that earlier saves duplicated stay as they are
// while the first of them is kept up to date.
void TestKxDataInfoRows::informationWithoutTerritory_data()
{
    QTest::addColumn<QString>("storedSql");
    QTest::addColumn<QStringList>("rows");

    // In SQL a comparison with = is not true for NULL, not even between two NULLs. A lookup
    // written that way would miss this row and add another one with each save.
    const QString row = QStringLiteral("INSERT INTO info_tbl(version, updatetime, user, territory_code, language_code, info)"
                                       " VALUES('3.0.0.0', '%1', 'unknown', NULL, 'C', '{}');")
                            .arg(Old);
    // The four saves of the test leave a single row, which carries the time of the last one.
    QTest::newRow("new file") << QString() << QStringList{QStringLiteral("1|2025-01-21 08:00:00|NULL|C")};
    // The duplicates get ids 1 and 2 and the JP/ja row gets id 3. Only id 1 takes the new time;
    // the others keep the old one.
    QTest::newRow("earlier duplicates") << row + row + QStringLiteral(
        "INSERT INTO info_tbl(version, updatetime, user, territory_code, language_code, info)"
        " VALUES('3.0.0.0', '%1', 'unknown', 'JP', 'ja', '{}');").arg(Old)
                                        << QStringList{QStringLiteral("1|2025-01-21 08:00:00|NULL|C"),
                                                       QStringLiteral("2|%1|NULL|C").arg(Old),
                                                       QStringLiteral("3|%1|JP|ja").arg(Old)};
}

void TestKxDataInfoRows::informationWithoutTerritory()
{
    QFETCH(QString, storedSql);
    QFETCH(QStringList, rows);

    const QString path = newSchedule(storedSql);
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = KxDataInfo::database(path);
    const KxDataInfo::Information information{QStringLiteral("3.0.0.0"), QString(), QStringLiteral("unknown"),
                                              QLocale::c(), {}};
    // Repeated saves at the same time: if the row were not found again, the ids would run up to 3
    // here.
    for (int save = 0; save < 3; ++save)
        QVERIFY(KxDataInfo::updateInformation(db, information));
    // The last save happens at a later time, so the expected rows show which of them was updated.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 1, 21), QTime(8, 0)));
    QVERIFY(KxDataInfo::updateInformation(db, information));
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 1, 20), QTime(9, 30)));
    QCOMPARE(KxTest::sqlite3Lines(path, QStringLiteral("SELECT id, updatetime, ifnull(territory_code, 'NULL'),"
                                                       " language_code FROM info_tbl ORDER BY id")),
             rows);
}

// Fixes the exact bytes of the JSON. It is compact, an invalid QVariant becomes null, and the keys
// are sorted because QVariantMap is ordered by key. A string that looks like a date stays a
// string.
void TestKxDataInfoRows::informationJson()
{
    const QVariantMap map{
        {QStringLiteral("list"), QVariantList{1, QStringLiteral("x"), QVariantMap{{QStringLiteral("on"), true}}}},
        {QStringLiteral("nothing"), QVariant()},
        {QStringLiteral("when"), QStringLiteral("2025-01-01")},
    };
    QCOMPARE(KxDataInfo::getJsonFromMap(map),
             QByteArray(R"({"list":[1,"x",{"on":true}],"nothing":null,"when":"2025-01-01"})"));
    // An empty map gives an empty object, the value updateInformation() expects in the info
    // column.
    QCOMPARE(KxDataInfo::getJsonFromMap({}), QByteArray("{}"));
}

// The file used by the test holds one holiday, 2025-02-11, stored for JP in English. The rows show
// that the territory decides and the language does not.
void TestKxDataInfoRows::isHolidayInSchedule_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("holiday");

    QTest::newRow("stored under another language") << QDate(2025, 2, 11) << Japanese << true;
    QTest::newRow("stored for another territory") << QDate(2025, 2, 11) << QLocale(QLocale::English, QLocale::UnitedStates)
                                                  << false;
    QTest::newRow("not stored") << QDate(2025, 2, 12) << Japanese << false;
}

void TestKxDataInfoRows::isHolidayInSchedule()
{
    QFETCH(QDate, date);
    QFETCH(QLocale, locale);
    QFETCH(bool, holiday);

    const QString path = newSchedule(holidayRow(QStringLiteral("2025-02-11"), QStringLiteral("National Foundation Day"),
                                                QStringLiteral("JP"), QStringLiteral("en")));
    QVERIFY(!path.isEmpty());
    QSqlDatabase db = KxDataInfo::database(path);
    QCOMPARE(KxDataInfo::isHolidayInSchedule(db, date, locale), holiday);
}

// Each row describes the JP file by the SQL added to its basic tables. The lookup goes through
// tables_tbl, which names a table for each language and marks one as the default.
void TestKxDataInfoRows::isHolidayInDefault_data()
{
    QTest::addColumn<QString>("fileSql"); // the holiday file of JP; empty: none
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("holiday");

    // A list entry for ja together with the table it names, the regular case.
    const QString japanese = QStringLiteral("INSERT INTO tables_tbl(table_name, language_code, default_language)"
                                            " VALUES('holidays_ja_tbl', 'ja', 1);")
                             + holidayTableSql(QStringLiteral("holidays_ja_tbl"), {QStringLiteral("2025-05-03")});
    // Offers only an English table, marked as the default, so a Japanese lookup has to fall back
    // to it.
    const QString englishDefault = QStringLiteral("INSERT INTO tables_tbl(table_name, language_code, default_language)"
                                                  " VALUES('holidays_en_tbl', 'en', 1);")
                                   + holidayTableSql(QStringLiteral("holidays_en_tbl"), {QStringLiteral("2025-05-05")});

    QTest::newRow("the language's table") << japanese << QDate(2025, 5, 3) << true;
    QTest::newRow("a date the table lacks") << japanese << QDate(2025, 5, 4) << false;
    QTest::newRow("no table of the language: the default") << englishDefault << QDate(2025, 5, 5) << true;
    // The table info_tbl exists but is not a holiday table, so the entry for ja is passed over and
    // the date is found in the default table.
    QTest::newRow("language row with a foreign table name falls to the default")
        << QStringLiteral("INSERT INTO tables_tbl(table_name, language_code, default_language)"
                          " VALUES('info_tbl', 'ja', 0);")
               + englishDefault
        << QDate(2025, 5, 5) << true;
    // The table does contain 2025-05-05, yet the answer is no: an entry for ja may not point to
    // the table of another language, and being marked as the default does not help it.
    QTest::newRow("table name of another language")
        << QStringLiteral("INSERT INTO tables_tbl(table_name, language_code, default_language)"
                          " VALUES('holidays_en_tbl', 'ja', 1);")
               + holidayTableSql(QStringLiteral("holidays_en_tbl"), {QStringLiteral("2025-05-05")})
        << QDate(2025, 5, 5) << false;
    // Put into a query as it stands, the double quote would end the table name and WHERE 1 would
    // match any row, giving true. The expected answer is false, and the checksum in the test shows
    // that info_tbl was not dropped.
    QTest::newRow("statement in the table name")
        << QStringLiteral("INSERT INTO tables_tbl(table_name, language_code, default_language) VALUES("
                          "'holidays_ja_tbl\" WHERE 1 OR date = :date; DROP TABLE info_tbl; --', 'ja', 1);")
               + holidayTableSql(QStringLiteral("holidays_ja_tbl"), {QStringLiteral("2025-05-03")})
        << QDate(2025, 5, 3) << false;
    // Without tables_tbl there is nothing to find a table by, which counts as no holiday.
    QTest::newRow("no table list") << QStringLiteral("DROP TABLE tables_tbl;") << QDate(2025, 5, 3) << false;
    QTest::newRow("no holiday file") << QString() << QDate(2025, 5, 3) << false;
}

// Checks the answer and, just as much, that asking leaves no trace in the file, the folder or Qt's
// list of connections.
void TestKxDataInfoRows::isHolidayInDefault()
{
    QFETCH(QString, fileSql);
    QFETCH(QDate, date);
    QFETCH(bool, holiday);

    // The territory code is part of the file name, so JP leads to holidays_JP.db.
    const QString path = KxDataInfo::defaultHolidayDatabasePath(Japanese);
    QCOMPARE(path, holidayFolder() + QStringLiteral("/holidays_JP.db"));
    if (!fileSql.isEmpty())
        writeHolidayFile(path, fileSql);
    const QByteArray before = KxTest::fileChecksum(path);
    // Taken before the lookup to compare with the list afterwards: a connection opened for the
    // question must also be removed again, or the names would pile up.
    const QStringList connections = QSqlDatabase::connectionNames();

    QCOMPARE(KxDataInfo::isHolidayInDefault(date, Japanese), holiday);
    QCOMPARE(KxTest::fileChecksum(path), before); // read only; a missing file stays missing
    // SQLite by default creates a file that it is asked to open, so a lookup without a file must
    // not leave an empty one behind.
    QCOMPARE(QFileInfo::exists(path), !fileSql.isEmpty());
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
}

// Asks about a territory that has no file, first without the holiday folder and then with a file
// of another territory in it. Neither question may create anything.
void TestKxDataInfoRows::territoryWithoutHolidayFile()
{
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    QVERIFY(!KxDataInfo::isHolidayInDefault(QDate(2025, 7, 4), american));
    QVERIFY2(!QFileInfo::exists(holidayFolder()), "the holiday folder was created");

    // With no extra SQL the JP file has its list of tables but no holiday table; it only has to
    // exist next to the missing US file.
    writeHolidayFile(KxDataInfo::defaultHolidayDatabasePath(Japanese), QString());
    // Hidden files are listed as well, so nothing the lookup adds to the folder can go unnoticed.
    const QStringList before = QDir(holidayFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QVERIFY(!KxDataInfo::isHolidayInDefault(QDate(2025, 7, 4), american));
    // The "C" locale has no territory, so no file belongs to it; the lookup has to answer no
    // without creating one.
    QVERIFY(!KxDataInfo::isHolidayInDefault(QDate(2025, 7, 4), QLocale::c()));
    QCOMPARE(QDir(holidayFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(before, QStringList{QStringLiteral("holidays_JP.db")});
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestKxDataInfoRows)
#include "tst_kxdatainforows.moc"
