#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "EditTestSupport.h"
#include "KxCalendarGridModel.h"
#include "KxCalendarMonthModel.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using R = KxCalendarModel::Roles;

namespace {

const QDate Today(2026, 1, 15);

// Rows of a month grid worked out on paper: the days before the 1st back to
// the first day of the week, the month, then up to the end of that week.
int expectedRows(const QDate &origin, Qt::DayOfWeek firstDay)
{
    const int lead = (origin.dayOfWeek() - int(firstDay) + 7) % 7;
    const int cells = lead + origin.daysInMonth();
    return (cells + 6) / 7 * 7;
}

} // namespace

// The month side view's two models over a real window: one row per month,
// whole weeks per month grid, and the date container's selection.
class TestKxMonthModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridRowsForEveryFirstDay();
    void monthRows();
    void modelTesterOnBothModels();
    void monthSelection();
    void gridFollowsTheDateContainer();
};

void TestKxMonthModels::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxMonthModels::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxMonthModels::gridRowsForEveryFirstDay()
{
    EditWindow window;
    QVERIFY(window.isValid());
    KxCalendarMonthModel *months = window.manager()->monthModel();
    QCOMPARE(months->rowCount(), 25);

    QSet<int> seen;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        const auto firstDay = Qt::DayOfWeek(day);
        window.model()->changeFirstDayOfWeek(firstDay);
        months->initData();
        QCOMPARE(months->rowCount(), 25);
        for (int row = 0; row < months->rowCount(); ++row) {
            const QDate origin(months->data(months->index(row), R::YearRole).toInt(),
                               months->data(months->index(row), R::MonthRole).toInt(), 1);
            auto *grid = months->data(months->index(row), R::DateModelRole).value<KxCalendarGridModel *>();
            QVERIFY(grid);
            QCOMPARE(grid->rowCount(), expectedRows(origin, firstDay));
            seen.insert(grid->rowCount());
            // Every cell shows its own day, the neighbouring months' too.
            const QDate first = grid->data(grid->index(0), R::DateRole).toDate();
            QCOMPARE(first.dayOfWeek(), day);
            for (int cell = 0; cell < grid->rowCount(); ++cell) {
                const QDate date = grid->data(grid->index(cell), R::DateRole).toDate();
                QCOMPARE(date, first.addDays(cell));
                QCOMPARE(grid->data(grid->index(cell), R::IsInThisMonthRole).toBool(),
                         date.month() == origin.month());
            }
        }
        if (firstDay == Qt::Sunday)
            QCOMPARE(months->getModel(QDate(2026, 2, 10))->rowCount(), 28);
    }
    QCOMPARE(seen, (QSet<int>{28, 35, 42}));
}

void TestKxMonthModels::monthRows()
{
    EditWindow window;
    KxCalendarMonthModel *months = window.manager()->monthModel();
    QCOMPARE(months->indexOf(QDate(2025, 1, 31)), 0);
    QCOMPARE(months->indexOf(QDate(2027, 1, 1)), 24);
    QCOMPARE(months->indexOf(QDate(2024, 12, 31)), -1);
    QVERIFY(!months->getModel(QDate(2024, 12, 31)));
    QCOMPARE(months->columnCount(), 1);
    QCOMPARE(months->data(months->index(13), R::MonthHeaderRole).toString(),
             KxCalendarModel::getMohthHeaderString(QDate(2026, 2, 1), months->locale()));
    QCOMPARE(months->data(months->index(13), R::DateRole), QVariant());
    QCOMPARE(months->getDayOfWeekBySequence(0), 7);
    QCOMPARE(months->getDayOfWeekBySequence(6), 6);
    QCOMPARE(months->getDayOfWeekBySequence(7), -1);

    // The controller's moves reach the month view through the model.
    QSignalSpy moved(months, &KxCalendarMonthModel::moveToDate);
    window.manager()->onMoveToDate(QDate(2026, 3, 3));
    // Focusing the date in the date container moves there as well.
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().first().toDate(), QDate(2026, 3, 3));
}

void TestKxMonthModels::modelTesterOnBothModels()
{
    EditWindow window;
    KxCalendarMonthModel *months = window.manager()->monthModel();
    QAbstractItemModelTester monthTester(months, QAbstractItemModelTester::FailureReportingMode::QtTest);
    KxCalendarGridModel *grid = months->getModel(Today);
    QAbstractItemModelTester gridTester(grid, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Changes of the date container the grid reports, then a rebuild.
    window.add(Today, u"all:/a 540-600"_s);
    grid->selectAllDaysInMonth();
    grid->deselectAllDaysInMonth();
    grid->focus(Today.addDays(1));
    grid->toggleSelection(Today.addDays(3));
    window.model()->changeFirstDayOfWeek(Qt::Wednesday);
    months->initData();
    KxCalendarGridModel *rebuilt = months->getModel(Today);
    QAbstractItemModelTester rebuiltTester(rebuilt, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rebuilt->selectRange(Today.addDays(5));
    KxTest::settle();
}

void TestKxMonthModels::monthSelection()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    KxCalendarGridModel *grid = window.manager()->monthModel()->getModel(QDate(2026, 4, 1)); // 30 days
    QVERIFY(grid);
    QVERIFY(grid->rowCount() > 30);

    grid->selectAllDaysInMonth();
    qint64 days = 0;
    QCOMPARE(grid->selectedCount(&days), qint64(30));
    QCOMPARE(days, qint64(30));
    QVERIFY(grid->areAllDaysSelectedInMonth());
    // The neighbouring days shown in the first and last week stay unselected.
    QVERIFY(!dates->dateInfo(QDate(2026, 3, 31))->selected());
    QVERIFY(!dates->dateInfo(QDate(2026, 5, 1))->selected());

    grid->deselectAllDaysInMonth();
    QCOMPARE(grid->selectedCount(), qint64(0));
    QVERIFY(!grid->areAllDaysSelectedInMonth());
}

void TestKxMonthModels::gridFollowsTheDateContainer()
{
    EditWindow window;
    KxCalendarGridModel *grid = window.manager()->monthModel()->getModel(Today);
    QSignalSpy changed(grid, &QAbstractItemModel::dataChanged);
    const QDate day = Today.addDays(2);
    window.add(day, u"540-600"_s);
    QVERIFY(!changed.isEmpty());
    const int row = grid->rowOf(day);
    QVERIFY(row >= 0);
    bool sawCount = false;
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        const auto index = signal.at(0).value<QModelIndex>();
        const auto roles = signal.at(2).value<QList<int>>();
        QCOMPARE(index.row(), row);
        sawCount = sawCount || roles.contains(R::TimeInfoCountRole);
    }
    QVERIFY(sawCount);
    QCOMPARE(grid->data(grid->index(row), R::TimeInfoCountRole).value<qsizetype>(), qsizetype(1));

    // A date that no cell of this grid shows reports nothing here.
    changed.clear();
    window.add(Today.addMonths(3), u"540-600"_s);
    QVERIFY(changed.isEmpty());
}

QTEST_MAIN(TestKxMonthModels)
#include "tst_kxmonthmodels.moc"
