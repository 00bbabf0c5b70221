/*
 * Checks the KxUtils functions for calendar grids, localized date texts, role and enum mappings,
 * CBOR reading, Quick item lookup, environment expansion and command lines. Many checks are
 * table-driven: Qt Test runs a slot once for each row added by the slot of the same name ending in
 * _data, and QFETCH reads the row's columns by name. initTestCase() runs before them and sets the
 * environment that the expansion rows rely on. The deep nesting checks wrap raw bytes with the
 * helpers on top and peel the result with them again. The two item lookup tests share one QML
 * scene, built on first use.
 */
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

#include "KxUtils.h"

using namespace Qt::StringLiterals;

namespace {

// Returns the encoded string with its header, so that items can be joined byte by byte into
// documents that QCborValue would not write itself, such as a second top-level item.
QByteArray textItem(const char *text)
{
    return QCborValue(QString::fromUtf8(text)).toCbor();
}

// `count` arrays of one element each around `inner`.
QByteArray wrapped(int count, const QByteArray &inner)
{
    // 0x81 is the CBOR header of an array of exactly one item. A definite array has no end marker,
    // so `count` such bytes in front are all the wrapping needed: two around 0x80 give 81 81 80,
    // which is [[[]]].
    return QByteArray(count, char(0x81)) + inner;
}

// The item inside `count` lists of one element each.
QVariant unwrapped(int count, const QVariant &value)
{
    QVariant current = value;
    // Stops early at anything that is not a list, so a result nested less deeply than expected
    // comes back as the item where the lists ended. An empty list has no first item; value(0) then
    // gives an invalid QVariant instead of asserting.
    for (int i = 0; i < count && current.typeId() == QMetaType::QVariantList; ++i)
        current = current.toList().value(0);
    return current;
}

// Counts the lists met when following the first item of each: [[]] gives 2 and a number gives 0.
int listDepth(const QVariant &value)
{
    int depth = 0;
    QVariant current = value;
    while (current.typeId() == QMetaType::QVariantList) {
        ++depth;
        const QVariantList list = current.toList();
        // The empty list has been counted already. Leaving here is needed because first() must not
        // be called on an empty list.
        if (list.isEmpty())
            break;
        current = list.first();
    }
    return depth;
}

} // namespace

// The private slots are what Qt Test runs, in the order of their declaration. A data slot has to
// keep the exact name of its test plus _data, or the test would run without its rows and QFETCH
// would fail.
class TestKxUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dayOfWeekSequences_data();
    void dayOfWeekSequences();
    void dateForDayOfWeek_data();
    void dateForDayOfWeek();
    void weeksInMonth_data();
    void weeksInMonth();
    void monthGrid_data();
    void monthGrid();
    void monthGridInvalidDate();
    void gridRange();
    void matchDayOfWeek_data();
    void matchDayOfWeek();

    void dateTexts_data();
    void dateTexts();
    void monthRange_data();
    void monthRange();

    void roleNames();
    void dateInfoTypes_data();
    void dateInfoTypes();
    void iconNames();

    void cbor_data();
    void cbor();
    void cborReaderPosition();
    void cborDeepNesting_data();
    void cborDeepNesting();
    void cborHugeNestingReturns();
    void cborItemBudget_data();
    void cborItemBudget();

    void itemUnderPoint_data();
    void itemUnderPoint();
    void itemUnderPointByType();
    void itemInfo();

    void expandEnvironment_data();
    void expandEnvironment();
    void commandSubstitutionsRemoved_data();
    void commandSubstitutionsRemoved();

private:
    // Kept out of the slots section, so the test runner does not take it for a test. The item
    // returned stays owned by m_scene.
    QQuickItem *scene();

    // Declared before m_scene on purpose: members are destroyed in reverse order, so the QML
    // objects go before the engine that made them.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_scene;
};

void TestKxUtils::initTestCase()
{
    qputenv("KX_TEST_HOME", "/home/kx");
    // qputenv stores the text as it is, so this value holds a literal $KX_TEST_HOME. That lets a
    // row tell whether an inserted value is scanned a second time.
    qputenv("KX_TEST_NESTED", "$KX_TEST_HOME");
    qunsetenv("KX_TEST_UNSET");
}

void TestKxUtils::dayOfWeekSequences_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("Monday") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("Wednesday") << 3 << QList<int>{3, 4, 5, 6, 7, 1, 2};
    QTest::newRow("Saturday") << 6 << QList<int>{6, 7, 1, 2, 3, 4, 5};
    QTest::newRow("Sunday") << 7 << QList<int>{7, 1, 2, 3, 4, 5, 6};
    // 0 and 8 lie outside Qt::DayOfWeek, which runs from 1 for Monday to 7 for Sunday. Both are
    // expected to act like 7, not to be clamped to the nearer end.
    QTest::newRow("0 is Sunday first") << 0 << QList<int>{7, 1, 2, 3, 4, 5, 6};
    QTest::newRow("8 is Sunday first") << 8 << QList<int>{7, 1, 2, 3, 4, 5, 6};
}

void TestKxUtils::dayOfWeekSequences()
{
    QFETCH(int, firstDay);
    QFETCH(QList<int>, expected);

    QList<int> sequence;
    for (const Qt::DayOfWeek day : KxUtils::getDayOfWeekSequence(Qt::DayOfWeek(firstDay)))
        sequence.append(day);
    QCOMPARE(sequence, expected);

    // Every weekday's position in the sequence, through a date of that weekday
    // (2024-04-29 is a Monday).
    for (int position = 1; position <= 7; ++position) {
        // 2024-04-28 is a Sunday, so adding a weekday number lands on that weekday: 1 gives Monday
        // the 29th, 7 gives Sunday 5 May. With Wednesday first, position 6 holds weekday 1, so
        // Monday the 29th must report 6.
        const QDate date = QDate(2024, 4, 28).addDays(expected.at(position - 1));
        QCOMPARE(KxUtils::getDayOfWeekSequenceNumber(date, Qt::DayOfWeek(firstDay)), position);
    }
    // Positions start at 1, which leaves 0 free to mean that there is no valid date.
    QCOMPARE(KxUtils::getDayOfWeekSequenceNumber(QDate(), Qt::DayOfWeek(firstDay)), 0);
}

void TestKxUtils::dateForDayOfWeek_data()
{
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<QDate>("expected");

    // The expected dates all lie in the week from Monday 10 to Sunday 16 July 2006, so the date
    // for day n is the 9th plus n.
    QTest::newRow("Monday") << 1 << QDate(2006, 7, 10);
    QTest::newRow("Thursday") << 4 << QDate(2006, 7, 13);
    QTest::newRow("Sunday") << 7 << QDate(2006, 7, 16);
    // Numbers out of range are clamped to the nearer end here: 0 becomes Monday and 9 becomes
    // Sunday. This differs from the first day of the week, where 0 means Sunday.
    QTest::newRow("below range") << 0 << QDate(2006, 7, 10);
    QTest::newRow("above range") << 9 << QDate(2006, 7, 16);
}

void TestKxUtils::dateForDayOfWeek()
{
    QFETCH(int, dayOfWeek);
    QFETCH(QDate, expected);
    QCOMPARE(KxUtils::getDateForDayOfWeek(dayOfWeek), expected);
}

void TestKxUtils::weeksInMonth_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("expected");

    // Weeks are counted from Sunday. June 2024 splits into the 1st alone, 2 to 8, 9 to 15, 16 to
    // 22, 23 to 29 and the 30th alone, which makes 6; counted from Monday it would be 5.
    QTest::newRow("30 days from Saturday") << QDate(2024, 6, 17) << 6;
    // February 2015 starts on a Sunday and has 28 days, so it fills 4 rows exactly. Weeks from
    // Monday would leave the 1st in a row of its own and give 5.
    QTest::newRow("28-day February from Sunday") << QDate(2015, 2, 28) << 4;
    QTest::newRow("31 days from Wednesday") << QDate(2024, 5, 1) << 5;
    QTest::newRow("invalid") << QDate() << 0;
}

void TestKxUtils::weeksInMonth()
{
    QFETCH(QDate, date);
    QFETCH(int, expected);
    QCOMPARE(KxUtils::weeksInMonth(date), expected);
}

void TestKxUtils::monthGrid_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    // May 2024: the 1st is a Wednesday, the 31st a Friday.
    QTest::newRow("Monday") << 1 << QDate(2024, 4, 29) << QDate(2024, 6, 2);
    // The grid starts on the last chosen weekday not after the 1st and ends six days after the
    // last such weekday not after the 31st. It is not padded to a set number of rows: this row
    // spans 35 days, while the Thursday row spans 42.
    QTest::newRow("Tuesday") << 2 << QDate(2024, 4, 30) << QDate(2024, 6, 3);
    QTest::newRow("Wednesday: the 1st itself") << 3 << QDate(2024, 5, 1) << QDate(2024, 6, 4);
    QTest::newRow("Thursday") << 4 << QDate(2024, 4, 25) << QDate(2024, 6, 5);
    QTest::newRow("Friday") << 5 << QDate(2024, 4, 26) << QDate(2024, 6, 6);
    // With Saturday first a week ends on Friday, and 31 May is a Friday, so no day of June is
    // added.
    QTest::newRow("Saturday: the 31st itself") << 6 << QDate(2024, 4, 27) << QDate(2024, 5, 31);
    QTest::newRow("Sunday") << 7 << QDate(2024, 4, 28) << QDate(2024, 6, 1);
    QTest::newRow("out of range: Sunday first") << 0 << QDate(2024, 4, 28) << QDate(2024, 6, 1);
}

void TestKxUtils::monthGrid()
{
    QFETCH(int, firstDay);
    QFETCH(QDate, first);
    QFETCH(QDate, last);

    QDate gridFirst;
    QDate gridLast;
    QVERIFY(KxUtils::getFirstLastDatesForMonthGrid(QDate(2024, 5, 17), &gridFirst, &gridLast,
                                                   Qt::DayOfWeek(firstDay)));
    QCOMPARE(gridFirst, first);
    QCOMPARE(gridLast, last);
    // The grid must consist of whole weeks. daysTo() leaves out one end, hence the + 1: from 29
    // April to 2 June it returns 34, and the grid has 35 days.
    QCOMPARE((gridFirst.daysTo(gridLast) + 1) % 7, 0);

    // Either output may be left out.
    QDate onlyLast;
    // The 1st is passed here where the call above passed the 17th, and the same end is expected:
    // the day given only picks the month.
    QVERIFY(KxUtils::getFirstLastDatesForMonthGrid(QDate(2024, 5, 1), nullptr, &onlyLast,
                                                   Qt::DayOfWeek(firstDay)));
    QCOMPARE(onlyLast, last);
}

void TestKxUtils::monthGridInvalidDate()
{
    // Recognizable dates are set beforehand, so the checks below can tell outputs left alone from
    // outputs cleared on failure.
    QDate first(2000, 1, 1);
    QDate last(2000, 1, 2);
    QVERIFY(!KxUtils::getFirstLastDatesForMonthGrid(QDate(), &first, &last, Qt::Monday));
    QCOMPARE(first, QDate(2000, 1, 1));
    QCOMPARE(last, QDate(2000, 1, 2));
}

void TestKxUtils::gridRange()
{
    QDate start;
    QDate end;
    QVERIFY(KxUtils::getStartAndEndDateForGridRange(QDate(2024, 5, 15), QDate(2024, 7, 15), &start,
                                                    &end));
    // The range covers the month grids for every first day of the week at once. No grid reaches
    // more than six days beyond its month, so it runs from 1 May less six days to 31 July plus six
    // days.
    QCOMPARE(start, QDate(2024, 4, 25));
    QCOMPARE(end, QDate(2024, 8, 6));

    // Narrowed to one first day of the week, the range is that day's grid.
    QCOMPARE(KxUtils::matchDayOfWeekByStartDay(start, Qt::Monday), QDate(2024, 4, 29));
    // 25 April is a Thursday, so the first Monday from there is the 29th. 6 August is a Tuesday,
    // and a week from Monday ends on Sunday, so the end moves back to the 4th.
    QCOMPARE(KxUtils::matchDayOfWeekByEndDay(end, Qt::Monday), QDate(2024, 8, 4));

    const QDate untouched(1999, 1, 1);
    // The three calls below must all fail and leave both dates as they are: an end one day before
    // the start, an invalid start and an invalid end. The first pair lies within one month, so the
    // order is judged by day and not by month.
    start = end = untouched;
    QVERIFY(!KxUtils::getStartAndEndDateForGridRange(QDate(2024, 7, 15), QDate(2024, 7, 14), &start,
                                                     &end));
    QVERIFY(!KxUtils::getStartAndEndDateForGridRange(QDate(), QDate(2024, 7, 14), &start, &end));
    QVERIFY(!KxUtils::getStartAndEndDateForGridRange(QDate(2024, 7, 14), QDate(), &start, &end));
    QCOMPARE(start, untouched);
    QCOMPARE(end, untouched);

    // One month, one day: from and to may be the same date.
    QVERIFY(KxUtils::getStartAndEndDateForGridRange(QDate(2024, 2, 10), QDate(2024, 2, 10), &start,
                                                    nullptr));
    // The start is 1 February less six days. Passing null for the end shows that an unwanted
    // output may be left out here as well.
    QCOMPARE(start, QDate(2024, 1, 26));
}

void TestKxUtils::matchDayOfWeek_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("startDay");
    QTest::addColumn<QDate>("endDay");

    // Tuesday 2024-04-30: the start steps forward, the end steps back.
    QTest::newRow("Monday first") << QDate(2024, 4, 30) << 1 << QDate(2024, 5, 6)
                                  << QDate(2024, 4, 28);
    // With Sunday first, a week ends on Saturday. From Tuesday 30 April the next Sunday is 5 May
    // and the last Saturday is 27 April.
    QTest::newRow("Sunday first") << QDate(2024, 4, 30) << 7 << QDate(2024, 5, 5)
                                  << QDate(2024, 4, 27);
    // With Wednesday first, Tuesday is the last day of a week. The end therefore stays on 30
    // April, and the start moves just one day to 1 May.
    QTest::newRow("already first and last") << QDate(2024, 4, 30) << 3 << QDate(2024, 5, 1)
                                            << QDate(2024, 4, 30);
    // An invalid date has to come back invalid from both functions instead of being moved to some
    // real day.
    QTest::newRow("invalid") << QDate() << 1 << QDate() << QDate();
}

void TestKxUtils::matchDayOfWeek()
{
    QFETCH(QDate, date);
    QFETCH(int, firstDay);
    QFETCH(QDate, startDay);
    QFETCH(QDate, endDay);
    QCOMPARE(KxUtils::matchDayOfWeekByStartDay(date, Qt::DayOfWeek(firstDay)), startDay);
    QCOMPARE(KxUtils::matchDayOfWeekByEndDay(date, Qt::DayOfWeek(firstDay)), endDay);
}

void TestKxUtils::dateTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("dayTitle");
    QTest::addColumn<QString>("fullDate");
    QTest::addColumn<QString>("yearMonth");
    QTest::addColumn<QString>("weekday");

    const QDate may3(2024, 5, 3);
    // January is tested beside May because "May" and "mai" are the same in short and long form.
    // Only a month with a real abbreviation shows which form a text takes.
    const QDate jan3(2024, 1, 3);
    // Japanese long format: yyyy年M月d日dddd, the weekday attached to the date.
    QTest::newRow("ja_JP May") << u"ja_JP"_s << may3 << u"2024年5月3日(金)"_s << u"2024年5月3日"_s
                               << u"2024年5月"_s << u"金曜日"_s;
    QTest::newRow("ja_JP January") << u"ja_JP"_s << jan3 << u"2024年1月3日(水)"_s
                                   << u"2024年1月3日"_s << u"2024年1月"_s << u"水曜日"_s;
    // dddd, MMMM d, yyyy: the day title takes the short month name.
    QTest::newRow("en_US May") << u"en_US"_s << may3 << u"May 3, 2024 (Fri)"_s << u"May 3, 2024"_s
                               << u"May 2024"_s << u"Friday"_s;
    // The day title has the short month and weekday, "Jan" and "Wed", while the full date and the
    // year with month spell out "January". The full date leaves out the weekday that the locale's
    // long format carries.
    QTest::newRow("en_US January") << u"en_US"_s << jan3 << u"Jan 3, 2024 (Wed)"_s
                                   << u"January 3, 2024"_s << u"January 2024"_s << u"Wednesday"_s;
    // dddd d MMMM yyyy, with abbreviations ending in a full stop.
    QTest::newRow("fr_FR May") << u"fr_FR"_s << may3 << u"3 mai 2024 (ven.)"_s << u"3 mai 2024"_s
                               << u"mai 2024"_s << u"vendredi"_s;
    // The full stops belong to the abbreviations "janv." and "mer." themselves, so they must
    // survive in the title, also directly before the closing bracket.
    QTest::newRow("fr_FR January") << u"fr_FR"_s << jan3 << u"3 janv. 2024 (mer.)"_s
                                   << u"3 janvier 2024"_s << u"janvier 2024"_s << u"mercredi"_s;
    QTest::newRow("invalid date") << u"en_US"_s << QDate() << QString() << QString() << QString()
                                  << QString();
    QTest::newRow("invalid date, Japanese") << u"ja_JP"_s << QDate() << QString() << QString()
                                            << QString() << QString();
}

void TestKxUtils::dateTexts()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QString, dayTitle);
    QFETCH(QString, fullDate);
    QFETCH(QString, yearMonth);
    QFETCH(QString, weekday);

    // The locale comes from the row and not from the system, so the expected texts do not depend
    // on the machine that runs the test.
    const QLocale loc(locale);
    QCOMPARE(KxUtils::getYearMonthDayWeekShortName(date, loc), dayTitle);
    QCOMPARE(KxUtils::getYearMonthDayFullName(date, loc), fullDate);
    QCOMPARE(KxUtils::getYearMonthFullName(date, loc), yearMonth);
    QCOMPARE(KxUtils::getDayOfWeekFullName(date, loc), weekday);
}

void TestKxUtils::monthRange_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("expected");

    // Within one year the year appears once, on the side where the locale puts it: before the
    // first month here, after the last month in English. The days of both dates have no influence
    // on the text.
    QTest::newRow("ja_JP same year") << u"ja_JP"_s << QDate(2024, 5, 3) << QDate(2024, 8, 31)
                                     << u"2024年5月〜8月"_s;
    QTest::newRow("ja_JP across years") << u"ja_JP"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"2024年12月〜2025年1月"_s;
    // A range inside one month is not shortened to a single name; the month is written on both
    // sides.
    QTest::newRow("ja_JP one month") << u"ja_JP"_s << QDate(2024, 5, 1) << QDate(2024, 5, 31)
                                     << u"2024年5月〜5月"_s;
    QTest::newRow("en_US same year") << u"en_US"_s << QDate(2024, 5, 3) << QDate(2024, 8, 31)
                                     << u"May - August 2024"_s;
    QTest::newRow("en_US across years") << u"en_US"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"December 2024 - January 2025"_s;
    QTest::newRow("en_US one month") << u"en_US"_s << QDate(2024, 5, 1) << QDate(2024, 5, 31)
                                     << u"May - May 2024"_s;
    QTest::newRow("fr_FR same year") << u"fr_FR"_s << QDate(2024, 5, 3) << QDate(2024, 8, 31)
                                     << u"mai - août 2024"_s;
    // Across years both months carry their own year. Japanese joins the two sides with 〜 and no
    // blanks; the other locales listed here use a hyphen between blanks.
    QTest::newRow("fr_FR across years") << u"fr_FR"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"décembre 2024 - janvier 2025"_s;
    // Day fields with their own punctuation, quoted words holding a d, and a
    // weekday standing last.
    QTest::newRow("de_DE same year") << u"de_DE"_s << QDate(2024, 5, 3) << QDate(2024, 8, 31)
                                     << u"Mai - August 2024"_s;
    // The "de" that joins month and year has to stay, although the day field and its own words are
    // taken out of the format.
    QTest::newRow("es_ES across years") << u"es_ES"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"diciembre de 2024 - enero de 2025"_s;
    QTest::newRow("zh_CN across years") << u"zh_CN"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"2024年12月 - 2025年1月"_s;
    QTest::newRow("ko_KR across years") << u"ko_KR"_s << QDate(2024, 12, 1) << QDate(2025, 1, 2)
                                        << u"2024년 12월 - 2025년 1월"_s;
    // One invalid end is enough to give an empty text; the valid start is not shown alone.
    QTest::newRow("invalid") << u"en_US"_s << QDate(2024, 5, 1) << QDate() << QString();
}

void TestKxUtils::monthRange()
{
    QFETCH(QString, locale);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, expected);
    QCOMPARE(KxUtils::getYearMonthRangeFullName(from, to, QLocale(locale)), expected);
}

void TestKxUtils::roleNames()
{
    // QML delegates read the calendar models' data under these names.
    const QList<QByteArray> expected = {
        "dateModel", "date", "year", "month", "day", "dayOfWeek", "dayOfWeekFullName",
        "dayOfWeekShortName", "dateInfo", "isLanguageJapanese", "holidayName", "isHoliday",
        "monthHeader", "isInThisMonth", "isToday", "selected", "focused", "timeModel",
        "defaultTimeInfo", "defaultTimeInfoUrl", "defaultTimeInfoSelected", "timeInfoCount",
        "urlsCount", "actionsCount", "dateType", "scheduleType"};
    const QHash<int, QByteArray> roles = KxUtils::getCalendarModelRoleNames();
    // The size is compared first, so extra roles are noticed too. The loop then ties each name to
    // its number, where 257 is Qt::UserRole + 1: dateModel must be role 257 and scheduleType, the
    // last of the 26, role 282. Reordering the list therefore means renumbering roles.
    QCOMPARE(roles.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(roles.value(257 + i), expected.at(i));
}

void TestKxUtils::dateInfoTypes_data()
{
    // The enums travel as int, which lets a row hold a number that is no schedule type and needs
    // no enum type in the test table.
    QTest::addColumn<int>("scheduleType");
    QTest::addColumn<int>("expected");

    QTest::newRow("unknown") << int(KxDefs::SCT_Unknown) << int(KxDefs::DIT_Unknown);
    // Blank and unknown share one result, so the mapping cannot be turned round and is more than a
    // change of type.
    QTest::newRow("blank") << int(KxDefs::SCT_Blank) << int(KxDefs::DIT_Unknown);
    QTest::newRow("date") << int(KxDefs::SCT_Date) << int(KxDefs::DIT_Date);
    QTest::newRow("day of week") << int(KxDefs::SCT_DayOfWeek) << int(KxDefs::DIT_DayOfWeek);
    QTest::newRow("holiday") << int(KxDefs::SCT_Holiday) << int(KxDefs::DIT_Holiday);
    QTest::newRow("default") << int(KxDefs::SCT_Default) << int(KxDefs::DIT_Default);
    QTest::newRow("user defined") << int(KxDefs::SCT_UserDefined) << int(KxDefs::DIT_UserDefined);
    QTest::newRow("not a schedule type") << 7 << int(KxDefs::DIT_Unknown);
}

void TestKxUtils::dateInfoTypes()
{
    QFETCH(int, scheduleType);
    QFETCH(int, expected);
    QCOMPARE(int(KxUtils::getDateInfoType(KxDefs::ScheduleTypes(scheduleType))), expected);
}

void TestKxUtils::iconNames()
{
    const QStringList names = {QString(), u"warning"_s, u"info"_s, u"question"_s,
                               u"question_orange"_s};
    // The position in `names` doubles as the enum value, so each pass checks one pair in both
    // directions. Value 0 pairs with the empty string.
    for (int type = 0; type < names.size(); ++type) {
        QCOMPARE(KxUtils::getIconTypeString(KxDefs::IconType(type)), names.at(type));
        QCOMPARE(int(KxUtils::getIconType(names.at(type))), type);
    }
    // 5 is the first value behind the listed names and must give an empty string.
    QCOMPARE(KxUtils::getIconTypeString(KxDefs::IconType(5)), QString());

    QCOMPARE(KxUtils::getIconType(u"Warning"_s, Qt::CaseInsensitive), KxDefs::Icon_Warning);
    QCOMPARE(KxUtils::getIconType(u"Warning"_s, Qt::CaseSensitive), KxDefs::Icon_Unknown);
    QCOMPARE(KxUtils::getIconType(u"QUESTION_ORANGE"_s, Qt::CaseInsensitive),
             KxDefs::Icon_QuestionOrange);
    // A word that is no icon name falls back to Icon_Unknown, the same result as a known name in
    // the wrong case when case counts.
    QCOMPARE(KxUtils::getIconType(u"error"_s, Qt::CaseInsensitive), KxDefs::Icon_Unknown);
}

void TestKxUtils::cbor_data()
{
    QTest::addColumn<QByteArray>("cbor");
    QTest::addColumn<QVariant>("expected");

    // Integers are read as qint64. The helper writes the expected numbers in that type, where a
    // plain literal would make a QVariant of int.
    const auto i64 = [](qint64 value) { return QVariant::fromValue(value); };

    // The shape of the date clipboard.
    QCborMap entry{{u"IsDefault"_s, false},
                   {u"FromMinutes"_s, 90.5},
                   {u"ToMinutes"_s, 1440.0},
                   {u"Name"_s, u"Morning"_s},
                   {u"Type"_s, 1}};
    QCborMap slot{{u"Type"_s, 1},
                  {u"Index"_s, 3},
                  {u"Date"_s, u"2024-05-03"_s},
                  {u"TimeInfo"_s, QCborArray{entry}}};
    QCborMap clipboard{{u"Type"_s, 1}, {u"DateInfo"_s, QCborArray{slot}}};
    const QVariantMap entryValue{{u"IsDefault"_s, false},
                                 {u"FromMinutes"_s, 90.5},
                                 {u"ToMinutes"_s, 1440.0},
                                 {u"Name"_s, u"Morning"_s},
                                 {u"Type"_s, i64(1)}};
    const QVariantMap slotValue{{u"Type"_s, i64(1)},
                                {u"Index"_s, i64(3)},
                                {u"Date"_s, u"2024-05-03"_s},
                                {u"TimeInfo"_s, QVariantList{entryValue}}};
    // Five containers lie within each other here: map, array, map, array, map. The minutes stay
    // doubles even where they are whole, as toCbor() turns doubles into integers only on request.
    QTest::newRow("date clipboard")
        << QCborValue(clipboard).toCbor()
        << QVariant(QVariantMap{{u"Type"_s, i64(1)}, {u"DateInfo"_s, QVariantList{slotValue}}});

    // Only the pair with the null value disappears; the pair after it must still be read under its
    // own key.
    QTest::newRow("null value drops its entry")
        << QCborValue(QCborMap{{u"a"_s, QCborValue(QCborValue::Null)}, {u"b"_s, 2}}).toCbor()
        << QVariant(QVariantMap{{u"b"_s, i64(2)}});
    QTest::newRow("array of maps")
        << QCborValue(QCborArray{QCborMap{{u"a"_s, 1}}, QCborMap{{u"b"_s, u"x"_s}}}).toCbor()
        << QVariant(QVariantList{QVariantMap{{u"a"_s, i64(1)}}, QVariantMap{{u"b"_s, u"x"_s}}});
    // Kinds that are not kept leave no gap in the list. Of seven items five remain, and 2.5 moves
    // from index 3 to index 2.
    QTest::newRow("kept kinds in order, negative integer and bytes left out")
        << QCborValue(QCborArray{1, u"s"_s, -1, 2.5, true, QByteArray("raw"), false}).toCbor()
        << QVariant(QVariantList{i64(1), u"s"_s, 2.5, true, false});
    // The tag number is dropped and the item behind it takes its place, so the 7 must still be
    // read as the second item.
    QTest::newRow("tag read as the tagged item")
        << QCborValue(QCborArray{QCborValue(QCborTag(1000), u"x"_s), 7}).toCbor()
        << QVariant(QVariantList{u"x"_s, i64(7)});
    // [2^64 - 1, 2^63 - 1, 5]: beyond 63 bits no qint64 holds the number.
    QTest::newRow("integer over 63 bits left out")
        << QByteArray::fromHex("831bffffffffffffffff1b7fffffffffffffff05")
        << QVariant(QVariantList{i64(0x7fffffffffffffff), i64(5)});
    // Raw bytes below: map of 2 pairs {"a": 1, "a": 2}.
    QTest::newRow("repeated key keeps the last value")
        << QByteArray::fromHex("a2616101616102") << QVariant(QVariantMap{{u"a"_s, i64(2)}});
    // {1: ["x"], "k": "v"}: a value with no key pending is skipped whole.
    QTest::newRow("non-text key skipped with its value")
        << QByteArray::fromHex("a201816178616b6176") << QVariant(QVariantMap{{u"k"_s, u"v"_s}});
    // ["a" "b" as an indefinite-length string in two chunks, 5]: the first
    // chunk is the value, and reading goes on behind the whole string.
    QTest::newRow("chunked string") << QByteArray::fromHex("827f61616162ff05")
                                    << QVariant(QVariantList{u"a"_s, i64(5)});
    // At the top level the reader reports one item.
    QTest::newRow("top-level text") << textItem("a") + QCborValue(3).toCbor()
                                    << QVariant(QVariantList{u"a"_s});
    // A map announcing two pairs with one present: what was read is kept.
    QTest::newRow("truncated map") << QByteArray::fromHex("a261610161")
                                   << QVariant(QVariantMap{{u"a"_s, i64(1)}});
}

void TestKxUtils::cbor()
{
    QFETCH(QByteArray, cbor);
    QFETCH(QVariant, expected);

    // The reader is handed over standing on the first top-level item, with no container entered.
    // Its error state is not compared, because the truncated row runs out of input in its second
    // key.
    QCborStreamReader reader(cbor);
    const QVariant value = KxUtils::getValueFromCbor(reader);
    QCOMPARE(value, expected);
}

void TestKxUtils::cborReaderPosition()
{
    // [{"a": [1, 2]}, 7, [1, "s", -1, 2]]
    const QByteArray cbor = QCborValue(QCborArray{QCborMap{{u"a"_s, QCborArray{1, 2}}}, 7,
                                                  QCborArray{1, u"s"_s, -1, 2}})
                                .toCbor();
    QCborStreamReader reader(cbor);
    // Steps into the outer array, so the reader now stands on the map, one level below the top.
    QVERIFY(reader.enterContainer());

    // After a map the reader stands behind it.
    const QVariant value = KxUtils::getValueFromCbor(reader);
    QCOMPARE(value, QVariant(QVariantMap{{u"a"_s, QVariantList{qint64(1), qint64(2)}}}));
    // The type needs its own check: QVariant compares numbers of different types by value, so an
    // int here would have passed the comparison above.
    QCOMPARE(value.toMap().value(u"a"_s).toList().first().typeId(), QMetaType::LongLong);
    QVERIFY(reader.isUnsignedInteger());
    QCOMPARE(reader.toUnsignedInteger(), quint64(7));
    QVERIFY(reader.next());

    // Standing inside an array, the rest of that array's items are read.
    QVERIFY(reader.enterContainer());
    QVERIFY(reader.next());
    // The 1 was passed over by next(), so the rest is "s", -1 and 2, and the negative number is
    // left out. Called on a scalar inside an array, the function gives a list and not a single
    // value.
    QCOMPARE(KxUtils::getValueFromCbor(reader), QVariant(QVariantList{u"s"_s, qint64(2)}));
    // The call reads up to the end of the array without leaving it; leaveContainer() stays the
    // caller's task.
    QVERIFY(!reader.hasNext());
    QVERIFY(reader.leaveContainer());
    QVERIFY(!reader.hasNext());
    QCOMPARE(reader.lastError(), QCborError::NoError);
}

void TestKxUtils::cborDeepNesting_data()
{
    QTest::addColumn<int>("wrappers");
    QTest::addColumn<QVariant>("expected");

    // The probe is {"deep": [[]], "next": 1}; wrapped in n arrays it is a map
    // at level n + 1 with arrays at the two levels below.
    const QVariant next = QVariant::fromValue(qint64(1));
    // With Max - 3 wrappers the map is at level Max - 2 and its two arrays are at Max - 1 and Max.
    // The limit itself is still allowed.
    QTest::newRow("all within the limit")
        << KxUtils::MaxCborNesting - 3
        << QVariant(QVariantMap{{u"deep"_s, QVariantList{QVariantList{}}}, {u"next"_s, next}});
    // One wrapper more puts the inner array at Max + 1. It is skipped, and its parent at level Max
    // remains as an empty list.
    QTest::newRow("innermost array too deep")
        << KxUtils::MaxCborNesting - 2
        << QVariant(QVariantMap{{u"deep"_s, QVariantList{}}, {u"next"_s, next}});
    QTest::newRow("value too deep: dropped with its key, the next key keeps its value")
        << KxUtils::MaxCborNesting - 1 << QVariant(QVariantMap{{u"next"_s, next}});
}

void TestKxUtils::cborDeepNesting()
{
    QFETCH(int, wrappers);
    QFETCH(QVariant, expected);

    // 0xa3 opens a map of three pairs and 8180 is [[]]. The third pair, "end" with "x", is added
    // to the expected map below; it shows that keys and values still match up after a skipped
    // value, for text as well as for the number.
    const QByteArray probe = QByteArray::fromHex("a3") + textItem("deep")
                             + QByteArray::fromHex("8180") + textItem("next")
                             + QByteArray::fromHex("01") + textItem("end") + textItem("x");
    QCborStreamReader reader(wrapped(wrappers, probe));
    const QVariant value = KxUtils::getValueFromCbor(reader);
    QCOMPARE(reader.lastError(), QCborError::NoError);
    QVariantMap expectedMap = expected.toMap();
    expectedMap.insert(u"end"_s, u"x"_s);
    // Exactly as many lists are peeled off as were put around the probe, which leaves the map
    // itself.
    QCOMPARE(unwrapped(wrappers, value), QVariant(expectedMap));
}

void TestKxUtils::cborHugeNestingReturns()
{
    // What a crafted clipboard could hold: the reader returns the levels it
    // may read, skips the rest without recursion and reads on behind it.
    constexpr int levels = 200000;
    // 0x82 opens an array of two: the nested arrays, closed by one empty array (0x80), and the
    // number 9. Skipped items count against MaxCborItems, so `levels` plus these three other items
    // has to stay within that bound or the result would be empty.
    const QByteArray cbor = QByteArray::fromHex("82") + wrapped(levels, QByteArray::fromHex("80"))
                            + QCborValue(9).toCbor();
    QCborStreamReader reader(cbor);
    const QVariantList value = KxUtils::getValueFromCbor(reader).toList();
    QCOMPARE(reader.lastError(), QCborError::NoError);
    QCOMPARE(value.size(), 2);
    // Finding the 9 proves that the skipping ended exactly behind the nested arrays.
    QCOMPARE(value.last(), QVariant::fromValue(qint64(9)));
    // The outer array takes up level 1, which leaves Max - 1 levels for the lists inside its first
    // item.
    QCOMPARE(listDepth(value.first()), KxUtils::MaxCborNesting - 1);
    // The deepest list kept is empty, since its only item was too deep. Peeling it off as well
    // gives an invalid QVariant, not a further list.
    QCOMPARE(unwrapped(KxUtils::MaxCborNesting - 1, value.first()), QVariant());
}

void TestKxUtils::cborItemBudget_data()
{
    QTest::addColumn<QByteArray>("prefix");
    // Rows store a count and not the bytes; cborItemBudget() makes the empty arrays itself, one
    // byte 0x80 for each.
    QTest::addColumn<qsizetype>("items"); // empty arrays after the prefix
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<qsizetype>("read"); // arrays in the list read; -1: the value is empty

    // Every item counts, the containers around them too: a definite array of
    // n empty arrays is n + 1 items, a map {"a": [n empty arrays]} n + 3.
    const auto array = [](qsizetype count) {
        // 0x9b is an array header followed by a length of eight bytes, big-endian. All nine bytes
        // are filled with it first, and the next line overwrites the last eight with the length.
        QByteArray bytes(9, char(0x9b));
        qToBigEndian(quint64(count), bytes.data() + 1);
        return bytes;
    };
    constexpr qsizetype Max = KxUtils::MaxCborItems;
    const QByteArray mapA = QByteArray::fromHex("a1") + textItem("a");
    // Max - 1 empty arrays and the array around them make Max items, which is still allowed.
    QTest::newRow("array at the bound") << array(Max - 1) << Max - 1 << QByteArray() << Max - 1;
    // One item more makes Max + 1. The list is then expected empty, not cut off at the bound.
    QTest::newRow("array over the bound") << array(Max) << Max << QByteArray() << qsizetype(-1);
    // The map, its key and the array are three items, so Max - 3 empty arrays fill the budget.
    QTest::newRow("map at the bound") << mapA + array(Max - 3) << Max - 3 << QByteArray() << Max - 3;
    QTest::newRow("map over the bound") << mapA + array(Max - 2) << Max - 2 << QByteArray() << qsizetype(-1);
    // Skipped items count too: {1: [n empty arrays], "a": [[]]}, n + 6 items.
    QTest::newRow("skipped at the bound") << QByteArray::fromHex("a201") + array(Max - 6) << Max - 6
                                          << textItem("a") + QByteArray::fromHex("8180") << qsizetype(1);
    // The map, the key 1, its array, the key "a" and [[]] make six items beside the n. With Max -
    // 5 the total is Max + 1, and the whole map comes back empty.
    QTest::newRow("skipped over the bound") << QByteArray::fromHex("a201") + array(Max - 5) << Max - 5
                                            << textItem("a") + QByteArray::fromHex("8180") << qsizetype(-1);
}

void TestKxUtils::cborItemBudget()
{
    QFETCH(QByteArray, prefix);
    QFETCH(qsizetype, items);
    QFETCH(QByteArray, suffix);
    QFETCH(qsizetype, read);

    QCborStreamReader reader(prefix + QByteArray(items, char(0x80)) + suffix);
    const QVariant value = KxUtils::getValueFromCbor(reader);
    // The top three bits of a CBOR header give the kind: arrays start at 0x80 and maps at 0xa0, so
    // 0x9b is an array and 0xa1 a map. The cast is needed because char may be signed, which would
    // make both negative.
    const bool isMap = quint8(prefix.at(0)) >= 0xa0;
    QCOMPARE(value.typeId(), isMap ? QMetaType::QVariantMap : QMetaType::QVariantList);
    // Over the bound the result keeps the type of the outer container but holds nothing, which is
    // why the type is compared before this branch.
    if (read < 0) {
        QVERIFY(isMap ? value.toMap().isEmpty() : value.toList().isEmpty());
        return;
    }
    const QVariantList list = isMap ? value.toMap().value(u"a"_s).toList() : value.toList();
    QCOMPARE(list.size(), read);
    // The last entry must still be an empty list, so items are whole right up to the bound and not
    // only in the right number.
    QCOMPARE(list.last(), QVariant(QVariantList()));
}

void TestKxUtils::itemUnderPoint_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("expectedId");

    const QStringList paneIds = {u"sideView"_s, u"mainView"_s};
    // In scene coordinates mainView reaches from 20 to 90 both ways, inside frame from 0 to 100.
    // The point is thus in both, and only mainView is listed.
    QTest::newRow("nested listed item") << QPointF(60, 60) << paneIds << u"mainView"_s;
    // With both listed, the outer one wins: the search goes from the root inwards and stops at the
    // first match, whatever lies deeper.
    QTest::newRow("first listed item on the chain") << QPointF(60, 60)
                                                    << QStringList{u"frame"_s, u"mainView"_s}
                                                    << u"frame"_s;
    // At (25, 25) the cover lies over mainView and its child. The search follows the topmost item
    // only and does not fall back to what is below it.
    QTest::newRow("topmost chain ends before a listed item") << QPointF(25, 25) << paneIds
                                                             << QString();
    // The invisible blocker spans this point too and comes later in the scene, so this row would
    // fail if hidden items were considered.
    QTest::newRow("other pane") << QPointF(150, 50) << paneIds << u"sideView"_s;
    QTest::newRow("nothing under the point") << QPointF(150, 150) << paneIds << QString();
    QTest::newRow("ids are case-sensitive") << QPointF(60, 60) << QStringList{u"MainView"_s}
                                            << QString();
}

QQuickItem *TestKxUtils::scene()
{
    // Built once and kept for later rows and tests, which only read it. After a failure m_scene is
    // still null, so the next call tries again.
    if (!m_scene) {
        m_engine = std::make_unique<QQmlEngine>();
        QQmlComponent component(m_engine.get());
        // The cover lies on top of the frame's corner, over part of mainView;
        // the invisible blocker on top of everything must not count.
        component.setData(R"(
            import QtQuick
            Item {
                width: 200; height: 200
                Item {
                    id: frame; x: 0; y: 0; width: 100; height: 100
                    Item {
                        id: mainView; property string itemType: "main"
                        x: 20; y: 20; width: 70; height: 70
                        Item { id: inner; x: 0; y: 0; width: 10; height: 10 }
                    }
                }
                Item { id: sideView; property int itemType: 2
                       x: 120; y: 0; width: 80; height: 100 }
                Item { id: cover; x: 0; y: 0; width: 30; height: 30 }
                Item { id: blocker; visible: false; x: 0; y: 0; width: 200; height: 100 }
            })",
                          QUrl());
        // create() hands the object to the caller, so it outlives the local component. It returns
        // null when the QML has errors; these are printed, and the callers stop at their check of
        // the root.
        m_scene.reset(component.create());
        if (!m_scene)
            qWarning("%s", qPrintable(component.errorString()));
    }
    return qobject_cast<QQuickItem *>(m_scene.get());
}

void TestKxUtils::itemUnderPoint()
{
    QFETCH(QPointF, pos);
    QFETCH(QStringList, ids);
    QFETCH(QString, expectedId);

    const QQuickItem *root = scene();
    QVERIFY(root);
    // getItemInfo() accepts null, as itemInfo() checks, so a search without a match shows up as an
    // empty id and needs no branch of its own.
    QCOMPARE(KxUtils::getItemInfo(KxUtils::getItemFromPosAndId(root, pos, ids)).id, expectedId);
    QCOMPARE(KxUtils::getItemFromPosAndId(nullptr, pos, ids), nullptr);
}

void TestKxUtils::itemUnderPointByType()
{
    const QQuickItem *root = scene();
    QVERIFY(root);
    // Returns the id of the item found by type, so that these checks read like those by id and a
    // miss is again an empty string.
    const auto idAt = [root](const QPointF &pos, const QStringList &types) {
        return KxUtils::getItemInfo(KxUtils::getItemFromPosAndType(root, pos, types)).id;
    };
    QCOMPARE(idAt(QPointF(60, 60), {u"main"_s}), u"mainView"_s);
    // The property is compared as a string, whatever its type.
    QCOMPARE(idAt(QPointF(150, 50), {u"2"_s}), u"sideView"_s);
    // The cover hides mainView here just as in the search by id.
    QCOMPARE(idAt(QPointF(25, 25), {u"main"_s}), QString());
    // Items without the property never match, not even an empty type.
    QCOMPARE(idAt(QPointF(60, 60), {QString()}), QString());
}

void TestKxUtils::itemInfo()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem { Rectangle { id: box } Item {} }", QUrl());
    // Declared after the engine and the component, so it is destroyed before them.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    const auto *root = qobject_cast<QQuickItem *>(object.get());

    const KxUtils::ItemInfo box = KxUtils::getItemInfo(root->childItems().at(0));
    QCOMPARE(box.id, u"box"_s);
    QCOMPARE(box.className, u"QQuickRectangle"_s);
    // An item from QML that was given no id has an empty one; nothing is made up for it.
    QCOMPARE(KxUtils::getItemInfo(root->childItems().at(1)).id, QString());

    // Made in C++, so there is no QML context to look an id up in. The class name is still
    // available, as it does not depend on QML.
    QQuickItem plain; // no QML context
    QCOMPARE(KxUtils::getItemInfo(&plain).id, QString());
    QCOMPARE(KxUtils::getItemInfo(&plain).className, u"QQuickItem"_s);
    QCOMPARE(KxUtils::getItemInfo(nullptr).className, QString());
}

void TestKxUtils::expandEnvironment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("percent form") << u"%KX_TEST_HOME%/a"_s << u"/home/kx/a"_s;
    QTest::newRow("dollar form") << u"$KX_TEST_HOME/a"_s << u"/home/kx/a"_s;
    // The braces end the name, so the letter behind them is joined to the value. Without them the
    // name would run on into the "a".
    QTest::newRow("braced form") << u"${KX_TEST_HOME}a"_s << u"/home/kxa"_s;
    // An unset variable becomes an empty text and the slashes around it stay, which gives "x//y".
    QTest::newRow("unset variable") << u"x/$KX_TEST_UNSET/y"_s << u"x//y"_s;
    // Expansion is a single pass: the value inserted contains $KX_TEST_HOME, and that text must
    // stay as it is.
    QTest::newRow("inserted value not expanded again") << u"[$KX_TEST_NESTED]"_s
                                                       << u"[$KX_TEST_HOME]"_s;
    QTest::newRow("several") << u"%KX_TEST_HOME%:${KX_TEST_HOME}"_s << u"/home/kx:/home/kx"_s;
    // A lone percent sign and a dollar before a digit start no variable name, so the text passes
    // unchanged.
    QTest::newRow("no variable") << u"100% sure, $5"_s << u"100% sure, $5"_s;
}

void TestKxUtils::expandEnvironment()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(KxUtils::expandEnvironmentVariables(text), expected);
}

void TestKxUtils::commandSubstitutionsRemoved_data()
{
    // %1: a folder where a substitution that ran would leave a file.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    // The substitution stood as a word of its own and leaves no empty word behind, so two words
    // remain.
    QTest::newRow("quoted words and a substitution")
        << u"\"a b\" 'c' $(touch %1/x)"_s << QStringList{u"a b"_s, u"c"_s};
    QTest::newRow("backticks") << u"run `touch %1/x` now"_s << QStringList{u"run"_s, u"now"_s};
    // Inside double quotes only the substitution goes; the text on both sides of it closes up to
    // one word.
    QTest::newRow("inside double quotes") << u"\"pre$(touch %1/x)post\""_s << QStringList{u"prepost"_s};
    // The end of the outer substitution has to be found past an inner one and past a quoted
    // parenthesis. Stopping at the first ")" would leave parts of the command among the words.
    QTest::newRow("nested, with a parenthesis in quotes")
        << u"a $(echo $(touch %1/x) ')') b"_s << QStringList{u"a"_s, u"b"_s};
    // The default is left empty, and with the variable unset only the "z" behind the brace
    // remains.
    QTest::newRow("in a variable's default") << u"${KX_UNSET_VARIABLE:-$(touch %1/x)}z"_s << QStringList{u"z"_s};
    QTest::newRow("single quotes stay literal") << u"'$(touch x)' '`y`'"_s
                                                << QStringList{u"$(touch x)"_s, u"`y`"_s};
    // As plain text the line is \$HOME \`y\` "\$(x)". A backslash takes the special meaning away,
    // so nothing is removed or expanded, and the words come out without the backslashes.
    QTest::newRow("escaped dollar and backticks stay") << u"\\$HOME \\`y\\` \"\\$(x)\""_s
                                                       << QStringList{u"$HOME"_s, u"`y`"_s, u"$(x)"_s};
    // "$((" opens arithmetic and not a command, so it must get through to the parser, which works
    // out 1+2 as 3.
    QTest::newRow("arithmetic stays") << u"n=$((1+2))"_s << QStringList{u"n=3"_s};
    // Where a substitution has no end, the whole line gives no words at all, not even the "a"
    // before it.
    QTest::newRow("unterminated: refused") << u"a $(touch %1/x"_s << QStringList();
    QTest::newRow("unterminated backtick: refused") << u"a `touch %1/x"_s << QStringList();
}

void TestKxUtils::commandSubstitutionsRemoved()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QTemporaryDir dir;
    // arg() prints a warning for text without a place marker, so it is called only for rows that
    // have one.
    const QString text = line.contains(u"%1"_s) ? line.arg(dir.path()) : line;
    // The order matters: substitutions are taken out before the line reaches the parser, which
    // does expansion of its own.
    QCOMPARE(KxUtils::parseCommandLineArguments(KxUtils::removeCommandSubstitutions(text)), words);
    // The commands in the rows with %1 would create a file in this folder, so an empty folder
    // shows that none of them ran.
    QVERIFY(QDir(dir.path()).isEmpty());
}

// Supplies main() with an application object that fits the Qt modules in use. The moc output has
// to be included below, because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestKxUtils)
#include "tst_kxutils.moc"
