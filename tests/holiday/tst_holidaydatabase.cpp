/*
 * Checks how Database creates, repairs, lists, copies and removes the SQLite holiday file of a
 * territory, and how Config places the folder for these files. A test usually prepares a file
 * through makeHolidayFile() or raw SQL, calls Database, and then compares the return value,
 * lastError() and the errorOccurred count. File content is read back with the sqlite3 tool, and
 * equal checksums show that a call wrote nothing. Several tests end a Database or call
 * initDatabase() first, so that its connection lets go of the file. The data home, the default
 * locale and the Config instance are shared by the tests.
 */
#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "HolidayTestSupport.h"
#include "KxHolidayConfig.h"
#include "KxHolidayDatabase.h"
#include "KxHolidayListModel.h"

using KxHoliday::Database;
using namespace Qt::StringLiterals;
using namespace HolidayTest;

namespace {

// Matches times such as "2024-12-01 10:00:00", the form SQLite's datetime() produces. It has no
// anchors of its own; the tests add "^" and "$" around the whole row.
const QString DateTimePattern = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");

// Reads outside the Database class, so a wrong write cannot be hidden by the same code reading it
// back. Each output line is one string with "|" between the columns, and NULL looks like an empty
// text unless the query uses quote().
QStringList sql(const QString &path, const QString &statement)
{
    return KxTest::sqlite3Lines(path, statement);
}

// Runs statements on a file with the sqlite3 tool; fails the test on error.
bool runSql(const QString &path, const QString &statements)
{
    // A failure is known by this marker text alone, so statements that print nothing count as
    // successful.
    return KxTest::sqlite3(path, statements) != QStringLiteral("<sqlite3 failed>");
}

} // namespace

// The holiday folder is emptied before each test and each data row, but Config and the default
// locale are not reset. A test that changes one of these must put it back itself.
class TestHolidayDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void namesAndPaths();
    void tableDefinitionByName_data();
    void tableDefinitionByName();
    void connectionLifecycle();

    void newFileGetsTheExactSchema();
    void otherLanguageAddsASecondDefault();
    void rebuildKeepsStoredValues_data();
    void rebuildKeepsStoredValues();
    void failedRebuildLeavesFileUnchanged();
    void filesNotOursAreRefused_data();
    void filesNotOursAreRefused();

    void hasHolidayTableNeedsTheTableItself();
    void deleteHolidayTable_data();
    void deleteHolidayTable();
    void setDefaultLanguage();

    void copyHolidays_data();
    void copyHolidays();
    void copyBetweenLanguagesOfOneFile();
    void copyFailures_data();
    void copyFailures();
    void copyReportsFailedInsertAndStoresNothing();
    void copyTheNationalHolidayList();

    void listsEveryHolidayFile();

    void removingAFileClosesHoldersOnThisThread();
    void removingAFileHeldByAWorkerIsRefused();

    void configFolder();
    void noFileWithoutATerritory();
    void systemRegionNote_data();
    void systemRegionNote();

private:
    QTemporaryDir m_home;
};

// A Database without an explicit language uses the one of the default locale. This is why the
// tests that only call setTerritory() work on holidays_ja_tbl.
void TestHolidayDatabase::initTestCase()
{
    QVERIFY(m_home.isValid());
    useDataHome(m_home);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

void TestHolidayDatabase::init()
{
    clearHolidayDir();
}

// Territory codes go into file names and language codes into table and index names, as in
// holidays_JP.db and holidays_ja_tbl. Other tests write these names out in raw SQL, so a change
// here breaks them too.
void TestHolidayDatabase::namesAndPaths()
{
    QCOMPARE(Database::getDatabaseFilePath(QLocale::Japan),
             m_home.path() + QStringLiteral("/com.quilvane.Lumivarta/holidays/holidays_JP.db"));
    QCOMPARE(Database::getHolidaysTableName(QLocale::English), QStringLiteral("holidays_en_tbl"));
    QCOMPARE(Database::getHolidaysIndexName(QLocale::Japanese), QStringLiteral("holidays_ja_idx"));
    Database database;
    // No language was set on this object; "ja" comes from the default locale.
    QCOMPARE(database.getHolidaysTableName(), QStringLiteral("holidays_ja_tbl"));
    QCOMPARE(Database::requiredTables(), (QStringList{QStringLiteral("info_tbl"), QStringLiteral("tables_tbl")}));

    QVERIFY(Database::isHolidayTableNameOf(QStringLiteral("holidays_ja_tbl"), QStringLiteral("ja")));
    QVERIFY(!Database::isHolidayTableNameOf(QStringLiteral("holidays_en_tbl"), QStringLiteral("ja")));
    // The name fits the code exactly and is still refused, because the code contains a quote.
    // Inside an SQL statement such a character could end the quoted name early.
    QVERIFY(!Database::isHolidayTableNameOf(QStringLiteral("holidays_j\"a_tbl"), QStringLiteral("j\"a")));
    QVERIFY(!Database::isHolidayTableNameOf(QStringLiteral("info_tbl"), QStringLiteral("ja")));
}

// The two fixed tables are found whatever the case of the name, and the definition carries the
// lower-case name. Holiday tables need the exact lower-case prefix. An empty index name for a
// known table means that it has no index.
void TestHolidayDatabase::tableDefinitionByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("definedName");
    QTest::addColumn<QString>("indexName");

    QTest::newRow("info") << "info_tbl" << "info_tbl" << "";
    QTest::newRow("info in capitals") << "INFO_TBL" << "info_tbl" << "";
    QTest::newRow("tables, mixed case") << "Tables_Tbl" << "tables_tbl" << "tables_idx";
    QTest::newRow("Japanese holidays") << "holidays_ja_tbl" << "holidays_ja_tbl" << "holidays_ja_idx";
    QTest::newRow("English holidays") << "holidays_en_tbl" << "holidays_en_tbl" << "holidays_en_idx";
    QTest::newRow("holidays with a capital H") << "Holidays_ja_tbl" << "" << "";
    QTest::newRow("unknown") << "schedule_tbl" << "" << "";
}

// An unknown name gives an empty definition rather than an error, so callers can tell by the empty
// name or column list.
void TestHolidayDatabase::tableDefinitionByName()
{
    QFETCH(QString, name);
    QFETCH(QString, definedName);
    QFETCH(QString, indexName);
    Database database;
    const Database::TableDef def = database.getTabeleDef(name);
    QCOMPARE(def.name, definedName);
    QCOMPARE(def.indexName, indexName);
    // Both sides must agree: a known table has columns, an unknown one has none.
    QCOMPARE(def.columns.isEmpty(), definedName.isEmpty());
}

// Follows a connection from an object without a territory, through opening and renewal, to its
// removal with the object.
void TestHolidayDatabase::connectionLifecycle()
{
    // Kept outside the block because the name is needed after the Database is gone.
    QString connection;
    {
        Database database;
        QSignalSpy errors(&database, &Database::errorOccurred);
        // Without a territory there is no path to open, which is why the message ends with an
        // empty file path. The failure is returned, kept in lastError() and signalled once.
        QVERIFY(!database.openDatabase());
        QCOMPARE(database.lastError(), QStringLiteral("Unable to open the holiday database. (File Path: )"));
        QCOMPARE(errors.count(), 1);

        database.setTerritory(QLocale::Japan);
        connection = database.connectionName();
        QVERIFY(connection.startsWith(QLatin1String("holidays_0x")));
        // Setting the territory registers the connection but does not open it. The file is touched
        // only by openDatabase() or by calls that open it themselves.
        QVERIFY(QSqlDatabase::connectionNames().contains(connection));
        QVERIFY(!database.db().isOpen());
        QVERIFY(database.openDatabase());
        QVERIFY(!database.hasError());

        database.setTerritory(QLocale::Japan); // the same territory keeps the connection
        QVERIFY(database.db().isOpen());
        database.initDatabase(); // made afresh
        // initDatabase() replaces the open connection by a closed one to the same path. Other
        // tests rely on this to release a file before they read its checksum.
        QVERIFY(!database.db().isOpen());
        QCOMPARE(database.db().databaseName(), holidayFile(QStringLiteral("JP")));
    }
    // The destructor must also take the name out of Qt's global list, or each Database ever made
    // would leave an entry there.
    QVERIFY(!QSqlDatabase::connectionNames().contains(connection));
}

// Pins down the schema text, the default rows and the fact that a second check finds nothing to
// do.
void TestHolidayDatabase::newFileGetsTheExactSchema()
{
    Database database;
    database.setTerritory(QLocale::Japan);
    QSignalSpy errors(&database, &Database::errorOccurred);
    QVERIFY2(database.verifyDatabase(), qPrintable(database.lastError()));
    QCOMPARE(errors.count(), 0);

    const QString path = holidayFile(QStringLiteral("JP"));
    // Ordering by rowid gives the order of creation in a new file. Indexes that SQLite makes by
    // itself for UNIQUE or a text primary key have no SQL text, and the NOT NULL condition leaves
    // them out.
    QCOMPARE(sql(path, QStringLiteral("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                                      "WHERE sql IS NOT NULL ORDER BY rowid")),
             (QStringList{
                 QStringLiteral("table info_tbl: CREATE TABLE 'info_tbl' ('territory_code' TEXT PRIMARY KEY , "
                                "'territory_name' TEXT , 'note' TEXT , "
                                "'created' DATETIME DEFAULT (datetime('now', 'localtime')) )"),
                 QStringLiteral("table tables_tbl: CREATE TABLE 'tables_tbl' ('id' INTEGER PRIMARY KEY , "
                                "'table_name' TEXT UNIQUE , 'language_code' TEXT , 'language_name' TEXT , "
                                "'native_name' TEXT , 'default_language' BOOLEAN , "
                                "'updated' DATETIME DEFAULT (datetime('now', 'localtime')) )"),
                 QStringLiteral("index tables_idx: CREATE INDEX 'tables_idx' on 'tables_tbl' "
                                "('table_name', 'language_code')"),
                 QStringLiteral("table holidays_ja_tbl: CREATE TABLE 'holidays_ja_tbl' ('id' INTEGER PRIMARY KEY , "
                                "'date' TEXT UNIQUE , 'title' TEXT , 'sub_title' TEXT , 'note' TEXT , "
                                "'updated' DATETIME DEFAULT (datetime('now', 'localtime')) )"),
                 QStringLiteral("index holidays_ja_idx: CREATE INDEX 'holidays_ja_idx' on 'holidays_ja_tbl' ('date')"),
             }));

    const QStringList info = sql(path, QStringLiteral("SELECT territory_code, territory_name, note, created FROM info_tbl"));
    QCOMPARE(info.size(), 1);
    // The empty field between the bars is the note, so a row reads like "JP|Japan||2025-01-01
    // 10:00:00".
    QVERIFY2(QRegularExpression(QStringLiteral("^JP\\|Japan\\|\\|") + DateTimePattern + QLatin1Char('$'))
                 .match(info.first()).hasMatch(),
             qPrintable(info.first()));
    const QStringList tables = sql(path, QStringLiteral("SELECT * FROM tables_tbl"));
    QCOMPARE(tables.size(), 1);
    // The language of the new table is registered under id 1 and flagged as default, here by the 1
    // before the time.
    QVERIFY2(QRegularExpression(QStringLiteral("^1\\|holidays_ja_tbl\\|ja\\|Japanese\\|日本語\\|1\\|") + DateTimePattern
                                + QLatin1Char('$'))
                 .match(tables.first()).hasMatch(),
             qPrintable(tables.first()));

    // Verifying a file that is up to date writes nothing.
    const QByteArray before = KxTest::fileChecksum(path);
    // A new object knows nothing of the first run, so it has to find from the file alone that
    // everything is in place.
    Database again;
    again.setTerritory(QLocale::Japan);
    QVERIFY(again.verifyDatabase());
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// verifyDatabase() adds the table of the object's language to a file that already has another one.
// It flags the new language as default without clearing the flag of the first, so both rows end in
// 1.
void TestHolidayDatabase::otherLanguageAddsASecondDefault()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    Database english;
    // The language decides which holiday table verifyDatabase() looks for and creates.
    english.setLanguage(QLocale::English);
    english.setTerritory(QLocale::Japan);
    QVERIFY(english.verifyDatabase());
    QCOMPARE(sql(holidayFile(QStringLiteral("JP")),
                 QStringLiteral("SELECT language_code, default_language FROM tables_tbl ORDER BY id")),
             (QStringList{QStringLiteral("ja|1"), QStringLiteral("en|1")}));

    // Registering a language that has a row already leaves the row as it is.
    QVERIFY(english.createHolidayTable(QLocale::English, false));
    QCOMPARE(sql(holidayFile(QStringLiteral("JP")), QStringLiteral("SELECT default_language FROM tables_tbl WHERE language_code='en'")),
             QStringList{QStringLiteral("1")});
}

// Each row stores one table that differs from the schema in a column type or a missing column. The
// query prints what must survive the rebuild, and the expected list has one string per output
// line.
void TestHolidayDatabase::rebuildKeepsStoredValues_data()
{
    QTest::addColumn<QString>("storedTable");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // The number 20250101 becomes the text "20250101", while id 7 and the old update time stay.
    // The new index carries the suffix "_new", and no table with that suffix may be left over.
    QTest::newRow("holiday date declared INTEGER")
        << "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date INTEGER, title TEXT, sub_title TEXT, "
           "note TEXT, updated DATETIME);"
           "INSERT INTO holidays_ja_tbl VALUES (7, 20250101, 'New Year', 'sub', 'note', '2024-12-01 10:00:00');"
        << "SELECT id, date, typeof(date), title, sub_title, note, updated FROM holidays_ja_tbl;"
           "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL AND tbl_name='holidays_ja_tbl';"
           "SELECT count(*) FROM sqlite_master WHERE name LIKE '%_new' AND type='table';"
        << QStringList{u"7|20250101|text|New Year|sub|note|2024-12-01 10:00:00"_s, u"holidays_ja_idx_new"_s, u"0"_s};
    // Columns the old table lacked are filled with NULL. quote() prints them as NULL; without it
    // they would look the same as empty texts.
    QTest::newRow("holiday table without sub_title and note")
        << "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date TEXT UNIQUE, title TEXT, updated DATETIME);"
           "INSERT INTO holidays_ja_tbl VALUES (1, '2025-01-01', 'New Year', '2024-12-01 10:00:00');"
        << "SELECT id, date, title, quote(sub_title), quote(note), updated FROM holidays_ja_tbl;"
        << QStringList{u"1|2025-01-01|New Year|NULL|NULL|2024-12-01 10:00:00"_s};
    // The index left by an earlier rebuild is made afresh on the new table.
    QTest::newRow("holiday table rebuilt before")
        << "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date TEXT UNIQUE, title TEXT, sub_title TEXT,"
           " updated DATETIME);"
           "CREATE INDEX holidays_ja_idx_new ON holidays_ja_tbl (date);"
           "INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', 'New Year');"
        << "SELECT date, title FROM holidays_ja_tbl;"
           "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL AND tbl_name='holidays_ja_tbl';"
        << QStringList{u"2025-01-01|New Year"_s, u"holidays_ja_idx_new"_s};
    // The stored row of the territory replaces the default row the new
    // table is created with; both carry the same primary key.
    QTest::newRow("info_tbl without note")
        << "CREATE TABLE info_tbl (territory_code TEXT PRIMARY KEY, territory_name TEXT, created DATETIME);"
           "INSERT INTO info_tbl VALUES ('JP', 'Japan (stored)', '2020-01-02 03:04:05');"
        << "SELECT territory_code, territory_name, quote(note), created FROM info_tbl;"
        << QStringList{u"JP|Japan (stored)|NULL|2020-01-02 03:04:05"_s};
    // Here no stored row takes the place of the default one, so the row made with the new table
    // stays.
    QTest::newRow("empty info_tbl gets the default row")
        << "CREATE TABLE info_tbl (territory_code INTEGER, territory_name TEXT);"
        << "SELECT territory_code, territory_name, note FROM info_tbl;"
        << QStringList{u"JP|Japan|"_s};
    // The text '3' is stored as the integer 3 in the new id column. The native name "x" also
    // survives, so an existing language row is not overwritten with the computed names.
    QTest::newRow("tables_tbl with a textual id")
        << "CREATE TABLE tables_tbl (id TEXT, table_name TEXT, language_code TEXT, language_name TEXT, "
           "native_name TEXT, default_language BOOLEAN, updated DATETIME);"
           "INSERT INTO tables_tbl VALUES ('3', 'holidays_ja_tbl', 'ja', 'Japanese', 'x', 1, '2020-01-01 00:00:00');"
        << "SELECT id, typeof(id), table_name, native_name, default_language, updated FROM tables_tbl;"
        << QStringList{u"3|integer|holidays_ja_tbl|x|1|2020-01-01 00:00:00"_s};
}

// The file holds just the one table from the data row. verifyDatabase() must still accept it as a
// holiday file, rebuild that table and add whatever else is required.
void TestHolidayDatabase::rebuildKeepsStoredValues()
{
    QFETCH(QString, storedTable);
    QFETCH(QString, query);
    QFETCH(QStringList, expected);

    const QString path = holidayFile(QStringLiteral("JP"));
    QVERIFY(runSql(path, storedTable));
    Database database;
    database.setTerritory(QLocale::Japan);
    QVERIFY2(database.verifyDatabase(), qPrintable(database.lastError()));
    QCOMPARE(sql(path, query), expected);

    // The rebuilt file is up to date.
    const QByteArray before = KxTest::fileChecksum(path);
    // This run must also accept an index name ending in "_new" as it is; otherwise each check
    // would rebuild the table again.
    QVERIFY(database.verifyDatabase());
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// A rebuild must work completely or not at all. The integer date column makes it necessary, and
// the double date makes it fail while rows are being copied.
void TestHolidayDatabase::failedRebuildLeavesFileUnchanged()
{
    const QString path = holidayFile(QStringLiteral("JP"));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    // Two rows share a date, which the rebuilt table's unique date refuses.
    QVERIFY(runSql(path, QStringLiteral("DROP TABLE holidays_ja_tbl;"
                                        "CREATE TABLE holidays_ja_tbl (id INTEGER PRIMARY KEY, date INTEGER, title TEXT,"
                                        " sub_title TEXT, note TEXT, updated DATETIME);"
                                        "INSERT INTO holidays_ja_tbl (date, title) VALUES (20250101, 'a'), (20250101, 'b');")));
    // Taken after the table was swapped by hand, so it describes the file exactly as
    // verifyDatabase() finds it.
    const QByteArray before = KxTest::fileChecksum(path);

    Database database;
    database.setTerritory(QLocale::Japan);
    QSignalSpy errors(&database, &Database::errorOccurred);
    QVERIFY(!database.verifyDatabase());
    QVERIFY2(database.lastError().startsWith(QLatin1String("Failed to copy the holidays_ja_tbl table. ")),
             qPrintable(database.lastError()));
    // One failure gives one signal, even though several steps of the check lie above the failing
    // copy.
    QCOMPARE(errors.count(), 1);
    database.initDatabase(); // let go of the file before reading it
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// Either content is written as raw bytes, or statements build a valid SQLite file. The two
// messages keep a foreign but readable database apart from a file that SQLite cannot read.
void TestHolidayDatabase::filesNotOursAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QString>("message");

    QTest::newRow("another program's database")
        << QByteArray() << "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO customers VALUES (1, 'x');"
        << "The file is not a holiday file.";
    // The 33 bytes repeated 200 times make 6600, well beyond the 100-byte header an SQLite file
    // starts with. The file is therefore refused for its content and not for being short.
    QTest::newRow("not a database") << QByteArray("holiday list\n2025-01-01,New Year\n").repeated(200) << ""
                                    << "Unable to read the holiday database.";
}

// Refusing must leave the foreign file byte for byte as it was: no tables added, nothing
// recreated.
void TestHolidayDatabase::filesNotOursAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, statements);
    QFETCH(QString, message);

    const QString path = holidayFile(QStringLiteral("JP"));
    if (!content.isEmpty()) {
        // Leaving this block closes the file and writes out its buffer, so the checksum below
        // covers the whole content.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else {
        QVERIFY(runSql(path, statements));
    }
    const QByteArray before = KxTest::fileChecksum(path);

    Database database;
    database.setTerritory(QLocale::Japan);
    QSignalSpy errors(&database, &Database::errorOccurred);
    QVERIFY(!database.verifyDatabase());
    QVERIFY2(database.lastError().startsWith(message), qPrintable(database.lastError()));
    // The path in the message tells the user which file was refused.
    QVERIFY(database.lastError().contains(path));
    QCOMPARE(errors.count(), 1);
    database.initDatabase();
    QCOMPARE(KxTest::fileChecksum(path), before);
}

// A language counts as present only if its row in tables_tbl and the table itself both exist.
void TestHolidayDatabase::hasHolidayTableNeedsTheTableItself()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    Database database;
    database.setTerritory(QLocale::Japan);
    // The marker text shows when the out parameter is written: it receives the name on success and
    // keeps its value on failure. The pointer may also be left out, as in the call for English.
    QString tableName = QStringLiteral("untouched");
    QVERIFY(database.hasHolidayTable(QLocale::Japanese, &tableName));
    QCOMPARE(tableName, QStringLiteral("holidays_ja_tbl"));
    QVERIFY(!database.hasHolidayTable(QLocale::English));

    // Registered, but the table was dropped outside the program.
    QVERIFY(runSql(holidayFile(QStringLiteral("JP")), QStringLiteral("DROP TABLE holidays_ja_tbl")));
    // Starts over with a new connection after the file was changed from outside.
    database.initDatabase();
    tableName = QStringLiteral("untouched");
    QVERIFY(!database.hasHolidayTable(QLocale::Japanese, &tableName));
    QCOMPARE(tableName, QStringLiteral("untouched"));
}

// An empty message stands for a deletion that must succeed. The other rows must fail with a text
// that begins as given.
void TestHolidayDatabase::deleteHolidayTable_data()
{
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");

    QTest::newRow("registered language") << "" << int(QLocale::English) << "";
    // No row supplies a table name here, so the message shows the name derived from the language.
    QTest::newRow("language without row or table")
        << "" << int(QLocale::German) << "Failed to delete the table \"holidays_de_tbl\". ";
    // Dropping whatever table the row names would remove info_tbl. The stored name therefore has
    // to belong to the language before it is used.
    QTest::newRow("row naming another table")
        << "UPDATE tables_tbl SET table_name='info_tbl' WHERE language_code='en'" << int(QLocale::English)
        << "The holiday file lists an invalid table name \"info_tbl\".";
    // The text begins with the correct table name, so a comparison of the beginning alone would
    // let the second statement through. The whole name has to match.
    QTest::newRow("row naming a statement")
        << "UPDATE tables_tbl SET table_name='holidays_en_tbl; DROP TABLE info_tbl' WHERE language_code='en'"
        << int(QLocale::English) << "The holiday file lists an invalid table name";
}

void TestHolidayDatabase::deleteHolidayTable()
{
    QFETCH(QString, tamper);
    QFETCH(int, language);
    QFETCH(QString, message);

    const QString path = holidayFile(QStringLiteral("JP"));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    // The second call adds an English table to the same file, so deleting it leaves Japanese
    // behind.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    if (!tamper.isEmpty())
        QVERIFY(runSql(path, tamper));
    const QByteArray before = KxTest::fileChecksum(path);

    {
        // The block ends the connection before the file is read by other means.
        Database database;
        database.setTerritory(QLocale::Japan);
        QSignalSpy errors(&database, &Database::errorOccurred);
        const bool deleted = database.deleteHolidayTable(QLocale::Language(language));
        QCOMPARE(deleted, message.isEmpty());
        QCOMPARE(database.hasError(), !message.isEmpty());
        QVERIFY2(message.isEmpty() || database.lastError().startsWith(message), qPrintable(database.lastError()));
        // deleteHolidayTable() reports through its result and lastError() and sends no signal,
        // unlike verifyDatabase(). The caller has to show the error itself.
        QCOMPARE(errors.count(), 0);
    }
    if (message.isEmpty()) {
        // Success means that both the row in tables_tbl and the table are gone. The name pattern
        // ends in "_tbl" and so skips the indexes.
        QCOMPARE(sql(path, QStringLiteral("SELECT language_code FROM tables_tbl")), QStringList{QStringLiteral("ja")});
        QCOMPARE(sql(path, QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'holidays_%_tbl'")),
                 QStringList{QStringLiteral("holidays_ja_tbl")});
    } else {
        // A refused deletion must leave the row as well as the table, which the unchanged checksum
        // shows in one step.
        QCOMPARE(KxTest::fileChecksum(path), before);
    }
}

// Setting a default clears the flag on the other rows, so "ja|1", "en|0" turns into "ja|0",
// "en|1".
void TestHolidayDatabase::setDefaultLanguage()
{
    const QString path = holidayFile(QStringLiteral("JP"));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    Database database;
    database.setTerritory(QLocale::Japan);
    // The false argument registers English without the default flag; verifyDatabase() with English
    // as its language would have set it.
    QVERIFY(database.createHolidayTable(QLocale::English, false));
    const QString query = QStringLiteral("SELECT language_code, default_language FROM tables_tbl ORDER BY id");
    QCOMPARE(sql(path, query), (QStringList{QStringLiteral("ja|1"), QStringLiteral("en|0")}));

    QVERIFY(database.setDefaultLanguage(QLocale::English));
    QCOMPARE(sql(path, query), (QStringList{QStringLiteral("ja|0"), QStringLiteral("en|1")}));
    // A language the file does not have leaves it without a default.
    QVERIFY(database.setDefaultLanguage(QLocale::German));
    QCOMPARE(sql(path, query), (QStringList{QStringLiteral("ja|0"), QStringLiteral("en|0")}));
}

// Three dates are copied onto a table that already has 2025-01-01. Without overwriting, the count
// is 3 - 1 = 2 and the stored row stays. With it, the count is 3 and the whole row is replaced, so
// the old sub_title "keep" is gone.
void TestHolidayDatabase::copyHolidays_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<qint64>("copied");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("keep stored dates") << false << qint64(2)
                                       << QStringList{u"2025-01-01|Stored New Year|keep"_s, u"2025-02-11|Foundation|"_s,
                                                      u"2025-04-29|Showa|"_s};
    QTest::newRow("overwrite") << true << qint64(3)
                               << QStringList{u"2025-01-01|New Year|"_s, u"2025-02-11|Foundation|"_s, u"2025-04-29|Showa|"_s};
}

void TestHolidayDatabase::copyHolidays()
{
    QFETCH(bool, overwrite);
    QFETCH(qint64, copied);
    QFETCH(QStringList, stored);

    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese,
                            {{u"2025-01-01"_s, u"New Year"_s}, {u"2025-02-11"_s, u"Foundation"_s}, {u"2025-04-29"_s, u"Showa"_s}}));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English, {{u"2025-01-01"_s, u"Stored New Year"_s}}));
    const QString us = holidayFile(QStringLiteral("US"));
    // Marks the stored row, which shows whether a copy replaced it, changed just its title or left
    // it alone.
    QVERIFY(runSql(us, QStringLiteral("UPDATE holidays_en_tbl SET sub_title='keep'")));

    Database database;
    qint64 srcCount = 0;
    qint64 copiedCount = 0;
    QVERIFY2(database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::UnitedStates, QLocale::English,
                                   overwrite, &srcCount, &copiedCount),
             qPrintable(database.lastError()));
    // The source count is 3 in both cases; skipped dates lower only the number of copied rows.
    QCOMPARE(srcCount, 3);
    QCOMPARE(copiedCount, copied);
    QCOMPARE(sql(us, QStringLiteral("SELECT date, title, sub_title FROM holidays_en_tbl ORDER BY date")), stored);
}

// Both languages live in one file: the copy must not read and write it over
// two connections at once, where the writer would wait on the reader's lock.
void TestHolidayDatabase::copyBetweenLanguagesOfOneFile()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese,
                            {{u"2025-01-01"_s, u"元日"_s}, {u"2025-02-11"_s, u"建国記念の日"_s}, {u"2025-04-29"_s, u"昭和の日"_s}}));
    // Adds an empty English table to the Japanese file, so each of the three dates is new to the
    // destination.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    Database database;
    qint64 srcCount = 0;
    qint64 copiedCount = 0;
    QVERIFY2(database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::Japan, QLocale::English, false,
                                   &srcCount, &copiedCount),
             qPrintable(database.lastError()));
    QCOMPARE(srcCount, 3);
    QCOMPARE(copiedCount, 3);
    QCOMPARE(sql(holidayFile(QStringLiteral("JP")), QStringLiteral("SELECT date, title FROM holidays_en_tbl ORDER BY date")),
             (QStringList{QStringLiteral("2025-01-01|元日"), QStringLiteral("2025-02-11|建国記念の日"),
                          QStringLiteral("2025-04-29|昭和の日")}));
}

// Both cases fail before a row is copied: one for want of a source table, the other because the
// destination row names a table that is not its own.
void TestHolidayDatabase::copyFailures_data()
{
    QTest::addColumn<int>("sourceLanguage");
    QTest::addColumn<QString>("tamper");
    QTest::addColumn<QString>("message");

    QTest::newRow("source language missing") << int(QLocale::German) << ""
                                             << "The source holidays table does not exist.";
    QTest::newRow("destination row naming another table")
        << int(QLocale::Japanese) << "UPDATE tables_tbl SET table_name='info_tbl' WHERE language_code='en'"
        << "The holiday file lists an invalid table name \"info_tbl\".";
}

// Both counts are -1 when the copy never got as far as the rows. This differs from 3 and 0, the
// result when an insert fails after the source was read.
void TestHolidayDatabase::copyFailures()
{
    QFETCH(int, sourceLanguage);
    QFETCH(QString, tamper);
    QFETCH(QString, message);

    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, {{u"2025-01-01"_s, u"New Year"_s}}));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    const QString us = holidayFile(QStringLiteral("US"));
    if (!tamper.isEmpty())
        QVERIFY(runSql(us, tamper));
    const QByteArray before = KxTest::fileChecksum(us);

    Database database;
    qint64 srcCount = 0;
    qint64 copiedCount = 0;
    // Overwriting is switched on, and even so the destination file must keep its checksum.
    QVERIFY(!database.copyHolidays(QLocale::Japan, QLocale::Language(sourceLanguage), QLocale::UnitedStates,
                                   QLocale::English, true, &srcCount, &copiedCount));
    QCOMPARE(database.lastError(), message);
    QCOMPARE(srcCount, -1);
    QCOMPARE(copiedCount, -1);
    QCOMPARE(KxTest::fileChecksum(us), before);
}

// The second of three rows fails, after the first has been inserted. The copy must take that first
// row back, name the failing date and pass on the database's own error text.
void TestHolidayDatabase::copyReportsFailedInsertAndStoresNothing()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese,
                            {{u"2025-01-01"_s, u"New Year"_s}, {u"2025-02-11"_s, u"refused"_s}, {u"2025-04-29"_s, u"Showa"_s}}));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    const QString us = holidayFile(QStringLiteral("US"));
    // RAISE(ABORT) undoes just the statement that failed and leaves the transaction open. That the
    // first row disappears as well is therefore the work of copyHolidays().
    QVERIFY(runSql(us, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON holidays_en_tbl "
                                      "WHEN NEW.title = 'refused' BEGIN SELECT RAISE(ABORT, 'title refused'); END;")));

    Database database;
    qint64 srcCount = 0;
    qint64 copiedCount = 0;
    QVERIFY(!database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::UnitedStates, QLocale::English, false,
                                   &srcCount, &copiedCount));
    QVERIFY2(database.lastError().startsWith(QLatin1String("Unable to copy the holiday of 2025-02-11. title refused")),
             qPrintable(database.lastError()));
    QCOMPARE(srcCount, 3);
    // Counts what is stored in the end, so it is 0 and not the 1 that was inserted before the
    // failure.
    QCOMPARE(copiedCount, 0);
    QCOMPARE(sql(us, QStringLiteral("SELECT count(*) FROM holidays_en_tbl")), QStringList{QStringLiteral("0")});
}

// Copies a long real list between two tables of one file. The date column is unique and
// overwriting is off, so 1067 copied rows also mean 1067 different dates.
void TestHolidayDatabase::copyTheNationalHolidayList()
{
    const Holidays rows = syukujitsuRows();
    // Checked first, so that a changed list is reported here and not as a failed copy further
    // down.
    QCOMPARE(rows.size(), 1067);
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, rows));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));

    Database database;
    qint64 srcCount = 0;
    qint64 copiedCount = 0;
    QVERIFY2(database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::Japan, QLocale::English, false,
                                   &srcCount, &copiedCount),
             qPrintable(database.lastError()));
    QCOMPARE(srcCount, 1067);
    QCOMPARE(copiedCount, 1067);
    const QString path = holidayFile(QStringLiteral("JP"));
    QCOMPARE(sql(path, QStringLiteral("SELECT count(*), min(date), max(date) FROM holidays_en_tbl")),
             QStringList{QStringLiteral("1067|1955-01-01|2027-11-23")});
    QCOMPARE(sql(path, QStringLiteral("SELECT title FROM holidays_en_tbl WHERE date='2025-01-01'")),
             QStringList{QStringLiteral("元日")});
}

// Lists a folder with ordinary files, a file without its info row, one whose info row names
// another territory, and one that is no database. The last two kinds of damage must not stop the
// listing of the others.
void TestHolidayDatabase::listsEveryHolidayFile()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    QVERIFY(makeHolidayFile(QLocale::Germany, QLocale::German));
    QVERIFY(makeHolidayFile(QLocale::France, QLocale::French));
    // Without a row in info_tbl the file has no territory to report and is left out, although its
    // name still says DE.
    QVERIFY(runSql(holidayFile(QStringLiteral("DE")), QStringLiteral("DELETE FROM info_tbl")));
    // The listed code comes from info_tbl and not from the file name: holidays_FR.db appears as
    // IT.
    QVERIFY(runSql(holidayFile(QStringLiteral("FR")), QStringLiteral("UPDATE info_tbl SET territory_code='IT', note='moved'")));
    QFile junk(holidayFile(QStringLiteral("XX")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("not a database").repeated(100));
    junk.close();
    // Listing is meant to read only, so the unreadable file must keep its bytes too.
    const QByteArray junkBefore = KxTest::fileChecksum(junk.fileName());

    const QList<Database::CountryInfo> countries = Database::allholidayInfo();
    QStringList codes;
    for (const Database::CountryInfo &country : countries)
        codes << country.territoryCode;
    QCOMPARE(codes, (QStringList{QStringLiteral("IT"), QStringLiteral("JP"), QStringLiteral("US")}));
    QCOMPARE(countries.at(0).note, QStringLiteral("moved"));
    const Database::CountryInfo &japan = countries.at(1);
    QCOMPARE(japan.territoryName, QStringLiteral("Japan"));
    QVERIFY(japan.created.isValid());
    // The Japanese table was made first but comes second, so the keys follow the table names and
    // not the order of creation.
    QCOMPARE(japan.tables.keys(), (QStringList{QStringLiteral("holidays_en_tbl"), QStringLiteral("holidays_ja_tbl")}));
    const Database::TableInfo ja = japan.tables.value(QStringLiteral("holidays_ja_tbl"));
    QCOMPARE(ja.languageCode, QStringLiteral("ja"));
    QCOMPARE(ja.languageName, QStringLiteral("Japanese"));
    QCOMPARE(ja.nativeName, QStringLiteral("日本語"));
    QVERIFY(ja.isDefault);
    QVERIFY(ja.updated.isValid());
    // No connection of this name may stay registered once the listing has returned.
    QVERIFY(!QSqlDatabase::connectionNames().contains(QStringLiteral("holidayInfo_connection")));
    QCOMPARE(KxTest::fileChecksum(junk.fileName()), junkBefore);
}

// Without closing, a holder's connection would keep writing into the unlinked
// file and every such write would be lost without a word.
void TestHolidayDatabase::removingAFileClosesHoldersOnThisThread()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    Database holder;
    holder.setTerritory(QLocale::Japan);
    QVERIFY(holder.openDatabase());
    // A successful removal must empty an old message, so callers may reuse one string.
    QString message = QStringLiteral("stale");
    QVERIFY(Database::removeDatabaseFile(QLocale::Japan, &message));
    QVERIFY(message.isEmpty());
    QVERIFY(!QFile::exists(holidayFile(QStringLiteral("JP"))));
    // The holder was closed from outside, without a call on it. Code that keeps a Database must
    // expect its connection to be closed after a file was removed.
    QVERIFY(!holder.db().isOpen());

    // Opening again works because SQLite creates an empty file at the path. That file has no
    // holiday table, so the INSERT fails visibly instead of going into the removed file.
    QVERIFY(holder.openDatabase());
    QSqlQuery insert(holder.db());
    QVERIFY(!insert.exec(QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES ('2025-01-01', 'x')")));

    QVERIFY(!Database::removeDatabaseFile(QLocale::Germany, &message)); // no such file
    QVERIFY(!message.isEmpty());
}

// The counterpart to the test above: a holder on another thread cannot be closed from here, as Qt
// ties a connection to its thread. The removal is refused until the worker has ended its
// connection.
void TestHolidayDatabase::removingAFileHeldByAWorkerIsRefused()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    const QString path = holidayFile(QStringLiteral("JP"));
    QSemaphore opened;
    QSemaphore release;
    QScopedPointer<QThread> worker(QThread::create([&] {
        {
            // The inner block destroys the Database in the worker, before the second signal is
            // given below it.
            Database database;
            database.setTerritory(QLocale::Japan);
            (void)database.openDatabase();
            opened.release();
            release.acquire();
        }
        // The semaphore is used twice: the first release reports that the open call was made, this
        // one that the connection is gone.
        opened.release();
    }));
    worker->start();
    opened.acquire();

    QString message;
    QVERIFY(!Database::removeDatabaseFile(QLocale::Japan, &message));
    QVERIFY2(message.startsWith(QLatin1String("The holiday file is in use by another task.")), qPrintable(message));
    QVERIFY(QFile::exists(path));

    release.release();
    // Waits for the second signal. Without it the removal could still meet the open connection and
    // be refused.
    opened.acquire();
    QVERIFY(worker->wait(10000));
    // The same call that was refused before now succeeds, so the refusal left no lasting state
    // behind.
    QVERIFY(Database::removeDatabaseFile(QLocale::Japan, &message));
    QVERIFY(!QFile::exists(path));
}

// Config is one instance for the whole process, so the folder set here would also apply to later
// tests. An empty path stands for the default folder.
void TestHolidayDatabase::configFolder()
{
    KxHoliday::Config *config = KxHoliday::Config::instance();
    const QString defaultPath = m_home.path() + QStringLiteral("/com.quilvane.Lumivarta");
    QCOMPARE(config->dirPath(), defaultPath);
    QCOMPARE(config->dataDirPath(), defaultPath + QStringLiteral("/holidays"));

    // The signal is expected only when the resulting path differs, and it carries the new path.
    QSignalSpy changed(config, &KxHoliday::Config::dirPathChanged);
    config->setDirPath(QString()); // the default again: no change
    QCOMPARE(changed.count(), 0);
    QTemporaryDir other;
    config->setDirPath(other.path());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), other.path());
    QCOMPARE(config->dataDirPath(), other.path() + QStringLiteral("/holidays"));
    // Has to run before the end of the test, when the temporary folder is deleted and the later
    // tests need the default again.
    config->setDirPath(QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(config->dirPath(), defaultPath);
}

// A locale without a territory has no holiday file: nothing that reads or
// writes holidays for it leaves one (SQLite would create an empty
// "holidays_.db" on opening its path).
void TestHolidayDatabase::noFileWithoutATerritory()
{
    // The one real file serves as a valid source and destination below, so those calls can fail
    // only for want of a territory.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, syukujitsuRows()));
    {
        Database database;
        database.setTerritory(QLocale::Japan);
        QVERIFY(database.openDatabase());
        // Switching away from a territory whose file is open must drop that connection. Otherwise
        // the next openDatabase() would succeed on Japan's file.
        database.setTerritory(QLocale::AnyTerritory);
        QVERIFY(!database.openDatabase());
        QVERIFY(!database.lastError().isEmpty());
        QVERIFY(!database.verifyDatabase());
        QVERIFY(!database.createHolidayTable(QLocale::Japanese, false));
        qint64 source = 0;
        qint64 copied = 0;
        // Both directions are tried, as either end of a copy could create the nameless file.
        QVERIFY(!database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::AnyTerritory, QLocale::Japanese,
                                       false, &source, &copied));
        QVERIFY(!database.copyHolidays(QLocale::AnyTerritory, QLocale::Japanese, QLocale::Japan, QLocale::Japanese,
                                       false, &source, &copied));
    }
    {
        // The Edit page's list, pointed at a language before a territory.
        KxHoliday::HolidayListModel list;
        list.setLocale(QLocale::Japanese, QLocale::AnyTerritory);
        QCOMPARE(list.rowCount(), 0);
        // The same list must recover once a territory is given, so the empty result before it is
        // not final.
        list.setLocale(QLocale::Japanese, QLocale::Japan);
        QVERIFY(list.rowCount() > 0);
    }
    // Checked after both blocks, so it covers the Database calls as well as the list model:
    // Japan's file must still be the only one.
    QCOMPARE(QDir(holidayDir()).entryList(QDir::Files), QStringList{QStringLiteral("holidays_JP.db")});
}

// Schedules take holidays from the system locale's territory; one without
// a territory is told that there are none, others are told nothing.
void TestHolidayDatabase::systemRegionNote_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<bool>("noted");

    QTest::newRow("C") << QLocale::c() << true;
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << false;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << false;
}

// The locale is passed in as an argument, so the result does not depend on the settings of the
// machine. An empty note means that there is nothing to tell the user.
void TestHolidayDatabase::systemRegionNote()
{
    QFETCH(QLocale, system);
    QFETCH(bool, noted);

    const QString note = KxHoliday::Config::systemRegionNote(system);
    QCOMPARE(!note.isEmpty(), noted);
    // The note has to name the environment variables that set the region, so that the user knows
    // what to change.
    if (noted)
        QVERIFY2(note.contains(QStringLiteral("(LANG / LC_ALL)")) && note.contains(QStringLiteral("no region")),
                 qPrintable(note));
}

// Runs with a QCoreApplication and without a display. The moc include after it is needed because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestHolidayDatabase)
#include "tst_holidaydatabase.moc"
