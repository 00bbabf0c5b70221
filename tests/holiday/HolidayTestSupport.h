#pragma once

// Shared set-up of the holiday tests: a throw-away data folder per test
// program (several test programs run at once), and the rows of the real
// Japanese national-holiday list.

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "KxHolidayConfig.h"
#include "KxHolidayDatabase.h"
#include "KxTestSupport.h"

namespace HolidayTest {

using Holidays = QList<QPair<QString, QString>>; // "yyyy-MM-dd", title

// Must run before anything asks for the holiday folder: the folder is fixed
// for the life of the process once known.
inline void useDataHome(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
}

inline QString holidayDir()
{
    return KxHoliday::Config::instance()->dataDirPath();
}

inline QString holidayFile(const QString &territoryCode)
{
    return holidayDir() + QStringLiteral("/holidays_%1.db").arg(territoryCode);
}

inline void clearHolidayDir()
{
    QDir(holidayDir()).removeRecursively();
    QDir().mkpath(holidayDir());
}

// syukujitsu.csv: Shift_JIS (CP932), CRLF, a header line, "yyyy/M/d,name".
inline Holidays syukujitsuRows()
{
    Holidays rows;
    QFile file(KxTest::fixturePath(QStringLiteral("holidays/syukujitsu.csv")));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QStringDecoder decoder("CP932");
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QDate date = QDate::fromString(line.section(QLatin1Char(','), 0, 0), QStringLiteral("yyyy/M/d"));
        if (date.isValid())
            rows.append({date.toString(Qt::ISODate), line.section(QLatin1Char(','), 1)});
    }
    return rows;
}

// Stores `rows` in the current language's table of `database`'s file (which
// must have been verified) in one transaction.
inline bool insertHolidays(KxHoliday::Database &database, const Holidays &rows)
{
    if (!database.openDatabase())
        return false;
    QSqlDatabase db = database.db();
    if (!db.transaction())
        return false;
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO %1 (date, title) VALUES (?, ?)")
                          .arg(database.getHolidaysTableName()));
        for (const auto &[date, title] : rows) {
            query.addBindValue(date);
            query.addBindValue(title);
            if (!query.exec()) {
                qWarning("insert failed: %s", qPrintable(query.lastError().text()));
                query.finish();
                db.rollback();
                return false;
            }
        }
    }
    return db.commit();
}

// A verified holiday file of `territory` with the table of `language`.
inline bool makeHolidayFile(QLocale::Territory territory, QLocale::Language language, const Holidays &rows = {})
{
    KxHoliday::Database database;
    database.setLanguage(language);
    database.setTerritory(territory);
    return database.verifyDatabase() && (rows.isEmpty() || insertHolidays(database, rows));
}

} // namespace HolidayTest
