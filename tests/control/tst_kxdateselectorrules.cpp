/*
 * Checks the date selector's rules as plain calculations, without a window or a GUI application.
 * Column order comes from a date format or a locale, the bounds come from a date range, and the
 * index comes from a rebuilt list of records. Each rule has a table of rows and a function that
 * runs them. Months are counted from 0 and days from 1 throughout, so the expected pairs have to
 * be read with that in mind.
 */
#include <QTest>

#include "KxDateSelectorRules.h"

using QuilvaneControl::KxDateSelectorRules;
using namespace Qt::StringLiterals;

namespace {

// Builds name and value records for both ends and the numbers between. records(15, 30) has 16
// entries, with value v at index v - 15.
QVariantList records(int from, int to)
{
    QVariantList model;
    for (int value = from; value <= to; ++value)
        model.append(QVariantMap{{u"name"_s, QString::number(value)}, {u"value"_s, value}});
    return model;
}

} // namespace

// The date selector's rules: column order, the months and days a range
// leaves, and the entry a rebuilt list selects.
class TestKxDateSelectorRules : public QObject
{
    Q_OBJECT

private slots:
    void partsOrderOfFormat_data();
    void partsOrderOfFormat();
    void partsOrderOfLocale_data();
    void partsOrderOfLocale();
    void columnOf_data();
    void columnOf();
    void monthBounds_data();
    void monthBounds();
    void dayBounds_data();
    void dayBounds();
    void reselectIndex_data();
    void reselectIndex();
};

void TestKxDateSelectorRules::partsOrderOfFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("order");
    // Also the order used when a format names no part, as the last rows of this table show.
    const QStringList ymd = {u"Y"_s, u"M"_s, u"D"_s};
    const QStringList mdy = {u"M"_s, u"D"_s, u"Y"_s};
    const QStringList dmy = {u"D"_s, u"M"_s, u"Y"_s};
    QTest::newRow("slashes, year first") << u"yyyy/MM/dd"_s << ymd;
    QTest::newRow("slashes, month first") << u"M/d/yy"_s << mdy;
    QTest::newRow("dots") << u"dd.MM.yy"_s << dmy;
    QTest::newRow("spaces and a month name") << u"d MMM yyyy"_s << dmy;
    QTest::newRow("dots and spaces") << u"yy. M. d."_s << ymd;
    QTest::newRow("dashes") << u"yyyy-MM-dd"_s << ymd;
    QTest::newRow("quoted letters are text") << u"d.MM.yy 'г'."_s << dmy;
    // Only the letters outside the quotes count: M, d, yy. Reading the quoted words as well would
    // put D first, because of 'day'.
    QTest::newRow("quoted y, M and d are text") << u"'day' M 'year' d 'month' yy"_s << mdy;
    // A doubled quote inside quoted text stands for one quote character, so the text is o'dM and
    // its d and M are not parts.
    QTest::newRow("doubled quote inside quotes") << u"'o''dM' yyyy-MM-dd"_s << ymd;
    // Four d letters stand for the name of the weekday. The day is the single d after MMMM, which
    // gives M, D, Y.
    QTest::newRow("weekday name is no day") << u"dddd, MMMM d, yyyy"_s << mdy;
    // Case matters: mm means minutes, while only capital M means the month.
    QTest::newRow("minutes and hours are no parts") << u"mm hh yyyy d M"_s << QStringList{u"Y"_s, u"D"_s, u"M"_s};
    QTest::newRow("missing day goes last") << u"MM/yyyy"_s << QStringList{u"M"_s, u"Y"_s, u"D"_s};
    // Missing parts are appended in the order Y, M, D, so the selector still gets three columns.
    QTest::newRow("only the day") << u"dd"_s << QStringList{u"D"_s, u"Y"_s, u"M"_s};
    QTest::newRow("no parts") << u"'text'"_s << ymd;
    QTest::newRow("empty") << QString() << ymd;
    // The result is the same whether yyyy is taken as quoted text and appended as missing, or read
    // as a part.
    QTest::newRow("unterminated quote") << u"d M 'yyyy"_s << QStringList{u"D"_s, u"M"_s, u"Y"_s};
}

void TestKxDateSelectorRules::partsOrderOfFormat()
{
    QFETCH(QString, format);
    QFETCH(QStringList, order);
    QCOMPARE(KxDateSelectorRules::datePartsOrderOf(format), order);
}

void TestKxDateSelectorRules::partsOrderOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("C") << u"C"_s << QStringList{u"D"_s, u"M"_s, u"Y"_s};
    QTest::newRow("ja_JP") << u"ja_JP"_s << QStringList{u"Y"_s, u"M"_s, u"D"_s};
    QTest::newRow("en_US") << u"en_US"_s << QStringList{u"M"_s, u"D"_s, u"Y"_s};
    // German dates use dots between the parts, and all three letters are found here.
    QTest::newRow("de_DE") << u"de_DE"_s << QStringList{u"D"_s, u"M"_s, u"Y"_s};
    QTest::newRow("ko_KR") << u"ko_KR"_s << QStringList{u"Y"_s, u"M"_s, u"D"_s};
    QTest::newRow("bg_BG") << u"bg_BG"_s << QStringList{u"D"_s, u"M"_s, u"Y"_s};
}

void TestKxDateSelectorRules::partsOrderOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    KxDateSelectorRules rules;
    QCOMPARE(rules.datePartsOrder(QLocale(locale)), order);
}

void TestKxDateSelectorRules::columnOf_data()
{
    QTest::addColumn<QVariant>("order");
    QTest::addColumn<QList<int>>("columns"); // of Y, M, D
    // The columns are listed for Y, M and D in turn. In the order M, D, Y the year is at 2, the
    // month at 0 and the day at 1, hence {2, 0, 1}.
    QTest::newRow("full order") << QVariant(QStringList{u"M"_s, u"D"_s, u"Y"_s}) << QList<int>{2, 0, 1};
    // A null and an undefined value from QML reach C++ as different variants. Both fall back to Y,
    // M, D.
    QTest::newRow("null") << QVariant::fromValue(nullptr) << QList<int>{0, 1, 2};
    QTest::newRow("undefined") << QVariant() << QList<int>{0, 1, 2};
    // D takes column 0, and the missing Y and M follow as 1 and 2.
    QTest::newRow("letters missing") << QVariant(QStringList{u"D"_s}) << QList<int>{1, 2, 0};
    // The unknown x and the second M are dropped before the columns are counted. That leaves M, Y,
    // and the missing D comes last.
    QTest::newRow("repeats and junk") << QVariant(QStringList{u"M"_s, u"x"_s, u"M"_s, u"Y"_s})
                                      << QList<int>{1, 0, 2};
}

void TestKxDateSelectorRules::columnOf()
{
    QFETCH(QVariant, order);
    QFETCH(QList<int>, columns);
    KxDateSelectorRules rules;
    const QList<int> found = {rules.columnOf(order, u"Y"_s), rules.columnOf(order, u"M"_s),
                              rules.columnOf(order, u"D"_s)};
    QCOMPARE(found, columns);
}

void TestKxDateSelectorRules::monthBounds_data()
{
    QTest::addColumn<QVariant>("year");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<int>>("bounds");
    const QDate from(2024, 6, 15);
    const QDate to(2026, 6, 15);
    // June has index 5, so a range starting on 15 June 2024 leaves months 5 to 11 of that year.
    QTest::newRow("first year") << QVariant(2024) << from << to << QList<int>{5, 11};
    QTest::newRow("middle year") << QVariant(2025) << from << to << QList<int>{0, 11};
    QTest::newRow("last year") << QVariant(2026) << from << to << QList<int>{0, 5};
    // With no year chosen neither end of the range applies, and the whole year is offered.
    QTest::newRow("no year") << QVariant() << from << to << QList<int>{0, 11};
    // Numbers from JavaScript can arrive as doubles, so 2024.0 has to match the year 2024.
    QTest::newRow("year as a real number") << QVariant(2024.0) << from << to << QList<int>{5, 11};
    // Both ends fall in the chosen year, so both limit it: March is 2 and September is 8.
    QTest::newRow("range within one year") << QVariant(2025) << QDate(2025, 3, 1) << QDate(2025, 9, 30)
                                           << QList<int>{2, 8};
}

void TestKxDateSelectorRules::monthBounds()
{
    QFETCH(QVariant, year);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<int>, bounds);
    KxDateSelectorRules rules;
    QCOMPARE(rules.monthBounds(year, from, to), bounds);
}

void TestKxDateSelectorRules::dayBounds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("monthIndex");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<int>>("bounds");
    const QDate from(2024, 6, 15);
    const QDate to(2026, 6, 15);
    // Index 5 is June. The range starts on the 15th and June has 30 days, which gives 15 to 30.
    QTest::newRow("first month") << 2024 << 5 << from << to << QList<int>{15, 30};
    QTest::newRow("last month") << 2026 << 5 << from << to << QList<int>{1, 15};
    // Sharing the month with both ends is not enough: the year has to match too, so June 2025
    // keeps all its days.
    QTest::newRow("same month of a middle year") << 2025 << 5 << from << to << QList<int>{1, 30};
    // Uses an earlier start than the other rows, because February 2024 lies before 15 June 2024.
    QTest::newRow("February of a leap year") << 2024 << 1 << QDate(2020, 1, 1) << to << QList<int>{1, 29};
    QTest::newRow("February of a common year") << 2025 << 1 << from << to << QList<int>{1, 28};
    QTest::newRow("range within one month") << 2025 << 2 << QDate(2025, 3, 10) << QDate(2025, 3, 20)
                                            << QList<int>{10, 20};
}

void TestKxDateSelectorRules::dayBounds()
{
    QFETCH(int, year);
    QFETCH(int, monthIndex);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<int>, bounds);
    KxDateSelectorRules rules;
    QCOMPARE(rules.dayBounds(year, monthIndex, from, to), bounds);
}

void TestKxDateSelectorRules::reselectIndex_data()
{
    QTest::addColumn<QVariantList>("model");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("index");
    const QVariantList days = records(15, 30);
    // The list starts at 15, so the value 20 sits at index 20 - 15 = 5.
    QTest::newRow("value present") << days << QVariant(20) << 5;
    QTest::newRow("value as a real number") << days << QVariant(20.0) << 5;
    // Happens when the new list is shorter than the old one: 31 is above the last value, 30, so
    // the last index, 15, is taken.
    QTest::newRow("beyond the last") << days << QVariant(31) << 15;
    QTest::newRow("before the first") << days << QVariant(3) << 0;
    QTest::newRow("nothing selected before") << days << QVariant() << 0;
    QTest::newRow("null") << days << QVariant::fromValue(nullptr) << 0;
    // There is no entry to select, so the answer is -1 rather than 0.
    QTest::newRow("empty list") << QVariantList() << QVariant(3) << -1;
    // The values are 1, 2 missing onwards to 5, so 4 lies within the limits but has no entry. The
    // first entry is chosen, not the nearest one.
    QTest::newRow("a gap inside the list") << QVariantList{records(1, 3).at(0), records(5, 5).at(0)}
                                           << QVariant(4) << 0;
}

void TestKxDateSelectorRules::reselectIndex()
{
    QFETCH(QVariantList, model);
    QFETCH(QVariant, value);
    QFETCH(int, index);
    KxDateSelectorRules rules;
    QCOMPARE(rules.reselectIndex(model, value), index);
}

// Starts only a QCoreApplication, so the rules must not come to need screens, fonts or windows.
QTEST_GUILESS_MAIN(TestKxDateSelectorRules)
#include "tst_kxdateselectorrules.moc"
