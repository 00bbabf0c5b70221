/*
 * Exercises the controller of a calendar window from construction to destruction. Most tests call
 * openWindow(), which optionally writes a schedule file, creates a manager owned by a plain
 * QObject, loads it and waits until it is no longer busy; tests about loading call reset()
 * themselves to observe the steps in between. Signals are recorded with spies, or in one shared
 * list where the order across signals matters. Settings and the pinned clock are process-wide, so
 * init() sets them and cleanup() destroys the window before it releases the clock and the
 * directory.
 */
#include <QAbstractItemModelTester>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoCommand>
#include <QWidget>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxCalendarMonthModel.h"
#include "KxEventLoopSlicer.h"
#include "KxLoadSupport.h"
#include "KxScheduleFixture.h"
#include "KxUndo.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;

namespace {

const QDate Today(2024, 5, 15); // a Wednesday
// These July 2006 dates are keys of the weekday, holiday and default slots. They lie outside the
// range of the date container, so a lookup has to name the kind to find them.
const QDate MondaySlot(2006, 7, 10);
const QDate HolidaySlot(2006, 7, 2);
const QDate DefaultSlot(2006, 7, 1);

KxTimeInfo timed(const QDate &date, double from, double to)
{
    // The kind is DIT_Date whatever the date, also where a test adds the entry to the holiday
    // slot.
    return KxTimeInfo(date, from, to, KxDefs::TIT_Url, KxDefs::DIT_Date);
}

// Counts its net executions: redo adds one and undo takes one away. QUndoStack::push() calls
// redo(), so a command pushed once leaves the counter at 1. The counter belongs to the test, the
// command to the stack.
class NoteCommand : public QUndoCommand
{
public:
    explicit NoteCommand(int *runs) : m_runs(runs) {}
    void redo() override { ++*m_runs; }
    void undo() override { --*m_runs; }

private:
    int *m_runs;
};

} // namespace

// The controller of one window: what it publishes, how it loads and when it
// is busy, the first day of the week, schedule types, views and undo pushes.
class TestKxCalendarManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void publishesToTheEngine();
    void resetBuildsTheWindow();
    void busyWhileLoadingAndRequestsWait();
    void closingTheWindowWhileLoading_data();
    void closingTheWindowWhileLoading();
    void loadRunsTheEventLoopAboutOnceAFrame();
    void firstDayOfWeekChange();
    void firstDayOfWeekChangeBackAndForth();
    void firstDayOfWeekChangeWaitsForTheLoad();
    void scheduleTypes_data();
    void scheduleTypes();
    void scheduleTypesFollowTheGoverningSlots();
    void slotLookups();
    void viewSetRoundTrip();
    void undoPushes();
    void modifierKeysAndPanes();
    void shiftKeyFollowsTheKeyboard();
    void storedScheduleQuery();
    void destructionAnnouncesItselfFirst();

private:
    KxCalendarManager *openWindow(const QList<ScheduleRow> &rows = {});

    // The directory is declared first so that it is destroyed last, after the window whose manager
    // works on a file inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
};

void TestKxCalendarManager::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestKxCalendarManager::cleanup()
{
    // Deleting the window deletes its manager, which must happen before the connections are
    // dropped and the directory is removed.
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarManager::openWindow(const QList<ScheduleRow> &rows)
{
    const QString path = m_dir->filePath(u"window.lvkep"_s);
    // Without rows no file is written, and the manager starts on a path that does not exist. A
    // failed write returns null before a window is created.
    if (!rows.isEmpty() && !KxTest::writeScheduleFile(path, rows))
        return nullptr;
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, path, m_window.get());
    // The load itself runs inside this call, but on return the manager is still busy; the move to
    // today and the uncovering follow from the event loop.
    manager->reset();
    // The window has come up once it has moved to today and uncovered itself.
    static_cast<void>(QTest::qWaitFor([manager] { return !manager->isBusy(); }));
    return manager;
}

void TestKxCalendarManager::publishesToTheEngine()
{
    QQmlApplicationEngine engine;
    {
        // The inner scope destroys the manager while the engine lives on, the reverse of the usual
        // order, so that the engine can be checked afterwards.
        KxCalendarManager manager(&engine, m_dir->filePath(u"p.lvkep"_s));
        QQmlContext *context = engine.rootContext();
        QCOMPARE(context->contextProperty(u"kxcmgr"_s).value<QObject *>(), &manager);
        QCOMPARE(context->contextProperty(u"kxcmodel"_s).value<QObject *>(), manager.getCalendarModel());
        QCOMPARE(context->contextProperty(u"config"_s).value<QObject *>(), KxConfig::instance());
        // The property has to exist even with no object behind it: a valid variant holding a null
        // pointer, as opposed to an undefined name in QML.
        QVERIFY(context->contextProperty(u"wincfg"_s).isValid());
        QCOMPARE(context->contextProperty(u"wincfg"_s).value<QObject *>(), nullptr);
        QObject *blank = context->contextProperty(u"kxcblanktimeinfo"_s).value<QObject *>();
        QCOMPARE(blank, manager.blankTimeInfo());
        QCOMPARE(blank->parent(), &manager);
        for (QObject *object : {static_cast<QObject *>(&manager), static_cast<QObject *>(manager.getCalendarModel()),
                                blank})
            QCOMPARE(QJSEngine::objectOwnership(object), QJSEngine::CppOwnership);
        QCOMPARE(manager.engine(), &engine);
        QCOMPARE(manager.getCalendarModel()->manager(), &manager);
        QVERIFY(manager.undoStack());
        // In QUndoStack a limit of 0 means no limit. The containers, by contrast, do not exist
        // until the first reset(), hence the null below.
        QCOMPARE(manager.undoStack()->undoLimit(), 0);
        QCOMPARE(manager.getDateInfoContainer(KxDefs::DIT_Date), nullptr);
    }
    // The objects are the controller's: the engine outlives them unharmed.
    engine.collectGarbage();
}

void TestKxCalendarManager::resetBuildsTheWindow()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"w.lvkep"_s), m_window.get());
    // One list for three signals, because separate spies would give counts but not the order
    // between opening, moving to today and closing.
    QStringList screens;
    connect(manager, &KxCalendarManager::requestToOpenWaitingScreen, manager,
            [&screens](const QString &text) { screens.append(text); });
    connect(manager, &KxCalendarManager::requestToCloseWaitingScreen, manager,
            [&screens] { screens.append(u"closed"_s); });
    connect(manager, &KxCalendarManager::moveToToday, manager, [&screens] { screens.append(u"today"_s); });
    QSignalSpy failures(manager, &KxCalendarManager::openingScheduleFailed);
    manager->reset();

    // Loaded, the views still show the first week of the range with nothing
    // focused: the window stays covered and takes no command.
    QCOMPARE(screens, QStringList({u"Loading..."_s}));
    QVERIFY(manager->isBusy());
    QCOMPARE(failures.count(), 0);
    for (const KxDefs::DateInfoTypes kind :
         {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday, KxDefs::DIT_Default}) {
        KxDateInfoContainer *container = manager->getDateInfoContainer(kind);
        QVERIFY(container);
        QCOMPARE(container->type(), kind);
        QCOMPARE(container->parent(), manager);
        QCOMPARE(container->manager(), manager);
        QCOMPARE(manager->getCalendarModel()->container(kind), container);
    }
    // DIT_All is a search mask rather than a container of its own, so it gives null like the kinds
    // that have no container here.
    for (const KxDefs::DateInfoTypes kind : {KxDefs::DIT_Unknown, KxDefs::DIT_UserDefined, KxDefs::DIT_All})
        QCOMPARE(manager->getDateInfoContainer(kind), nullptr);
    QCOMPARE(manager->getCalendarModel()->currentContainer(), manager->getDateInfoContainer(KxDefs::DIT_Date));
    QVERIFY(!manager->canMainUndo());

    // It uncovers itself once it has moved to today.
    QTRY_VERIFY(!manager->isBusy());
    // The move comes before the uncovering, so the user never sees the first week of the range in
    // place of today.
    QCOMPARE(screens, QStringList({u"Loading..."_s, u"today"_s, u"closed"_s}));
    KxDateInfo *slot = manager->getDateInfo(Today);
    QVERIFY(slot->selected());
    QVERIFY(slot->focused());
}

void TestKxCalendarManager::busyWhileLoadingAndRequestsWait()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"b.lvkep"_s), m_window.get());
    QSignalSpy busy(manager, &KxCalendarManagerBase::busyChanged);
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    bool busyInside = false;
    // Fires from an event loop run inside the reset() below, which is the only way busyInside can
    // be true by the time that call returns.
    QTimer::singleShot(0, manager, [&] {
        busyInside = manager->isBusy();
        manager->reset(); // waits for the running load
        // The nested call returned without starting a load: no second waiting screen has opened.
        // It is kept until the running load is done, which brings the count to two below.
        QCOMPARE(opened.count(), 1);
    });
    manager->reset();
    QVERIFY(busyInside);
    QCOMPARE(busy.first().first().toBool(), true);
    QTRY_COMPARE(opened.count(), 2);
    QTRY_VERIFY(!manager->isBusy());
    QCOMPARE(busy.last().first().toBool(), false);
    // The second load replaces the rows of the first instead of adding to them. 763 days are 109
    // whole weeks, from 2023-04-30 to 2025-05-31.
    QCOMPARE(manager->getCalendarModel()->rowCount(), 763);
}

void TestKxCalendarManager::closingTheWindowWhileLoading_data()
{
    QTest::addColumn<bool>("duringTheDates");
    QTest::newRow("at the first container") << false;
    QTest::newRow("while the dates load") << true;
}

void TestKxCalendarManager::closingTheWindowWhileLoading()
{
    QFETCH(bool, duringTheDates);
    // Has to live until the function ends, so that it is in force during the whole of reset().
    const KxTest::EventLoopAtEveryStep everyStep;
    auto *window = new QObject;
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"c.lvkep"_s), window);
    // Turns null when the manager is destroyed, which makes it the one pointer that may still be
    // examined after the window is deleted.
    const QPointer<KxCalendarManager> guard(manager);
    bool closed = false;
    // Not a child of the window: the timer's own slot deletes the window, so the timer and its
    // connection must survive that.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &ticker, [&] {
        // After the deletion the manager pointer dangles, so a later tick must return before it
        // uses it.
        if (closed)
            return;
        // The date container is the last to load; once it holds slots, the
        // event loop runs from inside its load.
        const KxDateInfoContainer *dates = manager->getDateInfoContainer(KxDefs::DIT_Date);
        // Ticks are let pass until the date container exists, is in its reset and holds at least
        // one slot. Without these conditions the window would be closed at the first tick, which
        // is the other case.
        if (duringTheDates && (!dates || !dates->isResetting() || dates->dateList(false).isEmpty()))
            return;
        closed = true;
        delete window; // the window goes with everything it owns
    });
    ticker.start(0);
    // The manager is deleted while this call is still on the stack. The call has to notice that
    // and return without touching its members again.
    manager->reset();
    ticker.stop();
    QVERIFY(closed);
    QVERIFY(!guard);
}

void TestKxCalendarManager::loadRunsTheEventLoopAboutOnceAFrame()
{
    // Each run of the event loop may draw a frame of every window. The load
    // is made of steps (the four containers, then the month grids), and each
    // step ran the event loop at its start and at its end besides its own
    // slices: runs one right after the other, a frame each. None for a
    // whole load leaves the window dead while it lasts.
    constexpr qint64 Interval = KxEventLoopSlicer::FrameIntervalMs;
    // Slots slow enough that the load lasts many intervals in any build.
    const KxTest::SlowSlots slow(250);
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"f.lvkep"_s), m_window.get());
    QElapsedTimer clock;
    QList<qint64> runs; // when each run of the event loop began its work
    QTimer ticker;
    // A timer with no interval is due whenever the event loop runs, so each tick marks one run and
    // the gaps between ticks are the gaps between runs.
    connect(&ticker, &QTimer::timeout, &ticker, [&] { runs.append(clock.elapsed()); });
    qint64 elapsed = -1;
    // Counted until the month grids are built: the reset then lets pending
    // events through for a while, where a timer of no interval runs at will.
    connect(manager->monthModel(), &QAbstractItemModel::modelReset, &ticker, [&] {
        elapsed = clock.elapsed();
        ticker.stop();
    });
    ticker.start(0);
    clock.start();
    manager->reset();
    // Stays at -1 if the month model never reported a reset, in which case the counts below would
    // mean nothing.
    QVERIFY(elapsed >= 0);
    QCOMPARE(manager->getCalendarModel()->rowCount(), 763);
    // Guards the measurement: over a few intervals, the bounds below would be too close together
    // to tell good pacing from bad.
    QVERIFY2(elapsed >= 10 * Interval, qPrintable(u"a load of %1 ms is too short to count runs in"_s.arg(elapsed)));
    QStringList tooSoon;
    for (qsizetype k = 1; k < runs.size(); ++k) {
        // Half an interval is the limit, so a run that comes slightly early passes while two runs
        // back to back do not.
        if (runs.at(k) - runs.at(k - 1) < Interval / 2)
            tooSoon.append(u"%1 ms"_s.arg(runs.at(k)));
    }
    QVERIFY2(tooSoon.isEmpty(), qPrintable(u"runs right after the one before at "_s + tooSoon.join(u", "_s)));
    // Once per frame interval of work; the lower bound leaves room for runs
    // that a busy machine stretches, which the work then waits out.
    const QString counted = u"%1 runs in %2 ms"_s.arg(runs.size()).arg(elapsed);
    // For a load lasting 40 intervals the lower bound is 40 / 8 = 5 runs and the upper bound 40 +
    // 2 = 42. The fixed minimum of two matters for loads under 16 intervals, where the division
    // gives less than two.
    QVERIFY2(runs.size() >= 2 && runs.size() >= elapsed / (8 * Interval), qPrintable(counted));
    QVERIFY2(runs.size() <= elapsed / Interval + 2, qPrintable(counted));
}

void TestKxCalendarManager::firstDayOfWeekChange()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    QTRY_VERIFY(manager->getDateInfo(Today)->focused());
    // Widens the selection from today to 20 May, so that the test can see it shrink back to today
    // alone after the change.
    model->selectRange(QDate(2024, 5, 20));
    QStringList events;
    connect(manager, &KxCalendarManagerBase::firstDayOfWeekChanged, manager,
            [&events](Qt::DayOfWeek day) { events.append(u"first %1"_s.arg(int(day))); });
    connect(manager, &KxCalendarManager::lastDayOfWeekChanged, manager,
            [&events](Qt::DayOfWeek day) { events.append(u"last %1"_s.arg(int(day))); });
    connect(manager, &KxCalendarManager::moveToDate, manager,
            [&events](QDate date) { events.append(u"move %1"_s.arg(date.toString(Qt::ISODate))); });
    QSignalSpy closed(manager, &KxCalendarManager::requestToCloseWaitingScreen);

    QElapsedTimer clock;
    clock.start();
    KxConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
    QTRY_VERIFY(!events.isEmpty());
    // The change is applied after a wait of 200 ms; the check allows 10 ms for timer inaccuracy.
    // Applying it at once would fail here.
    QVERIFY(clock.elapsed() >= 190);
    // Views learn the new first and last day before they are told where to move, since the target
    // row depends on them. Only the first three events are compared, so later ones do no harm.
    QCOMPARE(events.mid(0, 3), QStringList({u"first 1"_s, u"last 7"_s, u"move 2024-05-15"_s}));
    QCOMPARE(closed.count(), 1);
    // The range starts on the first day of a week: with Sunday first it began on 2023-04-30, with
    // Monday first it begins a day later.
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->firstDate(), QDate(2023, 5, 1));
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_DayOfWeek)->firstDate(), MondaySlot);
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_DayOfWeek)->startDayOfWeek(), Qt::Monday);
    QCOMPARE(model->focusedDate(), Today);
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->selectionInfo().selectedDates.values(),
             QList<QDate>({Today}));
    QVERIFY(!manager->getDateInfo(QDate(2024, 5, 20))->selected());

    // The value already in force shows no waiting screen.
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    // Calls the manager directly, without the wait that a change through the settings goes
    // through, so the count can be checked at once.
    manager->changeFirstDayOfWeek(Qt::Monday);
    QCOMPARE(opened.count(), 0);
}

void TestKxCalendarManager::firstDayOfWeekChangeBackAndForth()
{
    KxCalendarManager *manager = openWindow();
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    QSignalSpy closed(manager, &KxCalendarManager::requestToCloseWaitingScreen);
    QSignalSpy changed(manager, &KxCalendarManagerBase::firstDayOfWeekChanged);
    KxConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
    // Both changes come before the event loop runs again, so they fall into one wait, and at its
    // end the value equals the one in force. The waiting screen opens and closes once, and nothing
    // is announced or rebuilt.
    KxConfig::instance()->setFirstDayOfWeek(Qt::Sunday, false);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->firstDate(), QDate(2023, 4, 30));
}

void TestKxCalendarManager::firstDayOfWeekChangeWaitsForTheLoad()
{
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_dir->filePath(u"f.lvkep"_s), m_window.get());
    KxCalendarModel *model = manager->getCalendarModel();
    // Watches every signal of the model for inconsistent row counts and indexes and reports them
    // as test failures, which covers the reload and the renumbering alike.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    manager->reset();
    // Nothing may try to renumber the rows under the load.
    QTest::failOnWarning(QRegularExpression(u"KxCalendarModel|KxDateInfoContainer"_s));
    // The 200 ms wait ends while the second load runs.
    KxConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
    // Timeline: the setting changes at 0 ms, the second load starts at about 150 ms, and the wait
    // for the change ends at 200 ms, inside that load. The change must then be held back until the
    // load is done.
    QTimer::singleShot(150, manager, [manager] { manager->reset(); });
    // Ten milliseconds past the timer above, so that the second load has begun before the test
    // waits for the new first date.
    QTest::qWait(160);
    QTRY_COMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->firstDate(), QDate(2023, 5, 1));
    QTRY_VERIFY(!manager->isBusy());
    QCOMPARE(model->rowCount(), 763);
    // The rows must have been renumbered together with the container: row 0 is now the Monday, and
    // the count is still 109 weeks.
    QCOMPARE(model->getDate(0), QDate(2023, 5, 1));
}

void TestKxCalendarManager::scheduleTypes_data()
{
    QTest::addColumn<QList<ScheduleRow>>("rows");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<KxDefs::DateInfoTypes>("kind");
    QTest::addColumn<KxDefs::ScheduleTypes>("expected");
    const ScheduleRow monday{1, u"2006-07-10"_s, 8, u"m"_s, 60, 120, 1, QString()};
    const ScheduleRow holiday{2, u"2006-07-02"_s, 16, u"h"_s, 60, 120, 1, QString()};
    const ScheduleRow defaults{3, u"2006-07-01"_s, 32, QString(), -1, -1, 1, u"/d"_s};
    const ScheduleRow date{4, u"2024-05-13"_s, 1, u"d"_s, 60, 120, 1, QString()};
    // The date cases share one Monday, so they show the order of precedence on the same day: its
    // own entries, then the holiday slot if it has a holiday name, then the Monday slot, then the
    // default slot, then blank.
    const QDate mondayDate(2024, 5, 13);
    QTest::newRow("date with entries") << QList<ScheduleRow>{date} << false << mondayDate << KxDefs::DIT_Date
                                       << KxDefs::SCT_Date;
    QTest::newRow("blank holiday, holiday slot filled")
        << QList<ScheduleRow>{holiday, monday} << true << mondayDate << KxDefs::DIT_Date << KxDefs::SCT_Holiday;
    QTest::newRow("blank holiday, holiday slot empty, Monday filled")
        << QList<ScheduleRow>{monday} << true << mondayDate << KxDefs::DIT_Date << KxDefs::SCT_DayOfWeek;
    QTest::newRow("holiday slot filled, not a holiday")
        << QList<ScheduleRow>{holiday} << false << mondayDate << KxDefs::DIT_Date << KxDefs::SCT_Blank;
    // The date has a holiday name here, but the holiday and Monday slots are both empty, so the
    // search falls through to the default slot.
    QTest::newRow("only the default") << QList<ScheduleRow>{defaults} << true << mondayDate << KxDefs::DIT_Date
                                      << KxDefs::SCT_Default;
    QTest::newRow("everything empty") << QList<ScheduleRow>{} << true << mondayDate << KxDefs::DIT_Date
                                      << KxDefs::SCT_Blank;
    QTest::newRow("blank weekday, default filled")
        << QList<ScheduleRow>{defaults} << false << QDate(2006, 7, 11) << KxDefs::DIT_DayOfWeek
        << KxDefs::SCT_Default;
    QTest::newRow("blank weekday") << QList<ScheduleRow>{} << false << QDate(2006, 7, 11) << KxDefs::DIT_DayOfWeek
                                   << KxDefs::SCT_Blank;
    QTest::newRow("filled weekday") << QList<ScheduleRow>{monday} << false << MondaySlot << KxDefs::DIT_DayOfWeek
                                    << KxDefs::SCT_DayOfWeek;
    // A blank holiday slot does not take on the default, unlike the blank weekday slot above,
    // which reports SCT_Default from the same row.
    QTest::newRow("blank holiday slot") << QList<ScheduleRow>{defaults} << false << HolidaySlot
                                        << KxDefs::DIT_Holiday << KxDefs::SCT_Blank;
    QTest::newRow("filled default slot") << QList<ScheduleRow>{defaults} << false << DefaultSlot
                                         << KxDefs::DIT_Default << KxDefs::SCT_Default;
}

void TestKxCalendarManager::scheduleTypes()
{
    QFETCH(QList<ScheduleRow>, rows);
    QFETCH(bool, holiday);
    QFETCH(QDate, date);
    QFETCH(KxDefs::DateInfoTypes, kind);
    KxCalendarManager *manager = openWindow(rows);
    if (holiday) {
        manager->getDateInfoContainer(KxDefs::DIT_Date)->setHolidayNames({{date, u"Holiday"_s}});
        // The name arrives after the load has typed the dates, so the type of this date is worked
        // out again before it is read.
        manager->updateScheduleTypeOfDateInfo(date, KxDefs::DIT_Date);
    }
    KxDateInfo *slot = manager->getDateInfo(date, kind);
    QVERIFY(slot);
    // Checks both the type computed now and the one kept in the slot; they differ if a change was
    // not passed on to the slot. A null slot gives SCT_Unknown.
    QTEST(manager->getScheduleTypeForDateInfo(slot), "expected");
    QTEST(slot->scheduleType(), "expected");
    QCOMPARE(manager->getScheduleTypeForDateInfo(nullptr), KxDefs::SCT_Unknown);
}

void TestKxCalendarManager::scheduleTypesFollowTheGoverningSlots()
{
    KxCalendarManager *manager = openWindow({{1, u"2006-07-10"_s, 8, u"m"_s, 60, 120, 1, QString()}});
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *tuesday = manager->getDateInfo(QDate(2024, 5, 14));
    KxDateInfo *monday = manager->getDateInfo(QDate(2024, 5, 13));
    KxDateInfo *tuesdaySlot = manager->getDateInfo(QDate(2006, 7, 11), KxDefs::DIT_DayOfWeek);
    QCOMPARE(tuesday->scheduleType(), KxDefs::SCT_Blank);
    QCOMPARE(monday->scheduleType(), KxDefs::SCT_DayOfWeek);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);

    // The first all-day entry of the default slot: blank weekdays and the
    // dates they govern follow; a filled weekday keeps its own.
    manager->getDateInfo(DefaultSlot, KxDefs::DIT_Default)->createDefaultTimeInfo(u"/everywhere"_s, false);
    QCOMPARE(tuesdaySlot->scheduleType(), KxDefs::SCT_Default);
    QCOMPARE(tuesday->scheduleType(), KxDefs::SCT_Default);
    // Another Tuesday, months away: the change must reach all dates of the weekday, not just those
    // near the focused week.
    QCOMPARE(manager->getDateInfo(QDate(2025, 1, 7))->scheduleType(), KxDefs::SCT_Default);
    QCOMPARE(monday->scheduleType(), KxDefs::SCT_DayOfWeek);
    const int row = int(model->indexOf(QDate(2024, 5, 14)));
    bool reported = false;
    for (const QList<QVariant> &arguments : std::as_const(changes)) {
        // Looks for a signal that starts at exactly this row and names the schedule type among its
        // roles; a signal for other roles would not redraw the type.
        reported = reported
                   || (arguments.at(0).value<QModelIndex>().row() == row
                       && arguments.at(2).value<QList<int>>().contains(KxCalendarModel::ScheduleTypeRole));
    }
    QVERIFY(reported);

    // A date's own entry governs it; removing it gives the date back.
    QVERIFY(tuesday->addTimeInfo(timed(QDate(2024, 5, 14), 60, 120)));
    QCOMPARE(tuesday->scheduleType(), KxDefs::SCT_Date);
    tuesday->removeAllTimeInfo();
    QCOMPARE(tuesday->scheduleType(), KxDefs::SCT_Default);

    // Holiday names from a refresh retype their dates once the holiday slot
    // has entries.
    manager->getDateInfoContainer(KxDefs::DIT_Date)->setHolidayNames({{QDate(2024, 5, 14), u"H"_s}});
    QVERIFY(manager->getDateInfo(HolidaySlot, KxDefs::DIT_Holiday)->addTimeInfo(timed(HolidaySlot, 0, 30)));
    QCOMPARE(tuesday->scheduleType(), KxDefs::SCT_Holiday);
    // Also a Tuesday, but without a holiday name, so it keeps following the default slot while 14
    // May switches to the holiday slot.
    QCOMPARE(manager->getDateInfo(QDate(2024, 5, 21))->scheduleType(), KxDefs::SCT_Default);
}

void TestKxCalendarManager::slotLookups()
{
    KxCalendarManager *manager = openWindow();
    // Past the last loaded date, so there is no slot; the lookup returns null and does not create
    // one.
    QCOMPARE(manager->getDateInfo(QDate(2030, 1, 1)), nullptr);
    // Only the date container answers for DIT_All, whatever else exists.
    QCOMPARE(manager->getDateInfo(MondaySlot), nullptr);
    KxDateInfo *monday = manager->getDateInfo(MondaySlot, KxDefs::DIT_DayOfWeek);
    QVERIFY(monday);
    QCOMPARE(monday->type(), KxDefs::DIT_DayOfWeek);
    // Kinds can be combined as a mask, and the container that holds the date answers. DIT_Unknown
    // names no container and gives null.
    QCOMPARE(manager->getDateInfo(MondaySlot, KxDefs::DateInfoTypes(KxDefs::DIT_DayOfWeek | KxDefs::DIT_Default)), monday);
    QCOMPARE(manager->getDateInfo(MondaySlot, KxDefs::DIT_Unknown), nullptr);
    QCOMPARE(manager->getTimeModel(MondaySlot, KxDefs::DIT_DayOfWeek), monday->timeModel());
    QCOMPARE(manager->getTimeModel(QDate(2030, 1, 1)), nullptr);
    QCOMPARE(manager->getDateInfo(DefaultSlot, KxDefs::DIT_Default)->type(), KxDefs::DIT_Default);
    QCOMPARE(monday->timeModel()->manager(), manager);
}

void TestKxCalendarManager::viewSetRoundTrip()
{
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    model->focus(QDate(2024, 5, 16)); // a Thursday
    model->select(QDate(2024, 5, 16));
    // Selects 16, 17 and 18 May while the focus stays on the 16th, so selection and focus can be
    // told apart when the set is restored.
    model->selectRange(QDate(2024, 5, 18));
    const KxCalendarManagerBase::ViewSet dates = manager->getCurrentViewSet();
    QCOMPARE(dates.viewType, KxDefs::View_Week);
    QCOMPARE(dates.dateType, KxDefs::DIT_Date);
    QCOMPARE(dates.selectionInfo.selectedDates.size(), 3);

    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, false);
    model->select(MondaySlot);
    model->focus(MondaySlot);
    const KxCalendarManagerBase::ViewSet weekdays = manager->getCurrentViewSet();
    // Wipes the live selections, so that whatever returns below must come from the recorded sets.
    model->clearAllSelections();
    QSignalSpy rows(manager, &KxCalendarManager::requestToChangeCurrentIndex);
    QSignalSpy viewTypes(manager, &KxCalendarManager::viewTypeChanged);

    // The same view type: the recorded container and selection come back.
    manager->changeView(dates);
    QCOMPARE(model->dateType(), KxDefs::DIT_Date);
    QCOMPARE(manager->getCurrentViewSet(), dates);
    // The week view was already showing, so restoring the set changes container and selection but
    // requests no row and announces no view type.
    QCOMPARE(rows.count(), 0);
    QCOMPARE(viewTypes.count(), 0);

    // The day view shows the focused date's row; the week view the row of
    // the Sunday before it.
    KxCalendarManagerBase::ViewSet day = dates;
    day.viewType = KxDefs::View_Day;
    manager->changeView(day);
    QCOMPARE(manager->viewType(), KxDefs::View_Day);
    QCOMPARE(viewTypes.count(), 1);
    QCOMPARE(rows.last().first().value<qsizetype>(), model->indexOf(QDate(2024, 5, 16)));
    manager->changeView(dates);
    // Rows count days from 2023-04-30: 16 May 2024 is row 382, and the Sunday before it is row
    // 378, which is 54 whole weeks.
    QCOMPARE(rows.last().first().value<qsizetype>(), model->indexOf(QDate(2024, 5, 12)));
    QCOMPARE(viewTypes.count(), 2);

    manager->changeView(weekdays);
    QCOMPARE(model->dateType(), KxDefs::DIT_DayOfWeek);
    QCOMPARE(manager->getCurrentViewSet(), weekdays);
    QVERIFY(manager->getDateInfo(MondaySlot, KxDefs::DIT_DayOfWeek)->focused());
}

void TestKxCalendarManager::undoPushes()
{
    KxCalendarManager *manager = openWindow();
    QSignalSpy canUndo(manager, &KxCalendarManager::canMainUndoChanged);
    int runs = 0;
    emit manager->getCalendarModel()->pushCommandToUndoStack(new NoteCommand(&runs));
    // The push already ran the command once; a test or caller that executed it beforehand would
    // count it twice.
    QCOMPARE(runs, 1);
    QVERIFY(manager->canMainUndo());
    QCOMPARE(canUndo.count(), 1);
    // A date slot hands its command to the same stack as the model does, so undo takes back the
    // latest of the two, whichever object it came from.
    manager->getDateInfo(Today)->pushUndoCommand(new NoteCommand(&runs));
    QCOMPARE(runs, 2);
    QCOMPARE(manager->undoStack()->count(), 2);
    manager->undoStack()->undo();
    QCOMPARE(runs, 1);
}

void TestKxCalendarManager::modifierKeysAndPanes()
{
    KxCalendarManager manager(nullptr, m_dir->filePath(u"k.lvkep"_s));
    QSignalSpy alt(&manager, &KxCalendarManager::altKeyPressingChanged);
    manager.onAltKeyPressed();
    // A repeated press without a release, as key auto-repeat produces, must not signal again.
    manager.onAltKeyPressed();
    QCOMPARE(alt.count(), 1);
    manager.onAltKeyReleased();
    QCOMPARE(alt.count(), 2);
    QVERIFY(!manager.altKeyPressing());

    const QString document = m_dir->filePath(u"panes.qml"_s);
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three panes of 100 pixels side by side, and a popup from (10, 10) to (70, 90), which lies
    // wholly over the main view. The presses below are chosen by these coordinates.
    file.write("import QtQuick\nimport QtQuick.Controls\nItem { width: 300; height: 100\n"
               "  Item { id: mainView; x: 0; width: 100; height: 100 }\n"
               "  Item { id: monthView; x: 100; width: 100; height: 100 }\n"
               "  Item { id: sideView; x: 200; width: 100; height: 100 }\n"
               "  Popup { objectName: \"menu\"; x: 10; y: 10; width: 60; height: 80 } }\n");
    file.close();
    QQuickWidget widget;
    widget.setSource(QUrl::fromLocalFile(document));
    QCOMPARE(widget.status(), QQuickWidget::Ready);
    widget.resize(300, 100);
    // The manager sees presses and context menu events through this filter, so it must be in place
    // before the first simulated press.
    widget.installEventFilter(&manager);
    QSignalSpy menus(&manager, &KxCalendarManager::contextMenuRequested);
    QSignalSpy panes(&manager, &KxCalendarManager::lastPressedViewIdChanged);

    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(manager.lastPressedViewId(), u"monthView"_s);
    QContextMenuEvent inMonth(QContextMenuEvent::Mouse, QPoint(150, 50), widget.mapToGlobal(QPoint(150, 50)));
    QCoreApplication::sendEvent(&widget, &inMonth);
    // The month view raises no menu request; the same event over the main view does, further down.
    QCOMPARE(menus.count(), 0);

    // The item of a menu opened from the month view lies over the main view;
    // its press leaves the month view the pane the command is for.
    QObject *popup = widget.rootObject()->findChild<QObject *>(u"menu"_s);
    QVERIFY(popup);
    QMetaObject::invokeMethod(popup, "open");
    QTRY_VERIFY(popup->property("opened").toBool());
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(30, 50));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(30, 50));
    QCOMPARE(manager.lastPressedViewId(), u"monthView"_s);
    QMetaObject::invokeMethod(popup, "close");
    // The popup must be fully gone before the next press, which would otherwise land on it instead
    // of the main view.
    QTRY_VERIFY(!popup->property("visible").toBool());

    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(20, 50));
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(30, 50));
    QCOMPARE(manager.lastPressedViewId(), u"mainView"_s);
    // Month view once and main view once. The press on the popup and the second press in the main
    // view changed nothing.
    QCOMPARE(panes.count(), 2);
    QContextMenuEvent inMain(QContextMenuEvent::Mouse, QPoint(20, 50), widget.mapToGlobal(QPoint(20, 50)));
    QCoreApplication::sendEvent(&widget, &inMain);
    QCOMPARE(menus.count(), 1);
    QVERIFY(manager.contextMenuRequesting());
}

// The Shift flag turns the views' steps into jumps, so it must not outlive
// the key: a window that loses the keyboard clears it (the release goes to
// another window), and a step asks the keyboard itself.
void TestKxCalendarManager::shiftKeyFollowsTheKeyboard()
{
    KxCalendarManager manager(nullptr, m_dir->filePath(u"s.lvkep"_s));
    QWidget window;
    auto *view = new QQuickWidget(&window);
    view->resize(100, 100);
    view->installEventFilter(&manager);
    window.show();
    window.activateWindow();
    // The window has to be active first, or there would be no keyboard focus to lose when the
    // other one is activated.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy shift(&manager, &KxCalendarManager::shiftKeyPressingChanged);

    manager.onShiftKeyPressed();
    QVERIFY(manager.shiftKeyPressing());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The flag is cleared by the deactivation, with no key release delivered to this window.
    QTRY_VERIFY(!manager.shiftKeyPressing());
    QCOMPARE(shift.count(), 2);

    // A stale flag gives way to the keyboard's state, and so does a missed press.
    manager.onShiftKeyPressed();
    // A key event without modifiers leaves the application's keyboard state without Shift, while
    // the flag set just above still claims it is pressed. The query has to trust the former and
    // correct the flag.
    QTest::keyClick(&other, Qt::Key_A);
    QVERIFY(!manager.queryShiftKeyPressing());
    QVERIFY(!manager.shiftKeyPressing());
    QTest::keyPress(&other, Qt::Key_Shift, Qt::ShiftModifier);
    QVERIFY(manager.queryShiftKeyPressing());
    QVERIFY(manager.shiftKeyPressing());
    QTest::keyRelease(&other, Qt::Key_Shift);
    QVERIFY(!manager.queryShiftKeyPressing());
    // Six changes in all: set, cleared by the lost window, set again, cleared by a query, set by a
    // query, and cleared by the last query.
    QCOMPARE(shift.count(), 6);
}

void TestKxCalendarManager::storedScheduleQuery()
{
    KxCalendarManager *manager = openWindow({{1, u"2006-07-10"_s, 8, u"work"_s, 480, 1020, 1, u"/data/work"_s}});
    // Fixes the language of the date text, which would otherwise follow the system locale.
    manager->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // 2024-05-13 is a Monday, so the Monday slot answers, and 9:00 is minute 540, inside the
    // stored 480 to 1020.
    const QVariantMap answer = manager->getScheduleInfo(QDateTime(QDate(2024, 5, 13), QTime(9, 0)));
    QVERIFY(!answer.contains(u"error"_s));
    QVERIFY(answer.value(u"dateTimeString"_s).toString().contains(u"2024"_s));
    const QVariantMap url = answer.value(u"url"_s).toMap();
    QCOMPARE(url.value(u"viewType"_s), QVariant(u"Day of Week"_s));
    QCOMPARE(url.value(u"scheduleType"_s), QVariant(u"Timed Schedule"_s));
    QCOMPARE(url.value(u"name"_s), QVariant(u"work"_s));

    KxCalendarManager missing(nullptr, m_dir->filePath(u"none.lvkep"_s));
    const QVariantMap failed = missing.getScheduleInfo(QDateTime(QDate(2024, 5, 13), QTime(9, 0)));
    // This manager has no file and was never reset. The answer still carries the date text, and
    // the error names the path; the keys come sorted, as in any QMap.
    QCOMPARE(failed.keys(), QStringList({u"dateTimeString"_s, u"error"_s}));
    QVERIFY(failed.value(u"error"_s).toString().contains(m_dir->filePath(u"none.lvkep"_s)));
}

void TestKxCalendarManager::destructionAnnouncesItselfFirst()
{
    KxCalendarManager *manager = openWindow();
    bool wholeWhenAnnounced = false;
    // The signal has to come at the start of destruction, while containers and rows still exist,
    // so that listeners can read them one last time. The context object is the test, which
    // outlives the manager.
    connect(manager, &KxCalendarManager::aboutToDelete, this, [&wholeWhenAnnounced, manager] {
        wholeWhenAnnounced = manager->getDateInfoContainer(KxDefs::DIT_Date)
                             && manager->getCalendarModel()->rowCount() == 763;
    });
    m_window.reset();
    QVERIFY(wholeWhenAnnounced);
}

QTEST_MAIN(TestKxCalendarManager)
#include "tst_kxcalendarmanager.moc"
