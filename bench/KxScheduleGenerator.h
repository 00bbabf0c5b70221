#pragma once

// The schedule of a busy window: two years of date slots holding tens of
// thousands of entries, plus weekday, holiday and default entries. Shared by
// the benchmarks and by the tests that check the views stay bounded on it.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <algorithm>

#include "KxDataInfo.h"
#include "KxDefs.h"

namespace KxBench {

// Writes `entries` date entries over the dates from `first` to `last`: each
// day cut into as many equal steps as it holds entries (at least ten, at
// least two minutes each), every seventh a trigger with a program at nine
// tenths of its step, the others timed entries over the first eight tenths;
// then ten entries in each weekday slot and in the holiday and default slots.
inline bool generateSchedule(const QString &path, const QDate &first, const QDate &last, int entries, QString *error)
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
    const auto add = [&](const QDate &date, int kind, int k, bool trigger) {
        insert.addBindValue(date.toString(QStringLiteral("yyyy-MM-dd")));
        insert.addBindValue(kind);
        insert.addBindValue(QStringLiteral("entry %1").arg(k));
        insert.addBindValue(trigger ? step * k + step * 0.9 : step * k);
        insert.addBindValue(trigger ? step * k + step * 0.9 : step * k + step * 0.8);
        insert.addBindValue(trigger ? 2 : 1);
        insert.addBindValue(trigger ? QString() : QStringLiteral("/data/folder-%1").arg(k));
        insert.addBindValue(trigger ? program.toUtf8() : QByteArray());
        if (!insert.exec() && error)
            *error = insert.lastError().text();
        return insert.lastError().type() == QSqlError::NoError;
    };
    for (qint64 day = 0; day < days; ++day) {
        const int count = int(entries / days + (day < entries % days ? 1 : 0));
        for (int k = 0; k < count; ++k) {
            if (!add(first.addDays(day), KxDefs::DIT_Date, k, k % 7 == 6))
                return false;
        }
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

} // namespace KxBench
