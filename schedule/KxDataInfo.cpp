/*
 * Brings the schema of an SQLite schedule file up to what the program expects and empties its
 * entry table. The check reads the names in sqlite_master, turns down a file that belongs to
 * something else, then creates the missing tables and after them the missing indexes, stopping at
 * the first failure. Table and index descriptions are kept as data and turned into SQL by the two
 * creation methods, so a schema change is made in the descriptions. No transaction is opened here:
 * outside a caller's transaction, what was created before a failure stays, and the next check
 * creates only the rest.
 */
#include "KxDataInfo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Listed in creation order. A name added here also needs a branch in getTableSchema, or
// createTable fails on it and checkTable with it.
QStringList ourTables()
{
    return {QString::fromLatin1(KxDataInfo::ScheduleTable),
            QString::fromLatin1(KxDataInfo::InfoTable),
            QString::fromLatin1(KxDataInfo::HolidaysTable)};
}

// Each name needs a matching branch in getIndexParams, for the same reason.
QStringList ourIndexes()
{
    return {QString::fromLatin1(KxDataInfo::ScheduleIndex),
            QString::fromLatin1(KxDataInfo::InfoIndex),
            QString::fromLatin1(KxDataInfo::HolidaysIndex)};
}

// Names of the schema objects of `type` ("table" or "index"); false when the
// file cannot be read (not a database, locked, ...).
bool readSchemaNames(QSqlDatabase &db, const QString &type, QStringList *names, QString *error)
{
    QSqlQuery query(db);
    // `type` is put into the statement text unescaped, so it has to stay a fixed word, as both
    // calls in checkTable pass.
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='%1'").arg(type))) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        names->append(query.value(0).toString());
    return true;
}

// A file that already holds tables of its own but no entry table belongs to
// another program (a settings file, a holiday file, anything else). Adding our
// tables to it would change a file the user never meant to be a schedule.
// Names are compared without case here: a table that differs from ours only in
// letter case is ours, and the creation step reports its clash.
bool holdsForeignTables(const QStringList &tables)
{
    // The entry table under its exact name settles the matter, whatever other tables stand beside
    // it.
    if (tables.contains(QString::fromLatin1(KxDataInfo::ScheduleTable)))
        return false;
    const QStringList ours = ourTables();
    for (const QString &name : tables) {
        // SQLite keeps tables of its own under this prefix, such as sqlite_sequence; they say
        // nothing about who owns the file.
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        if (!ours.contains(name, Qt::CaseInsensitive))
            return true;
    }
    // Reached for a file without tables, which is how a new file gets its schema, and for one
    // holding only info_tbl. A file with info_tbl and "settings" has already returned true.
    return false;
}

} // namespace

KxDataInfo::KxDataInfo(QObject *parent)
    : QObject(parent)
{
}

QSqlDatabase KxDataInfo::database(const QString &path)
{
    // Qt ties a connection to the thread that created it, so the shared one found here has to be
    // used from that thread.
    if (QSqlDatabase::contains(path))
        return QSqlDatabase::database(path, true);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    return db;
}

bool KxDataInfo::checkTable(QSqlDatabase &db, QString *message)
{
    // Opening a path that does not exist makes SQLite create an empty database there, which then
    // receives all tables and indexes below.
    if (!db.isOpen() && !db.open()) {
        setMessage(message, tr("Unable to open the schedule file."));
        return false;
    }

    QStringList tables;
    QString error;
    // SQLite opens a file without reading its content, so a file that is not a database usually
    // passes open() and is first noticed by this query.
    if (!readSchemaNames(db, QStringLiteral("table"), &tables, &error)) {
        setMessage(message, tr("An error occurred while cheking the table of the schedule file.\n%1").arg(error));
        return false;
    }
    if (holdsForeignTables(tables)) {
        setMessage(message, tr("The file is not a schedule file. It holds data of another kind and has been left unchanged."));
        return false;
    }

    // Whatever is left after removing the names found is missing. The comparison is by exact name
    // only; the columns of an existing table are not looked at.
    QStringList missingTables = ourTables();
    for (const QString &name : std::as_const(tables))
        missingTables.removeAll(name);
    for (const QString &name : std::as_const(missingTables)) {
        if (!createTable(name, db, message))
            return false;
    }

    // Indexes come second because CREATE INDEX needs its table to exist.
    QStringList indexes;
    if (!readSchemaNames(db, QStringLiteral("index"), &indexes, &error)) {
        setMessage(message, tr("An error occurred while retreiving the index of schedule file.\n%1").arg(error));
        return false;
    }
    QStringList missingIndexes = ourIndexes();
    for (const QString &name : std::as_const(indexes))
        missingIndexes.removeAll(name);
    for (const QString &name : std::as_const(missingIndexes)) {
        if (!createTableIndex(name, db, message))
            return false;
    }
    return true;
}

bool KxDataInfo::createTable(const QString &tableName, QSqlDatabase &db, QString *message)
{
    const QList<ColumnSchema> columns = getTableSchema(tableName);
    // An empty list is how getTableSchema reports a name it does not know.
    if (columns.isEmpty()) {
        setMessage(message, tr("Unable to retrieve the schema of the schedule file."));
        return false;
    }

    // A column without a constraint keeps the space before its comma; the
    // stored statement text is part of the file format.
    QString columnText;
    for (const ColumnSchema &column : columns)
        columnText += QStringLiteral("\"%1\" %2 %3,").arg(column.name, column.type, column.constraint);
    // The text ends in a comma here, so trimming leaves the space before it. For a last column
    // `"extra" TEXT ,` the loop then removes only the comma, and the statement ends in `"extra"
    // TEXT )`.
    columnText = columnText.trimmed();
    while (columnText.endsWith(QLatin1Char(',')))
        columnText.chop(1);

    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(tableName, columnText))) {
        setMessage(message, tr("Unable to create the table of %1 in the schedule file.\n%2")
                                .arg(tableName, query.lastError().text()));
        return false;
    }
    return true;
}

bool KxDataInfo::createTableIndex(const QString &indexName, QSqlDatabase &db, QString *message)
{
    const IndexParams params = getIndexParams(indexName);
    if (!params.valid) {
        setMessage(message, tr("Unable to retrieve ths parameters of index."));
        return false;
    }

    QStringList columns;
    // QMap iterates in key order, which fixes the column order of the index. holidays_idx becomes
    // ("date", "language_code", "name", "territory_code").
    for (auto it = params.columns.cbegin(); it != params.columns.cend(); ++it) {
        QString column = QLatin1Char('"') + it.key() + QLatin1Char('"');
        if (it.value() == Qt::DescendingOrder)
            column += QLatin1String(" DESC");
        columns.append(column);
    }

    QSqlQuery query(db);
    const QString statement = QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (%3);")
                                  .arg(params.indexName, params.tableName, columns.join(QLatin1String(", ")));
    if (!query.exec(statement)) {
        setMessage(message, tr("Unable to create the index of %1 in the schedule file.\n%2")
                                .arg(indexName, query.lastError().text()));
        return false;
    }
    return true;
}

QList<KxDataInfo::ColumnSchema> KxDataInfo::getTableSchema(const QString &tableName)
{
    auto col = [](const char *name, const char *type, const char *constraint) {
        return ColumnSchema{QString::fromLatin1(name), QString::fromLatin1(type), QString::fromLatin1(constraint)};
    };

    if (tableName == QLatin1String(ScheduleTable)) {
        // In SQLite an INTEGER PRIMARY KEY is the row id itself, filled in when an insert omits
        // it. The look-up treats a start_time of -1 as the all-day entry, and weekday rows carry a
        // date from the week of 2006-07-10 in `date`.
        return {col("id", "INTEGER", "PRIMARY KEY"),
                col("version", "TEXT", "NOT NULL"),
                col("updatetime", "TEXT", "NOT NULL"),
                col("user", "TEXT", "NOT NULL DEFAULT 'unknown'"),
                col("date", "TEXT", "NOT NULL"),
                col("date_type", "INTEGER", "NOT NULL DEFAULT 0"),
                col("name", "TEXT", ""),
                col("start_time", "REAL", "NOT NULL DEFAULT 0"),
                col("end_time", "REAL", "NOT NULL DEFAULT -1"),
                col("type", "INTEGER", "NOT NULL DEFAULT 0"),
                col("url", "TEXT", ""),
                col("extra", "TEXT", "")};
    }
    if (tableName == QLatin1String(InfoTable)) {
        return {col("id", "INTEGER", "PRIMARY KEY"),
                col("version", "TEXT", "NOT NULL"),
                col("updatetime", "TEXT", "NOT NULL"),
                col("user", "TEXT", "NOT NULL DEFAULT 'unknown'"),
                col("name", "TEXT", ""),
                col("territory_code", "TEXT", ""),
                col("language_code", "TEXT", ""),
                col("info", "TEXT", "")};
    }
    if (tableName == QLatin1String(HolidaysTable)) {
        // Both codes are required here, unlike in the information table, since holiday rows are
        // kept apart by territory and language.
        return {col("id", "INTEGER", "PRIMARY KEY"),
                col("updatetime", "TEXT", "NOT NULL"),
                col("user", "TEXT", "NOT NULL DEFAULT 'unknown'"),
                col("date", "TEXT", "NOT NULL"),
                col("name", "TEXT", ""),
                col("territory_code", "TEXT", "NOT NULL"),
                col("language_code", "TEXT", "NOT NULL"),
                col("extra", "TEXT", "")};
    }
    return {};
}

KxDataInfo::IndexParams KxDataInfo::getIndexParams(const QString &indexName)
{
    IndexParams params;
    // Runs only for a known name, so `valid` stays false for any other and createTableIndex can
    // refuse it.
    auto set = [&](const char *table, std::initializer_list<const char *> columns) {
        params.valid = true;
        params.indexName = indexName;
        params.tableName = QString::fromLatin1(table);
        // The map sorts its keys, so rearranging the names in a call below does not change the
        // index.
        for (const char *column : columns)
            params.columns.insert(QString::fromLatin1(column), Qt::AscendingOrder);
    };

    if (indexName == QLatin1String(ScheduleIndex))
        set(ScheduleTable, {"date"});
    else if (indexName == QLatin1String(InfoIndex))
        set(InfoTable, {"name"});
    else if (indexName == QLatin1String(HolidaysIndex))
        set(HolidaysTable, {"date", "language_code", "name", "territory_code"});
    return params;
}

bool KxDataInfo::clearTableData(QSqlDatabase &db)
{
    // Opens a connection that database() returned unopened.
    if (!db.isOpen() && !db.open())
        return false;
    QSqlQuery query(db);
    // Removes rows only, so the table and its index remain. Inside a caller's transaction a
    // rollback brings the rows back.
    return query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(ScheduleTable)));
}

void KxDataInfo::setMessage(QString *message, const QString &text)
{
    // A null pointer means the caller wants no text; checkTable hands its own pointer on to the
    // creation methods unchecked and relies on this. On success nothing is written, so the
    // caller's string keeps its earlier content.
    if (message)
        *message = text;
}
