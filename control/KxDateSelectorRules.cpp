/*
 * Turns a locale's date format, a date range and an earlier selection into column places, list
 * bounds and a list index. No state is kept between calls, so each answer depends on the arguments
 * and, for the default order, on the system locale. Both the parsed format and an order given by a
 * user pass through completedOrder(), so the columns are always a full set of three distinct
 * letters.
 */
#include "KxDateSelectorRules.h"

namespace QuilvaneControl {

namespace {

// The sequence matters twice: datePartsOrderOf() picks letters by index, and completedOrder()
// appends missing ones in this order.
const QStringList partLetters = {QStringLiteral("Y"), QStringLiteral("M"), QStringLiteral("D")};

// Numeric text such as "2024" counts as a number too. Invalid and null values are turned away
// first, so that "nothing selected" is not taken for zero.
bool hasNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool ok = false;
    value.toDouble(&ok);
    return ok;
}

} // namespace

KxDateSelectorRules::KxDateSelectorRules(QObject *parent)
    : QObject(parent)
{
}

QStringList KxDateSelectorRules::datePartsOrder() const
{
    // The selector follows the region settings of the operating system, not
    // the program's own default locale.
    return datePartsOrder(QLocale::system());
}

QStringList KxDateSelectorRules::datePartsOrder(const QLocale &locale) const
{
    return datePartsOrderOf(locale.dateFormat(QLocale::ShortFormat));
}

QStringList KxDateSelectorRules::datePartsOrderOf(const QString &dateFormat)
{
    // Short formats separate their parts with "/", ".", "-", spaces or
    // words ("d MMM yyyy", "dd.MM.yy", "yy. M. d."), so the parts are found
    // by their letters rather than by a separator.
    QStringList order;
    // Only the first appearance of a letter sets its place; later ones change nothing.
    const auto note = [&order](const QString &letter) {
        if (!order.contains(letter))
            order.append(letter);
    };
    const qsizetype size = dateFormat.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = dateFormat.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text is literal ("d.MM.yy 'г'."); a doubled quote is a
            // quote character.
            ++i;
            while (i < size) {
                if (dateFormat.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < size && dateFormat.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing quote. With an unclosed quote the index is already at the end
            // and moves one past it, which the outer loop's test also ends on.
            ++i;
            continue;
        }
        // A run of equal letters is taken whole, so "dddd" is judged once as a weekday and not as
        // four days. "ddd, d. MMM yyyy" thus gives D, M, Y.
        qsizetype run = 1;
        while (i + run < size && dateFormat.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('y'))
            note(partLetters.at(0));
        else if (c == QLatin1Char('M'))
            note(partLetters.at(1));
        else if (c == QLatin1Char('d') && run <= 2) // "ddd" and "dddd" name the weekday
            note(partLetters.at(2));
        i += run;
    }
    return completedOrder(order);
}

// Unknown and repeated letters are dropped before the gaps are filled: "M", "x", "M" becomes "M",
// "Y", "D".
QStringList KxDateSelectorRules::completedOrder(const QStringList &order)
{
    QStringList completed;
    for (const QString &letter : order) {
        if (partLetters.contains(letter) && !completed.contains(letter))
            completed.append(letter);
    }
    for (const QString &letter : partLetters) {
        if (!completed.contains(letter))
            completed.append(letter);
    }
    return completed;
}

int KxDateSelectorRules::columnOf(const QVariant &order, const QString &part) const
{
    QStringList letters;
    if (order.canConvert<QStringList>())
        letters = order.toStringList();
    // With the order "D", "M" the part "Y" lands in column 2. A part other than the three letters
    // gives -1.
    return int(completedOrder(letters).indexOf(part));
}

QList<int> KxDateSelectorRules::monthBounds(const QVariant &year, const QDate &fromDate, const QDate &toDate) const
{
    int first = 0;
    int last = 11;
    // For the range 2023-03-10 to 2023-09-05 the year 2023 gives {2, 8}. A year that is neither
    // end keeps all twelve months.
    if (hasNumber(year)) {
        const int y = year.toInt();
        // Both ends apply, so a range within one year is cut at both.
        if (y == fromDate.year())
            first = fromDate.month() - 1;
        if (y == toDate.year())
            last = toDate.month() - 1;
    }
    return {first, last};
}

QList<int> KxDateSelectorRules::dayBounds(int year, int monthIndex, const QDate &fromDate, const QDate &toDate) const
{
    const int month = monthIndex + 1;
    int first = 1;
    // The real month length comes first and the range then narrows it: February 2024 ends at 29,
    // or at 15 when the range ends on 2024-02-15.
    int last = QDate(year, month, 1).daysInMonth();
    if (year == fromDate.year() && month == fromDate.month())
        first = fromDate.day();
    if (year == toDate.year() && month == toDate.month())
        last = toDate.day();
    return {first, last};
}

int KxDateSelectorRules::reselectIndex(const QVariantList &model, const QVariant &value) const
{
    if (model.isEmpty())
        return -1;
    if (!hasNumber(value))
        return 0;
    // Numbers are compared as doubles, so an integer, a floating-point value and numeric text
    // match when they are equal.
    const double wanted = value.toDouble();
    for (qsizetype i = 0; i < model.size(); ++i) {
        const QVariant entry = model.at(i).toMap().value(QStringLiteral("value"));
        if (hasNumber(entry) && entry.toDouble() == wanted)
            return int(i);
    }
    // Relies on an ascending list, where the last entry is the largest. Day 31 in a list of 1 to
    // 30 selects index 29, while day 3 in a list of 10 to 30 falls through to index 0.
    const QVariant lastValue = model.constLast().toMap().value(QStringLiteral("value"));
    if (hasNumber(lastValue) && wanted > lastValue.toDouble())
        return int(model.size() - 1);
    return 0;
}

} // namespace QuilvaneControl
