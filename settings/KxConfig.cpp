/*
 * Keeps the settings in memory and mirrors them in an SQLite file, reached through one named Qt
 * connection that is opened on first use. read() creates missing tables, then loads the common row
 * and the window rows into the members and the window map. A setter compares, assigns, emits its
 * signal and, if asked, writes both tables back. A failed read is remembered, and openDatabase()
 * then refuses every access until the next read(), so a file that could not be understood is not
 * overwritten. The theme also drives the application palette, and an event filter on the
 * application reports palette changes while the theme follows the system.
 */
#include "KxConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "KxClock.h"
#include "KxPaths.h"
#include "KxStrDefs.h"
#include "MacUtils.h"
#include "SettingsWindow.h"

namespace {

// Owned here: null before the first instance() and again after destroyInstance().
// getLumivartaAppPath() tests it directly, because calling instance() there would create the
// settings as a side effect.
KxConfig *s_instance = nullptr;

// Used both to write and to parse updatetime, so with a changed format the times in existing files
// would no longer parse. The column default of all zeros has no month or day and therefore reads
// as an invalid QDateTime.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString currentTimeText()
{
    return KxClock::currentDateTime().toString(TimeFormat);
}

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// Ignores case, so a stored "dark" acts like "Dark". setTheme() compares exactly, however, and
// treats going from one spelling to the other as a change.
bool isTheme(const QString &theme, const char *name)
{
    return theme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Lists the names of one kind of schema object. The type is pasted into the SQL text, so pass
// fixed words such as "table" or "index", never input. An empty list is also the answer for a new
// database; `ok` tells that from a failed query, and `error` is written only on failure.
QStringList schemaNames(QSqlDatabase &db, const QString &type, bool *ok, QString *error)
{
    QStringList names;
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='%1'").arg(type));
    if (!*ok) {
        *error = query.lastError().text();
        return names;
    }
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

} // namespace

// Creating the object does not load anything: until read() has run, the getters give the defaults
// of the members.
KxConfig *KxConfig::instance()
{
    if (!s_instance)
        s_instance = new KxConfig;
    return s_instance;
}

void KxConfig::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// Prepares the folder, the file path and the connection but does not open the file. SQLite makes a
// missing file on opening, and read() has to see whether it was there before that.
KxConfig::KxConfig()
    : QObject(nullptr)
{
    const QString folder = configDirectoryPath();
    QDir().mkpath(folder);
    m_filePath = folder + QLatin1Char('/') + latin1(FILE_NAME);

    const QString connection = latin1(CONNECTION_NAME);
    // Adding a connection under a name already in use would replace it with a warning, so an
    // existing one is reused. The argument false keeps database() from opening it here.
    QSqlDatabase db = QSqlDatabase::contains(connection)
        ? QSqlDatabase::database(connection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    // A new database name takes effect on the next open, so a reused connection has to be closed
    // first.
    db.close();
    db.setDatabaseName(m_filePath);

    // Qt 6.4 has no colour-scheme notification: a change of the system's
    // appearance reaches the application as a change of its palette.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

KxConfig::~KxConfig()
{
    const QString connection = latin1(CONNECTION_NAME);
    {
        // The handle lives in a block of its own because removeDatabase() must run when no
        // QSqlDatabase copy of the connection is left; otherwise Qt warns and the connection's
        // queries stop working.
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QString KxConfig::configDirectoryPath()
{
    return KxPaths::applicationDataDirectory();
}

// Makes the folder but not the schedule file. The path is returned even if the folder could not be
// made, so the caller notices a failure when it uses the file.
QString KxConfig::getDefaultScheduleFilePath()
{
    const QString folder = configDirectoryPath() + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder + latin1(KxStrDefs::Str_Default_Schedule_File_Name);
}

QString KxConfig::getDefaultScheduleFilePathAsNative()
{
    return QDir::toNativeSeparators(getDefaultScheduleFilePath());
}

QString KxConfig::getLumivartaAppPath()
{
    // On this platform the player is a program of its own wherever it was
    // installed; the variable and the setting say where.
    QString configured = qEnvironmentVariable(LUMIVARTA_PATH_ENV).trimmed();
    if (configured.isEmpty() && s_instance)
        configured = s_instance->m_lumivartaPath;
    if (!configured.isEmpty()) {
        // A relative path is resolved against the current directory and returned as absolute. A
        // configured program that does not exist ends the search here instead of falling through
        // to the bundle, so a wrong setting does not silently start another player.
        const QFileInfo info(configured);
        return info.exists() ? info.absoluteFilePath() : QString();
    }

    const QString bundle = QStringLiteral("Lumivarta.app");
    // The order is the priority: a bundle in the home folder wins over one in "/Applications".
    const QStringList folders = {QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
                                 QStringLiteral("/Applications")};
    for (const QString &folder : folders) {
        const QFileInfo info(QDir(folder).filePath(bundle));
        if (info.exists())
            return info.absoluteFilePath();
    }
    return {};
}

// ---------------------------------------------------------------- schema

QList<KxConfig::Column> KxConfig::tableCommon()
{
    // The order of these columns matters: initCommonTable() inserts its values without naming
    // columns, so its placeholders must be changed together with this list. Existing tables are
    // not altered by init(); a column added here appears only in newly made files.
    return {{QStringLiteral("id"), QStringLiteral("INTEGER"), QStringLiteral("PRIMARY KEY")},
            {QStringLiteral("version"), QStringLiteral("TEXT"), QString()},
            {QStringLiteral("updatetime"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL DEFAULT '0000-00-00 00:00:00'")},
            {QStringLiteral("user"), QStringLiteral("TEXT"), QString()},
            {QStringLiteral("theme"), QStringLiteral("TEXT"), QString()},
            {QStringLiteral("extra"), QStringLiteral("TEXT"), QString()}};
}

QList<KxConfig::Column> KxConfig::tableWindow()
{
    // The unique url is what lets storeWindowRow() find a window's row. An INTEGER PRIMARY KEY in
    // SQLite is the row id, so an insert that leaves out id gets one assigned, which
    // lastInsertId() then returns.
    return {{QStringLiteral("id"), QStringLiteral("INTEGER"), QStringLiteral("PRIMARY KEY")},
            {QStringLiteral("url"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL UNIQUE")},
            {QStringLiteral("version"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL")},
            {QStringLiteral("updatetime"), QStringLiteral("TEXT"), QStringLiteral("NOT NULL DEFAULT '0000-00-00 00:00:00'")},
            {QStringLiteral("left"), QStringLiteral("REAL"), QStringLiteral("NOT NULL")},
            {QStringLiteral("top"), QStringLiteral("REAL"), QStringLiteral("NOT NULL")},
            {QStringLiteral("width"), QStringLiteral("REAL"), QStringLiteral("NOT NULL")},
            {QStringLiteral("height"), QStringLiteral("REAL"), QStringLiteral("NOT NULL")},
            {QStringLiteral("state"), QStringLiteral("INTEGER"), QStringLiteral("NOT NULL DEFAULT 0")},
            {QStringLiteral("extra"), QStringLiteral("TEXT"), QString()}};
}

// The statement text ends up in sqlite_master as written; a column without a
// constraint keeps the blank before its comma.
QString KxConfig::getCreateTableSql(const QString &name, const QList<Column> &columns)
{
    // Each column adds a piece ending in a comma, and the last comma is cut before the bracket
    // closes. With the columns id and version the text grows to "id" INTEGER PRIMARY KEY,"version"
    // TEXT , and ends as "version" TEXT ); after the cut.
    QString sql = QStringLiteral("CREATE TABLE \"%1\" (").arg(name);
    for (const Column &column : columns)
        sql += QStringLiteral("\"%1\" %2 %3,").arg(column.name, column.type, column.constraint);
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(',')))
        sql.chop(1);
    return sql + QStringLiteral(");");
}

QString KxConfig::getCreateIndexSqlForWindow()
{
    QString columns = QStringLiteral("\"%1\", ").arg(QStringLiteral("url")).trimmed();
    while (columns.endsWith(QLatin1Char(',')))
        columns.chop(1);
    return QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" ( %3 );")
        .arg(latin1(INDEX_WINDOW), latin1(TABLE_WINDOW), columns);
}

// Addresses the row by id, so :id must be bound; the insert below has no such placeholder and
// leaves the id to SQLite.
QString KxConfig::getUpdatePrepareSqlForWindow()
{
    return QStringLiteral("UPDATE \"%1\" ").arg(latin1(TABLE_WINDOW))
        + QStringLiteral("SET url=:url, version=:version, updatetime=:updatetime, left=:left, top=:top, "
                         "width=:width, height=:height, state=:state, extra=:extra WHERE id=:id;");
}

QString KxConfig::getInsertPrepareSqlForWindow()
{
    return QStringLiteral("INSERT INTO \"%1\"").arg(latin1(TABLE_WINDOW))
        + QStringLiteral("(url, version, updatetime, left, top, width, height, state, extra) "
                         "VALUES( :url, :version, :updatetime, :left, :top, :width, :height, :state, :extra);");
}

// Hands out the shared connection and opens it if needed; it stays open for later calls. Reading
// and storing both pass through here, which makes this the one place that can block them.
// m_lastError is not cleared on success, so it has a meaning only after a call that failed.
bool KxConfig::openDatabase(QSqlDatabase &db)
{
    // A file the start could not read or make is left alone for the run:
    // opening it again would make it anew, empty.
    if (!m_readFailure.isEmpty()) {
        m_lastError = m_readFailure;
        return false;
    }
    db = QSqlDatabase::database(latin1(CONNECTION_NAME), false);
    if (db.isOpen() || db.open())
        return true;
    m_lastError = tr("Cannot open the database of the configuration.");
    return false;
}

// Brings the file to the expected schema by adding what is missing. It can run again on a complete
// file without changing it, and readCommon() does run it each time.
bool KxConfig::init()
{
    QSqlDatabase db;
    if (!openDatabase(db))
        return false;

    bool ok = false;
    QString error;
    const QStringList tables = schemaNames(db, QStringLiteral("table"), &ok, &error);
    if (!ok) {
        m_lastError = error;
        return false;
    }

    const QString common = latin1(TABLE_COMMON);
    const QString window = latin1(TABLE_WINDOW);
    // A file at our path that holds tables of another program and none of
    // ours is not ours to extend; it stays as it is and the run goes on with
    // the default settings.
    if (!tables.contains(common) && !tables.contains(window)) {
        for (const QString &table : tables) {
            // SQLite's own tables, such as sqlite_sequence, do not make a file foreign. An empty
            // file has no names at all, passes the loop and gets both tables. If one of our two
            // tables is present, other tables beside it are tolerated.
            if (!table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) {
                m_lastError = tr("The settings file holds data of another kind and has been left unchanged.");
                return false;
            }
        }
    }

    for (const QString &table : {common, window}) {
        if (!tables.contains(table) && !createTable(table, db))
            return false;
    }

    const QStringList indexes = schemaNames(db, QStringLiteral("index"), &ok, &error);
    if (!ok) {
        m_lastError = error;
        return false;
    }
    // Without the index the file still works, only slower: not a failure.
    if (!indexes.contains(latin1(INDEX_WINDOW)))
        createIndex(latin1(INDEX_WINDOW), db);
    return true;
}

// Knows just the two tables of this class; another name is an error. The common table counts as
// created only once its row is in it.
bool KxConfig::createTable(const QString &name, QSqlDatabase &db)
{
    QList<Column> columns;
    if (name == QLatin1String(TABLE_COMMON)) {
        columns = tableCommon();
    } else if (name == QLatin1String(TABLE_WINDOW)) {
        columns = tableWindow();
    } else {
        m_lastError = tr("Unknown Table \"%1\"").arg(name);
        return false;
    }

    // The statement's own error: a failed query leaves the connection's
    // error empty, and the message would say nothing.
    QSqlQuery query(db);
    if (!query.exec(getCreateTableSql(name, columns))) {
        m_lastError = query.lastError().text();
        return false;
    }
    // The row has to be inserted now: readCommon() selects id 1 and updateCommonTable() updates id
    // 1, and neither would add it later.
    return name != QLatin1String(TABLE_COMMON) || initCommonTable(db);
}

bool KxConfig::createIndex(const QString &name, QSqlDatabase &db)
{
    if (name != QLatin1String(INDEX_WINDOW))
        return false;
    QSqlQuery query(db);
    if (!query.exec(getCreateIndexSqlForWindow())) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

// Writes the single row with the values of a first run; the theme "Dark" set here is what a new
// user starts with.
bool KxConfig::initCommonTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO \"%1\" VALUES(:id, :version, :updatetime, :user, :theme, :extra)")
                           .arg(latin1(TABLE_COMMON)))) {
        m_lastError = query.lastError().text();
        return false;
    }
    query.bindValue(QStringLiteral(":id"), 1);
    query.bindValue(QStringLiteral(":version"), latin1(VERSION));
    query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
    query.bindValue(QStringLiteral(":user"), QStringLiteral("unknown"));
    query.bindValue(QStringLiteral(":theme"), QStringLiteral("Dark"));
    query.bindValue(QStringLiteral(":extra"), QStringLiteral(""));
    if (query.exec())
        return true;
    m_lastError = query.lastError().text();
    return false;
}

// ---------------------------------------------------------------- reading

bool KxConfig::read()
{
    // Must come first: openDatabase() refuses while a failure is set, so without this a second
    // read() could never succeed.
    m_readFailure.clear();
    m_readFailureTaken = false;
    // Has to be asked before readCommon(), since opening the database creates the file.
    const bool existed = QFileInfo::exists(m_filePath);
    if (readCommon() && readWindows())
        return true;
    m_readFailure = m_lastError.isEmpty() ? tr("The settings file cannot be read.") : m_lastError;
    // A file this read made holds no settings: left behind, empty or half
    // made, it would pass for the settings of a later start.
    if (!existed) {
        // The connection is closed before the file goes, so that it does not keep working on a
        // removed file. m_readFailure is already set at this point, which keeps a later store from
        // creating the file again.
        QSqlDatabase::database(latin1(CONNECTION_NAME), false).close();
        QFile::remove(m_filePath);
    }
    return false;
}

// The flag is reset by read(), so a failure of a later read is reported once more.
QString KxConfig::takeReadFailure()
{
    if (m_readFailureTaken)
        return {};
    m_readFailureTaken = true;
    return m_readFailure;
}

bool KxConfig::readCommon()
{
    if (!init())
        return false;

    QSqlDatabase db;
    if (!openDatabase(db))
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM %1 WHERE id=1").arg(latin1(TABLE_COMMON)))) {
        m_lastError = query.lastError().text();
        return false;
    }
    // Without a row of id 1 the members keep their values, and the read still counts as
    // successful.
    if (query.next()) {
        m_updateTime = QDateTime::fromString(query.value(QStringLiteral("updatetime")).toString(), TimeFormat);
        m_version = query.value(QStringLiteral("version")).toString();
        m_user = query.value(QStringLiteral("user")).toString();
        setCommonExtraParams(query.value(QStringLiteral("extra")).toByteArray());
        // Passes false because loading must not write: a store at this point would write to the
        // file before the window rows have been read.
        setTheme(query.value(QStringLiteral("theme")).toString(), false);
    }
    return true;
}

// Relies on readCommon() having run init(), as it does not create the table itself. Entries of the
// map that have no row in the file stay in it.
bool KxConfig::readWindows()
{
    QSqlDatabase db;
    if (!openDatabase(db))
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(latin1(TABLE_WINDOW)))) {
        m_lastError = query.lastError().text();
        return false;
    }
    while (query.next())
        readWindowInfoFromQuery(query);
    return true;
}

// Merges one row into the map. A row without a numeric id or without a url is skipped, since it
// could be neither updated nor found again.
void KxConfig::readWindowInfoFromQuery(QSqlQuery &query)
{
    bool ok = false;
    const qsizetype id = query.value(QStringLiteral("id")).toLongLong(&ok);
    if (!ok)
        return;
    const QString url = query.value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        return;

    // An entry already in the map is updated in place, so everyone holding its shared pointer sees
    // the values from the file.
    WindowConfigPtr config = m_windows.value(url);
    if (!config) {
        config = WindowConfigPtr::create();
        config->setUrl(url);
        m_windows.insert(url, config);
    }
    config->setInternalId(id);

    // Each number is taken only if it converts: a left of "abc" keeps the value the object had,
    // while top, width and the rest are still read.
    const double left = query.value(QStringLiteral("left")).toDouble(&ok);
    if (ok)
        config->setLeft(left);
    const double top = query.value(QStringLiteral("top")).toDouble(&ok);
    if (ok)
        config->setTop(top);
    const double width = query.value(QStringLiteral("width")).toDouble(&ok);
    if (ok)
        config->setWidth(width);
    const double height = query.value(QStringLiteral("height")).toDouble(&ok);
    if (ok)
        config->setHeight(height);
    const int state = query.value(QStringLiteral("state")).toInt(&ok);
    if (ok)
        config->setState(state);
    config->setExtra(query.value(QStringLiteral("extra")).toString());
}

// Counterpart of setCommonExtraParams(). The object is built anew from the members, so other keys
// found in the file are lost on the next store; a new setting has to be added to both methods. The
// weekday is written as Qt's number, Monday 1 to Sunday 7.
QByteArray KxConfig::getCommonExtraParamJsonString() const
{
    QJsonObject object;
    object.insert(latin1(KxStrDefs::Str_Param_FirstDayOfWeek), static_cast<int>(m_firstDayOfWeek));
    object.insert(latin1(KxStrDefs::Str_Param_AutoImportHolidays), m_autoImportHolidays);
    if (!m_lumivartaPath.isEmpty())
        object.insert(latin1(KxStrDefs::Str_Param_LumivartaPath), m_lumivartaPath);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Text that is not a JSON object parses to an empty one, so every setting then takes its default:
// Sunday, import on, no player path. A signal goes out only for a value that really differs, and
// nothing is stored.
void KxConfig::setCommonExtraParams(const QByteArray &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();

    // Every calendar view lays its weeks out from this day; a value that is
    // not a weekday (a hand-edited file) falls back to the default, Sunday.
    Qt::DayOfWeek day = Qt::Sunday;
    const auto dayValue = object.constFind(latin1(KxStrDefs::Str_Param_FirstDayOfWeek));
    if (dayValue != object.constEnd()) {
        bool ok = false;
        // Going through QVariant accepts a number as well as its text: 3 and "3" both give
        // Wednesday, whereas 0, 8 and "abc" leave Sunday.
        const int number = dayValue->toVariant().toInt(&ok);
        if (ok && number >= Qt::Monday && number <= Qt::Sunday)
            day = static_cast<Qt::DayOfWeek>(number);
    }
    if (day != m_firstDayOfWeek) {
        m_firstDayOfWeek = day;
        emit firstDayOfWeekChanged(day);
    }

    const auto importValue = object.constFind(latin1(KxStrDefs::Str_Param_AutoImportHolidays));
    const bool on = importValue == object.constEnd() || importValue->toVariant().toBool();
    if (on != m_autoImportHolidays) {
        m_autoImportHolidays = on;
        emit autoImportHolidaysChanged();
    }

    const QString playerPath = object.value(latin1(KxStrDefs::Str_Param_LumivartaPath)).toString();
    if (playerPath != m_lumivartaPath) {
        m_lumivartaPath = playerPath;
        emit lumivartaPathChanged();
    }
}

// ---------------------------------------------------------------- writing

bool KxConfig::store()
{
    // There is no transaction around the two steps, so rows written before a failure remain
    // written.
    return storeCommon() && storeWindows();
}

bool KxConfig::storeCommon()
{
    QSqlDatabase db;
    return openDatabase(db) && updateCommonTable(db);
}

bool KxConfig::updateCommonTable(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("UPDATE \"%1\" SET version=:version, updatetime=:updatetime, user=:user, "
                                      "theme=:theme, extra=:extra WHERE id=1")
                           .arg(latin1(TABLE_COMMON)))) {
        m_lastError = query.lastError().text();
        return false;
    }
    // The row gets the version of this program and the current time, while m_version and
    // m_updateTime keep what was read; version() thus tells who wrote the file before.
    query.bindValue(QStringLiteral(":version"), latin1(VERSION));
    query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
    query.bindValue(QStringLiteral(":user"), m_user);
    query.bindValue(QStringLiteral(":theme"), m_theme);
    // Bound as bytes: the column keeps the JSON as a blob.
    query.bindValue(QStringLiteral(":extra"), getCommonExtraParamJsonString());
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

// Goes on after a failed row so that one window does not cost the others their settings. The
// result is false if any row failed, and m_lastError then describes the last failure.
bool KxConfig::storeWindows()
{
    QSqlDatabase db;
    if (!openDatabase(db))
        return false;
    bool allWritten = true;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (!storeWindowRow(db, it.value()))
            allWritten = false;
    }
    return allWritten;
}

bool KxConfig::storeWindow(const QString &url)
{
    const WindowConfigPtr config = m_windows.value(url);
    if (!config)
        return false;
    QSqlDatabase db;
    return openDatabase(db) && storeWindowRow(db, config);
}

// Writes the row of one window. The row is found by its url, which is unique,
// and its id is copied into the window settings; an inserted row's new id is
// copied too. Without that, settings first written by an insert kept the id
// -1 for the rest of the run, and the next write ran an UPDATE that matched
// no row and still reported success.
bool KxConfig::storeWindowRow(QSqlDatabase &db, const WindowConfigPtr &config)
{
    if (!config)
        return false;

    // The url decides between update and insert, not the id held in memory. A new window with id
    // -1 finds no row and is inserted; if SQLite gives it 5, the settings take 5, and the next
    // call finds that row and updates it.
    QSqlQuery find(db);
    find.prepare(QStringLiteral("SELECT id FROM \"%1\" WHERE url=:url").arg(latin1(TABLE_WINDOW)));
    find.bindValue(QStringLiteral(":url"), config->url());
    if (!find.exec()) {
        m_lastError = find.lastError().text();
        return false;
    }
    bool exists = false;
    if (find.next()) {
        const qsizetype id = find.value(0).toLongLong(&exists);
        if (exists)
            config->setInternalId(id);
    }
    // Ends the SELECT before the write, so that no half-read statement stays active on the same
    // connection.
    find.finish();

    QSqlQuery query(db);
    if (!query.prepare(exists ? getUpdatePrepareSqlForWindow() : getInsertPrepareSqlForWindow())) {
        m_lastError = query.lastError().text();
        return false;
    }
    if (!storeWindowInfoToQuery(query, config))
        return false;

    if (exists) {
        // SQLite counts a matched row even if its values stay the same, so zero means that the row
        // was deleted between the SELECT and the UPDATE.
        if (query.numRowsAffected() < 1) {
            m_lastError = tr("The window settings of \"%1\" were not written: their row has gone.").arg(config->url());
            return false;
        }
    } else {
        bool ok = false;
        const qsizetype id = query.lastInsertId().toLongLong(&ok);
        if (ok)
            config->setInternalId(id);
    }
    return true;
}

// Binds and runs either statement, so both must keep the same placeholder names.
bool KxConfig::storeWindowInfoToQuery(QSqlQuery &query, const WindowConfigPtr &config)
{
    if (!config)
        return false;
    // -1 marks settings without a row. For an update the id has just been copied from the row
    // found, so :id is bound.
    if (config->internalId() >= 0)
        query.bindValue(QStringLiteral(":id"), static_cast<qlonglong>(config->internalId()));
    query.bindValue(QStringLiteral(":url"), config->url());
    query.bindValue(QStringLiteral(":version"), latin1(VERSION));
    query.bindValue(QStringLiteral(":updatetime"), currentTimeText());
    query.bindValue(QStringLiteral(":left"), config->left());
    query.bindValue(QStringLiteral(":top"), config->top());
    query.bindValue(QStringLiteral(":width"), config->width());
    query.bindValue(QStringLiteral(":height"), config->height());
    query.bindValue(QStringLiteral(":state"), config->state());
    query.bindValue(QStringLiteral(":extra"), config->extra());
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    return true;
}

// Saves after a setter's change, window settings included. The result is dropped: on failure, or
// after a failed read, the change holds for this run only and the reason is in m_lastError.
void KxConfig::storeAfterChange()
{
    if (storeCommon())
        storeWindows();
}

// ---------------------------------------------------------------- window map

KxConfig::WindowConfigPtr KxConfig::windowConfig(const QString &url) const
{
    // Null for an unknown url. Otherwise it is the object in the map itself, so changes made
    // through it are written by the next store.
    return m_windows.value(url);
}

void KxConfig::addWindowConfig(WindowConfigPtr config)
{
    if (!config)
        return;
    const QString url = config->url();
    const WindowConfigPtr previous = m_windows.value(url);
    // Adding the same object again must not touch its id, hence the comparison.
    if (previous && previous != config)
        config->setInternalId(previous->internalId());
    // The key is the url at this moment. Changing the url of the object later does not move the
    // entry, although storeWindowRow() would use the new url.
    m_windows.insert(url, config);
}

// ---------------------------------------------------------------- settings

void KxConfig::setFirstDayOfWeek(Qt::DayOfWeek day, bool store)
{
    // The early return also ends loops in which a listener sets the value it was just told. The
    // member is assigned before the signal, so listeners see the new value from the getter, and
    // they run before anything is written. The setters below work the same way.
    if (day == m_firstDayOfWeek)
        return;
    m_firstDayOfWeek = day;
    emit firstDayOfWeekChanged(day);
    if (store)
        storeAfterChange();
}

void KxConfig::setAutoImportHolidays(bool on, bool store)
{
    if (on == m_autoImportHolidays)
        return;
    m_autoImportHolidays = on;
    emit autoImportHolidaysChanged();
    if (store)
        storeAfterChange();
}

void KxConfig::setLumivartaPath(const QString &path, bool store)
{
    // The path is not checked here but when getLumivartaAppPath() is asked. An empty path brings
    // back the search for the bundle.
    if (path == m_lumivartaPath)
        return;
    m_lumivartaPath = path;
    emit lumivartaPathChanged();
    if (store)
        storeAfterChange();
}

void KxConfig::reset()
{
    emit resetManager();
}

void KxConfig::showConfigWindow()
{
    // A window that has closed is only waiting to be deleted.
    if (m_configWindow && m_configWindow->isVisible()) {
        m_configWindow->raise();
        m_configWindow->requestActivate();
        return;
    }
    // Has no parent and owns itself. m_configWindow is a QPointer, so it turns null on deletion; a
    // closed window still awaiting deletion is simply replaced.
    auto *window = new YelkScheduler::SettingsWindow();
    m_configWindow = window;
    window->setDeleteOnClosed(true);
    // Connects signal to signal, and depends on the window being deleted on closing: one merely
    // hidden would not announce the end of editing.
    connect(window, &QObject::destroyed, this, &KxConfig::holidaysUpdated);
    window->show();
}

// ---------------------------------------------------------------- theme

void KxConfig::setTheme(const QString &theme, bool store)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    // Comes before the signals because isDarkTheme() reads the application palette for the theme
    // "System", which has to be the system's again by then.
    switchAppearance();
    emit themeChanged(m_theme);
    // Sent on every theme change, even if the value stays the same: going from "Dark" to "System"
    // on a dark desktop reports true again.
    emit isDarkThemeChanged(isDarkTheme());
    if (store)
        storeAfterChange();
}

// Applies m_theme to the application. Any name other than "Dark" and "Light" hands the palette
// back to the platform. The flag silences eventFilter() meanwhile, since setTheme() emits the
// change itself afterwards.
void KxConfig::switchAppearance()
{
    m_switchingAppearance = true;
    if (isTheme(m_theme, "Dark"))
        MacUtils::setAppDarkMode(true);
    else if (isTheme(m_theme, "Light"))
        MacUtils::setAppDarkMode(false);
    else
        MacUtils::resetAppDarkMode();
    m_switchingAppearance = false;
}

// With the theme "System" and no GUI application there is no palette to ask, and the answer is
// false.
bool KxConfig::isDarkTheme() const
{
    // Qt 6.4 has no colour-scheme hint; with the appearance handed back to
    // the system, the application palette is the system's.
    if (isTheme(m_theme, THEME_SYSTEM))
        return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && MacUtils::isAppDarkMode();
    return isTheme(m_theme, "Dark");
}

bool KxConfig::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of other objects too, so the receiver is checked
    // as well as the type. With a fixed theme a palette change does not alter the answer and is
    // not reported. The event is passed on in either case.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()
        && !m_switchingAppearance && isTheme(m_theme, THEME_SYSTEM)) {
        emit isDarkThemeChanged(isDarkTheme());
    }
    return QObject::eventFilter(watched, event);
}
