/*
 * Runs KxDateInfoContainer against a pinned clock and temporary schedule files, and compares its
 * slots, indexes, selection and signals with dates worked out by hand. Many tests get a filled
 * container from loaded(), which sets the first weekday and the file before reset() builds the
 * slots; tests that must attach a spy, a timer or holiday names first call reset() themselves. Two
 * views of the slots recur: dateList(false) gives the slots that were built, while count(),
 * indexOf() and iteration cover the indexed ones, which are fewer for calendar dates. The helpers
 * read the selection both from the container's own record and from the marks on the slots, so that
 * a mismatch between the two shows up.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "KxClock.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxEventLoopSlicer.h"
#include "KxLoadSupport.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;
using Selection = KxDateInfoContainer::SelectionInfo;

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

// Sets the clock to local noon of the given day. A date container works out its range from this
// day while it loads, so the call has to come before reset().
void pinToday(const QDate &today)
{
    KxClock::setFixedDateTime(QDateTime(today, QTime(12, 0)));
}

// The record is keyed by index, so the dates come back in display order and not in the order they
// were selected. selectionOrder() gives the latter.
QList<QDate> selectedDates(const KxDateInfoContainer &container)
{
    return container.selectionInfo().selectedDates.values();
}

QList<QDate> selectionOrder(const KxDateInfoContainer &container)
{
    const Selection selection = container.selectionInfo();
    QList<QDate> dates;
    // The order list holds indexes, not dates, and is resolved through the map. An index with no
    // entry there would yield an invalid date and fail the comparison in the caller.
    for (qint64 index : selection.selectionOrder)
        dates.append(selection.selectedDates.value(index));
    return dates;
}

// Reads the marks on the slots themselves instead of the container's record. It walks
// dateList(false), so a mark left behind on a slot that has no index is found too.
QList<QDate> markedDates(const KxDateInfoContainer &container, bool focused)
{
    QList<QDate> dates;
    for (const KxDateInfo *slot : container.dateList(false)) {
        if (focused ? slot->focused() : slot->selected())
            dates.append(slot->date());
    }
    return dates;
}

// Both ends are included. When from is later than to, the list is empty.
QList<QDate> range(const QDate &from, const QDate &to)
{
    QList<QDate> dates;
    for (QDate date = from; date <= to; date = date.addDays(1))
        dates.append(date);
    return dates;
}

} // namespace

// A slot container on its own: date ranges, loading, indexes, focus and
// selection, holiday names, and what happens when the event loop that a load
// lets run calls back into it.
class TestKxDateInfoContainer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of
    // the data-driven ones, so no row sees the files or the clock of another.
    void init();
    void cleanup();

    // Qt Test pairs a function with the one of the same name plus _data, which fills the table
    // whose columns the test then fetches by name.
    void dateRanges_data();
    void dateRanges();
    void firstDayChangeOnlyRenumbers();
    void weekdayOrder_data();
    void weekdayOrder();
    void weekdayRebuild();
    void singleSlotKinds_data();
    void singleSlotKinds();
    void lookupsOutsideTheIndex();
    void loadsItsOwnRows();
    void unreadableFileGivesEmptySlotsMarkedUnread();
    void missingFileIsCreated();

    void selectRange();
    void selectRangeEdgeCases();
    void toggleSelection();
    void deselectRange();
    void focusOnUnindexedDate();
    void setSelectionInfo();
    void weekdayRangeFollowsDisplayOrder();
    void selectionCounts();
    void holidayNames();

    void reentrantResetIsRefused();
    void firstDayChangeDuringResetIsApplied();
    void eventLoopRunsAboutOnceAFrame();
    void deletedDuringReset();

private:
    // Returns a container that has already been reset. The caller owns it.
    std::unique_ptr<KxDateInfoContainer> loaded(KxDefs::DateInfoTypes kind, Qt::DayOfWeek firstDay,
                                                const QString &path = QString());

    // Made anew in init() and removed in cleanup(), so tests can use fixed file names without
    // colliding.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestKxDateInfoContainer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The default day for the tests. dateRanges() pins its own day over it before it loads
    // anything.
    pinToday(d(2024, 5, 15));
}

void TestKxDateInfoContainer::cleanup()
{
    KxClock::setFixedDateTime({});
    // connectionNames() returns a list of its own, so removing connections while walking it does
    // not disturb the loop.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false argument keeps Qt from opening the connection just to close it. The handle is
        // a temporary that is gone by the next statement, because removeDatabase() warns when a
        // handle to the connection is still in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Comes after the connections are closed, since some platforms refuse to delete a database
    // file that is still open.
    m_dir.reset();
}

std::unique_ptr<KxDateInfoContainer> TestKxDateInfoContainer::loaded(KxDefs::DateInfoTypes kind,
                                                                     Qt::DayOfWeek firstDay, const QString &path)
{
    auto container = std::make_unique<KxDateInfoContainer>(kind);
    // The first weekday and the path must be in place before reset(), which numbers the slots and
    // reads the rows. A later change of the weekday needs rebuildVirtualIndex() as well, as the
    // tests below do.
    container->setStartDayOfWeek(firstDay);
    container->setScheduleUrl(path);
    container->reset();
    return container;
}

// The range runs from the month one year before today to the month one year after, with six more
// slots built at each end. For 2024-05-15 that is 2023-05-01 less six days, 2023-04-25, up to
// 2025-05-31 plus six days, 2025-06-06. Six days are enough to complete a week whatever its first
// day is.
void TestKxDateInfoContainer::dateRanges_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<QDate>("firstBuilt");
    QTest::addColumn<QDate>("lastBuilt");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("firstMonthOrigin");
    QTest::addColumn<QDate>("lastMonthOrigin");
    // 2023-05-01 is a Monday, so the index starts right on it. 2025-05-31 is a Saturday, so the
    // last week runs on to Sunday, 2025-06-01.
    QTest::newRow("2024-05-15, Monday first") << d(2024, 5, 15) << Qt::Monday << d(2023, 4, 25) << d(2025, 6, 6)
                                              << d(2023, 5, 1) << d(2025, 6, 1) << d(2023, 5, 1) << d(2025, 5, 1);
    // The same slots are built as in the row above, but the index now starts on Sunday,
    // 2023-04-30, and ends on Saturday, 2025-05-31. The first month origin stays 2023-05-01
    // although the index starts in April.
    QTest::newRow("2024-05-15, Sunday first") << d(2024, 5, 15) << Qt::Sunday << d(2023, 4, 25) << d(2025, 6, 6)
                                              << d(2023, 4, 30) << d(2025, 5, 31) << d(2023, 5, 1) << d(2025, 5, 1);
    // A leap day has no counterpart in the years around it. The last month ends on Friday,
    // 2025-02-28, which gives 2025-03-06 as the last slot built and Saturday, 2025-03-01, as the
    // last one indexed.
    QTest::newRow("2024-02-29, Sunday first") << d(2024, 2, 29) << Qt::Sunday << d(2023, 1, 26) << d(2025, 3, 6)
                                              << d(2023, 1, 29) << d(2025, 3, 1) << d(2023, 2, 1) << d(2025, 2, 1);
}

void TestKxDateInfoContainer::dateRanges()
{
    QFETCH(QDate, today);
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(QDate, firstBuilt);
    QFETCH(QDate, lastBuilt);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    pinToday(today);
    const auto container = loaded(KxDefs::DIT_Date, firstDay);

    // The full list is checked apart from the index: its size and ends follow from the month range
    // alone, whatever the first weekday is.
    const QList<KxDateInfo *> all = container->dateList(false);
    QCOMPARE(all.size(), firstBuilt.daysTo(lastBuilt) + 1);
    QCOMPARE(all.first()->date(), firstBuilt);
    QCOMPARE(all.last()->date(), lastBuilt);
    QCOMPARE(container->fromDate(), from);
    QCOMPARE(container->toDate(), to);
    QCOMPARE(container->count(), from.daysTo(to) + 1);
    QCOMPARE(container->firstDate(), from);
    QCOMPARE(container->lastDate(), to);
    QCOMPARE(container->indexOf(from), 0);
    QCOMPARE(container->lastIndex(), container->count() - 1);
    // The day before the first indexed one has a slot in these rows, yet it must be reported as
    // having no index.
    QCOMPARE(container->indexOf(from.addDays(-1)), -1);
    // QTEST fetches the expected value from the named column itself, which is why the two origin
    // columns have no QFETCH above.
    QTEST(container->firstMonthOriginDate(), "firstMonthOrigin");
    QTEST(container->lastMonthOriginDate(), "lastMonthOrigin");

    // Iterating visits the indexed slots in order, each date once.
    QList<QDate> visited;
    for (const KxDateInfo *slot : std::as_const(*container))
        visited.append(slot->date());
    QCOMPARE(visited, range(from, to));
}

// Changing the first weekday must keep the slots and move the numbering alone, because callers may
// hold slot pointers.
void TestKxDateInfoContainer::firstDayChangeOnlyRenumbers()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    const QList<KxDateInfo *> before = container->dateList(false);
    container->setStartDayOfWeek(Qt::Sunday);
    container->rebuildVirtualIndex();
    // Compares pointers, so it would fail if the slots had been built again with equal contents.
    QCOMPARE(container->dateList(false), before);
    QCOMPARE(container->fromDate(), d(2023, 4, 30));
    // Sunday, 2023-04-30, had a slot but no index under Monday first and is now index 0. At the
    // other end 2025-06-01 loses its index in exchange.
    QCOMPARE(container->indexOf(d(2023, 4, 30)), 0);
    QCOMPARE(container->lastDate(), d(2025, 5, 31));
    QCOMPARE(container->indexOf(d(2025, 6, 1)), -1);
    QCOMPARE(container->lastMonthOriginDate(), d(2025, 5, 1));
}

// Weekday slots carry fixed reference dates, Monday 2006-07-10 to Sunday 2006-07-16. With Sunday
// first the order is therefore not chronological, and fromDate(), the 16th, is later than
// toDate(), the 15th.
void TestKxDateInfoContainer::weekdayOrder_data()
{
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<QList<QDate>>("dates");
    QTest::newRow("Sunday first") << Qt::Sunday
                                  << QList<QDate>{d(2006, 7, 16), d(2006, 7, 10), d(2006, 7, 11), d(2006, 7, 12),
                                                  d(2006, 7, 13), d(2006, 7, 14), d(2006, 7, 15)};
    QTest::newRow("Monday first") << Qt::Monday << range(d(2006, 7, 10), d(2006, 7, 16));
}

void TestKxDateInfoContainer::weekdayOrder()
{
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(QList<QDate>, dates);
    const auto container = loaded(KxDefs::DIT_DayOfWeek, firstDay);
    QList<QDate> shown;
    for (const KxDateInfo *slot : std::as_const(*container)) {
        QCOMPARE(slot->type(), KxDefs::DIT_DayOfWeek);
        shown.append(slot->date());
    }
    QCOMPARE(shown, dates);
    QCOMPARE(container->fromDate(), dates.first());
    QCOMPARE(container->toDate(), dates.last());
}

// Tells a slot's position in the built list from its index on display. The list was built Monday
// first and keeps that order, so after the switch to Wednesday the slot of 2006-07-12 is still at
// position 2 but has index 0.
void TestKxDateInfoContainer::weekdayRebuild()
{
    const auto container = loaded(KxDefs::DIT_DayOfWeek, Qt::Monday);
    container->setStartDayOfWeek(Qt::Wednesday);
    container->rebuildVirtualIndex();
    QCOMPARE(container->dateInfo(0)->date(), d(2006, 7, 12));
    qint64 position = -1;
    QCOMPARE(container->dateInfo(d(2006, 7, 12), &position), container->dateInfo(0));
    QCOMPARE(position, 2);
    QCOMPARE(container->indexOf(d(2006, 7, 12)), 0);
    QCOMPARE(container->dateInfo(6)->date(), d(2006, 7, 11));
    QCOMPARE(container->fromDate(), d(2006, 7, 12));
    QCOMPARE(container->toDate(), d(2006, 7, 11));
}

void TestKxDateInfoContainer::singleSlotKinds_data()
{
    QTest::addColumn<KxDefs::DateInfoTypes>("kind");
    QTest::addColumn<QDate>("date");
    QTest::newRow("holiday") << KxDefs::DIT_Holiday << d(2006, 7, 2);
    QTest::newRow("default") << KxDefs::DIT_Default << d(2006, 7, 1);
}

// These kinds hold one slot on a fixed reference date, so index 0 is both the first and the last.
void TestKxDateInfoContainer::singleSlotKinds()
{
    QFETCH(KxDefs::DateInfoTypes, kind);
    QFETCH(QDate, date);
    const auto container = loaded(kind, Qt::Sunday);
    QCOMPARE(container->count(), 1);
    QCOMPARE(container->firstDate(), date);
    QCOMPARE(container->lastDate(), date);
    QCOMPARE(container->indexOf(date), 0);
    QCOMPARE(container->dateInfo(0)->type(), kind);
}

// Lookups that miss must answer with an invalid date, null, -1 or an empty list. The first half
// uses a container that was never reset, the second a loaded one that is asked for dates and
// indexes it does not have.
void TestKxDateInfoContainer::lookupsOutsideTheIndex()
{
    KxDateInfoContainer empty;
    QCOMPARE(empty.count(), 0);
    QCOMPARE(empty.lastIndex(), -1);
    QVERIFY(!empty.firstDate().isValid());
    QVERIFY(!empty.firstMonthOriginDate().isValid());
    QVERIFY(!empty.lastMonthOriginDate().isValid());
    QCOMPARE(empty.firstDateInfo(), nullptr);
    QVERIFY(!(empty.constBegin() != empty.constEnd()));

    const auto container = loaded(KxDefs::DIT_DayOfWeek, Qt::Sunday);
    QCOMPARE(container->dateInfo(container->count()), nullptr);
    QCOMPARE(container->dateInfo(-1), nullptr);
    QCOMPARE(container->indexOf(static_cast<const KxDateInfo *>(nullptr)), -1);
    // Starts at a value that is neither valid here nor -1, which proves that a failed lookup
    // writes the position and does not leave it alone.
    qint64 position = 7;
    QCOMPARE(container->dateInfo(d(2024, 5, 15), &position), nullptr);
    QCOMPARE(position, -1);
    QCOMPARE(container->timeModel(d(2024, 5, 15)), nullptr);
    QCOMPARE(container->selectedTimeInfoCount(d(2024, 5, 15)), 0);
    QVERIFY(!container->defaultTimeInfoSelected(d(2024, 5, 15)));
    QVERIFY(container->selectedTimeInfoList(d(2024, 5, 15)).isEmpty());
    QCOMPARE(KxDateInfoContainer::dayOfWeekOrder(Qt::DayOfWeek(3)), QList<int>({3, 4, 5, 6, 7, 1, 2}));
    // Weekdays run from 1 to 7, so 8 here and 0 below are just outside and give empty lists.
    QVERIFY(KxDateInfoContainer::dayOfWeekOrder(Qt::DayOfWeek(8)).isEmpty());
    QVERIFY(KxDateInfoContainer::getDatesForDayOfWeekOrder(Qt::DayOfWeek(0)).isEmpty());
    // Weeks are counted by the rows of a month view. May 2024 starts on a Wednesday, so with
    // Sunday first its weeks are 1 to 4, 5 to 11 and 12 to 18, which puts the 15th in week 3. June
    // 2024 starts on a Saturday, so the 1st fills week 1 alone and Sunday the 30th opens week 6.
    QCOMPARE(KxDateInfoContainer::weekOfMonth(d(2024, 5, 15), Qt::Sunday), 3);
    QCOMPARE(KxDateInfoContainer::weekOfMonth(d(2024, 6, 1), Qt::Sunday), 1);
    QCOMPARE(KxDateInfoContainer::weekOfMonth(d(2024, 6, 30), Qt::Sunday), 6);
}

void TestKxDateInfoContainer::loadsItsOwnRows()
{
    const QString path = m_dir->filePath(u"rows.lvkep"_s);
    // The program of the trigger row below. Its type 1 has to come back as TRG_Shutdown.
    const QString program = u"{\"executableInfo\":[{\"arguments\":\"\",\"description\":\"\",\"innerFunction\":"
                            "true,\"multiple\":false,\"name\":\"Shutdown\",\"path\":\"\",\"type\":1,"
                            "\"workingDirectory\":\"\"}]}"_s;
    // Times are minutes of the day, and -1 for both marks an all-day row. Row 1 covers 540 to 600,
    // so row 2, from 570 to 630, overlaps it. The third value is the kind of slot a row belongs
    // to: 1 for a calendar date, 8 for a weekday.
    QVERIFY(KxTest::writeScheduleFile(path, {
        {1, u"2024-05-15"_s, 1, u"a"_s, 540, 600, 1, u"/a"_s},
        {2, u"2024-05-15"_s, 1, u"overlaps a"_s, 570, 630, 1, u"/x"_s},
        {10, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/first"_s},
        {11, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/second"_s},
        {3, u"2024-05-15"_s, 1, u"off"_s, 1200, 1200, 2, QString(), program},
        {4, u"2023-04-30"_s, 1, u"edge"_s, 60, 120, 1, QString()},
        {5, u"2006-07-10"_s, 1, u"calendar date"_s, 60, 120, 1, QString()},
        {6, u"2006-07-10"_s, 8, u"monday"_s, 60, 120, 1, QString()},
        // Not the stored form of a date: no slot's row.
        {7, u"2024-5-15"_s, 1, u"loose date"_s, 700, 720, 1, QString()},
    }));

    const auto dates = loaded(KxDefs::DIT_Date, Qt::Monday, path);
    QCOMPARE(dates->loadError(), QString());
    KxDateInfo *day = dates->dateInfo(d(2024, 5, 15));
    QVERIFY(day);
    // The overlapping row is dropped; of two all-day rows the last one wins,
    // unselected, keeping its row id.
    QCOMPARE(day->timeInfoCount(), 2);
    // The all-day entry is not among the timed ones: the model holds row 1 at position 0 and the
    // trigger at position 1. Row 7, from 700 to 720, would overlap neither, so had it been
    // accepted the count above would be 3.
    const KxTimeInfo *timedEntry = day->timeModel()->getTimeInfo(qsizetype(0));
    QCOMPARE(timedEntry->name(), u"a"_s);
    QCOMPARE(timedEntry->id(), 1);
    QCOMPARE(timedEntry->date(), d(2024, 5, 15));
    QCOMPARE(day->defaultTimeInfoUrl(), u"/second"_s);
    QCOMPARE(day->defaultTimeInfo()->id(), 11);
    QVERIFY(!day->defaultTimeInfoSelected());
    const KxTimeInfo *trigger = day->timeModel()->getTimeInfo(qsizetype(1));
    QCOMPARE(trigger->type(), KxDefs::TIT_Trigger);
    QCOMPARE(trigger->executableInfo().size(), 1);
    QCOMPARE(trigger->executableInfo().first().type(), KxDefs::TRG_Shutdown);

    // An unindexed edge slot is loaded and found by uuid, but not by date.
    QCOMPARE(dates->indexOf(d(2023, 4, 30)), -1);
    const QList<KxDateInfo *> all = dates->dateList(false);
    const auto edge = std::find_if(all.cbegin(), all.cend(),
                                   [](const KxDateInfo *slot) { return slot->date() == QDate(2023, 4, 30); });
    QVERIFY(edge != all.cend());
    const KxTimeInfo *edgeEntry = (*edge)->timeModel()->getTimeInfo(qsizetype(0));
    QVERIFY(edgeEntry);
    // The uuid search covers slots outside the index, and all-day entries as well as timed ones.
    QCOMPARE(dates->getTimeInfo(edgeEntry->uuid()), edgeEntry);
    QCOMPARE(dates->getTimeInfo(day->defaultTimeInfo()->uuid()), day->defaultTimeInfo());

    // A calendar-date row on a weekday slot's reference date stays out of the
    // weekday container.
    const auto weekdays = loaded(KxDefs::DIT_DayOfWeek, Qt::Monday, path);
    const KxDateInfo *monday = weekdays->dateInfo(d(2006, 7, 10));
    QCOMPARE(monday->timeInfoCount(), 1);
    // Rows 5 and 6 both cover 60 to 120, so an overlap check could leave one entry whichever of
    // them came in. The name shows that it was the weekday row.
    QCOMPARE(monday->timeModel()->getTimeInfo(qsizetype(0))->name(), u"monday"_s);
    // After a successful read no slot may carry the unread flag, including those for which the
    // file has no rows.
    for (const KxDateInfo *slot : weekdays->dateList(false))
        QVERIFY(!slot->storedRowsUnread());
}

// A failed read still ends in a usable container: endReset arrives once and the seven slots exist.
// The unread flag then separates a slot that is empty because the file could not be read from one
// that has no rows.
void TestKxDateInfoContainer::unreadableFileGivesEmptySlotsMarkedUnread()
{
    // A database of another program: refused, left as it is.
    const QString path = m_dir->filePath(u"foreign.db"_s);
    KxTest::sqlite3(path, u"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"_s);
    const QByteArray checksum = KxTest::fileChecksum(path);

    auto container = std::make_unique<KxDateInfoContainer>(KxDefs::DIT_DayOfWeek);
    container->setScheduleUrl(path);
    QSignalSpy endReset(container.get(), &KxDateInfoContainer::endReset);
    container->reset();
    QCOMPARE(endReset.count(), 1);
    QCOMPARE(container->count(), 7);
    QVERIFY(container->loadError().contains(u"not a schedule file"_s));
    for (const KxDateInfo *slot : container->dateList(false)) {
        QVERIFY(slot->isBlankSchedule());
        QVERIFY(slot->storedRowsUnread());
    }
    // An equal checksum shows that the refused file was not written to, for instance by creating
    // schedule tables in it.
    QCOMPARE(KxTest::fileChecksum(path), checksum);
}

void TestKxDateInfoContainer::missingFileIsCreated()
{
    const QString path = m_dir->filePath(u"new.lvkep"_s);
    const auto container = loaded(KxDefs::DIT_Default, Qt::Sunday, path);
    QCOMPARE(container->loadError(), QString());
    QCOMPARE(container->count(), 1);
    QVERIFY(!container->dateInfo(0)->storedRowsUnread());
    // The file did not exist before the load, so the tables found here were created by it. An
    // absent file is not a load error.
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s),
             QStringList({u"holidays_tbl"_s, u"info_tbl"_s, u"schedule_tbl"_s}));
}

// The focused date is the anchor of a one-argument range. The range replaces the previous one and
// leaves the focus on the anchor.
void TestKxDateInfoContainer::selectRange()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    QSignalSpy ranges(container.get(), &KxDateInfoContainer::dateSelectionRangeChanged);
    container->focus(d(2024, 5, 10));
    container->select(d(2024, 5, 10));
    container->selectRange(d(2024, 5, 13));
    QCOMPARE(selectedDates(*container), range(d(2024, 5, 10), d(2024, 5, 13)));
    // The list runs from the oldest to the most recent selection, and the anchor goes in last. A
    // later deselection moves the focus to the end of this list, so the order matters beyond this
    // test.
    QCOMPARE(selectionOrder(*container),
             QList<QDate>({d(2024, 5, 13), d(2024, 5, 12), d(2024, 5, 11), d(2024, 5, 10)}));
    QCOMPARE(markedDates(*container, false), range(d(2024, 5, 10), d(2024, 5, 13)));
    QCOMPARE(container->focusedDate(), d(2024, 5, 10));
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(ranges.first().first().value<KxDefs::DateInfoTypes>(), KxDefs::DIT_Date);

    // Backwards from the same anchor: ascending, ending with the anchor.
    container->selectRange(d(2024, 5, 7));
    QCOMPARE(selectionOrder(*container), range(d(2024, 5, 7), d(2024, 5, 10)));
    QCOMPARE(markedDates(*container, false), range(d(2024, 5, 7), d(2024, 5, 10)));
    QCOMPARE(markedDates(*container, true), QList<QDate>({d(2024, 5, 10)}));
}

void TestKxDateInfoContainer::selectRangeEdgeCases()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    QSignalSpy ranges(container.get(), &KxDateInfoContainer::dateSelectionRangeChanged);
    // Nothing is focused yet, so there is no anchor: the date is selected alone and takes the
    // focus.
    container->selectRange(d(2024, 5, 20));
    QCOMPARE(selectedDates(*container), QList<QDate>({d(2024, 5, 20)}));
    QCOMPARE(container->focusedDate(), d(2024, 5, 20));
    container->selectRange(d(2024, 5, 20));
    // Covers both calls above: a range that comes down to a single date does not count as a range
    // change.
    QCOMPARE(ranges.count(), 0);

    // The two-argument form brings its own anchor. It drops the selection of the 20th and moves
    // the focus to the first date given.
    container->selectRange(d(2024, 5, 1), d(2024, 5, 3));
    QCOMPARE(selectedDates(*container), range(d(2024, 5, 1), d(2024, 5, 3)));
    QCOMPARE(container->focusedDate(), d(2024, 5, 1));
    QCOMPARE(markedDates(*container, true), QList<QDate>({d(2024, 5, 1)}));
}

void TestKxDateInfoContainer::toggleSelection()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    container->select(d(2024, 5, 1));
    container->focus(d(2024, 5, 1));
    container->toggleSelection(d(2024, 5, 1)); // the last selected date stays
    QCOMPARE(selectedDates(*container), QList<QDate>({d(2024, 5, 1)}));

    // Switching a date on adds it to the selection and focuses it. After these two calls the
    // selection order is 1, 3, 2.
    container->toggleSelection(d(2024, 5, 3));
    container->toggleSelection(d(2024, 5, 2));
    QCOMPARE(container->focusedDate(), d(2024, 5, 2));
    // Off with one that is not focused: the focus goes to the most recent
    // of the others.
    container->toggleSelection(d(2024, 5, 1));
    QCOMPARE(selectedDates(*container), QList<QDate>({d(2024, 5, 2), d(2024, 5, 3)}));
    QCOMPARE(container->focusedDate(), d(2024, 5, 2));
    // Removes the focused date. Of the order 3, 2 just the 3rd remains, so it takes the focus.
    container->toggleSelection(d(2024, 5, 2));
    QCOMPARE(container->focusedDate(), d(2024, 5, 3));
    QCOMPARE(markedDates(*container, true), QList<QDate>({d(2024, 5, 3)}));
    QCOMPARE(markedDates(*container, false), QList<QDate>({d(2024, 5, 3)}));
}

void TestKxDateInfoContainer::deselectRange()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    container->focus(d(2024, 5, 12));
    container->select(d(2024, 5, 12));
    container->toggleSelection(d(2024, 5, 9));
    // Replaces the selection with seven days, stored from the 13th down to the anchor, the 7th.
    // The focus is then put back on the 12th so that the deselection below removes the focused
    // date.
    container->selectRange(d(2024, 5, 7), d(2024, 5, 13));
    container->focus(d(2024, 5, 12));
    // Created after the setup, so that the range signals of the selections above are not counted.
    QSignalSpy ranges(container.get(), &KxDateInfoContainer::dateSelectionRangeChanged);

    container->deselectRange(d(2024, 5, 12), d(2024, 5, 13));
    QCOMPARE(selectedDates(*container), range(d(2024, 5, 7), d(2024, 5, 11)));
    QCOMPARE(markedDates(*container, false), range(d(2024, 5, 7), d(2024, 5, 11)));
    QCOMPARE(container->focusedDate(), d(2024, 5, 7)); // the anchor was selected last
    QCOMPARE(ranges.count(), 1);

    // A `to` date without an index deselects nothing but still reports.
    container->deselectRange(d(2024, 5, 7), d(2030, 1, 1));
    QCOMPARE(selectedDates(*container), range(d(2024, 5, 7), d(2024, 5, 11)));
    QCOMPARE(ranges.count(), 2);
}

// 2023-04-28 has a slot but no index under Monday first, as the index starts on 2023-05-01.
// Focusing it takes the mark off the old slot and marks no other, while the recorded focus stays
// where it was.
void TestKxDateInfoContainer::focusOnUnindexedDate()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    container->focus(d(2024, 5, 15));
    KxDateInfo *slot = container->focusedDateInfo();
    container->focus(d(2023, 4, 28));
    QVERIFY(!slot->focused());
    QCOMPARE(container->focusedDate(), d(2024, 5, 15));
    QCOMPARE(container->focusedDateInfo(), slot);
    QVERIFY(markedDates(*container, true).isEmpty());
}

void TestKxDateInfoContainer::setSelectionInfo()
{
    const auto container = loaded(KxDefs::DIT_Date, Qt::Monday);
    container->selectRange(d(2024, 5, 1), d(2024, 5, 2));
    const Selection recorded = container->selectionInfo();

    QSignalSpy selected(container.get(), &KxDateInfoContainer::selectedChanged);
    QSignalSpy focused(container.get(), &KxDateInfoContainer::focusedChanged);
    // Applying the state that is already in place must change no slot, so neither signal may fire.
    container->setSelectionInfo(recorded);
    QCOMPARE(selected.count() + focused.count(), 0);

    // A focused slot that is not selected loses its mark too.
    container->select(d(2024, 5, 20));
    container->focus(d(2024, 5, 21));
    container->setSelectionInfo(recorded);
    QCOMPARE(container->selectionInfo(), recorded);
    QCOMPARE(markedDates(*container, false), range(d(2024, 5, 1), d(2024, 5, 2)));
    QCOMPARE(markedDates(*container, true), QList<QDate>({d(2024, 5, 1)}));

    container->clearSelections();
    QVERIFY(markedDates(*container, false).isEmpty());
    QVERIFY(markedDates(*container, true).isEmpty());
    QVERIFY(!container->focusedDate().isValid());
    // The recorded value is a copy, so clearing the container leaves it untouched and it can still
    // serve as a reference.
    QVERIFY(container->selectionInfo() != recorded);
}

// A weekday range follows the index, not the calendar. With Sunday first the 16th is index 0 and
// the 11th is index 2, so the range holds Sunday, Monday and Tuesday. Going by dates, it would
// span the six days from the 11th to the 16th.
void TestKxDateInfoContainer::weekdayRangeFollowsDisplayOrder()
{
    const auto container = loaded(KxDefs::DIT_DayOfWeek, Qt::Sunday);
    container->focus(d(2006, 7, 16));
    container->select(d(2006, 7, 16));
    container->selectRange(d(2006, 7, 11));
    QCOMPARE(container->selectionInfo().selectedDates.keys(), QList<qint64>({0, 1, 2}));
    QCOMPARE(selectedDates(*container), QList<QDate>({d(2006, 7, 16), d(2006, 7, 10), d(2006, 7, 11)}));
}

void TestKxDateInfoContainer::selectionCounts()
{
    const auto container = loaded(KxDefs::DIT_DayOfWeek, Qt::Monday);
    KxDateInfo *monday = container->dateInfo(d(2006, 7, 10));
    // The two entries, 60 to 120 and 180 to 240, do not overlap, so both are accepted.
    QVERIFY(monday->addTimeInfo(KxTimeInfo(d(2006, 7, 10), 60.0, 120.0, KxDefs::TIT_Url, KxDefs::DIT_DayOfWeek)));
    QVERIFY(monday->addTimeInfo(KxTimeInfo(d(2006, 7, 10), 180.0, 240.0, KxDefs::TIT_Url, KxDefs::DIT_DayOfWeek)));
    monday->selectAllTimeItem();
    monday->createDefaultTimeInfo(u"/all"_s, true);
    container->selectRange(d(2006, 7, 10), d(2006, 7, 11)); // Tuesday is empty

    QCOMPARE(container->selectedDateInfoObjects().size(), 2);
    QCOMPARE(container->selectedDateInfosExcludingEmptyCount(), 1);
    // Two selected timed entries plus the selected all-day entry of Monday make 3. Tuesday adds
    // nothing, and the excluding-empty variants leave it out.
    QCOMPARE(container->selectedTimeInfoAndDefaultTimeInfoCount(), 3);
    const QMap<qint64, KxDateInfo> copies = container->selectedDateInfosExcludingEmpty();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().timeInfoCount(), 2);
    QCOMPARE(container->selectedTimeInfoList(d(2006, 7, 10)).size(), 2);
    QVERIFY(container->defaultTimeInfoSelected(d(2006, 7, 10)));
}

void TestKxDateInfoContainer::holidayNames()
{
    auto container = std::make_unique<KxDateInfoContainer>(KxDefs::DIT_Date);
    container->setStartDayOfWeek(Qt::Monday);
    // 2023-04-29 lies before the first index, so its slot can be reached through dateList(false)
    // but not by date. It shows that names are passed to unindexed slots as well.
    const QMap<QDate, QString> names = {{d(2023, 4, 29), u"edge"_s}, {d(2024, 5, 3), u"Constitution Day"_s}};
    container->setHolidayNames(names);
    container->reset(); // names given before the load reach every slot
    QCOMPARE(container->dateInfo(d(2024, 5, 3))->holidayName(), u"Constitution Day"_s);
    QSignalSpy changed(container.get(), &KxDateInfoContainer::holidayNamesChanged);
    // Setting an equal map is not a change and must not emit the signal.
    container->setHolidayNames(names);
    QCOMPARE(changed.count(), 0);

    // The new map replaces the old one instead of being merged into it, so the name of 2024-05-03
    // disappears from the container and from its slot.
    container->setHolidayNames({{d(2023, 4, 29), u"renamed"_s}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(container->getHolidayName(d(2024, 5, 3)), QString());
    QCOMPARE(container->dateInfo(d(2024, 5, 3))->holidayName(), QString());
    const QList<KxDateInfo *> all = container->dateList(false);
    const auto edge = std::find_if(all.cbegin(), all.cend(),
                                   [](const KxDateInfo *slot) { return slot->date() == QDate(2023, 4, 29); });
    QCOMPARE((*edge)->holidayName(), u"renamed"_s);

    container->insertHolidayName(d(2024, 5, 6), u"Substitute"_s);
    QCOMPARE(container->dateInfo(d(2024, 5, 6))->holidayName(), u"Substitute"_s);
    container->removeHolidayName(d(2024, 5, 6));
    QCOMPARE(container->dateInfo(d(2024, 5, 6))->holidayName(), QString());
    // Adding or removing a single name updates the slot without emitting holidayNamesChanged, so
    // the count is still the 1 from the replacement above.
    QCOMPARE(changed.count(), 1);
}

void TestKxDateInfoContainer::reentrantResetIsRefused()
{
    const KxTest::EventLoopAtEveryStep everyStep;
    auto container = std::make_unique<KxDateInfoContainer>(KxDefs::DIT_DayOfWeek);
    QSignalSpy starts(container.get(), &KxDateInfoContainer::startReset);
    bool asked = false;
    // The timer cannot fire before the load lets the event loop run, so the callback is certain to
    // run inside reset(). The container is the context object, which drops the call should it be
    // destroyed first.
    QTimer::singleShot(0, container.get(), [&container, &asked] {
        QVERIFY(container->isResetting());
        // Makes the warning part of the test: Qt Test fails when an announced message does not
        // arrive.
        QTest::ignoreMessage(QtWarningMsg, "KxDateInfoContainer: a reset was requested while one is running; ignored");
        asked = true;
        container->reset();
    });
    container->reset();
    // A failed check inside the callback leaves just the callback, so this confirms that it got as
    // far as the second request.
    QVERIFY(asked);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(container->count(), 7);
    QCOMPARE(container->dateList(false).size(), 7);
}

void TestKxDateInfoContainer::firstDayChangeDuringResetIsApplied()
{
    const KxTest::EventLoopAtEveryStep everyStep;
    auto container = std::make_unique<KxDateInfoContainer>(KxDefs::DIT_Date);
    container->setStartDayOfWeek(Qt::Monday);
    // Both calls arrive while the slots are still being built. The index at the end must follow
    // Sunday although the load began with Monday.
    QTimer::singleShot(0, container.get(), [&container] {
        container->setStartDayOfWeek(Qt::Sunday);
        container->rebuildVirtualIndex();
    });
    container->reset();
    QCOMPARE(container->firstDate(), d(2023, 4, 30));
    // 2023-04-30 to 2025-05-31 is 763 days. The list still holds the full 774 slots from
    // 2023-04-25 to 2025-06-06, so the interruption neither lost a slot nor built one twice.
    QCOMPARE(container->count(), 763);
    QCOMPARE(container->dateList(false).size(), 774);
}

void TestKxDateInfoContainer::eventLoopRunsAboutOnceAFrame()
{
    // Each run of the event loop may draw a frame of every animating window;
    // one run per slot made a load as slow as hundreds of frames, and none
    // for the whole load leaves the windows dead while it lasts.
    constexpr qint64 Interval = KxEventLoopSlicer::FrameIntervalMs;
    // Slots slow enough that the load lasts many intervals in any build.
    const KxTest::SlowSlots slow(250);
    auto container = std::make_unique<KxDateInfoContainer>(KxDefs::DIT_Date);
    int runs = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&runs] { ++runs; });
    // A timer with interval 0 fires whenever the event loop gets to run, so its timeouts count the
    // runs. It has no chance to fire outside reset(), because nothing else here processes events.
    ticker.start(0);
    QElapsedTimer clock;
    clock.start();
    container->reset();
    const qint64 elapsed = clock.elapsed();
    ticker.stop();
    QCOMPARE(container->dateList(false).size(), 774);
    // A shorter load would make the bounds below meaningless: with ten intervals the division by
    // eight yields just 1.
    QVERIFY2(elapsed >= 10 * Interval, qPrintable(u"a load of %1 ms is too short to count runs in"_s.arg(elapsed)));
    // Once per frame interval of work. The lower bound leaves room for runs
    // that a busy machine stretches, which the work then waits out.
    const QString counted = u"%1 runs in %2 ms"_s.arg(runs).arg(elapsed);
    // For a load of 40 intervals the bounds allow 5 to 42 runs. The fixed minimum of 2 matters for
    // the shortest loads accepted above, where the quotient is 1.
    QVERIFY2(runs >= 2 && runs >= elapsed / (8 * Interval), qPrintable(counted));
    QVERIFY2(runs <= elapsed / Interval + 2, qPrintable(counted));
}

void TestKxDateInfoContainer::deletedDuringReset()
{
    const KxTest::EventLoopAtEveryStep everyStep;
    // A raw pointer, because the callback deletes the container in the middle of its own reset().
    // A smart pointer here would delete it a second time.
    auto *container = new KxDateInfoContainer(KxDefs::DIT_Date);
    // QPointer turns null when the object is destroyed. The callback tests it first, so later
    // ticks do not touch the deleted container.
    QPointer<KxDateInfoContainer> guard(container);
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] {
        // Once slots are built: the reset is under way, not just starting.
        if (guard && !container->dateList(false).isEmpty())
            delete container;
    });
    ticker.start(0);
    // After the event loop has run, reset() must notice the deletion before it touches a member
    // again; otherwise this call would use freed memory.
    container->reset(); // returns at once once the container is gone
    QVERIFY(!guard);
}

// Creates a QCoreApplication without a GUI, which is enough for the timers, the event loop and the
// SQL drivers used here.
QTEST_GUILESS_MAIN(TestKxDateInfoContainer)
#include "tst_kxdateinfocontainer.moc"
