/*
 * Checks how KxDataInfo opens schedule files, creates what they lack, refuses files of other kinds
 * and clears entries. Most tests let KxDataInfo work on a file in a temporary folder and then read
 * that file through the KxTest helpers, so the result is judged apart from the connection under
 * test. Connections are named after their path, so each test and each data row uses a file name of
 * its own.
 */
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "KxDataInfo.h"
#include "KxTestSupport.h"

namespace {

// These statements are compared as text with what SQLite keeps in sqlite_master, so spacing and
// quotes count, even the space in "TEXT ,". Some data rows also run them to build their files.
const QString ScheduleTableSql = QStringLiteral(
    "CREATE TABLE \"schedule_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
    "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,"
    "\"date_type\" INTEGER NOT NULL DEFAULT 0,\"name\" TEXT ,\"start_time\" REAL NOT NULL DEFAULT 0,"
    "\"end_time\" REAL NOT NULL DEFAULT -1,\"type\" INTEGER NOT NULL DEFAULT 0,\"url\" TEXT ,"
    "\"extra\" TEXT )");
const QString InfoTableSql = QStringLiteral(
    "CREATE TABLE \"info_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
    "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"name\" TEXT ,"
    "\"territory_code\" TEXT ,\"language_code\" TEXT ,\"info\" TEXT )");
const QString HolidaysTableSql = QStringLiteral(
    "CREATE TABLE \"holidays_tbl\" (\"id\" INTEGER PRIMARY KEY,\"updatetime\" TEXT NOT NULL,"
    "\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,\"name\" TEXT ,"
    "\"territory_code\" TEXT NOT NULL,\"language_code\" TEXT NOT NULL,\"extra\" TEXT )");
const QString ScheduleIndexSql = QStringLiteral("CREATE INDEX \"schedule_idx\" ON \"schedule_tbl\" (\"date\")");
const QString InfoIndexSql = QStringLiteral("CREATE INDEX \"info_idx\" ON \"info_tbl\" (\"name\")");
const QString HolidaysIndexSql = QStringLiteral(
    "CREATE INDEX \"holidays_idx\" ON \"holidays_tbl\" "
    "(\"date\", \"language_code\", \"name\", \"territory_code\")");

// Lists entries such as "table info_tbl" in rowid order. New objects follow the existing ones, so
// a test can append what it expects to the earlier list.
QStringList schemaObjects(const QString &path)
{
    return KxTest::sqlite3Lines(path, QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY rowid"));
}

} // namespace

class TestKxDataInfo : public QObject
{
    Q_OBJECT

private slots:
    void freshFileGetsTheExactSchema();
    void checkTable_data();
    void checkTable();
    void unopenableFile();
    void connectionPerPath();
    void clearTableDataKeepsInformationAndHolidays();
    void unknownSchemaNames();

private:
    // Builds the path without creating the file.
    QString newPath(const QString &name) { return m_dir.filePath(name); }
    // Deletes the folder and its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestKxDataInfo::freshFileGetsTheExactSchema()
{
    const QString path = newPath(QStringLiteral("fresh.lvkep"));
    // The connection is still closed here, and checkTable() opens it, which creates the file.
    QSqlDatabase db = KxDataInfo::database(path);
    QString message;
    QVERIFY(KxDataInfo::checkTable(db, &message));
    QVERIFY(message.isEmpty());

    // Each row joins the name and the stored statement. The order is part of the check: the three
    // tables first, then their three indexes.
    const QString rows = KxTest::sqlite3(path, QStringLiteral("SELECT name || ': ' || sql FROM sqlite_master ORDER BY rowid"));
    const QStringList expected = {
        QStringLiteral("schedule_tbl: ") + ScheduleTableSql,
        QStringLiteral("info_tbl: ") + InfoTableSql,
        QStringLiteral("holidays_tbl: ") + HolidaysTableSql,
        QStringLiteral("schedule_idx: ") + ScheduleIndexSql,
        QStringLiteral("info_idx: ") + InfoIndexSql,
        QStringLiteral("holidays_idx: ") + HolidaysIndexSql,
    };
    QCOMPARE(rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);

    // A second check finds everything and writes nothing.
    const QByteArray before = KxTest::fileChecksum(path);
    // Equal checksums show that a complete file is left as it is, without even a rewrite of the
    // same schema.
    QVERIFY(KxDataInfo::checkTable(db, &message));
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// Each row describes a file, whether checkTable() accepts it, which objects it adds and how its
// message starts. Refused rows list no added objects.
void TestKxDataInfo::checkTable_data()
{
    QTest::addColumn<QString>("setupSql"); // run with the sqlite3 tool; empty: no file
    QTest::addColumn<QByteArray>("rawContent"); // written as the file when not empty
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("created");
    QTest::addColumn<QString>("messagePrefix");

    // In the order of creation, because the lists are compared element by element.
    const QStringList all = {QStringLiteral("table schedule_tbl"), QStringLiteral("table info_tbl"),
                             QStringLiteral("table holidays_tbl"), QStringLiteral("index schedule_idx"),
                             QStringLiteral("index info_idx"), QStringLiteral("index holidays_idx")};
    const QString foreign = QStringLiteral("The file is not a schedule file.");

    QTest::newRow("no file") << QString() << QByteArray() << true << all << QString();
    QTest::newRow("empty database") << QStringLiteral("PRAGMA user_version=0; VACUUM;") << QByteArray() << true
                                    << all << QString();
    // A partly built file is completed: the missing table and its index are added behind the four
    // objects already there.
    QTest::newRow("lacks holidays only")
        << ScheduleTableSql + u';' + InfoTableSql + u';' + ScheduleIndexSql + u';' + InfoIndexSql
        << QByteArray() << true
        << QStringList{QStringLiteral("table holidays_tbl"), QStringLiteral("index holidays_idx")} << QString();
    // An extra table does not make the file foreign as long as schedule_tbl is present. The table
    // without its index shows that indexes are completed as well.
    QTest::newRow("entry table beside a table of its own")
        << ScheduleTableSql + QStringLiteral("; CREATE TABLE notes(x);") << QByteArray() << true
        << QStringList{QStringLiteral("table info_tbl"), QStringLiteral("table holidays_tbl"),
                       QStringLiteral("index schedule_idx"), QStringLiteral("index info_idx"),
                       QStringLiteral("index holidays_idx")}
        << QString();
    // SQLite ignores letter case in table names, so creating schedule_tbl fails beside
    // SCHEDULE_TBL. The expected message is therefore the one for a failed creation, not the one
    // for a foreign file.
    QTest::newRow("entry table in other letter case")
        << QStringLiteral("CREATE TABLE \"SCHEDULE_TBL\" (x);") << QByteArray() << false << QStringList()
        << QStringLiteral("Unable to create the table of schedule_tbl in the schedule file.\n");
    // Has tables but no schedule_tbl, so it must be refused before anything is added to it.
    QTest::newRow("settings file")
        << QStringLiteral("CREATE TABLE Common_TBL(id INTEGER PRIMARY KEY, extra BLOB);"
                          "CREATE TABLE Window_TBL(id INTEGER PRIMARY KEY, url TEXT);"
                          "INSERT INTO Common_TBL(extra) VALUES('{}');")
        << QByteArray() << false << QStringList() << foreign;
    // Shares the name info_tbl with schedule files, which must not be enough for the file to be
    // accepted.
    QTest::newRow("holiday file")
        << QStringLiteral("CREATE TABLE info_tbl(id INTEGER PRIMARY KEY);"
                          "CREATE TABLE tables_tbl(id INTEGER PRIMARY KEY, table_name TEXT UNIQUE);"
                          "CREATE TABLE holidays_ja_tbl(id INTEGER PRIMARY KEY, date TEXT UNIQUE);")
        << QByteArray() << false << QStringList() << foreign;
    // Plain text, so the failure comes from reading the file as a database and has a message of
    // its own.
    QTest::newRow("not a database")
        << QString() << QByteArray("date,name\n2024/1/1,New Year\n") << false << QStringList()
        << QStringLiteral("An error occurred while cheking the table of the schedule file.\n");
}

void TestKxDataInfo::checkTable()
{
    QFETCH(QString, setupSql);
    QFETCH(QByteArray, rawContent);
    QFETCH(bool, result);
    QFETCH(QStringList, created);
    QFETCH(QString, messagePrefix);

    // The row's name becomes the file name, which gives each row a fresh file and, with it, a
    // fresh connection.
    const QString path = newPath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".lvkep"));
    // The setup statements print nothing, so any output counts as a failed setup.
    if (!setupSql.isEmpty())
        QCOMPARE(KxTest::sqlite3(path, setupSql), QString());
    if (!rawContent.isEmpty()) {
        // The file object ends with this block, which flushes and closes the file before the
        // checksum below is taken.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rawContent);
    }
    // Raw content is not a database and cannot be listed, and the "no file" row has nothing to
    // list, so both start from an empty list.
    const QStringList objectsBefore = rawContent.isEmpty() && QFile::exists(path) ? schemaObjects(path) : QStringList();
    const QByteArray checksumBefore = KxTest::fileChecksum(path);

    QSqlDatabase db = KxDataInfo::database(path);
    QString message;
    QCOMPARE(KxDataInfo::checkTable(db, &message), result);
    // Compares just the start of the message. An empty prefix fits any text, so accepted files get
    // the stricter check for an empty message below.
    QVERIFY2(message.startsWith(messagePrefix), qPrintable(message));
    if (result)
        QVERIFY(message.isEmpty());
    else
        QCOMPARE(KxTest::fileChecksum(path), checksumBefore); // refused files stay byte for byte

    // For "lacks holidays only" this expects the four earlier objects plus two new ones. For a
    // refused database `created` is empty, so the list must not change.
    if (rawContent.isEmpty())
        QCOMPARE(schemaObjects(path), objectsBefore + created);
}

void TestKxDataInfo::unopenableFile()
{
    // SQLite can create a missing file but not a missing folder, so opening this path fails.
    QSqlDatabase db = KxDataInfo::database(newPath(QStringLiteral("missing-folder/file.lvkep")));
    // The old text must be replaced, not kept or added to.
    QString message = QStringLiteral("stale");
    QVERIFY(!KxDataInfo::checkTable(db, &message));
    QCOMPARE(message, QStringLiteral("Unable to open the schedule file."));
    QVERIFY(!KxDataInfo::checkTable(db, nullptr)); // a null message is allowed
    QVERIFY(!KxDataInfo::clearTableData(db));
}

void TestKxDataInfo::connectionPerPath()
{
    // Spaces, quotes and non-Latin letters in the two paths check that a path works unchanged as a
    // connection name.
    const QString first = newPath(QStringLiteral("week plan 'A'.lvkep"));
    const QString second = newPath(QStringLiteral("週間 \"B\".lvkep"));

    QSqlDatabase a = KxDataInfo::database(first);
    QSqlDatabase b = KxDataInfo::database(second);
    QCOMPARE(a.connectionName(), first);
    QCOMPARE(b.connectionName(), second);
    QVERIFY(!a.isOpen()); // a new connection comes back unopened
    QVERIFY(KxDataInfo::checkTable(a));
    QVERIFY(KxDataInfo::checkTable(b));
    QVERIFY(QSqlQuery(a).exec(QStringLiteral("INSERT INTO info_tbl(version, updatetime) VALUES('1', 'now')")));

    // The row was inserted through `a`, so counts of 1 and 0 show that the two connections write
    // to separate files.
    QCOMPARE(KxTest::sqlite3(first, QStringLiteral("SELECT COUNT(*) FROM info_tbl")), QStringLiteral("1\n"));
    QCOMPARE(KxTest::sqlite3(second, QStringLiteral("SELECT COUNT(*) FROM info_tbl")), QStringLiteral("0\n"));

    // `a` and `again` are handles to the same named connection, so closing it here is what makes
    // the reopening below visible.
    a.close();
    QSqlDatabase again = KxDataInfo::database(first);
    QCOMPARE(again.connectionName(), first);
    QVERIFY(again.isOpen()); // an existing connection is reopened
}

void TestKxDataInfo::clearTableDataKeepsInformationAndHolidays()
{
    const QString path = newPath(QStringLiteral("clear.lvkep"));
    QSqlDatabase db = KxDataInfo::database(path);
    QVERIFY(KxDataInfo::checkTable(db));
    // Puts two entries of different date types into schedule_tbl and one row into each of the
    // other tables, so the test can tell what was cleared from what was kept.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral(
                 "INSERT INTO schedule_tbl(version, updatetime, date, date_type, start_time, end_time, type, url)"
                 " VALUES('3.0.0.0', '2024-05-01 10:00:00', '2024-05-01', 1, 600, 660, 1, '/data/a'),"
                 "       ('3.0.0.0', '2024-05-01 10:00:00', '2006-07-01', 32, -1, -1, 1, '/data/b');"
                 "INSERT INTO info_tbl(version, updatetime, territory_code, language_code, info)"
                 " VALUES('3.0.0.0', '2024-05-01 10:00:00', 'JP', 'ja', '{}');"
                 "INSERT INTO holidays_tbl(updatetime, date, name, territory_code, language_code)"
                 " VALUES('2024-05-01 10:00:00', '2024-05-03', '憲法記念日', 'JP', 'ja');")),
             QString());
    db.close();

    QVERIFY(KxDataInfo::clearTableData(db)); // opens the closed connection itself
    // The result is one line with columns split by "|": no entries, one information row, and the
    // holiday's name, which shows that its row is still there with its text intact.
    QCOMPARE(KxTest::sqlite3(path, QStringLiteral(
                 "SELECT (SELECT COUNT(*) FROM schedule_tbl), (SELECT COUNT(*) FROM info_tbl),"
                 " (SELECT name FROM holidays_tbl)")),
             QStringLiteral("0|1|憲法記念日\n"));
}

void TestKxDataInfo::unknownSchemaNames()
{
    // An index name is no table name, and the lookup respects letter case. Both misses give an
    // empty schema.
    QVERIFY(KxDataInfo::getTableSchema(QStringLiteral("holidays_idx")).isEmpty());
    QVERIFY(KxDataInfo::getTableSchema(QStringLiteral("SCHEDULE_TBL")).isEmpty());
    // One element for each column of schedule_tbl, from "id" to "extra".
    QCOMPARE(KxDataInfo::getTableSchema(QStringLiteral("schedule_tbl")).size(), 12);

    // A table name is not accepted as an index name. The result is marked invalid and its other
    // fields stay empty.
    const KxDataInfo::IndexParams invalid = KxDataInfo::getIndexParams(QStringLiteral("schedule_tbl"));
    QVERIFY(!invalid.valid);
    QVERIFY(invalid.indexName.isEmpty() && invalid.tableName.isEmpty() && invalid.columns.isEmpty());

    QSqlDatabase db = KxDataInfo::database(newPath(QStringLiteral("names.lvkep")));
    // Opened directly, without checkTable(), so the database starts with no tables or indexes.
    QVERIFY(db.open());
    QString message;
    QVERIFY(!KxDataInfo::createTable(QStringLiteral("notes_tbl"), db, &message));
    QCOMPARE(message, QStringLiteral("Unable to retrieve the schema of the schedule file."));
    // `message` still holds the text of the failed createTable() call, so this call has to replace
    // it.
    QVERIFY(!KxDataInfo::createTableIndex(QStringLiteral("notes_idx"), db, &message));
    QCOMPARE(message, QStringLiteral("Unable to retrieve ths parameters of index."));
    // A count of 0 shows that neither failed call left anything in the file.
    QCOMPARE(KxTest::sqlite3(db.databaseName(), QStringLiteral("SELECT COUNT(*) FROM sqlite_master")),
             QStringLiteral("0\n"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestKxDataInfo)
#include "tst_kxdatainfo.moc"
