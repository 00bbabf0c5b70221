#pragma once

// The schedule of a busy window: two years of date slots holding tens of
// thousands of entries, plus weekday, holiday and default entries. Shared by
// the benchmarks and by the tests that check the views stay bounded on it,
// with the bare read the benchmarks set beside opening it.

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

// Writes `entries` date entries over the dates from `first` to `last`: each
// day cut into as many equal steps as it holds entries (at least ten, at
// least two minutes each), every seventh a trigger with a program at nine
// tenths of its step, the others timed entries over the first eight tenths;
// then ten entries in each weekday slot and in the holiday and default slots.
// With `allDayEvery`, every such day (the first, and each that many days
// later) also holds an all-day entry.
inline bool generateSchedule(const QString &path, const QDate &first, const QDate &last, int entries, QString *error,
                             int allDayEvery = 0)
{
    static const QString program = QStringLiteral(
        "{\"executableInfo\":[{\"arguments\":\"--quiet\",\"description\":\"\",\"innerFunction\":false,"
        "\"multiple\":false,\"name\":\"Report\",\"path\":\"/opt/report\",\"type\":127,\"workingDirectory\":\"/tmp\"}]}");
    QSqlDatabase db = KxDataInfo::database(path);
    if (!KxDataInfo::checkTable(db, error))
        return false;
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, "
                                  "start_time, end_time, type, url, extra) VALUES ('3.0.0.0', "
                                  "'2024-01-01 00:00:00', '', ?, ?, ?, ?, ?, ?, ?, ?)"));
    const qint64 days = first.daysTo(last) + 1;
    const int perDay = int((entries + days - 1) / days);
    const double step = std::max(2, 1440 / std::max(perDay, 10));
    const auto insertRow = [&](const QDate &date, int kind, const QString &name, double start, double end, int type,
                               const QString &url, const QByteArray &extra) {
        insert.addBindValue(date.toString(QStringLiteral("yyyy-MM-dd")));
        insert.addBindValue(kind);
        insert.addBindValue(name);
        insert.addBindValue(start);
        insert.addBindValue(end);
        insert.addBindValue(type);
        insert.addBindValue(url);
        insert.addBindValue(extra);
        if (!insert.exec() && error)
            *error = insert.lastError().text();
        return insert.lastError().type() == QSqlError::NoError;
    };
    const auto add = [&](const QDate &date, int kind, int k, bool trigger) {
        const QString name = QStringLiteral("entry %1").arg(k);
        if (trigger)
            return insertRow(date, kind, name, step * k + step * 0.9, step * k + step * 0.9, 2, {}, program.toUtf8());
        return insertRow(date, kind, name, step * k, step * k + step * 0.8, 1, QStringLiteral("/data/folder-%1").arg(k),
                         {});
    };
    for (qint64 day = 0; day < days; ++day) {
        const QDate date = first.addDays(day);
        const int count = int(entries / days + (day < entries % days ? 1 : 0));
        for (int k = 0; k < count; ++k) {
            if (!add(date, KxDefs::DIT_Date, k, k % 7 == 6))
                return false;
        }
        if (allDayEvery > 0 && day % allDayEvery == 0
            && !insertRow(date, KxDefs::DIT_Date, QStringLiteral("all day"), -1, -1, 1, QStringLiteral("/data/all-day"), {}))
            return false;
    }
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

// One stored row as the bare baselines hold it.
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

// The stored columns a Row holds, in its order.
inline const QString RowColumns = QStringLiteral("date, date_type, name, start_time, end_time, type, url, extra");

// Reads a query's current row, selected as RowColumns.
inline Row rowOf(const QSqlQuery &query)
{
    return {query.value(0).toString(), query.value(1).toInt(),    query.value(2).toString(), query.value(3).toDouble(),
            query.value(4).toDouble(), query.value(5).toInt(),    query.value(6).toString(), query.value(7).toByteArray()};
}

// The bare baseline of opening a schedule: every row read into plain
// structs, as plain Qt SQL does it.
inline std::vector<Row> readRows(const QString &path)
{
    const QString connection = QStringLiteral("bare-read");
    std::vector<Row> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT %1 FROM schedule_tbl ORDER BY date_type, date, start_time").arg(RowColumns));
        while (query.next())
            rows.push_back(rowOf(query));
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

} // namespace KxBench
