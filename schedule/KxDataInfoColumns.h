#pragma once

#include <QString>

// The names the schedule file's rows are read and written by: the columns of
// its tables, their statement placeholders and the stored date text.
namespace KxDataInfoColumns {

inline const QString DateFormat = QStringLiteral("yyyy-MM-dd");

inline const QString Col_Id = QStringLiteral("id");
inline const QString Col_Version = QStringLiteral("version");
inline const QString Col_UpdateTime = QStringLiteral("updatetime");
inline const QString Col_User = QStringLiteral("user");
inline const QString Col_Date = QStringLiteral("date");
inline const QString Col_DateType = QStringLiteral("date_type");
inline const QString Col_Name = QStringLiteral("name");
inline const QString Col_StartTime = QStringLiteral("start_time");
inline const QString Col_EndTime = QStringLiteral("end_time");
inline const QString Col_Type = QStringLiteral("type");
inline const QString Col_Url = QStringLiteral("url");
inline const QString Col_Extra = QStringLiteral("extra");
inline const QString Col_TerritoryCode = QStringLiteral("territory_code");
inline const QString Col_LanguageCode = QStringLiteral("language_code");
inline const QString Col_Info = QStringLiteral("info");

// The named placeholder a statement binds `column` by.
inline QString placeholder(const QString &column)
{
    return QLatin1Char(':') + column;
}

} // namespace KxDataInfoColumns
