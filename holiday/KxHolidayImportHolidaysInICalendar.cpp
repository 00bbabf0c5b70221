/*
 * Turns iCalendar bytes into pairs of date and title: unfoldLines() joins and decodes the lines,
 * parseLine() splits each into name, parameters and value, and readHolidays() walks them with a
 * single index that only moves forward. A line that cannot be parsed becomes an empty record,
 * which matches no keyword and is passed over, so one bad line does not end the import.
 */
#include "KxHolidayImportHolidaysInICalendar.h"

#include <QRegularExpression>

namespace KxHoliday {

namespace {

// iCalendar names ignore case, so "begin:vcalendar" counts too.
bool equalsKeyword(const QString &text, QLatin1String keyword)
{
    return text.compare(keyword, Qt::CaseInsensitive) == 0;
}

bool isLineOf(const ImportHolidaysInICalendar::ContentLine &line, QLatin1String name, QLatin1String value)
{
    return equalsKeyword(line.name, name) && equalsKeyword(line.value, value);
}

// The position of the colon that ends the name and parameters: a colon
// inside a double-quoted parameter value (ALTREP="http://...") is part of it.
qsizetype valueColon(const QString &line)
{
    // In X;P="a:b":c the colon at index 6 is inside quotes and is skipped; the one at index 9 is
    // returned.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return i;
    }
    return -1;
}

QString unescaped(const QString &value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value;
    // One pass from the left, so that an escaped backslash is never read as
    // the start of another escape.
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const auto it = ImportHolidaysInICalendar::ESCAPE_CHARS.constFind(value.mid(i, 2));
            if (it != ImportHolidaysInICalendar::ESCAPE_CHARS.cend()) {
                result += *it;
                // A pair takes two steps, one here and one in the loop: a\\,b becomes a\,b, its
                // comma copied as a plain character.
                ++i;
                continue;
            }
        }
        result += value.at(i);
    }
    return result;
}

// An all-day start: a DATE value, or a bare date of eight digits with no
// value type at all (date-times have a "T" and stay ignored).
QDate startDate(const ImportHolidaysInICalendar::ContentLine &line)
{
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    // The type is compared as a whole, so DATE-TIME fails both tests.
    const bool isDate = equalsKeyword(line.valueType, ImportHolidaysInICalendar::VCalDef::DATE)
                        || (line.valueType.isEmpty() && eightDigits.match(line.value).hasMatch());
    if (!isDate)
        return {};
    // An impossible date such as 20250230 gives an invalid QDate, which readHolidays() treats as
    // no date.
    return QDate::fromString(line.value, QStringLiteral("yyyyMMdd"));
}

} // namespace

// Each key must be two characters long, because unescaped() looks up exactly two at a time.
const QMap<QString, QChar> ImportHolidaysInICalendar::ESCAPE_CHARS = {
    {QStringLiteral("\\,"), QLatin1Char(',')},
    {QStringLiteral("\\:"), QLatin1Char(':')},
    {QStringLiteral("\\;"), QLatin1Char(';')},
    {QStringLiteral("\\\\"), QLatin1Char('\\')},
};

ImportHolidaysInICalendar::ImportHolidaysInICalendar(QObject *parent)
    : AbstractImportHolidays(parent)
{
}

void ImportHolidaysInICalendar::start()
{
    AbstractImportHolidays::start();
}

void ImportHolidaysInICalendar::abort()
{
    AbstractImportHolidays::abort();
}

ImportHolidaysInICalendar::ContentLine ImportHolidaysInICalendar::parseLine(const QString &rawLine)
{
    QString line = rawLine;
    while (line.endsWith(QLatin1String("\r\n")))
        line.chop(2);
    if (line.size() < 2)
        return {};
    // After unfoldLines() only the very first line can still begin with a blank, having no line
    // before it to continue.
    if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t')))
        return {};
    const qsizetype colon = valueColon(line);
    // Zero would leave an empty name, and -1 means that no colon stands outside quotes.
    if (colon <= 0)
        return {};
    const QString head = line.left(colon);
    if (head.endsWith(QLatin1Char('\\')))
        return {};
    const QString value = line.mid(colon + 1);
    if (value.isEmpty())
        return {};

    const QStringList pieces = head.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return {};
    // For example, DTSTART;VALUE=DATE:20250101 gives the name DTSTART, the value type DATE, the
    // value 20250101 and no other parameters.
    ContentLine result;
    result.name = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringList parameter = pieces.at(i).split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parameter.isEmpty())
            continue; // nothing but "=" signs
        // value(1) gives an empty string for a parameter without "=", where at(1) would be out of
        // range.
        const QString parameterValue = parameter.value(1);
        if (equalsKeyword(parameter.first(), QLatin1String("VALUE")))
            result.valueType = parameterValue;
        else
            result.parameters.insert(parameter.first(), parameterValue);
    }
    result.value = unescaped(value);
    return result;
}

QStringList ImportHolidaysInICalendar::unfoldLines(const QByteArray &data)
{
    // Folding counts octets (RFC 5545, 3.1), so a fold may fall inside the
    // bytes of one UTF-8 character: lines are joined first and decoded after.
    QStringList lines;
    QByteArray logical;
    bool started = false;
    qsizetype start = 0;
    // With "<=", data ending in a line feed yields one more, empty line: "A\n" gives "A" and "".
    // It is harmless, since parseLine() turns it into an empty record.
    while (start <= data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line(data.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (started && (line.startsWith(' ') || line.startsWith('\t'))) {
            // Only the one fold character is dropped; a second blank belongs to the text.
            logical += line.sliced(1);
            continue;
        }
        // A line is complete only when the next one does not continue it, so it is stored one
        // round late and the last one after the loop.
        if (started)
            lines.append(QString::fromUtf8(logical));
        logical = line.toByteArray();
        started = true;
    }
    if (started)
        lines.append(QString::fromUtf8(logical));
    return lines;
}

AbstractImportHolidays::Holidays ImportHolidaysInICalendar::readHolidays(QFile &file)
{
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QStringList lines = unfoldLines(data);

    Holidays holidays;
    qsizetype i = 0;
    // Without a calendar start the index reaches the end and the result stays empty.
    while (i < lines.size() && !isLineOf(parseLine(lines.at(i)), VCalDef::BEGIN, VCalDef::VCALENDAR))
        ++i;
    for (++i; i < lines.size(); ++i) {
        const ContentLine line = parseLine(lines.at(i));
        if (isLineOf(line, VCalDef::END, VCalDef::VCALENDAR))
            break;
        // Lines of other components, such as time zones, pass by here one at a time, so their
        // DTSTART is never taken for a holiday.
        if (!isLineOf(line, VCalDef::BEGIN, VCalDef::VEVENT))
            continue;

        QDate date;
        QString title;
        int nested = 0; // components inside the event (alarms) have their own properties
        // Shares the outer index, so the outer loop goes on after the event's END line.
        for (++i; i < lines.size(); ++i) {
            const ContentLine property = parseLine(lines.at(i));
            if (equalsKeyword(property.name, VCalDef::BEGIN)) {
                ++nested;
            } else if (equalsKeyword(property.name, VCalDef::END)) {
                // Only the depth is counted, not the component's name: an alarm raises it to 1,
                // its END lowers it to 0, and the next END closes the event.
                if (nested == 0)
                    break;
                --nested;
            } else if (nested > 0) {
                continue;
            } else if (equalsKeyword(property.name, VCalDef::DTSTART)) {
                // The first valid start wins, and likewise the first non-empty summary.
                if (!date.isValid())
                    date = startDate(property);
            } else if (equalsKeyword(property.name, VCalDef::SUMMARY)) {
                if (title.isEmpty())
                    title = property.value;
            }
        }
        // Also reached when the data ends inside an event, which is kept if it already has both
        // parts.
        if (date.isValid() && !title.isEmpty())
            holidays.append({date, title});
    }
    return holidays;
}

} // namespace KxHoliday
