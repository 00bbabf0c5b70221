/*
 * Keeps the holidays of each territory in an SQLite file of its own, with one table per language
 * and a register table that names them. A `Database` object is pointed at a file by
 * `setTerritory`, and the file is opened by the first operation that needs it. `verifyDatabase`
 * creates missing tables and rebuilds those that no longer match their definitions. Listing and
 * copying use separate named connections. A process-wide list of files in use, guarded by one
 * mutex, lets `removeDatabaseFile` refuse a file that another thread holds.
 */
#include "KxHolidayDatabase.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QLoggingCategory>
#include <QThread>

#include "KxHolidayConfig.h"

namespace KxHoliday {

namespace {

Q_LOGGING_CATEGORY(lcHolidayDatabase, "kx.holiday.database", QtInfoMsg)

const QString SqliteDriver = QStringLiteral("QSQLITE");
// Has to match the text SQLite's `datetime()` writes, such as "2024-01-05 09:30:00"; otherwise
// `QDateTime::fromString` gives an invalid time when the rows are read.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString ListingConnection = QStringLiteral("holidayInfo_connection");
const QString CopySourceConnection = QStringLiteral("copy_source_connection");
const QString CopyDestinationConnection = QStringLiteral("copy_destination_connection");
// SQLite requires the parentheses around a default that is an expression. Inserts that leave the
// column out, such as the default row of the info table, get their time from here.
const QString DateTimeDefault = QStringLiteral("DATETIME DEFAULT (datetime('now', 'localtime'))");

// The code is both the key in the register table and the varying part of the table and index
// names, so every lookup has to derive it the same way.
QString languageCode(QLocale::Language language)
{
    return QLocale::languageToCode(language, QLocale::AnyLanguageCode);
}

// Takes the connection as a parameter so that the copy job can quote names for its own two
// connections. Without a driver the quoting is done by hand: a"b becomes "a""b".
QString quotedIn(const QSqlDatabase &db, const QString &identifier)
{
    if (const QSqlDriver *driver = db.driver())
        return driver->escapeIdentifier(identifier, QSqlDriver::TableName);
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QLatin1Char('"');
}

// Connections that hold a holiday file, by path, so that a file is never
// deleted under a worker that is writing to it. Keyed by an owner token: a
// Database object for its own connection, a copy job for its two.
struct FileUse
{
    QString path;
    // The thread that registered the use. `removeDatabaseFile` compares it with its own thread,
    // because a connection may only be closed by the thread it belongs to.
    QThread *thread = nullptr;
    Database *database = nullptr; // null for a copy job
};

// A function-local static is built on first use, so it is ready whatever the order of static
// initialisation. `fileUses` returns a plain reference, and its callers hold this mutex while they
// use it.
QMutex &fileUseMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<const void *, FileUse> &fileUses()
{
    static QHash<const void *, FileUse> uses;
    return uses;
}

// Marks both files of a copy as in use for as long as the object lives, so every early return of
// the copy job ends the marking too.
class CopyFileUse
{
public:
    CopyFileUse(const QString &source, const QString &destination)
    {
        QMutexLocker locker(&fileUseMutex());
        // The addresses of the two members serve as keys. They differ from each other and from
        // those of other live objects, so source and destination get an entry each even when both
        // are the same file.
        fileUses().insert(&m_source, {source, QThread::currentThread(), nullptr});
        fileUses().insert(&m_destination, {destination, QThread::currentThread(), nullptr});
    }
    ~CopyFileUse()
    {
        QMutexLocker locker(&fileUseMutex());
        fileUses().remove(&m_source);
        fileUses().remove(&m_destination);
    }
    // A copy or a move would have other member addresses, and its destructor would not remove the
    // entries made under the original ones.
    Q_DISABLE_COPY_MOVE(CopyFileUse)

private:
    char m_source = 0;
    char m_destination = 0;
};

// Builds the name that `bindValue` expects. The statements below write their placeholders as a
// colon and the column name as well, so the two agree without a second list of names.
QString placeholder(QLatin1String column)
{
    return QLatin1Char(':') + QString(column);
}

// Handles and queries of the connection must be gone before this is called, or Qt warns and leaves
// them unusable. That is why callers keep them in an inner scope or reset them first.
void removeConnection(const QString &name)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

// Reads `table_name` of the row of `code` in "tables_tbl"; empty when there
// is none. False when the statement fails.
bool registeredTableName(const QSqlDatabase &db, const QString &code, QString *tableName,
                         QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:%3")
                      .arg(Database::Column::Table_Name, Database::Table::Tables,
                           Database::Column::Language_Code));
    query.bindValue(placeholder(Database::Column::Language_Code), code);
    if (!query.exec()) {
        qCDebug(lcHolidayDatabase) << "Failed statement:" << query.lastQuery();
        *error = query.lastError().text();
        return false;
    }
    // Cleared first, so that true with an empty name means "statement worked, language not
    // registered", which the copy job reports differently from a failure.
    tableName->clear();
    if (query.next())
        *tableName = query.value(0).toString();
    return true;
}

// SQLite storage class a rebuilt column is converted to when the stored
// column had another declared type; types without a class of their own
// (DATETIME, BOOLEAN) are left to the new column's affinity.
QString castTarget(const QString &definedType)
{
    // Only the first word of the definition counts: "TEXT UNIQUE" gives TEXT, while the date
    // columns give DATETIME, which is not in the list, and so return an empty string for "no
    // cast".
    const QString first = definedType.section(QLatin1Char(' '), 0, 0).toUpper();
    static const QStringList classes = {QStringLiteral("TEXT"), QStringLiteral("INTEGER"),
                                        QStringLiteral("REAL")};
    return classes.contains(first) ? first : QString();
}

} // namespace

// Starts with the language of the application's default locale, which is the one `verifyDatabase`
// creates a table for unless `setLanguage` is called before it. There is no connection until
// `setTerritory`.
Database::Database(QObject *parent)
    : QObject(parent)
    , m_language(QLocale().language())
{
}

Database::~Database()
{
    // The order matters: the connection is closed, then the member handle is replaced by an empty
    // one, because Qt can remove a connection cleanly only when no handle refers to it. The file
    // use ends last, so that the file counts as in use until the connection is gone.
    const QString name = connectionName();
    const bool hadConnection = m_db.isValid();
    if (m_db.isOpen())
        m_db.close();
    m_db = QSqlDatabase();
    if (hadConnection)
        removeConnection(name);
    unregisterFileUse();
}

QString Database::connectionName() const
{
    // The object's address makes the name unique among live objects, so several of them can have
    // the same file open. An object at 0x7f10 uses "holidays_0x7f10".
    return QStringLiteral("holidays_0x%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
}

void Database::setTerritory(QLocale::Territory territory)
{
    // Choosing the same territory again keeps the present connection, open or not.
    if (territory == m_territory)
        return;
    m_territory = territory;
    if (m_db.isOpen())
        m_db.close();
    // SQLite creates a missing file on opening but not a missing folder, so the folder has to be
    // there first.
    if (!QDir().mkpath(Config::instance()->dataDirPath())) {
        setError(tr("Unable to create the directory for data."), true);
        return;
    }
    initDatabase();
}

void Database::setLanguage(QLocale::Language language)
{
    // Stores the choice and runs no statement; the table is made by `verifyDatabase` or
    // `createHolidayTable`.
    m_language = language;
}

void Database::initDatabase()
{
    if (m_db.isOpen())
        m_db.close();
    const QString name = connectionName();
    // The connection name is the same each time for one object, so the earlier connection has to
    // go before a new one is added under it, and the handle has to be dropped before that.
    m_db = QSqlDatabase();
    removeConnection(name);
    unregisterFileUse();
    m_db = QSqlDatabase::addDatabase(SqliteDriver, name);
    m_db.setDatabaseName(getDatabaseFilePath(m_territory));
    // Has to follow `setDatabaseName`, as the path to register is read back from the connection.
    // The file itself is not opened yet.
    registerFileUse();
}

bool Database::openDatabase()
{
    // Operations start by calling this, so the last error belongs to the latest operation and not
    // to an earlier one, even when the connection is already open.
    m_lastError.clear();
    if (m_db.isOpen())
        return true;
    // A locale without a territory (the "C" locale) has no holiday file, and
    // SQLite would create an empty one named after no territory on opening.
    if (m_territory == QLocale::AnyTerritory) {
        setError(tr("Unable to open the holiday database. (File Path: %1)").arg(m_db.databaseName()), true);
        return false;
    }
    if (m_db.isValid() && m_db.open())
        return true;
    setError(tr("Unable to open the holiday database. (File Path: %1)").arg(m_db.databaseName()), true);
    return false;
}

void Database::setError(const QString &message, bool emitSignal)
{
    m_lastError = message;
    // Deleting, setting the default and copying pass false and leave the report to their caller;
    // opening, checking and creating also emit the signal.
    if (emitSignal)
        emit errorOccurred(message);
}

QString Database::quoted(const QString &identifier) const
{
    return quotedIn(m_db, identifier);
}

QString Database::getHolidaysTableName() const
{
    return getHolidaysTableName(m_language);
}

QString Database::getHolidaysTableName(QLocale::Language language)
{
    return QString(Table::Holidays).replace(QLatin1Char('*'), languageCode(language));
}

QString Database::getHolidaysIndexName(QLocale::Language language)
{
    return QString(Index::Holidays).replace(QLatin1Char('*'), languageCode(language));
}

QString Database::getDatabaseFilePath(QLocale::Territory territory)
{
    // For Japan the file name is "holidays_JP.db". `allholidayInfo` finds the files by the pattern
    // "holidays_*.db", so both have to change together.
    return QStringLiteral("%1/holidays_%2.db")
        .arg(Config::instance()->dataDirPath(), QLocale::territoryToCode(territory));
}

bool Database::isHolidayTableNameOf(const QString &name, const QString &code)
{
    static const QRegularExpression codePattern(QStringLiteral("^[A-Za-z]{1,8}$"));
    // Guards names that were read from a file before they are put into a statement. The code must
    // be one to eight letters, and the name must be exactly what the pattern gives for that code.
    // With code "ja" only the Japanese table's name passes; a code with a digit, a quote or a
    // space fails, and so does an empty one.
    return codePattern.match(code).hasMatch()
           && name == QString(Table::Holidays).replace(QLatin1Char('*'), code);
}

// --- schema ---------------------------------------------------------------

QStringList Database::requiredTables()
{
    // The register table is listed here because `createHolidayTable`, which `verifyDatabase` runs
    // last, reads and writes it.
    return {QString(Table::Info), QString(Table::Tables)};
}

Database::TableDef Database::tableDef_info() const
{
    TableDef def;
    def.name = Table::Info;
    def.columns = {
        {Column::Territory_Code, QStringLiteral("TEXT PRIMARY KEY"), QString()},
        {Column::Territory_Name, QStringLiteral("TEXT"), QString()},
        {Column::Note, QStringLiteral("TEXT"), QString()},
        {Column::Created, DateTimeDefault, QString()},
    };
    // The one row that identifies the file; `allholidayInfo` leaves out a file without a territory
    // code. The creation time is not given, so the column default supplies it. Kind 2 makes
    // `bindColumnValue` bind the values as text.
    def.defaultRows = {{
        {Column::Territory_Code, QLocale::territoryToCode(m_territory), 2},
        {Column::Territory_Name, QLocale::territoryToString(m_territory), 2},
        {Column::Note, QString(), 2},
    }};
    return def;
}

Database::TableDef Database::tableDef_tables()
{
    TableDef def;
    def.name = Table::Tables;
    // The table name is unique here but the language code is not, which is why
    // `createHolidayTable` looks for the code before it inserts a row.
    def.columns = {
        {Column::Id, QStringLiteral("INTEGER PRIMARY KEY"), QString()},
        {Column::Table_Name, QStringLiteral("TEXT UNIQUE"), QString()},
        {Column::Language_Code, QStringLiteral("TEXT"), QString()},
        {Column::Language_Name, QStringLiteral("TEXT"), QString()},
        {Column::Native_Name, QStringLiteral("TEXT"), QString()},
        {Column::Default_Language, QStringLiteral("BOOLEAN"), QString()},
        {Column::Updated, DateTimeDefault, QString()},
    };
    def.indexName = Index::Tables;
    def.indexColumns = {Column::Table_Name, Column::Language_Code};
    return def;
}

Database::TableDef Database::tableDef_holidays(QLocale::Language language)
{
    TableDef def;
    def.name = getHolidaysTableName(language);
    def.columns = {
        {Column::Id, QStringLiteral("INTEGER PRIMARY KEY"), QString()},
        {Column::Date, QStringLiteral("TEXT UNIQUE"), QString()},
        {Column::Title, QStringLiteral("TEXT"), QString()},
        {Column::Sub_Title, QStringLiteral("TEXT"), QString()},
        {Column::Note, QStringLiteral("TEXT"), QString()},
        {Column::Updated, DateTimeDefault, QString()},
    };
    def.indexName = getHolidaysIndexName(language);
    def.indexColumns = {Column::Date};
    return def;
}

Database::TableDef Database::getTabeleDef(const QString &name) const
{
    if (name.compare(Table::Info, Qt::CaseInsensitive) == 0)
        return tableDef_info();
    if (name.compare(Table::Tables, Qt::CaseInsensitive) == 0)
        return tableDef_tables();
    // The language is recovered from the table name by cutting off the text before and after the
    // '*' of the pattern. A name that fits none of the forms gives an empty definition, which
    // callers recognise by its empty name or its missing columns.
    const QString pattern(Table::Holidays);
    const QString head = pattern.section(QLatin1Char('*'), 0, 0);
    const QString tail = pattern.section(QLatin1Char('*'), 1, 1);
    if (name.startsWith(head) && name.endsWith(tail)) {
        QString code = name;
        code.remove(head).remove(tail);
        return tableDef_holidays(QLocale(code).language());
    }
    return {};
}

bool Database::verifyDatabase()
{
    if (!openDatabase())
        return false;
    QStringList names;
    {
        // The block ends the query before tables are changed, because SQLite refuses to drop a
        // table while a read on the same connection is in progress.
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("select name from sqlite_master where type='table'"))) {
            // A file that SQLite cannot read (not a database, or damaged) is
            // reported and left alone.
            setError(tr("Unable to read the holiday database. (File Path: %1) %2")
                         .arg(m_db.databaseName(), query.lastError().text()),
                     true);
            return false;
        }
        while (query.next())
            names << query.value(0).toString();
    }
    // Checked before the first write, so that a database of some other program is left as it was
    // found.
    if (isForeignFile(names)) {
        setError(tr("The file is not a holiday file. (File Path: %1)").arg(m_db.databaseName()), true);
        return false;
    }
    // A table created here is also verified at once, which costs one schema query and finds
    // nothing to do.
    for (const QString &name : requiredTables()) {
        if (!names.contains(name) && !createTable(name))
            return false;
        if (!verifyTable(name))
            return false;
    }
    // The flag makes this language the default only if its row is new; a language registered
    // earlier keeps the flag it has.
    return createHolidayTable(m_language, true);
}

bool Database::isForeignFile(const QStringList &tableNames) const
{
    // A file without any tables is new and not foreign. Tables of other kinds alone make it
    // foreign, and one table of ours among them is enough to accept it. Names starting with
    // "sqlite_" are SQLite's own and say nothing about the owner.
    bool hasOwnTables = false;
    bool hasOtherTables = false;
    for (const QString &name : tableNames) {
        if (name.startsWith(QLatin1String("sqlite_")))
            continue;
        const bool ours = name == Table::Info || name == Table::Tables
                          || (name.startsWith(QLatin1String("holidays_")) && name.endsWith(QLatin1String("_tbl")));
        (ours ? hasOwnTables : hasOtherTables) = true;
    }
    return hasOtherTables && !hasOwnTables;
}

bool Database::createTable(const QString &name)
{
    const TableDef def = getTabeleDef(name);
    // An undefined name is caught here, as a table without columns could not be created anyway.
    if (def.columns.isEmpty()) {
        setError(tr("The internal error occurred. '%1' table is not defined.").arg(name), true);
        return false;
    }
    return createTable(def);
}

bool Database::createTable(const TableDef &def)
{
    return createTable(def, true);
}

bool Database::createTable(const TableDef &def, bool withDefaultRows)
{
    // Creates the table, then its index, then the default rows, and stops at the first failure.
    // `rebuildTable` leaves the rows out because it has stored rows to copy in first.
    if (!openDatabase())
        return false;
    QStringList columns;
    for (const ColumnDef &column : def.columns)
        columns << QStringLiteral("'%1' %2 %3").arg(column.name, column.type, column.constraint);
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("CREATE TABLE '%1' (%2)").arg(def.name, columns.join(QStringLiteral(", "))))) {
            setError(tr("The table creation error occurred on '%1' table. %2")
                         .arg(def.name, query.lastError().text()),
                     true);
            return false;
        }
    }
    if (!def.indexName.isEmpty() && !createIndex(def))
        return false;
    return !withDefaultRows || insertDefaultRows(def);
}

bool Database::insertDefaultRows(const TableDef &def)
{
    // Names and placeholders come from the same row, so each value meets its column whatever the
    // order. Three values a, b and c give "(a, b, c) VALUES (:a, :b, :c)". Columns not named take
    // their SQL default, and a definition without rows succeeds at once.
    for (const Row &row : def.defaultRows) {
        QStringList names;
        QStringList values;
        for (const ColumnValue &value : row) {
            names << value.name;
            values << QLatin1Char(':') + value.name;
        }
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("INSERT INTO '%1' (%2) VALUES (%3)")
                          .arg(def.name, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        for (const ColumnValue &value : row)
            bindColumnValue(&query, value);
        if (!query.exec()) {
            setError(tr("An error occurred while setting the default value. %1").arg(query.lastError().text()),
                     true);
            return false;
        }
    }
    return true;
}

bool Database::createIndex(const TableDef &def)
{
    // An index of this name can be left from an earlier rebuild, since renaming a table does not
    // rename its indexes. It is dropped first because SQLite does not allow two indexes of one
    // name in a database.
    QString existing;
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("select name from sqlite_master where type='index' and name=:name"));
        query.bindValue(QStringLiteral(":name"), def.indexName);
        if (query.exec() && query.next())
            existing = query.value(0).toString();
    }
    if (!existing.isEmpty()) {
        QSqlQuery drop(m_db);
        drop.exec(QStringLiteral("DROP INDEX %1").arg(quoted(existing)));
    }
    QStringList columns;
    for (const QString &column : def.indexColumns)
        columns << QStringLiteral("'%1'").arg(column);
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("CREATE INDEX '%1' on '%2' (%3)")
                        .arg(def.indexName, def.name, columns.join(QStringLiteral(", "))))) {
        setError(tr("An error occurred while creating the index for '%1' table. %2")
                     .arg(def.name, query.lastError().text()),
                 true);
        return false;
    }
    return true;
}

bool Database::verifyTable(const QString &name)
{
    const TableDef def = getTabeleDef(name);
    if (def.name.isEmpty()) {
        setError(tr("Table '%1' is not defined.").arg(name), true);
        return false;
    }
    // Counts the defined columns that the stored table has with a fitting type. If all are there
    // the table stays; if one is missing or has another type the count falls short and the table
    // is rebuilt. For the info table with its four columns, a count of 3 leads to a rebuild.
    int matching = 0;
    QList<StoredColumn> known;
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(name)))) {
            setError(tr("Unable to retrieve the table schema for '%1'. %2").arg(name, query.lastError().text()),
                     true);
            return false;
        }
        while (query.next()) {
            const QString column = query.value(QStringLiteral("name")).toString();
            const QString type = query.value(QStringLiteral("type")).toString();
            for (const ColumnDef &defined : def.columns) {
                if (defined.name != column)
                    continue;
                // A stored "TEXT" fits "TEXT PRIMARY KEY"; no type fits any.
                const bool fits = defined.type.startsWith(type, Qt::CaseInsensitive);
                matching += fits ? 1 : 0;
                // A stored TEXT column defined as "TEXT UNIQUE" fits, adds 1 and is copied as it
                // is. If it were stored as INTEGER it would add 0 and be noted with TEXT as its
                // cast target.
                known.append({column, fits ? QString() : castTarget(defined.type)});
                break;
            }
        }
    }
    // Columns the definition does not have do not count and stay as they are.
    if (matching == def.columns.size())
        return true;
    // The list passed on holds only columns the definition knows, so a rebuild carries over those
    // and no others.
    return rebuildTable(name, def, known);
}

// Replaces the stored table with one built from `def`: the new table is made
// under "<name>_new", every stored column whose name the definition knows is
// copied (converted where its declared type differed, so that no values are
// dropped), and the stored table is dropped and the new one renamed to its
// name. One transaction holds all of it: a failure leaves the file as it was.
bool Database::rebuildTable(const QString &storedName, const TableDef &def, const QList<StoredColumn> &columns)
{
    // The index gets the suffix as well, because the stored table's index still has the plain name
    // while both tables exist. It keeps the suffix after the table is renamed.
    TableDef newDef = def;
    newDef.name += QStringLiteral("_new");
    if (!newDef.indexName.isEmpty())
        newDef.indexName += QStringLiteral("_new");

    if (!m_db.transaction()) {
        setError(tr("Unable to rebuild the '%1' table. %2").arg(storedName, m_db.lastError().text()), true);
        return false;
    }
    // Callers build the message before the rollback happens, so it holds the error of the
    // statement that failed. An empty message means that `createTable` or `insertDefaultRows` has
    // already set the error, which must not be overwritten.
    auto fail = [this](const QString &message) {
        m_db.rollback();
        if (!message.isEmpty())
            setError(message, true);
        return false;
    };

    {
        // A table left under the temporary name would make the creation below fail. The result is
        // not looked at, since a table that is still there shows up as an error of `createTable`.
        QSqlQuery drop(m_db);
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(newDef.name)));
    }
    // Default rows wait until the stored rows are in: "info_tbl" keys its one
    // row by territory code, and the stored row must not collide with it.
    if (!createTable(newDef, false))
        return fail(QString());

    if (!columns.isEmpty()) {
        QStringList targets;
        QStringList sources;
        // Both lists grow together, so the n-th source fills the n-th target. A column noted with
        // TEXT is read as CAST(column AS TEXT), and the others by their plain name. Defined
        // columns that the stored table lacks are not named and take their default.
        for (const StoredColumn &column : columns) {
            targets << quoted(column.name);
            sources << (column.castTo.isEmpty()
                            ? quoted(column.name)
                            : QStringLiteral("CAST(%1 AS %2)").arg(quoted(column.name), column.castTo));
        }
        QSqlQuery copy(m_db);
        if (!copy.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                           .arg(quoted(newDef.name), targets.join(QStringLiteral(", ")),
                                sources.join(QStringLiteral(", ")), quoted(storedName)))) {
            return fail(tr("Failed to copy the %1 table. %2").arg(storedName, copy.lastError().text()));
        }
    }
    if (!newDef.defaultRows.isEmpty()) {
        QSqlQuery count(m_db);
        if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(newDef.name))) || !count.next())
            return fail(tr("Failed to copy the %1 table. %2").arg(storedName, count.lastError().text()));
        // The default row is added only when nothing was copied, so a stored info row keeps its
        // own note and creation time.
        const bool empty = count.value(0).toLongLong() == 0;
        // Ends the read, which would otherwise still be in progress when the tables are changed
        // below.
        count.finish();
        if (empty && !insertDefaultRows(newDef))
            return fail(QString());
    }
    {
        // Dropping the stored table frees its name for the rename and takes its old index with it.
        QSqlQuery drop(m_db);
        if (!drop.exec(QStringLiteral("DROP TABLE %1").arg(quoted(storedName))))
            return fail(tr("Failed to delete '%1' table. %2").arg(storedName, drop.lastError().text()));
    }
    {
        QSqlQuery rename(m_db);
        if (!rename.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(newDef.name), quoted(storedName))))
            return fail(tr("Failed to rename '%1' table. %2").arg(newDef.name, rename.lastError().text()));
    }
    if (!m_db.commit())
        return fail(tr("Unable to rebuild the '%1' table. %2").arg(storedName, m_db.lastError().text()));
    return true;
}

bool Database::createHolidayTable(QLocale::Language language, bool isDefault)
{
    if (!openDatabase())
        return false;
    // Registers the language and makes its table, each only if needed, so calling it again changes
    // nothing. The two halves are checked separately: a row without a table and a table without a
    // row are both completed.
    const QString code = languageCode(language);
    const QString englishName = QLocale::languageToString(language);
    // With script and territory left open, QLocale picks the usual locale of the language, whose
    // native name is the language's own word for itself, such as "Deutsch" for German.
    const QString nativeName = QLocale(language, QLocale::AnyScript, QLocale::AnyTerritory).nativeLanguageName();
    const QString tableName = getHolidaysTableName(language);

    bool registered = false;
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2=:%2").arg(Table::Tables, Column::Language_Code));
        query.bindValue(placeholder(Column::Language_Code), code);
        if (!query.exec()) {
            setError(tr("Failed to execute query for '%1' table. %2")
                         .arg(Table::Tables, query.lastError().text()),
                     true);
            return false;
        }
        registered = query.next();
    }
    if (!registered) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (:%2, :%3, :%4, :%5, :%6)")
                          .arg(Table::Tables, Column::Table_Name, Column::Language_Code,
                               Column::Language_Name, Column::Native_Name, Column::Default_Language));
        query.bindValue(placeholder(Column::Table_Name), tableName);
        query.bindValue(placeholder(Column::Language_Code), code);
        query.bindValue(placeholder(Column::Language_Name), englishName);
        query.bindValue(placeholder(Column::Native_Name), nativeName);
        // Used only for a new row; calling this for a registered language does not change its
        // default flag.
        query.bindValue(placeholder(Column::Default_Language), isDefault);
        if (!query.exec()) {
            setError(tr("Failed to execute query for '%1' table. %2")
                         .arg(Table::Tables, query.lastError().text()),
                     true);
            return false;
        }
    }

    // If the table list cannot be read, this stays false and the attempt to create the table
    // reports the problem.
    bool exists = false;
    {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("SELECT name from sqlite_master WHERE type='table'"))) {
            while (!exists && query.next())
                exists = query.value(0).toString() == tableName;
        }
    }
    return exists ? verifyTable(tableName) : createTable(tableDef_holidays(language));
}

// --- reading ---------------------------------------------------------------

bool Database::hasHolidayTable(QLocale::Language language, QString *tableName)
{
    if (!openDatabase()) {
        if (tableName)
            tableName->clear();
        return false;
    }
    // The answer needs both halves: a row in the register table and a table of that name in the
    // file. A row whose table is gone counts as no table, so the caller does not go on to query
    // it.
    QString name;
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:%3")
                          .arg(Column::Table_Name, Table::Tables, Column::Language_Code));
        query.bindValue(placeholder(Column::Language_Code), languageCode(language));
        if (!query.exec()) {
            setError(tr("An error occurred while reading the '%1' table. %2")
                         .arg(Table::Tables, query.lastError().text()),
                     true);
            return false;
        }
        if (query.next())
            name = query.value(0).toString();
    }
    if (!name.isEmpty()) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=:name"));
        query.bindValue(QStringLiteral(":name"), name);
        if (!query.exec()) {
            setError(tr("An error occurred while reading the 'sqlite_master' table. %1")
                         .arg(query.lastError().text()),
                     true);
            return false;
        }
        if (query.next()) {
            if (tableName)
                *tableName = name;
        } else {
            name.clear();
        }
    }
    return !name.isEmpty();
}

QMap<QString, Database::TableInfo> Database::getTableInfoMap(QSqlQuery &query)
{
    // Runs on the caller's query and so on the caller's connection. A register table that cannot
    // be read gives an empty map, and the file is then still listed, without languages. The map is
    // sorted by table name.
    QMap<QString, TableInfo> tables;
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(Table::Tables)))
        return tables;
    while (query.next()) {
        TableInfo info;
        info.tableName = query.value(Column::Table_Name).toString();
        info.languageCode = query.value(Column::Language_Code).toString();
        info.languageName = query.value(Column::Language_Name).toString();
        info.nativeName = query.value(Column::Native_Name).toString();
        info.isDefault = query.value(Column::Default_Language).toBool();
        info.updated = QDateTime::fromString(query.value(Column::Updated).toString(), DateTimeFormat);
        // A row needs both to be usable, as the name finds the table and the code tells its
        // language; a row lacking either is left out.
        if (info.tableName.isEmpty() || info.languageCode.isEmpty())
            continue;
        tables.insert(info.tableName, info);
    }
    query.finish();
    return tables;
}

QList<Database::CountryInfo> Database::allholidayInfo()
{
    QList<CountryInfo> countries;
    const QFileInfoList files = QDir(Config::instance()->dataDirPath())
                                    .entryInfoList({QStringLiteral("holidays_*.db")}, QDir::Files, QDir::Name);
    {
        // The handle lives in this block only, so that the connection can be removed after it. One
        // connection serves all files in turn: each pass sets another file name, opens, reads and
        // closes.
        QSqlDatabase db = QSqlDatabase::contains(ListingConnection)
                              ? QSqlDatabase::database(ListingConnection, false)
                              : QSqlDatabase::addDatabase(SqliteDriver, ListingConnection);
        // Listing only reads; a file that is not ours must come out unchanged.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        for (const QFileInfo &file : files) {
            db.setDatabaseName(file.absoluteFilePath());
            // A file that cannot be opened, or that gives no territory code, is left out without
            // an error, so one damaged file does not hide the others.
            if (!db.open())
                continue;
            CountryInfo info;
            {
                QSqlQuery query(db);
                if (query.exec(QStringLiteral("SELECT * FROM %1").arg(Table::Info)) && query.next()) {
                    info.territoryCode = query.value(Column::Territory_Code).toString();
                    info.territoryName = query.value(Column::Territory_Name).toString();
                    info.note = query.value(Column::Note).toString();
                    info.created = QDateTime::fromString(query.value(Column::Created).toString(), DateTimeFormat);
                }
                // Ends the first read so that the same query object can run the next statement and
                // the connection can be closed.
                query.finish();
                if (!info.territoryCode.isEmpty())
                    info.tables = getTableInfoMap(query);
            }
            db.close();
            if (!info.territoryCode.isEmpty())
                countries.append(info);
        }
    }
    removeConnection(ListingConnection);
    return countries;
}

// --- changing a file -------------------------------------------------------

bool Database::deleteHolidayTable(QLocale::Language language)
{
    if (!openDatabase())
        return false;
    const QString code = languageCode(language);
    // The row and the table have to go together, so both statements below share one transaction: a
    // row alone would name a table that does not exist, and a table alone would be unregistered.
    QString tableName;
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2=:%2").arg(Table::Tables, Column::Language_Code));
        query.bindValue(placeholder(Column::Language_Code), code);
        if (query.exec() && query.next()) {
            tableName = query.value(Column::Table_Name).toString();
            // The name goes into a DROP statement: it must be this
            // language's table and nothing else.
            if (!isHolidayTableNameOf(tableName, code)) {
                setError(tr("The holiday file lists an invalid table name \"%1\".").arg(tableName), false);
                return false;
            }
        } else {
            // Without a row the name is built from the language. The DELETE then removes nothing,
            // and the DROP decides whether the call succeeds.
            tableName = getHolidaysTableName(language);
        }
    }
    if (!m_db.transaction()) {
        setError(m_db.lastError().text(), false);
        return false;
    }
    {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2=:%2").arg(Table::Tables, Column::Language_Code));
        query.bindValue(placeholder(Column::Language_Code), code);
        if (!query.exec()) {
            const QString error = query.lastError().text();
            m_db.rollback();
            setError(tr("Failed to delete the row from \"%1\" table. %2").arg(Table::Tables, error), false);
            return false;
        }
    }
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("DROP TABLE %1").arg(quoted(tableName)))) {
            const QString error = query.lastError().text();
            m_db.rollback();
            setError(tr("Failed to delete the table \"%1\". %2").arg(tableName, error), false);
            return false;
        }
    }
    if (!m_db.commit()) {
        // Read before the rollback, as a failing rollback would replace the connection's last
        // error.
        const QString error = m_db.lastError().text();
        m_db.rollback();
        setError(error, false);
        return false;
    }
    return true;
}

bool Database::setDefaultLanguage(QLocale::Language language)
{
    if (!openDatabase())
        return false;
    if (!m_db.transaction()) {
        setError(m_db.lastError().text(), false);
        return false;
    }
    // Clears the flag in all rows and then sets it in one, so that the former default need not be
    // known. With ja as default and en requested, both become false and then en true. The
    // transaction hides the state in between from other connections and undoes it on failure.
    QString error;
    {
        QString statement = QStringLiteral("UPDATE %1 SET %2=:%2").arg(Table::Tables, Column::Default_Language);
        QSqlQuery clear(m_db);
        clear.prepare(statement);
        clear.bindValue(placeholder(Column::Default_Language), false);
        if (!clear.exec()) {
            error = clear.lastError().text();
        } else {
            // The same statement limited to one language; without this condition every language
            // would become the default.
            statement += QStringLiteral(" WHERE %1=:%1").arg(Column::Language_Code);
            QSqlQuery set(m_db);
            set.prepare(statement);
            set.bindValue(placeholder(Column::Default_Language), true);
            set.bindValue(placeholder(Column::Language_Code), languageCode(language));
            if (!set.exec())
                error = set.lastError().text();
        }
    }
    if (error.isEmpty() && !m_db.commit())
        error = m_db.lastError().text();
    if (!error.isEmpty()) {
        setError(error, false);
        m_db.rollback();
        return false;
    }
    return true;
}

// Reads all holidays of one language table and inserts them into another, in the same file or a
// different one. A count of -1 means that the rows were never read. With 20 source rows of which
// 15 dates exist at the destination, the counts are 20 and 5 without `overwrite`, and 20 and 20
// with it. A failure after reading gives 20 and 0.
bool Database::copyHolidays(QLocale::Territory srcTerritory, QLocale::Language srcLanguage,
                            QLocale::Territory dstTerritory, QLocale::Language dstLanguage, bool overwrite,
                            qint64 *srcCount, qint64 *copiedCount)
{
    if (srcCount)
        *srcCount = -1;
    if (copiedCount)
        *copiedCount = -1;
    if (srcTerritory == QLocale::AnyTerritory || dstTerritory == QLocale::AnyTerritory) {
        setError(tr("Unable to open the holiday database. (File Path: %1)")
                     .arg(getDatabaseFilePath(QLocale::AnyTerritory)),
                 false);
        return false;
    }

    const QString srcPath = getDatabaseFilePath(srcTerritory);
    const QString dstPath = getDatabaseFilePath(dstTerritory);
    // Declared ahead of the work, so the files stay marked as in use until both connections have
    // been closed.
    const CopyFileUse fileUse(srcPath, dstPath);

    struct Holiday
    {
        QString date;
        QString title;
        QString subTitle;
        QString note;
    };
    QList<Holiday> holidays;
    // Separates a failure before the rows were known from one while storing, which decides whether
    // the counts stay at -1.
    bool rowsRead = false;
    qint64 copied = 0;
    QString error;

    // Scoped so that both handles are gone before the connections are
    // removed; `error` stays empty on success.
    [&] {
        // Both connection names are fixed, and a connection left from an earlier copy is removed
        // before the name is used again.
        removeConnection(CopySourceConnection);
        removeConnection(CopyDestinationConnection);
        QSqlDatabase src = QSqlDatabase::addDatabase(SqliteDriver, CopySourceConnection);
        src.setDatabaseName(srcPath);
        QSqlDatabase dst = QSqlDatabase::addDatabase(SqliteDriver, CopyDestinationConnection);
        dst.setDatabaseName(dstPath);
        auto closeBoth = [&] {
            src.close();
            dst.close();
        };
        if (!src.open()) {
            error = src.lastError().text();
            return;
        }
        if (!dst.open()) {
            error = dst.lastError().text();
            closeBoth();
            return;
        }

        const QString srcCode = languageCode(srcLanguage);
        const QString dstCode = languageCode(dstLanguage);
        QString srcTable;
        QString dstTable;
        // The destination is looked up only if the source lookup worked, so `error` holds the
        // first failure.
        if (!registeredTableName(src, srcCode, &srcTable, &error)
            || !registeredTableName(dst, dstCode, &dstTable, &error)) {
            closeBoth();
            return;
        }
        if (srcTable.isEmpty() || dstTable.isEmpty()) {
            error = srcTable.isEmpty() ? tr("The source holidays table does not exist.")
                                       : tr("The destination holidays table does not exist.");
            closeBoth();
            return;
        }
        // Both names come from the files and are put into statements as text, so each has to be
        // the table name that belongs to its language code.
        for (const auto &[name, code] : {std::pair(srcTable, srcCode), std::pair(dstTable, dstCode)}) {
            if (!isHolidayTableNameOf(name, code)) {
                error = tr("The holiday file lists an invalid table name \"%1\".").arg(name);
                closeBoth();
                return;
            }
        }

        // Every source row is read, and the source connection closed, before
        // the first insert: when both languages live in one file, a read
        // still in progress would keep the file locked against the writer.
        {
            QSqlQuery query(src);
            if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(quotedIn(src, srcTable)))) {
                error = query.lastError().text();
                query.finish();
                closeBoth();
                return;
            }
            // Values are fetched by column name, so the column order, which can differ between
            // files, does not matter.
            while (query.next()) {
                holidays.append({query.value(Column::Date).toString(), query.value(Column::Title).toString(),
                                 query.value(Column::Sub_Title).toString(), query.value(Column::Note).toString()});
            }
        }
        src.close();
        rowsRead = true;

        // The last of the five columns is filled by an SQL expression and so has no placeholder:
        // the copy carries the time of copying and not that of the source row.
        QString statement = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (:%2, :%3, :%4, :%5, "
                                           "datetime('now', 'localtime'))")
                                .arg(quotedIn(dst, dstTable), Column::Date, Column::Title, Column::Sub_Title,
                                     Column::Note, Column::Updated);
        // A date the destination has already is kept without overwrite and
        // counted as not copied; any other failure aborts the whole copy.
        statement += overwrite ? QStringLiteral(" ON CONFLICT(%1) DO UPDATE SET %2=excluded.%2, %3=excluded.%3, "
                                                "%4=excluded.%4, %5=excluded.%5")
                                     .arg(Column::Date, Column::Title, Column::Sub_Title, Column::Note,
                                          Column::Updated)
                               : QStringLiteral(" ON CONFLICT(%1) DO NOTHING").arg(Column::Date);
        // Makes the copy all or nothing, and spares SQLite a commit for each row.
        if (!dst.transaction()) {
            error = dst.lastError().text();
            closeBoth();
            return;
        }
        {
            // In its own block so that the prepared statement is gone before the commit, the
            // rollback and the closing.
            QSqlQuery insert(dst);
            if (!insert.prepare(statement)) {
                error = insert.lastError().text();
            } else {
                for (const Holiday &holiday : std::as_const(holidays)) {
                    insert.bindValue(placeholder(Column::Date), holiday.date);
                    insert.bindValue(placeholder(Column::Title), holiday.title);
                    insert.bindValue(placeholder(Column::Sub_Title), holiday.subTitle);
                    insert.bindValue(placeholder(Column::Note), holiday.note);
                    if (!insert.exec()) {
                        error = tr("Unable to copy the holiday of %1. %2")
                                    .arg(holiday.date, insert.lastError().text());
                        break;
                    }
                    // A row skipped by "DO NOTHING" reports 0 affected rows; an inserted or
                    // updated one reports 1 and is counted.
                    if (insert.numRowsAffected() > 0)
                        ++copied;
                }
            }
        }
        if (error.isEmpty() && !dst.commit())
            error = dst.lastError().text();
        if (!error.isEmpty()) {
            // The rollback removes the rows inserted before the failure, so the count returns to
            // zero as well.
            dst.rollback();
            copied = 0;
        }
        closeBoth();
    }();

    if (!error.isEmpty()) {
        // Once the rows were read, a failed store was rolled back whole.
        if (rowsRead) {
            if (srcCount)
                *srcCount = holidays.size();
            if (copiedCount)
                *copiedCount = 0;
        }
        setError(error, false);
        return false;
    }
    // Needed here because this method does not go through `openDatabase`, which clears the error
    // for the other operations.
    m_lastError.clear();
    if (srcCount)
        *srcCount = holidays.size();
    if (copiedCount)
        *copiedCount = copied;
    return true;
}

bool Database::removeDatabaseFile(QLocale::Territory territory, QString *errorMessage)
{
    if (errorMessage)
        errorMessage->clear();
    const QString path = getDatabaseFilePath(territory);
    // Held until the file is gone. Otherwise another thread could register the file between the
    // check and the removal.
    QMutexLocker locker(&fileUseMutex());
    // Holders are only collected in the loop and closed after it. If a later entry belongs to
    // another thread, the refusal leaves every connection as it was.
    QList<Database *> holders;
    for (const FileUse &use : std::as_const(fileUses())) {
        if (use.path != path)
            continue;
        if (use.thread != QThread::currentThread()) {
            if (errorMessage)
                *errorMessage = tr("The holiday file is in use by another task. (File Path: %1)").arg(path);
            return false;
        }
        if (use.database)
            holders << use.database;
    }
    // These belong to the calling thread, so closing them here is allowed. They are closed because
    // a file that is still open cannot be deleted on some platforms.
    for (Database *holder : std::as_const(holders))
        holder->closeForFileRemoval();
    QFile file(path);
    // A file that does not exist also counts as a failure, with the system's reason passed to the
    // caller.
    if (!file.remove()) {
        if (errorMessage)
            *errorMessage = file.errorString();
        return false;
    }
    // A journal left by an interrupted write would otherwise be replayed into
    // the next file created under this name.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    return true;
}

// Called with the file-use mutex held, so it must not lock that mutex again. The connection and
// its entry remain, and the next `openDatabase` opens the path anew.
void Database::closeForFileRemoval()
{
    if (m_db.isOpen())
        m_db.close();
}

void Database::registerFileUse()
{
    QMutexLocker locker(&fileUseMutex());
    // Keyed by the object, so each `Database` has at most one entry and a second call replaces the
    // first. The thread noted is the one that set the territory.
    fileUses().insert(this, {m_db.databaseName(), QThread::currentThread(), this});
}

void Database::unregisterFileUse()
{
    QMutexLocker locker(&fileUseMutex());
    // Removing a key that is not there does nothing, so this may run before the first
    // registration.
    fileUses().remove(this);
}

void Database::bindColumnValue(QSqlQuery *query, const ColumnValue &value)
{
    if (!query)
        return;
    const QString placeholder = QLatin1Char(':') + value.name;
    // The kind decides the type a default value is bound with: 0 and 3 as integer, 1 as floating
    // point, 5 as bytes, and any other number, including the 2 of the info row, as text.
    switch (value.kind) {
    case 0:
    case 3:
        query->bindValue(placeholder, value.value.toLongLong());
        break;
    case 1:
        query->bindValue(placeholder, value.value.toDouble());
        break;
    case 5:
        query->bindValue(placeholder, value.value.toByteArray());
        break;
    default:
        query->bindValue(placeholder, value.value.toString());
        break;
    }
}

} // namespace KxHoliday
