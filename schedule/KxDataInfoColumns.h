#pragma once

#include <QDate>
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

// Reads a date stored as "yyyy-MM-dd" (exactly four, two and two digits):
// false, leaving `date` alone, for any other text. The general date parsers
// cost more than all the rest of reading a row.
inline bool readStoredDate(const QString &text, QDate *date)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f) {
        for (int i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    *date = QDate(fields[0], fields[1], fields[2]);
    return true;
}

// The named placeholder a statement binds `column` by.
inline QString placeholder(const QString &column)
{
    return QLatin1Char(':') + column;
}

} // namespace KxDataInfoColumns
