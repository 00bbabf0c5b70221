#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "KxHolidayAbstractImportHolidays.h"

namespace KxHoliday {

// Reads holidays from iCalendar (RFC 5545): every VEVENT of the VCALENDAR
// with an all-day DTSTART (a DATE value, "DTSTART;VALUE=DATE:20250101", or a
// bare eight-digit date, "DTSTART:19970101") and a SUMMARY becomes one
// holiday. Folded lines are unfolded; lines may end in CRLF or LF.
class ImportHolidaysInICalendar : public AbstractImportHolidays
{
    Q_OBJECT

public:
    struct VCalDef
    {
        static constexpr QLatin1String BEGIN{"BEGIN"};
        static constexpr QLatin1String VCALENDAR{"VCALENDAR"};
        static constexpr QLatin1String END{"END"};
        static constexpr QLatin1String VEVENT{"VEVENT"};
        static constexpr QLatin1String DTSTART{"DTSTART"};
        static constexpr QLatin1String DATE{"DATE"};
        static constexpr QLatin1String SUMMARY{"SUMMARY"};
    };

    // Escape sequences of a text value and the character each stands for.
    static const QMap<QString, QChar> ESCAPE_CHARS;

    // One content line: "name;param=value;...:value". A line that yields no
    // property gives a record whose texts are all empty.
    struct ContentLine
    {
        QString name;
        QString valueType; // the value of a "VALUE" parameter
        QString value;     // unescaped
        QMap<QString, QString> parameters;
    };

    explicit ImportHolidaysInICalendar(QObject *parent = nullptr);

    static ContentLine parseLine(const QString &line);
    // Splits UTF-8 data into decoded content lines: line ends CRLF or LF,
    // and a line that begins with a blank or a tab continues the line before it.
    static QStringList unfoldLines(const QByteArray &data);

public slots:
    void start() override;
    void abort() override;

protected:
    Holidays readHolidays(QFile &file) override;
};

} // namespace KxHoliday
