#pragma once

// Schedule files written with plain SQL through the sqlite3 tool, so that
// what the program reads was not written by the program itself.

#include <QString>
#include <QStringList>

#include "KxTestSupport.h"

namespace KxTest {

// The three tables and indexes of a schedule file, as the program creates them.
inline QString scheduleSchemaSql()
{
    return QStringLiteral(
        "CREATE TABLE \"schedule_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
        "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,"
        "\"date_type\" INTEGER NOT NULL DEFAULT 0,\"name\" TEXT ,\"start_time\" REAL NOT NULL DEFAULT 0,"
        "\"end_time\" REAL NOT NULL DEFAULT -1,\"type\" INTEGER NOT NULL DEFAULT 0,\"url\" TEXT ,"
        "\"extra\" TEXT );"
        "CREATE TABLE \"info_tbl\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT NOT NULL,"
        "\"updatetime\" TEXT NOT NULL,\"user\" TEXT NOT NULL DEFAULT 'unknown',\"name\" TEXT ,"
        "\"territory_code\" TEXT ,\"language_code\" TEXT ,\"info\" TEXT );"
        "CREATE TABLE \"holidays_tbl\" (\"id\" INTEGER PRIMARY KEY,\"updatetime\" TEXT NOT NULL,"
        "\"user\" TEXT NOT NULL DEFAULT 'unknown',\"date\" TEXT NOT NULL,\"name\" TEXT ,"
        "\"territory_code\" TEXT NOT NULL,\"language_code\" TEXT NOT NULL,\"extra\" TEXT );"
        "CREATE INDEX \"schedule_idx\" ON \"schedule_tbl\" (\"date\");"
        "CREATE INDEX \"info_idx\" ON \"info_tbl\" (\"name\");"
        "CREATE INDEX \"holidays_idx\" ON \"holidays_tbl\" "
        "(\"date\", \"language_code\", \"name\", \"territory_code\");");
}

// One entry row as the program writes it (version "3.0.0.0", empty user).
// An all-day row has start and end -1; `extraJson`, when given, is stored as
// a BLOB, the way the program stores trigger programs.
struct ScheduleRow
{
    ScheduleRow(qint64 id, const QString &date, int dateType, const QString &name, double start, double end,
                int type, const QString &url, const QString &extraJson = QString())
        : id(id), date(date), dateType(dateType), name(name), start(start), end(end), type(type), url(url),
          extraJson(extraJson)
    {
    }

    qint64 id = 0;
    QString date;
    int dateType = 1;
    QString name;
    double start = 0;
    double end = 0;
    int type = 1;
    QString url;
    QString extraJson;

    QString sql() const
    {
        const auto quoted = [](QString text) {
            return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        };
        const QString extra = extraJson.isEmpty() ? QStringLiteral("NULL")
                                                  : QStringLiteral("CAST(%1 AS BLOB)").arg(quoted(extraJson));
        return QStringLiteral("INSERT INTO schedule_tbl (id, version, updatetime, user, date, date_type, name, "
                              "start_time, end_time, type, url, extra) VALUES (%1, '3.0.0.0', "
                              "'2020-01-01 00:00:00', '', %2, %3, %4, %5, %6, %7, %8, %9);")
            .arg(QString::number(id), quoted(date), QString::number(dateType), quoted(name),
                 QString::number(start, 'g', 17), QString::number(end, 'g', 17), QString::number(type),
                 quoted(url), extra);
    }
};

// Writes a new schedule file holding `rows`; false when sqlite3 failed.
inline bool writeScheduleFile(const QString &path, const QList<ScheduleRow> &rows)
{
    QString sql = QStringLiteral("BEGIN;") + scheduleSchemaSql();
    for (const ScheduleRow &row : rows)
        sql += row.sql();
    sql += QStringLiteral("COMMIT;");
    return sqlite3(path, sql) != QStringLiteral("<sqlite3 failed>");
}

// The entry rows of a file, every column but updatetime, one line per row in
// id order; extra as its SQL literal, so that a BLOB and a text differ.
inline QStringList scheduleRowsWithoutTime(const QString &path)
{
    return sqlite3Lines(path, QStringLiteral("SELECT id, version, user, date, date_type, name, start_time, "
                                             "end_time, type, url, quote(extra) FROM schedule_tbl ORDER BY id"));
}

} // namespace KxTest
