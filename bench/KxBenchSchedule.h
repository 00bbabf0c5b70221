/*
 * Fills a schedule file with a predictable load and reads it back through plain Qt SQL as a
 * yardstick. Generation writes the date entries first, then the weekday, holiday and default
 * slots, in one transaction. Reading returns the rows as plain structs, over a named connection
 * that exists only for that call.
 */
#pragma once

// The generated schedule the benchmarks open, and the bare reading of its
// rows they compare with.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <algorithm>
#include <vector>

#include "KxDataInfo.h"
#include "KxDefs.h"

namespace KxBench {

inline const QString Program = QStringLiteral(
    "{\"executableInfo\":[{\"arguments\":\"--quiet\",\"description\":\"\",\"innerFunction\":false,"
    "\"multiple\":false,\"name\":\"Report\",\"path\":\"/opt/report\",\"type\":127,\"workingDirectory\":\"/tmp\"}]}");
// The insert's bound values, the reader's value indexes and the fields of Row all follow this
// order, so they must change together.
inline const QString Columns = QStringLiteral("date, date_type, name, start_time, end_time, type, url, extra");

// One stored row as the baselines hold it.
struct Row
{
    QString date;
    int dateType = 0;
    QString name;
    double start = 0;
    double end = 0;
    int type = 0;
    QString url;
    QByteArray extra;
};

// Writes `entries` date entries over the dates from `first` to `last`,
// spread evenly over each day: timed entries filling four fifths of their
// step, every seventh a trigger with a program in the gap behind it.
inline bool generate(const QString &path, const QDate &first, const QDate &last, int entries, QString *error)
{
    QSqlDatabase db = KxDataInfo::database(path);
    if (!KxDataInfo::checkTable(db, error))
        return false;
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, %1) VALUES ('3.0.0.0', "
                                  "'2024-01-01 00:00:00', '', ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(Columns));
    // `last` must not lie before `first`, as the day count is a divisor. 20000 entries over 731
    // days give at most 28 a day and a step of 51 minutes: entry 0 runs from 0 to 40.8, and
    // trigger 6 sits at 351.9. Counting at least ten a day keeps the ten entries of the other
    // slots within 24 hours; above 720 a day, the two-minute minimum runs past midnight.
    const qint64 days = first.daysTo(last) + 1;
    const int perDay = int((entries + days - 1) / days);
    const double step = std::max(2, 1440 / std::max(perDay, 10));
    const auto add = [&](const QDate &date, int kind, int k, bool trigger) {
        insert.addBindValue(date.toString(QStringLiteral("yyyy-MM-dd")));
        insert.addBindValue(kind);
        insert.addBindValue(QStringLiteral("entry %1").arg(k));
        insert.addBindValue(trigger ? step * k + step * 0.9 : step * k);
        insert.addBindValue(trigger ? step * k + step * 0.9 : step * k + step * 0.8);
        insert.addBindValue(trigger ? 2 : 1);
        insert.addBindValue(trigger ? QString() : QStringLiteral("/data/folder-%1").arg(k));
        insert.addBindValue(trigger ? Program.toUtf8() : QByteArray());
        if (!insert.exec())
            *error = insert.lastError().text();
        return insert.lastError().type() == QSqlError::NoError;
    };
    for (qint64 day = 0; day < days; ++day) {
        // The remainder goes to the earliest days: 10 entries over 3 days fall as 4, 3 and 3.
        const int count = int(entries / days + (day < entries % days ? 1 : 0));
        for (int k = 0; k < count; ++k) {
            if (!add(first.addDays(day), KxDefs::DIT_Date, k, k % 7 == 6))
                return false;
        }
    }
    // 9 July 2006 is a Sunday, so adding 1 to 7 gives Monday to Sunday, matching Qt's day numbers.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        for (int k = 0; k < 10; ++k) {
            if (!add(QDate(2006, 7, 9).addDays(weekday), KxDefs::DIT_DayOfWeek, k, k % 7 == 6))
                return false;
        }
    }
    for (int k = 0; k < 10; ++k) {
        if (!add(QDate(2006, 7, 2), KxDefs::DIT_Holiday, k, false) || !add(QDate(2006, 7, 1), KxDefs::DIT_Default, k, false))
            return false;
    }
    insert.finish();
    return db.commit();
}

inline QSqlDatabase bareConnection(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.open();
    return db;
}

inline std::vector<Row> readAll(const QString &path)
{
    std::vector<Row> rows;
    {
        // The query and the connection handle must be gone before removeDatabase(), or Qt warns
        // that the connection is still in use; hence the inner scope.
        QSqlDatabase db = bareConnection(QStringLiteral("bare-read"), path);
        QSqlQuery query(db);
        // Spares Qt from caching rows already passed, which would add to the cost being measured.
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT %1 FROM schedule_tbl ORDER BY date_type, date, start_time").arg(Columns));
        while (query.next()) {
            rows.push_back({query.value(0).toString(), query.value(1).toInt(), query.value(2).toString(),
                            query.value(3).toDouble(), query.value(4).toDouble(), query.value(5).toInt(),
                            query.value(6).toString(), query.value(7).toByteArray()});
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare-read"));
    return rows;
}


} // namespace KxBench
