#pragma once

// What a program run may have done wrong to the files it keeps, read with
// the sqlite3 tool: each function returns one line per fault found, none
// for a sound file. The rules are the file formats' own: a schedule file
// keeps one information row per territory and language, one holiday row
// per date, territory and language, at most one all-day entry per slot,
// and entries within the day; a holiday file belongs to one territory,
// named in its file name and in its one information row.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "KxTestSupport.h"

namespace KxTest {

// The rows `sql` finds in `path`, each as "what: row"; the failure itself
// when sqlite3 cannot read the file.
inline QStringList damagedRows(const QString &path, const QString &what, const QString &sql)
{
    const QString found = sqlite3(path, sql);
    if (found == QStringLiteral("<sqlite3 failed>"))
        return {QStringLiteral("%1: unreadable").arg(what)};
    QStringList lines;
    for (const QString &row : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(QStringLiteral("%1: %2").arg(what, row));
    return lines;
}

inline QStringList scheduleFileDamage(const QString &path)
{
    const QString integrity = sqlite3(path, QStringLiteral("PRAGMA integrity_check")).trimmed();
    if (integrity != QStringLiteral("ok"))
        return {QStringLiteral("integrity: ") + integrity};
    QStringList damage;
    // GROUP BY takes NULLs as equal: a locale without a territory stores
    // its territory as NULL, and its row must be found again too.
    damage += damagedRows(path, QStringLiteral("more than one information row of a territory and language"),
                          QStringLiteral("SELECT quote(territory_code), quote(language_code), count(*) FROM info_tbl "
                                         "GROUP BY territory_code, language_code HAVING count(*) > 1"));
    damage += damagedRows(path, QStringLiteral("more than one holiday row of a date, territory and language"),
                          QStringLiteral("SELECT date, territory_code, language_code, count(*) FROM holidays_tbl "
                                         "GROUP BY date, territory_code, language_code HAVING count(*) > 1"));
    damage += damagedRows(path, QStringLiteral("more than one all-day entry in a slot"),
                          QStringLiteral("SELECT date, date_type, count(*) FROM schedule_tbl "
                                         "WHERE start_time = -1 AND end_time = -1 "
                                         "GROUP BY date, date_type HAVING count(*) > 1"));
    // The all-day entry is the one entry with both times -1; a timed entry
    // starts before it ends, within the day (24:00 is 1440); a trigger has
    // one minute of the day as its start and end.
    damage += damagedRows(
        path, QStringLiteral("an entry of no kind or time of its own"),
        QStringLiteral("SELECT id, date, date_type, type, start_time, end_time FROM schedule_tbl "
                       "WHERE date_type NOT IN (1, 8, 16, 32) OR NOT ("
                       "(type = 1 AND start_time = -1 AND end_time = -1) "
                       "OR (type = 1 AND start_time >= 0 AND start_time < end_time AND end_time <= 1440) "
                       "OR (type = 2 AND start_time >= 0 AND start_time <= 1440 AND end_time = start_time))"));
    return damage;
}

// The holiday files "holidays_<territory>.db" of the holiday folder.
inline QStringList holidayFolderDamage(const QString &folder)
{
    QStringList damage;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("holidays_*.db")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString code = file.completeBaseName().mid(int(qstrlen("holidays_")));
        const QString name = file.fileName();
        if (code.isEmpty())
            damage.append(name + QStringLiteral(": a holiday file for an empty territory"));
        const QString integrity = sqlite3(file.filePath(), QStringLiteral("PRAGMA integrity_check")).trimmed();
        if (integrity != QStringLiteral("ok")) {
            damage.append(name + QStringLiteral(": integrity: ") + integrity);
            continue;
        }
        const QStringList territories =
            sqlite3Lines(file.filePath(), QStringLiteral("SELECT quote(territory_code) FROM info_tbl"));
        if (territories != QStringList{QStringLiteral("'%1'").arg(code)})
            damage.append(QStringLiteral("%1: information rows of (%2), not of %3 alone")
                              .arg(name, territories.join(QStringLiteral(", ")), code));
    }
    return damage;
}

} // namespace KxTest
