#include "KxUtils.h"

#include <QCborStreamReader>
#include <QProcessEnvironment>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>

#include <array>
#include <limits>
#include <optional>

#include "KxStrDefs.h"
#include "MacUtils.h"

using namespace Qt::StringLiterals;

namespace {

// The weekday sequence of every first day of the week: index 0 starts on
// Monday, index 6 on Sunday. Values outside 1 to 7 fall back to Sunday first.
const QList<Qt::DayOfWeek> &dayOfWeekSequence(int firstDayOfWeek)
{
    static const std::array<QList<Qt::DayOfWeek>, 7> sequences = [] {
        std::array<QList<Qt::DayOfWeek>, 7> table;
        for (int first = 1; first <= 7; ++first) {
            QList<Qt::DayOfWeek> sequence;
            for (int i = 0; i < 7; ++i)
                sequence.append(Qt::DayOfWeek((first - 1 + i) % 7 + 1));
            table[first - 1] = sequence;
        }
        return table;
    }();
    const int index = (firstDayOfWeek >= 1 && firstDayOfWeek <= 6) ? firstDayOfWeek - 1 : 6;
    return sequences[index];
}

bool isJapanese(const QLocale &locale)
{
    return locale.language() == QLocale::Japanese;
}

QString withoutOuterCommas(QString format)
{
    format = format.trimmed();
    if (format.startsWith(u','))
        format.remove(0, 1);
    if (format.endsWith(u','))
        format.chop(1);
    return format.trimmed();
}

// The locale's long date format without its weekday and day fields, so that
// it shows year and month only. The format is read as fields and literals
// (quoted text kept whole): each day field goes together with the literal
// that follows it, or, when it stands last, with the one before it unless that
// literal already went with an earlier day field. Removing plain text instead
// leaves the day's punctuation behind ("d. MMMM yyyy" gave ". Mai 2024") and
// eats the letter d inside quoted words ("'de'" in Spanish).
QString yearMonthFormat(const QLocale &locale)
{
    struct Token
    {
        QString text;
        bool field = false;
        bool remove = false;
    };
    // Only ASCII letters are fields; 年, 月 and 日 are literals.
    const auto isFieldLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const QString format = locale.dateFormat(QLocale::LongFormat);
    QList<Token> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        if (isFieldLetter(c)) {
            while (end < format.size() && format.at(end) == c)
                ++end;
            tokens.append({format.mid(i, end - i), true});
        } else {
            // A literal runs up to the next letter outside quotes.
            bool quoted = c == u'\'';
            while (end < format.size() && (quoted || !isFieldLetter(format.at(end)))) {
                if (format.at(end) == u'\'')
                    quoted = !quoted;
                ++end;
            }
            if (!tokens.isEmpty() && !tokens.last().field)
                tokens.last().text += format.mid(i, end - i);
            else
                tokens.append({format.mid(i, end - i), false});
        }
        i = end;
    }
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].field || !tokens[i].text.startsWith(u'd'))
            continue;
        tokens[i].remove = true;
        if (i + 1 < tokens.size() && !tokens[i + 1].field)
            tokens[i + 1].remove = true;
        else if (i + 1 == tokens.size() && i > 0 && !tokens[i - 1].field && !tokens[i - 1].remove)
            tokens[i - 1].remove = true;
    }
    QString result;
    for (const Token &token : std::as_const(tokens)) {
        if (!token.remove)
            result += token.text;
    }
    return withoutOuterCommas(result);
}

QString japaneseYearMonth(const QDate &date, const QLocale &locale)
{
    // The standalone month name carries its own 月.
    return u"%1年%2"_s.arg(QString::number(date.year()),
                          locale.standaloneMonthName(date.month(), QLocale::LongFormat));
}

// What one read may still spend. Every item counts, kept or skipped: one
// byte of clipboard data can be an item (an empty array), and an unbounded
// read would turn 16 MiB into millions of values and half a gigabyte.
struct CborBudget
{
    qsizetype items = KxUtils::MaxCborItems;

    bool exhausted() const { return items < 0; }
    bool spend() { return --items >= 0; }
};

// Skips the item at the reader, containers whole. Iterative on purpose: data
// from the clipboard can nest containers as deep as its size allows, and a
// recursive skip would spend one stack frame per level.
void skipCborItem(QCborStreamReader &reader, CborBudget &budget)
{
    qsizetype open = 0;
    while (reader.lastError() == QCborError::NoError) {
        if (reader.hasNext() && !budget.spend())
            return;
        if (!reader.hasNext()) {
            if (open == 0 || !reader.leaveContainer())
                return;
            if (--open == 0)
                return;
            continue;
        }
        if (reader.isContainer()) {
            if (!reader.enterContainer())
                return;
            ++open;
            continue;
        }
        const bool tag = reader.isTag();
        if (!reader.next())
            return;
        // A tag is only a prefix: the item it tags belongs to the skipped item.
        if (open == 0 && !tag)
            return;
    }
}

// Reads the first chunk of the text string at the reader (all of it for a
// definite-length string) and advances past the string.
std::optional<QString> readFirstStringChunk(QCborStreamReader &reader)
{
    auto chunk = reader.readString();
    if (chunk.status == QCborStreamReader::Error)
        return std::nullopt;
    if (chunk.status == QCborStreamReader::EndOfString)
        return QString();
    const QString first = chunk.data;
    do {
        chunk = reader.readString();
    } while (chunk.status == QCborStreamReader::Ok);
    if (chunk.status == QCborStreamReader::Error)
        return std::nullopt;
    return first;
}

QVariant readCbor(QCborStreamReader &reader, int depth, CborBudget &budget)
{
    const bool mapMode = reader.isMap();
    const bool entered = reader.isContainer() && budget.spend() && reader.enterContainer();

    QVariantMap map;
    QVariantList list;
    QString key;
    while (!budget.exhausted() && reader.lastError() == QCborError::NoError && reader.hasNext()) {
        QVariant value;
        if (!reader.isContainer() && !budget.spend())
            break;
        switch (reader.type()) {
        case QCborStreamReader::UnsignedInteger: {
            // Above 2^63 - 1 there is no qint64 to hold it: unusable, like a
            // negative integer.
            const quint64 number = reader.toUnsignedInteger();
            reader.next();
            if (number > quint64(std::numeric_limits<qint64>::max()))
                continue;
            value = QVariant::fromValue(qint64(number));
            break;
        }
        case QCborStreamReader::String: {
            const std::optional<QString> text = readFirstStringChunk(reader);
            if (!text)
                continue;
            if (mapMode && key.isEmpty()) {
                key = *text;
                continue;
            }
            value = *text;
            break;
        }
        case QCborStreamReader::Double:
            value = reader.toDouble();
            reader.next();
            break;
        case QCborStreamReader::SimpleType:
            if (reader.isFalse() || reader.isTrue()) {
                value = reader.isTrue();
                reader.next();
                break;
            }
            // null, undefined and the other simple values drop a pending key.
            key.clear();
            reader.next();
            continue;
        case QCborStreamReader::Array:
        case QCborStreamReader::Map:
            if (mapMode && key.isEmpty()) {
                skipCborItem(reader, budget);
                continue;
            }
            if (depth >= KxUtils::MaxCborNesting) {
                // Deeper than any of our formats: unusable, dropped with its key
                // like a null so that the following keys keep their values.
                skipCborItem(reader, budget);
                key.clear();
                continue;
            }
            value = readCbor(reader, depth + 1, budget);
            break;
        case QCborStreamReader::Tag:
            // Read the tagged item in the tag's place.
            reader.next();
            continue;
        default:
            // Negative integers, byte strings, half- and single-precision
            // numbers; a failed step sets the error that ends the loop.
            reader.next();
            continue;
        }

        if (!value.isValid())
            continue;
        if (!mapMode) {
            list.append(value);
        } else if (!key.isEmpty()) {
            map.insert(key, value);
            key.clear();
        }
    }

    // Over the budget nothing of the value is usable: a part of a clipboard
    // would paste some days of a copy and silently leave out the rest.
    if (budget.exhausted())
        return mapMode ? QVariant(QVariantMap()) : QVariant(QVariantList());
    if (entered && reader.lastError() == QCborError::NoError)
        reader.leaveContainer();
    return mapMode ? QVariant(map) : QVariant(list);
}

template<typename Matches>
QQuickItem *itemUnderPoint(const QQuickItem *root, const QPointF &pos, Matches matches)
{
    if (!root)
        return nullptr;
    const QQuickItem *parent = root;
    QPointF point = pos;
    for (;;) {
        QQuickItem *child = parent->childAt(point.x(), point.y());
        if (!child)
            return nullptr;
        if (matches(child))
            return child;
        point = parent->mapToItem(child, point);
        parent = child;
    }
}

} // namespace

QDate KxUtils::getDateForDayOfWeek(int dayOfWeek)
{
    return QDate(2006, 7, 9).addDays(qBound(1, dayOfWeek, 7));
}

int KxUtils::weeksInMonth(const QDate &date)
{
    if (!date.isValid())
        return 0;
    const int offset = QDate(date.year(), date.month(), 1).dayOfWeek() % 7; // Sunday counts 0
    return (date.daysInMonth() + offset + 6) / 7;
}

QList<Qt::DayOfWeek> KxUtils::getDayOfWeekSequence(Qt::DayOfWeek firstDayOfWeek)
{
    return dayOfWeekSequence(firstDayOfWeek);
}

int KxUtils::getDayOfWeekSequenceNumber(const QDate &date, Qt::DayOfWeek firstDayOfWeek)
{
    return int(dayOfWeekSequence(firstDayOfWeek).indexOf(Qt::DayOfWeek(date.dayOfWeek()))) + 1;
}

bool KxUtils::getFirstLastDatesForMonthGrid(const QDate &date, QDate *first, QDate *last,
                                            Qt::DayOfWeek firstDayOfWeek)
{
    if (!date.isValid())
        return false;
    // A first day outside 1 to 7 uses the Sunday-first sequence, as the
    // sequences themselves do, so the grid always has whole weeks.
    const QList<Qt::DayOfWeek> &sequence = dayOfWeekSequence(firstDayOfWeek);
    if (first) {
        const QDate monthStart(date.year(), date.month(), 1);
        *first = monthStart.addDays(-((monthStart.dayOfWeek() - sequence.first() + 7) % 7));
    }
    if (last) {
        const QDate monthEnd(date.year(), date.month(), date.daysInMonth());
        *last = monthEnd.addDays((sequence.last() - monthEnd.dayOfWeek() + 7) % 7);
    }
    return true;
}

bool KxUtils::getStartAndEndDateForGridRange(const QDate &from, const QDate &to, QDate *start,
                                             QDate *end)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return false;
    QDate earliest;
    QDate latest;
    for (const Qt::DayOfWeek firstDay : dayOfWeekSequence(Qt::Sunday)) {
        QDate gridStart;
        QDate gridEnd;
        getFirstLastDatesForMonthGrid(from, &gridStart, nullptr, firstDay);
        getFirstLastDatesForMonthGrid(to, nullptr, &gridEnd, firstDay);
        if (!earliest.isValid() || gridStart < earliest)
            earliest = gridStart;
        if (!latest.isValid() || gridEnd > latest)
            latest = gridEnd;
    }
    bool valid = true;
    if (start) {
        *start = earliest;
        valid = valid && earliest.isValid();
    }
    if (end) {
        *end = latest;
        valid = valid && latest.isValid();
    }
    return valid;
}

QDate KxUtils::matchDayOfWeekByStartDay(const QDate &date, Qt::DayOfWeek firstDayOfWeek)
{
    const Qt::DayOfWeek target = dayOfWeekSequence(firstDayOfWeek).first();
    QDate day = date;
    while (day.isValid() && day.dayOfWeek() != target)
        day = day.addDays(1);
    return day;
}

QDate KxUtils::matchDayOfWeekByEndDay(const QDate &date, Qt::DayOfWeek firstDayOfWeek)
{
    const Qt::DayOfWeek target = dayOfWeekSequence(firstDayOfWeek).last();
    QDate day = date;
    while (day.isValid() && day.dayOfWeek() != target)
        day = day.addDays(-1);
    return day;
}

QString KxUtils::getYearMonthDayWeekShortName(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Japanese-style formats end in 日dddd: the weekday then follows the date
    // without a blank, and so does its bracket.
    const bool weekdayAttached = format.endsWith("dddd"_L1) && !format.endsWith(" dddd"_L1);
    for (const auto field : {"dddd, "_L1, "dddd,"_L1, "dddd "_L1, ",dddd"_L1, " dddd"_L1, "dddd"_L1})
        format.remove(field, Qt::CaseSensitive);
    // QDate's own formatter writes English names; the month is put in
    // afterwards in the locale's short standalone form.
    format.replace("MMMM"_L1, "####"_L1);
    QString text = date.toString(format);
    text.replace("####"_L1, locale.standaloneMonthName(date.month(), QLocale::ShortFormat));
    const QString weekday = locale.standaloneDayName(date.dayOfWeek(), QLocale::ShortFormat);
    return text + (weekdayAttached ? u"(%1)"_s : u" (%1)"_s).arg(weekday);
}

QString KxUtils::getYearMonthDayFullName(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    if (isJapanese(locale)) {
        return u"%1年%2%3日"_s.arg(QString::number(date.year()),
                                  locale.standaloneMonthName(date.month(), QLocale::LongFormat),
                                  QString::number(date.day()));
    }
    QString format = locale.dateFormat(QLocale::LongFormat);
    for (const auto field : {" dddd"_L1, " ddd"_L1, "dddd"_L1, "ddd"_L1})
        format.remove(field, Qt::CaseSensitive);
    return locale.toString(date, withoutOuterCommas(format));
}

QString KxUtils::getYearMonthFullName(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    if (isJapanese(locale))
        return japaneseYearMonth(date, locale);
    return locale.toString(date, yearMonthFormat(locale));
}

QString KxUtils::getYearMonthRangeFullName(const QDate &from, const QDate &to,
                                           const QLocale &locale)
{
    if (!from.isValid() || !to.isValid())
        return QString();
    const bool sameYear = from.year() == to.year();
    const QString toMonth = locale.standaloneMonthName(to.month(), QLocale::LongFormat);
    if (isJapanese(locale)) {
        return japaneseYearMonth(from, locale) + QChar(0x301C)
               + (sameYear ? toMonth : japaneseYearMonth(to, locale));
    }
    const QString format = yearMonthFormat(locale);
    if (!sameYear)
        return u"%1 - %2"_s.arg(locale.toString(from, format), locale.toString(to, format));
    QString rangeFormat = format;
    rangeFormat.replace("MMMM"_L1, "MMMM - ####"_L1);
    QString text = locale.toString(from, rangeFormat);
    text.replace("####"_L1, toMonth);
    return text;
}

QString KxUtils::getDayOfWeekFullName(const QDate &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    return locale.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat);
}

QHash<int, QByteArray> KxUtils::getCalendarModelRoleNames()
{
    static const QHash<int, QByteArray> roles = [] {
        static const char *const names[] = {
            "dateModel", "date", "year", "month", "day", "dayOfWeek", "dayOfWeekFullName",
            "dayOfWeekShortName", "dateInfo", "isLanguageJapanese", "holidayName", "isHoliday",
            "monthHeader", "isInThisMonth", "isToday", "selected", "focused", "timeModel",
            "defaultTimeInfo", "defaultTimeInfoUrl", "defaultTimeInfoSelected", "timeInfoCount",
            "urlsCount", "actionsCount", "dateType", "scheduleType"};
        QHash<int, QByteArray> table;
        int role = Qt::UserRole + 1;
        for (const char *name : names)
            table.insert(role++, QByteArray(name));
        return table;
    }();
    return roles;
}

KxDefs::DateInfoTypes KxUtils::getDateInfoType(const KxDefs::ScheduleTypes &type)
{
    switch (type) {
    case KxDefs::SCT_Date:
        return KxDefs::DIT_Date;
    case KxDefs::SCT_DayOfWeek:
        return KxDefs::DIT_DayOfWeek;
    case KxDefs::SCT_Holiday:
        return KxDefs::DIT_Holiday;
    case KxDefs::SCT_Default:
        return KxDefs::DIT_Default;
    case KxDefs::SCT_UserDefined:
        return KxDefs::DIT_UserDefined;
    default:
        return KxDefs::DIT_Unknown;
    }
}

namespace {
constexpr std::array<const char *, 5> iconNames = {
    KxStrDefs::Str_IconType_Unknown, KxStrDefs::Str_IconType_Warning, KxStrDefs::Str_IconType_Info,
    KxStrDefs::Str_IconType_Question, KxStrDefs::Str_IconType_QuestionOrange};
}

QString KxUtils::getIconTypeString(KxDefs::IconType type)
{
    const int index = int(type);
    if (index < 1 || index >= int(iconNames.size()))
        return QString();
    return QString::fromUtf8(iconNames[index]);
}

KxDefs::IconType KxUtils::getIconType(const QString &name, Qt::CaseSensitivity sensitivity)
{
    if (name.isEmpty())
        return KxDefs::Icon_Unknown;
    for (int index = 1; index < int(iconNames.size()); ++index) {
        if (name.compare(QLatin1String(iconNames[index]), sensitivity) == 0)
            return KxDefs::IconType(index);
    }
    return KxDefs::Icon_Unknown;
}

QVariant KxUtils::getValueFromCbor(QCborStreamReader &reader)
{
    CborBudget budget;
    return readCbor(reader, 1, budget);
}

KxUtils::ItemInfo KxUtils::getItemInfo(const QQuickItem *item)
{
    ItemInfo info;
    if (!item)
        return info;
    if (const QQmlContext *context = qmlContext(item))
        info.id = context->nameForObject(item);
    info.className = QString::fromLatin1(item->metaObject()->className());
    return info;
}

QQuickItem *KxUtils::getItemFromPosAndId(const QQuickItem *root, const QPointF &pos,
                                         const QStringList &ids)
{
    return itemUnderPoint(root, pos, [&ids](const QQuickItem *item) {
        return ids.contains(getItemInfo(item).id, Qt::CaseSensitive);
    });
}

QQuickItem *KxUtils::getItemFromPosAndType(const QQuickItem *root, const QPointF &pos,
                                           const QStringList &types)
{
    return itemUnderPoint(root, pos, [&types](const QQuickItem *item) {
        const QVariant itemType = item->property("itemType");
        return itemType.isValid() && types.contains(itemType.toString(), Qt::CaseSensitive);
    });
}

void KxUtils::setParentWindow(quint64 parentWinId, quint64 childWinId)
{
    // Floating windows are parented by Qt itself; nothing to tell the platform.
    Q_UNUSED(parentWinId)
    Q_UNUSED(childWinId)
}

QStringList KxUtils::parseCommandLineArguments(const QString &line, bool *ok)
{
    if (line.isEmpty()) {
        if (ok)
            *ok = true;
        return QStringList();
    }
    return MacUtils::parseCommandLineArgs(line, ok);
}

namespace {

// The end (one past the closing parenthesis) of the command substitution whose
// "$(" is at `open`; -1 when it does not end. Quotes and escapes inside are
// followed, so that a parenthesis in quotes does not end it.
qsizetype commandSubstitutionEnd(const QString &line, qsizetype open)
{
    int depth = 0;
    qsizetype i = open;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (c == u'\\') {
            i += 2;
        } else if (c == u'\'') {
            const qsizetype close = line.indexOf(u'\'', i + 1);
            if (close < 0)
                return -1;
            i = close + 1;
        } else if (c == u'"') {
            ++i;
            while (i < line.size() && line.at(i) != u'"')
                i += line.at(i) == u'\\' ? 2 : 1;
            if (i >= line.size())
                return -1;
            ++i;
        } else {
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0)
                return i + 1;
            ++i;
        }
    }
    return -1;
}

// The end (one past the closing backtick) of the substitution whose opening
// backtick is at `open`; -1 when it does not end.
qsizetype backtickEnd(const QString &line, qsizetype open)
{
    qsizetype i = open + 1;
    while (i < line.size()) {
        if (line.at(i) == u'\\')
            i += 2;
        else if (line.at(i) == u'`')
            return i + 1;
        else
            ++i;
    }
    return -1;
}

} // namespace

QString KxUtils::removeCommandSubstitutions(const QString &line)
{
    QString result;
    result.reserve(line.size());
    bool inSingle = false;
    bool inDouble = false;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (inSingle) {
            result.append(c);
            inSingle = c != u'\'';
            ++i;
            continue;
        }
        if (c == u'\\') {
            result.append(line.mid(i, 2));
            i += 2;
            continue;
        }
        const bool dollarParen = c == u'$' && line.mid(i, 2) == "$("_L1 && line.mid(i, 3) != "$(("_L1;
        if (dollarParen || c == u'`') {
            const qsizetype end = dollarParen ? commandSubstitutionEnd(line, i + 1) : backtickEnd(line, i);
            if (end < 0) {
                // Unterminated: what is left goes to the splitter as it stands.
                result.append(line.mid(i));
                break;
            }
            i = end;
            continue;
        }
        if (c == u'"')
            inDouble = !inDouble;
        else if (c == u'\'' && !inDouble)
            inSingle = true;
        result.append(c);
        ++i;
    }
    return result;
}

QString KxUtils::expandEnvironmentVariables(const QString &text)
{
    static const QRegularExpression pattern(
        u"(%([^%]+)%|\\$([A-Za-z_][A-Za-z0-9_]*)|\\$\\{([^}]+)\\})"_s);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch match = pattern.match(result, from);
        if (!match.hasMatch())
            break;
        QString name = match.captured(2);
        if (name.isEmpty())
            name = match.captured(3);
        if (name.isEmpty())
            name = match.captured(4);
        const QString value = environment.value(name);
        result.replace(match.capturedStart(0), match.capturedLength(0), value);
        // Continue behind the inserted value: it is never expanded again.
        from = match.capturedStart(0) + value.size();
    }
    return result;
}
