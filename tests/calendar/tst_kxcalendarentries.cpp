/*
 * Exercises the main-view model of an edit window: entries are created, added and removed through
 * it, and the slot it changed is then compared with a short text. A test builds its own EditWindow
 * after init() has pinned the clock, acts through window.model(), and reads the slot back with
 * shapeOf() and the history with window.undo(). The same notation describes a slot before and
 * after a call, with times as minutes of the day. The undo count separates the two families of
 * calls: the recorded ones add a command, the plain ones leave the count alone.
 */
#include <QSignalSpy>
#include <QTest>

#include "EditTestSupport.h"
#include "KxCommand.h"
#include "KxPaths.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

// Serves both as the pinned clock and as the date of the slots under test, so results do not
// depend on the day the tests run.
const QDate Today(2024, 5, 15);

} // namespace

// Creating and removing entries through the main-view model, with and
// without their undo steps.
class TestKxCalendarEntries : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, so settings and clock are in place before a test
    // constructs its EditWindow.
    void init();
    void cleanup();

    void createNewTimeInfo_data();
    void createNewTimeInfo();
    void addTimeInfo_data();
    void addTimeInfo();
    void allDayEntryWithUndo();
    void allDayEntryOfAnotherKind();
    void removing();
};

void TestKxCalendarEntries::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

// The EditWindow is local to the test function and is gone by now, so the connections are dropped
// with no window left using them.
void TestKxCalendarEntries::cleanup()
{
    KxTest::dropConnections();
    // The empty date-time ends the pinning, which would otherwise carry over into whatever runs
    // next.
    KxClock::setFixedDateTime({});
}

void TestKxCalendarEntries::createNewTimeInfo_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("row"); // -1, or an offset to the last row
    QTest::addColumn<QTime>("at");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected"); // empty: nothing made
    // 10:00 is minute 600 and nothing follows, so the new entry gets a full hour and ends at 660.
    QTest::newRow("no row: the slot of the date") << QString() << -1 << QTime(10, 0) << int(KxDefs::TIT_Url)
                                                  << u"600-660:n:/n"_s;
    QTest::newRow("a row past the end: the slot of the date")
        << QString() << 5 << QTime(10, 0) << int(KxDefs::TIT_Url) << u"600-660:n:/n"_s;
    // The hour from 600 would run to 660, but the next entry starts at 630, so the new one ends
    // there.
    QTest::newRow("cut short at the next entry") << u"630-700"_s << -1 << QTime(10, 0) << int(KxDefs::TIT_Url)
                                                 << u"600-630:n:/n 630-700"_s;
    // 10:29:30 is minute 629.5, which leaves half a minute before 630: too little for an entry, so
    // none is made.
    QTest::newRow("too close to the next entry") << u"630-700"_s << -1 << QTime(10, 29, 30) << int(KxDefs::TIT_Url)
                                                 << QString();
    // Minute 640 lies within 630-700. A timed entry is refused there, while the trigger of the
    // next row is accepted at the same minute, because it marks a moment and takes no room.
    QTest::newRow("inside an entry") << u"630-700"_s << -1 << QTime(10, 40) << int(KxDefs::TIT_Url) << QString();
    QTest::newRow("a trigger") << u"630-700"_s << -1 << QTime(10, 40) << int(KxDefs::TIT_Trigger)
                               << u"630-700 T640:n"_s; // a trigger names no data folder
}

void TestKxCalendarEntries::createNewTimeInfo()
{
    QFETCH(QString, existing);
    QFETCH(int, row);
    QFETCH(QTime, at);
    QFETCH(int, type);
    QFETCH(QString, expected);
    EditWindow window;
    window.add(Today, existing);
    KxCalendarModel *model = window.model();
    // A row of 5 becomes rowCount() + 5, well past the last valid index rowCount() - 1; -1 is
    // passed on unchanged.
    const qsizetype index = row < 0 ? -1 : model->rowCount() + row;
    KxTimeInfo *created = model->createNewTimeInfo(QDateTime(Today, at), KxDefs::TimeInfoTypes(type), u"n"_s,
                                                   u"/n"_s, {}, index);
    // An empty expectation covers three things at once: a null result, an unchanged slot and no
    // undo command.
    QCOMPARE(created != nullptr, !expected.isEmpty());
    QCOMPARE(shapeOf(window.slot(Today)), expected.isEmpty() ? existing : expected);
    QCOMPARE(window.undo()->count(), expected.isEmpty() ? 0 : 1);
    if (created) {
        QVERIFY(created->selected());
        QCOMPARE(window.undo()->command(0)->id(), int(KxCommand::Id_CreateTimeInfo));
    }
}

void TestKxCalendarEntries::addTimeInfo_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("expected"); // empty: refused
    // The entry is cut to 540-600 at the start of its neighbour; the part after 660 is dropped,
    // not added as a second entry.
    QTest::newRow("cut at the next entry") << u"600-660"_s << u"540-720:a"_s << u"540-600:a 600-660"_s;
    QTest::newRow("fits between two entries") << u"480-540 720-780"_s << u"690-720:a"_s
                                              << u"480-540 690-720:a 720-780"_s;
    // Start 530 lies within 480-540. The start is not pushed on to 540, so the whole entry is
    // refused; a cut shortens the end alone.
    QTest::newRow("cut at the previous entry's end is no cut")
        << u"480-540"_s << u"530-600:a"_s << QString(); // starts inside
    QTest::newRow("an empty day takes it whole") << QString() << u"0-1440:a"_s << u"0-1440:a"_s;
    QTest::newRow("a minute is enough") << QString() << u"600-601:a"_s << u"600-601:a"_s;
    QTest::newRow("less than a minute is not") << QString() << u"600-600.5:a"_s << QString();
    // The minimum of one minute applies to what is left after the cut: 600 to 600.5 is half a
    // minute, although 30 minutes were asked for.
    QTest::newRow("less than a minute left after the cut") << u"600.5-660"_s << u"600-630:a"_s << QString();
}

void TestKxCalendarEntries::addTimeInfo()
{
    QFETCH(QString, existing);
    QFETCH(QString, added);
    QFETCH(QString, expected);
    EditWindow window;
    window.add(Today, existing);
    QCOMPARE(window.model()->addTimeInfo(KxTest::entryFrom(added, Today)), !expected.isEmpty());
    QCOMPARE(shapeOf(window.slot(Today)), expected.isEmpty() ? existing : expected);
    // This way of adding leaves no undo step, whether the entry was taken or refused.
    QCOMPARE(window.undo()->count(), 0);

    // A date the shown container has no slot for.
    QVERIFY(!window.model()->addTimeInfo(KxTest::entryFrom(added, Today.addYears(5))));
}

void TestKxCalendarEntries::allDayEntryWithUndo()
{
    EditWindow window;
    KxCalendarModel *model = window.model();
    // Taken while the model still shows date slots; the row would mean another slot once the main
    // view changes its kind.
    const qsizetype row = model->indexOf(Today);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    KxTimeInfo *created = model->createDefaultTimeInfoWithUndo(row);
    QVERIFY(created);
    QVERIFY(created->selected());
    QVERIFY(created->isDefault());
    // A new window's history holds the default data folder alone.
    QCOMPARE(created->url(), KxPaths::defaultDataFolder());
    QCOMPARE(window.slot(Today)->defaultTimeInfo(), created);
    // One matching signal among possibly several is enough, but its role list must equal the
    // expected one in content and order.
    QVERIFY(std::any_of(changes.cbegin(), changes.cend(), [row](const QList<QVariant> &arguments) {
        return arguments.at(0).value<QModelIndex>().row() == row
               && arguments.at(2).value<QList<int>>() == QList<int>{275, 276};
    }));
    QCOMPARE(window.undo()->count(), 1);
    QCOMPARE(window.undo()->command(0)->id(), int(KxCommand::Id_CreateDefaultTimeInfo));

    // Undone and redone while the main view shows other kinds of slot: the
    // entry goes from and comes back to the date slot.
    model->changeMainViewModel(KxDefs::DIT_DayOfWeek, false);
    window.undo()->undo();
    QVERIFY(!window.slot(Today)->defaultTimeInfo());
    // The undo brought the main view back to date slots by itself, from the days of the week
    // chosen just before.
    QCOMPARE(model->dateType(), KxDefs::DIT_Date);
    model->changeMainViewModel(KxDefs::DIT_Default, false);
    window.undo()->redo();
    // Asked of the slot, not of the pointer from the first creation, which the test no longer
    // relies on after the undo.
    QVERIFY(window.slot(Today)->defaultTimeInfo());
    QVERIFY(window.slot(Today)->defaultTimeInfoSelected());
    // The main view showed this kind when redo() was called, so an entry placed by row in the
    // current view would have landed here.
    QVERIFY(!window.slot(QDate(2006, 7, 1), KxDefs::DIT_Default)->defaultTimeInfo());

    // No slot: nothing made, nothing recorded.
    QVERIFY(!model->createDefaultTimeInfoWithUndo(model->rowCount() + 3));
    // Still the one command from above: the refused call added none.
    QCOMPARE(window.undo()->count(), 1);
}

void TestKxCalendarEntries::allDayEntryOfAnotherKind()
{
    EditWindow window;
    KxCalendarModel *model = window.model();
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    // Row 0 of the first container in kind order with such a row.
    KxTimeInfo *created = model->createDefaultTimeInfo(0, u"/d"_s, KxDefs::DIT_Default, false);
    QVERIFY(created);
    QCOMPARE(window.slot(QDate(2006, 7, 1), KxDefs::DIT_Default)->defaultTimeInfo(), created);
    QVERIFY(!created->selected());
    // Reported as row 0 of this model all the same.
    QVERIFY(std::any_of(changes.cbegin(), changes.cend(), [](const QList<QVariant> &arguments) {
        return arguments.at(0).value<QModelIndex>().row() == 0
               && arguments.at(2).value<QList<int>>() == QList<int>{275, 276};
    }));

    // A copy, so the new folder does not reach the slot until the model is given the entry.
    KxTimeInfo copy(*created);
    copy.setUrl(u"/e"_s);
    // The slot already has an all-day entry; the call replaces it and selects the new one, as its
    // last argument asks.
    KxTimeInfo *replaced = model->createDefaultTimeInfo(0, copy, KxDefs::DIT_Default, true);
    QCOMPARE(window.slot(QDate(2006, 7, 1), KxDefs::DIT_Default)->defaultTimeInfoUrl(), u"/e"_s);
    QVERIFY(replaced->selected());
    model->removeDefaultTimeInfo(0, KxDefs::DIT_Default);
    QVERIFY(!window.slot(QDate(2006, 7, 1), KxDefs::DIT_Default)->defaultTimeInfo());
    // Creating, replacing and removing through these calls left the history empty.
    QCOMPARE(window.undo()->count(), 0);
}

void TestKxCalendarEntries::removing()
{
    EditWindow window;
    KxCalendarModel *model = window.model();
    window.add(Today, u"all:/a 600-660:a 700-760:b"_s);
    KxDateInfo *slot = window.slot(Today);
    const qsizetype row = model->indexOf(Today);
    // Selects the all-day entry alone. The plain removal looks at timed entries, so it finds
    // nothing to do and returns false.
    slot->setDefaultTimeInfoSelected(true);
    QVERIFY(!model->removeTimeInfo(row)); // nothing timed selected

    slot->timeModel()->getTimeInfo(qsizetype(0))->setSelected(true);
    QVERIFY(model->removeTimeInfo(row));
    QCOMPARE(shapeOf(slot), u"all:/a 700-760:b"_s); // the all-day entry stays
    QCOMPARE(window.undo()->count(), 0);

    // With 600-660:a gone, 700-760:b has moved up to index 0.
    slot->timeModel()->getTimeInfo(qsizetype(0))->setSelected(true);
    QVERIFY(model->removeTimeInfo(Today));
    QCOMPARE(shapeOf(slot), u"all:/a"_s);

    // The all-day entry has been selected since the start of the test. Unlike the plain removal,
    // the one with undo takes it too, so it succeeds with no timed entry left.
    QVERIFY(model->removeTimeInfoWithUndo(row));
    QCOMPARE(shapeOf(slot), QString());
    QCOMPARE(window.undo()->count(), 1);
    window.undo()->undo();
    QCOMPARE(shapeOf(slot), u"all:/a"_s);

    // A row past the end and a date without a slot are both answered with false.
    QVERIFY(!model->removeTimeInfoWithUndo(model->rowCount() + 1));
    QVERIFY(!model->removeTimeInfo(Today.addYears(5)));
}

QTEST_MAIN(TestKxCalendarEntries)
#include "tst_kxcalendarentries.moc"
