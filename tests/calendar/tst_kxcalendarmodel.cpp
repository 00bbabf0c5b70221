/*
 * Tests the calendar's list model against a live controller that loads a schedule file from a
 * temporary directory. Qt Test runs init() before and cleanup() after every test row, so settings,
 * the pinned day and the directory start afresh each time. A test usually opens a window through
 * openWindow(), which returns a controller already reset, then acts on the model, the controller
 * or a day's slot and compares the model's data and the recorded signals. Two tests skip that
 * helper: the loading test must connect its signals before the reset, and the last one uses a
 * model with no controller.
 */
#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxLoadSupport.h"
#include "KxScheduleFixture.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;

namespace {

// A Wednesday. The expected ranges, row counts and weekday slots below are worked out from it, so
// moving it means recomputing them.
const QDate Today(2024, 5, 15);

// Joins the role lists of the dataChanged signals whose row span covers the given row, in the
// order of emission. Repeats are kept, so callers can compare an exact list or count how often a
// role was reported. A signal with an empty role list, which in Qt means that all roles may have
// changed, adds nothing here.
QList<int> changedRoles(const QSignalSpy &spy, int row)
{
    QList<int> roles;
    for (const QList<QVariant> &arguments : spy) {
        const auto topLeft = arguments.at(0).value<QModelIndex>();
        const auto bottomRight = arguments.at(1).value<QModelIndex>();
        if (topLeft.row() <= row && row <= bottomRight.row())
            roles += arguments.at(2).value<QList<int>>();
    }
    return roles;
}

} // namespace

// The main-view model over a real controller: rows and roles, the switch
// between containers, the date range and loading.
class TestKxCalendarModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a function with its _data twin by name: the twin fills the table first, then
    // the test runs once per row, with init() and cleanup() around each run.
    void roles_data();
    void roles();
    void rolesOutsideRows();
    void setData_data();
    void setData();
    void modelTesterThroughResetSwitchAndFirstDay();
    void dateRange_data();
    void dateRange();
    void loadingOrder();
    void switchingContainers();
    void switchingToWeekdaysFromADate();
    void focusRemembersPerKind();
    void rowAndDateTexts_data();
    void rowAndDateTexts();
    void countsFollowEntries();
    void lookupsByMask();
    void scheduleUrl();
    void modelWithoutContainers();

private:
    // The returned controller belongs to m_window, so it lives until cleanup() or the next call.
    // Returns null when the schedule file cannot be written.
    KxCalendarManager *openWindow(const QList<ScheduleRow> &rows = {});

    // Declared before m_window, so it is destroyed after it: the files must outlast the controller
    // that uses them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
};

void TestKxCalendarModel::init()
{
    // Sunday as first weekday fixes the row numbers that tests rely on, such as row 1 for Monday
    // in lookupsByMask(). Tests needing another first day set it again before opening their
    // window.
    KxTest::freshSettings(Qt::Sunday);
    // Must come before a controller is created, since the range of dates it loads is derived from
    // today.
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestKxCalendarModel::cleanup()
{
    // The order matters: the window takes the controller with it while its database connections
    // still exist, then the connections are dropped, and the directory with the files goes last.
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarModel::openWindow(const QList<ScheduleRow> &rows)
{
    const QString path = m_dir->filePath(u"model.lvkep"_s);
    // A file already there is opened as it is, and rows is then ignored.
    if (!QFile::exists(path) && !KxTest::writeScheduleFile(path, rows))
        return nullptr;
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, path, m_window.get());
    // Both the controller and the model get a fixed locale, so that names such as "Sun" do not
    // depend on the machine running the tests.
    manager->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    manager->getCalendarModel()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Comes after the locales are set. Callers look up rows as soon as this returns.
    manager->reset();
    return manager;
}

// The expected values belong to 2024-05-19, a Sunday, with the three entries that roles() writes
// for it.
void TestKxCalendarModel::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("date") << int(KxCalendarModel::DateRole) << QVariant(QDate(2024, 5, 19));
    QTest::newRow("year") << int(KxCalendarModel::YearRole) << QVariant(2024);
    QTest::newRow("month") << int(KxCalendarModel::MonthRole) << QVariant(5);
    QTest::newRow("day") << int(KxCalendarModel::DayRole) << QVariant(19);
    // Qt numbers the weekdays from Monday as 1 to Sunday as 7, whatever the first day of the week
    // is.
    QTest::newRow("dayOfWeek") << int(KxCalendarModel::DayOfWeekRole) << QVariant(7);
    QTest::newRow("dayOfWeekFullName") << int(KxCalendarModel::DayOfWeekFullNameRole) << QVariant(u"Sunday"_s);
    QTest::newRow("dayOfWeekShortName") << int(KxCalendarModel::DayOfWeekShortNameRole) << QVariant(u"Sun"_s);
    QTest::newRow("isLanguageJapanese") << int(KxCalendarModel::IsLanguageJapaneseRole) << QVariant(false);
    QTest::newRow("holidayName") << int(KxCalendarModel::HolidayNameRole) << QVariant(QString());
    // True although the holiday name above is empty: a Sunday counts as a holiday without having
    // an entry of its own.
    QTest::newRow("isHoliday: every Sunday") << int(KxCalendarModel::IsHolidayRole) << QVariant(true);
    QTest::newRow("monthHeader") << int(KxCalendarModel::MonthHeaderRole) << QVariant(QDate(2024, 5, 19));
    // Despite its name this role yields the date, not a boolean, so a caller has to compare the
    // month itself.
    QTest::newRow("isInThisMonth") << int(KxCalendarModel::IsInThisMonthRole) << QVariant(QDate(2024, 5, 19));
    QTest::newRow("isToday") << int(KxCalendarModel::IsTodayRole) << QVariant(false);
    QTest::newRow("selected") << int(KxCalendarModel::SelectedRole) << QVariant(false);
    QTest::newRow("focused") << int(KxCalendarModel::FocusedRole) << QVariant(false);
    QTest::newRow("defaultTimeInfoUrl") << int(KxCalendarModel::DefaultTimeInfoUrlRole) << QVariant(u"/all"_s);
    QTest::newRow("defaultTimeInfoSelected") << int(KxCalendarModel::DefaultTimeInfoSelectedRole) << QVariant(false);
    QTest::newRow("timeInfoCount") << int(KxCalendarModel::TimeInfoCountRole) << QVariant(qsizetype(2));
    QTest::newRow("urlsCount") << int(KxCalendarModel::UrlsCountRole) << QVariant(qsizetype(1));
    QTest::newRow("actionsCount") << int(KxCalendarModel::ActionsCountRole) << QVariant(qsizetype(1));
    QTest::newRow("dateType: the model's") << int(KxCalendarModel::DateTypeRole) << QVariant(1);
    QTest::newRow("scheduleType") << int(KxCalendarModel::ScheduleTypeRole) << QVariant(int(KxDefs::SCT_Date));
    QTest::newRow("display: the date") << int(Qt::DisplayRole) << QVariant(QDate(2024, 5, 19));
    QTest::newRow("unknown role: the date") << int(Qt::UserRole + 500) << QVariant(QDate(2024, 5, 19));
    // Unlike the unknown role above, which falls back to the date, this one yields an invalid
    // variant.
    QTest::newRow("tool tip: nothing") << int(Qt::ToolTipRole) << QVariant();
}

void TestKxCalendarModel::roles()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    // Three entries on one day. The one with -1 for both times becomes the all-day entry: it
    // supplies "/all" but is left out of the counts. The other two, 60 to 120 and 300 to 300, give
    // a time count of 2. Of these, one has a folder, so the folder count is 1, and one is of type
    // 2, so the action count is 1.
    KxCalendarManager *manager = openWindow({{1, u"2024-05-19"_s, 1, u"a"_s, 60, 120, 1, u"/a"_s},
                                             {2, u"2024-05-19"_s, 1, QString(), -1, -1, 1, u"/all"_s},
                                             {3, u"2024-05-19"_s, 1, u"t"_s, 300, 300, 2, QString()}});
    KxCalendarModel *model = manager->getCalendarModel();
    const QModelIndex index = model->index(int(model->indexOf(QDate(2024, 5, 19))));
    QVERIFY(index.isValid());
    QCOMPARE(model->data(index, role), expected);
}

void TestKxCalendarModel::rolesOutsideRows()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    const QModelIndex sunday = model->index(int(model->indexOf(QDate(2024, 5, 19))));
    KxDateInfo *slot = manager->getDateInfo(QDate(2024, 5, 19));
    // Compares pointers: the model must hand out the controller's own objects, not equal ones.
    QCOMPARE(model->data(sunday, KxCalendarModel::DateInfoRole).value<KxDateInfo *>(), slot);
    QCOMPARE(model->data(sunday, KxCalendarModel::TimeModelRole).value<KxTimeModel *>(), slot->timeModel());
    QCOMPARE(model->data(sunday, KxCalendarModel::DateModelRole).value<KxCalendarModel *>(), model);
    // No entry was written for this day, so there is no all-day entry to point to.
    QCOMPARE(model->data(sunday, KxCalendarModel::DefaultTimeInfoRole).value<KxTimeInfo *>(), nullptr);
    // Checked after data() has handed the slot out. Under JavaScript ownership the garbage
    // collector could delete an object that C++ code still uses.
    QCOMPARE(QJSEngine::objectOwnership(slot), QJSEngine::CppOwnership);
    QCOMPARE(model->data(model->index(int(model->indexOf(Today))), KxCalendarModel::IsTodayRole), QVariant(true));

    // Only the language answers for an index without a row.
    QCOMPARE(model->data(QModelIndex(), KxCalendarModel::IsLanguageJapaneseRole), QVariant(false));
    QCOMPARE(model->data(QModelIndex(), KxCalendarModel::DateRole), QVariant());
    // The model is a flat list, so a valid row has no rows or columns beneath it.
    QCOMPARE(model->rowCount(sunday), 0);
    QCOMPARE(model->columnCount(sunday), 0);
}

void TestKxCalendarModel::setData_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("withAllDayEntry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("reported");
    QTest::newRow("all-day selection")
        << int(KxCalendarModel::DefaultTimeInfoSelectedRole) << true << true
        << QList<int>{KxCalendarModel::DefaultTimeInfoSelectedRole};
    QTest::newRow("all-day folder") << int(KxCalendarModel::DefaultTimeInfoUrlRole) << true << true
                                    << QList<int>{KxCalendarModel::DefaultTimeInfoUrlRole};
    // Accepted, yet nothing is reported: without an all-day entry there is nothing that could take
    // the folder.
    QTest::newRow("folder without an all-day entry")
        << int(KxCalendarModel::DefaultTimeInfoUrlRole) << false << true << QList<int>{};
    QTest::newRow("focused is read-only") << int(KxCalendarModel::FocusedRole) << true << false << QList<int>{};
    QTest::newRow("selected is read-only") << int(KxCalendarModel::SelectedRole) << true << false << QList<int>{};
}

void TestKxCalendarModel::setData()
{
    QFETCH(int, role);
    QFETCH(bool, withAllDayEntry);
    QFETCH(QList<int>, reported);
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *slot = manager->getDateInfo(QDate(2024, 5, 20));
    if (withAllDayEntry)
        slot->createDefaultTimeInfo(u"/old"_s, false);
    const QModelIndex index = model->index(int(model->indexOf(QDate(2024, 5, 20))));
    // Created after the all-day entry, so that the signals from creating the entry are not
    // counted.
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    // The read-only roles are offered true as well, so a write that slipped through would show in
    // the last two checks.
    const QVariant value = role == KxCalendarModel::DefaultTimeInfoUrlRole ? QVariant(u"/new"_s) : QVariant(true);
    // QTEST compares with the column of that name directly, which is why "accepted" is not fetched
    // above.
    QTEST(model->setData(index, value, role), "accepted");
    QCOMPARE(changedRoles(changes, index.row()), reported);
    if (withAllDayEntry && role == KxCalendarModel::DefaultTimeInfoUrlRole)
        QCOMPARE(slot->defaultTimeInfoUrl(), u"/new"_s);
    if (withAllDayEntry && role == KxCalendarModel::DefaultTimeInfoSelectedRole)
        QVERIFY(slot->defaultTimeInfoSelected());
    // Holds for every row of the table: even selecting the all-day entry leaves the day itself
    // unselected.
    QVERIFY(!slot->selected());
    QVERIFY(!slot->focused());
}

void TestKxCalendarModel::modelTesterThroughResetSwitchAndFirstDay()
{
    KxCalendarManager *manager = openWindow({{1, u"2024-05-19"_s, 1, u"a"_s, 60, 120, 1, u"/a"_s}});
    KxCalendarModel *model = manager->getCalendarModel();
    // The tester listens to the model's signals and rechecks its consistency as they arrive, so
    // the steps below are tested even where no comparison follows them.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    manager->reset();
    // 763 rows are 109 whole weeks. The range from 2023-04-25 to 2025-06-06 has 774 days; from its
    // first Sunday, 2023-04-30, 769 are left, which is 109 weeks and 6 spare days.
    QCOMPARE(model->rowCount(), 763);
    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, true);
    QCOMPARE(model->rowCount(), 7);
    model->changeMainViewModel(KxDefs::DIT_Default, true);
    QCOMPARE(model->rowCount(), 1);
    model->changeMainViewModel(KxDefs::DIT_Date, true);
    KxConfig::instance()->setFirstDayOfWeek(Qt::Wednesday, false);
    // The first Wednesday on or after 2023-04-25, the start of the range. The check polls because
    // the rows may be rebuilt only after the setter has returned.
    QTRY_COMPARE(model->firstDate(), QDate(2023, 4, 26));
    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, true);
    QCOMPARE(model->getDate(0), QDate(2006, 7, 12));
    // Edits relayed as row changes while the tester watches.
    KxDateInfo *wednesday = manager->getDateInfo(QDate(2006, 7, 12), KxDefs::DIT_DayOfWeek);
    wednesday->createDefaultTimeInfo(u"/w"_s, true);
    model->clearTimeInfoSelections(0);
    model->changeMainViewModel(KxDefs::DIT_Date, true);
    // Lets pending timers and queued changes run while the tester is still alive to check them.
    QTest::qWait(150);
}

void TestKxCalendarModel::dateRange_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // The expected ends fit the first of the month a year earlier less 6 days, and the last of the
    // month a year later plus 6 days: 2023-05-01 gives 2023-04-25, and 2025-05-31 gives
    // 2025-06-06. Six spare days let whole weeks start on or before the first, whichever weekday
    // begins them.
    QTest::newRow("2024-05-15") << QDate(2024, 5, 15) << Qt::Sunday << QDate(2023, 4, 25) << QDate(2025, 6, 6);
    QTest::newRow("2024-05-15, Thursday first") << QDate(2024, 5, 15) << Qt::Thursday << QDate(2023, 4, 25)
                                                << QDate(2025, 6, 6);
    // A leap day has no counterpart in the neighbouring years. The ends still come out from whole
    // months: 2023-02-01 less 6 days and 2025-02-28 plus 6 days.
    QTest::newRow("2024-02-29") << QDate(2024, 2, 29) << Qt::Sunday << QDate(2023, 1, 26) << QDate(2025, 3, 6);
}

void TestKxCalendarModel::dateRange()
{
    QFETCH(QDate, today);
    QFETCH(Qt::DayOfWeek, firstDay);
    // Replaces what init() set up, and has to happen before the window is opened.
    KxTest::freshSettings(firstDay);
    KxTest::pinToday(today);
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QTEST(model->fromDate(), "from");
    QTEST(model->toDate(), "to");
    // The minimum and maximum are the first and last dates actually held by the container, which
    // may lie inside the range checked above.
    QCOMPARE(model->getMinimumDate(), manager->getDateInfoContainer(KxDefs::DIT_Date)->firstDate());
    QCOMPARE(model->getMaximumDate(), manager->getDateInfoContainer(KxDefs::DIT_Date)->lastDate());
}

void TestKxCalendarModel::loadingOrder()
{
    // The event loop runs at every step of the load: an optimised build may
    // start the load within a frame interval of the last run, which would
    // leave the first step's run out.
    const KxTest::EventLoopAtEveryStep everyStep;
    // Built by hand instead of through openWindow(), because that helper resets the controller
    // before a test could connect to its signals.
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"order.lvkep"_s), m_window.get());
    QStringList events;
    // A zero timer fires only when the event loop runs. Its entry coming first in the list proves
    // that the loop ran between the request for the waiting screen and the start of the first
    // container.
    connect(manager, &KxCalendarManager::requestToOpenWaitingScreen, manager, [&events, manager] {
        // The containers exist once the waiting screen is up; note when each starts.
        QTimer::singleShot(0, manager, [&events] { events.append(u"event loop"_s); });
    });
    connect(manager->getCalendarModel(), &QAbstractItemModel::modelAboutToBeReset, manager, [&events, manager] {
        // The model may announce more than one reset. Once something has been noted, no further
        // connections are made, as they would record the same start twice.
        if (!events.isEmpty())
            return;
        for (const KxDefs::DateInfoTypes kind :
             {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday, KxDefs::DIT_Default}) {
            // Each container reports its own kind, so the list shows the order in which they
            // start, not the order in which they are connected here.
            connect(manager->getDateInfoContainer(kind), &KxDateInfoContainer::startReset, manager,
                    [&events, kind] { events.append(QString::number(int(kind))); });
        }
    });
    manager->reset();
    // Only the first five events count; whatever follows is ignored. A shorter list fails the
    // comparison.
    QCOMPARE(events.mid(0, 5), QStringList({u"event loop"_s, u"32"_s, u"8"_s, u"16"_s, u"1"_s}));
}

void TestKxCalendarModel::switchingContainers()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy types(model, &KxCalendarModel::dateTypeChanged);
    QSignalSpy counts(model, &KxCalendarModel::dataCountChanged);

    model->changeMainViewModel(KxDefs::DIT_Holiday, true);
    // One switch resets the model twice but announces the new kind once.
    QCOMPARE(resets.count(), 2);
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.first().first().value<KxDefs::DateInfoTypes>(), KxDefs::DIT_Holiday);
    QCOMPARE(counts.first().first().value<qsizetype>(), qsizetype(1));
    KxDateInfo *holiday = manager->getDateInfo(QDate(2006, 7, 2), KxDefs::DIT_Holiday);
    QVERIFY(holiday->selected());
    // Selection is immediate while focus arrives later through the event loop, so this check must
    // stay ahead of anything that runs the loop.
    QVERIFY(!holiday->focused());
    QTRY_VERIFY(holiday->focused());
    QCOMPARE(manager->getCurrentViewSet().dateType, KxDefs::DIT_Holiday);

    // Switching to the kind already shown does nothing: the counts stay at 2 and 1.
    model->changeMainViewModel(KxDefs::DIT_Holiday, true);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(types.count(), 1);

    // Back to the dates: nothing was focused there, so today is selected.
    model->changeMainViewModel(KxDefs::DIT_Date, true);
    QVERIFY(manager->getDateInfo(Today)->selected());
    QTRY_COMPARE(model->focusedDate(), Today);
    QCOMPARE(model->rowCount(), 763);

    // Back before the holiday slot took its focus (as a restored view does,
    // without a focus of its own): the holiday's late focus stays with the
    // holidays and the dates keep their focus mark.
    QTRY_COMPARE(model->lastFocusedDate(KxDefs::DIT_Date), Today);
    model->changeMainViewModel(KxDefs::DIT_Holiday, true);
    model->changeMainViewModel(KxDefs::DIT_Date, false);
    // A fixed wait rather than a polling check, which would pass at once and miss a late focus
    // that arrives afterwards and disturbs the state.
    QTest::qWait(300);
    QVERIFY(manager->getDateInfo(Today)->focused());
    QCOMPARE(model->lastFocusedDate(KxDefs::DIT_Date), Today);
}

void TestKxCalendarModel::switchingToWeekdaysFromADate()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    // Given a date instead of a flag, the switch selects the slot for that date's weekday:
    // 2024-05-15 is a Wednesday, and so is 2006-07-12.
    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, Today);
    QCOMPARE(model->dateType(), KxDefs::DIT_DayOfWeek);
    KxDateInfo *wednesday = manager->getDateInfo(QDate(2006, 7, 12), KxDefs::DIT_DayOfWeek);
    QVERIFY(wednesday->selected());
    QTRY_VERIFY(wednesday->focused());
    QCOMPARE(model->focusedDateInfo(), wednesday);
}

void TestKxCalendarModel::focusRemembersPerKind()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QSignalSpy remembered(model, &KxCalendarModel::lastFocusedDateChanged);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QSignalSpy current(model, &KxCalendarModel::currentDateInfoChanged);
    const int row = int(model->indexOf(QDate(2024, 5, 1)));
    model->focus(QDate(2024, 5, 1));
    // Focusing the same date again does not announce the remembered date a second time, but the
    // row may still report its focus role again.
    model->focus(QDate(2024, 5, 1));
    QCOMPARE(remembered.count(), 1);
    QCOMPARE(model->lastFocusedDate(KxDefs::DIT_Date), QDate(2024, 5, 1));
    QCOMPARE(changedRoles(changes, row).count(KxCalendarModel::FocusedRole) >= 2, true);
    QCOMPARE(current.last().first().value<KxDateInfo *>(), manager->getDateInfo(QDate(2024, 5, 1)));

    // Created only now, so that it records the clearing and not the two focus calls above.
    QSignalSpy cleared(model, &KxCalendarModel::focusedDateChanged);
    model->clearFocusedDate();
    QCOMPARE(cleared.count(), 1);
    // Clearing is announced by an invalid date as the signal's argument.
    QVERIFY(!cleared.first().first().toDate().isValid());
}

void TestKxCalendarModel::rowAndDateTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("weekly");
    QTest::addColumn<QString>("weekAndDay");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The weekly text names the month only on the first day of a month, so each language needs one
    // such date and one other.
    QTest::newRow("English, first of a month") << english << QDate(2023, 7, 1) << u"Jul 1 (Sat)"_s << u"Sat 1"_s;
    QTest::newRow("English, other day") << english << QDate(2023, 7, 17) << u"17 (Mon)"_s << u"Mon 17"_s;
    QTest::newRow("Japanese, first of a month") << japanese << QDate(2023, 7, 1) << u"7月1日(土)"_s << u"土 1"_s;
    QTest::newRow("Japanese, other day") << japanese << QDate(2023, 7, 17) << u"17日(月)"_s << u"月 17"_s;
}

void TestKxCalendarModel::rowAndDateTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QDate, date);
    KxTest::pinToday(QDate(2023, 7, 10));
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    // Replaces the English locale that openWindow() gave the model, without another reset.
    model->setLocale(locale);
    QTEST(model->getDateTextForWeekly(date), "weekly");
    QTEST(model->getWeekAndDayShortName(date), "weekAndDay");
    QCOMPARE(model->isLanguageJapanese(), locale.language() == QLocale::Japanese);

    const int row = int(model->indexOf(date));
    QCOMPARE(model->getDate(row), date);
    QCOMPARE(model->getDayOfWeek(row), date.dayOfWeek());
    QCOMPARE(model->isSaturday(row), date.dayOfWeek() == Qt::Saturday);
    QCOMPARE(model->getWeekAndDayShortName(row), model->getWeekAndDayShortName(date));
    // A week from 2023-06-26 spans June and July; one from 2023-07-03 does not.
    const int june = int(model->indexOf(QDate(2023, 6, 26)));
    const int july = int(model->indexOf(QDate(2023, 7, 3)));
    // Seven rows from 26 June end on 2 July, so the title is a range over two months. The week
    // from 3 July ends on the 9th and gets the name of a single month.
    QCOMPARE(model->getYearMonthFullName(june, 7),
             KxUtils::getYearMonthRangeFullName(QDate(2023, 6, 26), QDate(2023, 7, 2), locale));
    QCOMPARE(model->getYearMonthFullName(july, 7), KxUtils::getYearMonthFullName(QDate(2023, 7, 3), locale));

    // Rows without a slot.
    QCOMPARE(model->getDayOfWeek(-1), 0);
    // Far beyond the last row; the other checks use -1, before the first.
    QVERIFY(!model->getDate(100000).isValid());
    QCOMPARE(model->getDayFullName(-1), QString());
    QCOMPARE(model->getDayOfWeekFullName(-1), QString());
    // The text is the weekday name, a blank and the day number. Without a slot the name is empty
    // and the day is 0, which leaves a blank and a zero.
    QCOMPARE(model->getWeekAndDayShortName(-1), u" 0"_s);
    QVERIFY(!model->isHoliday(-1));
}

void TestKxCalendarModel::countsFollowEntries()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *slot = manager->getDateInfo(QDate(2024, 5, 21));
    const int row = int(model->indexOf(QDate(2024, 5, 21)));
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    // Start and end are both 60, as a trigger marks a moment and not a span. It raises the action
    // count as well as the time count.
    KxTimeInfo trigger(QDate(2024, 5, 21), 60.0, 60.0, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    QVERIFY(slot->addTimeInfo(trigger));
    const QList<int> roles = changedRoles(changes, row);
    QVERIFY(roles.contains(KxCalendarModel::TimeInfoCountRole));
    QVERIFY(roles.contains(KxCalendarModel::ActionsCountRole));
    QVERIFY(roles.contains(KxCalendarModel::ScheduleTypeRole));
    QCOMPARE(model->data(model->index(row), KxCalendarModel::ScheduleTypeRole), QVariant(int(KxDefs::SCT_Date)));
    QCOMPARE(model->data(model->index(row), KxCalendarModel::ActionsCountRole), QVariant(qsizetype(1)));

    // Drops the signals caused by the trigger, so that the exact comparison below sees only those
    // of the all-day entry.
    changes.clear();
    slot->createDefaultTimeInfo(u"/x"_s, false);
    // The comparison covers order and repeats too. No count role is in the list, because the
    // all-day entry is not one of the counted entries.
    QCOMPARE(changedRoles(changes, row),
             QList<int>({KxCalendarModel::DefaultTimeInfoRole, KxCalendarModel::DefaultTimeInfoSelectedRole,
                         KxCalendarModel::DefaultTimeInfoUrlRole, KxCalendarModel::ScheduleTypeRole}));
    QVERIFY(model->hasSelections(QDate(2024, 5, 21)) == false);
    QVERIFY(model->timeInfoExists(60.0, qsizetype(row)));
    QCOMPARE(model->getTimeInfo(row, 60.0), slot->timeModel()->getTimeInfo(qsizetype(0)));
}

void TestKxCalendarModel::lookupsByMask()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    // Neither a possible row nor the -1 that means not found, so it shows whether the call wrote a
    // result.
    qsizetype row = -2;
    KxDateInfo *monday = model->getDateInfo(QDate(2006, 7, 10), &row, KxDefs::DIT_All);
    QCOMPARE(monday, manager->getDateInfo(QDate(2006, 7, 10), KxDefs::DIT_DayOfWeek));
    QCOMPARE(row, 1); // Sunday first
    // This mask matches no container, so the slot is not found and the row passed in is
    // overwritten with -1.
    QCOMPARE(model->getDateInfo(QDate(2006, 7, 10), &row, KxDefs::DIT_Unknown), nullptr);
    QCOMPARE(row, -1);
    QCOMPARE(model->getIndexByDateInfo(monday, KxDefs::DIT_Unknown), -1);
    QCOMPARE(model->getIndexByDateInfo(monday, KxDefs::DIT_DayOfWeek), 1);
    // The slot has position 1 in its container, but its index in the model is -1 for as long as
    // the model shows another kind. After the switch below both are 1.
    QCOMPARE(monday->getModelIndex(), -1);
    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, false);
    QCOMPARE(monday->getModelIndex(), 1);
    QCOMPARE(monday->getCalendarModel(), model);
}

void TestKxCalendarModel::scheduleUrl()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    const QString path = model->scheduleUrl();
    // The connection is named after the file's path. Passing false keeps the lookup from opening
    // it, which would hide a closed connection.
    QVERIFY(QSqlDatabase::database(path, false).isOpen());
    QSignalSpy changes(model, &KxCalendarModel::scheduleUrlChanged);
    // Setting the same path again must neither emit the signal nor close the connection in use.
    model->setScheduleUrl(path);
    QCOMPARE(changes.count(), 0);
    QVERIFY(QSqlDatabase::database(path, false).isOpen());

    // Following the controller to another file lets go of the old one.
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    // The change is made on the controller, and model and container are expected to follow it.
    manager->setScheduleUrl(other);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(model->scheduleUrl(), other);
    // Also holds when the connection has been removed altogether, since Qt then returns an invalid
    // database, which is not open.
    QVERIFY(!QSqlDatabase::database(path, false).isOpen());
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->scheduleUrl(), other);
}

void TestKxCalendarModel::modelWithoutContainers()
{
    KxCalendarModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.getMinimumDate().isValid());
    QVERIFY(!model.focusedDate().isValid());
    QCOMPARE(model.manager(), nullptr);
    // With nothing to save to, saving reports failure and leaves a message, whose first line is
    // checked next.
    QVERIFY(!model.saveAll());
    QVERIFY(model.lastError().startsWith(u"Unable to save the schedule.\n"_s));
    // Neither this call nor the switch below has a container to work on. The switch leaves the
    // kind at its initial value, the dates.
    model.focus(Today);
    model.changeMainViewModel(KxDefs::DIT_Holiday, true);
    QCOMPARE(model.dateType(), KxDefs::DIT_Date);
    QSignalSpy cleared(&model, &KxCalendarModel::focusedDateChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.clearFocusedDate();
    // Clearing is announced even though no date was focused, but there is no row to report as
    // changed.
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(changes.count(), 0);
}

// Supplies main(), which creates the application object that timers and queued signals need and
// runs the private slots. The include after it is required because a class with Q_OBJECT is
// defined in a source file.
QTEST_MAIN(TestKxCalendarModel)
#include "tst_kxcalendarmodel.moc"
