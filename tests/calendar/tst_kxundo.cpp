/*
 * Makes edits in a calendar window, then undoes and redoes them and compares the result with text
 * "shapes" of the slots. Several tests go through edit(), which turns a short phrase such as "drag
 * 30" into the matching call for the pinned day; the table-driven ones get their phrases and
 * expected shapes from the _data functions. shapeOf() describes one slot and windowShape() maps
 * every described slot to its text, so a change that lands in the wrong slot shows up too. init()
 * has to fix settings and date first, because expected texts, weeks and row numbers all depend on
 * them.
 */
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

#include "EditTestSupport.h"
#include "KxCommand.h"
#include "KxTimeInfoManipurator.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

const QDate Today(2024, 5, 15); // a Wednesday
// Times are minutes since midnight, so 600-660 is 10:00 to 11:00. Each timed entry reads
// start-end:name:folder, "all:" gives the folder of the all-day entry, and a trigger is written
// with T and a single minute.
const QString Initial = u"all:/x 600-660:a:/a 900-960:c:/c"_s;

// Compares over the keys of both maps, so a slot present on one side only is still looked at. A
// missing key reads as an empty string and therefore equals a slot whose shape is empty. QFAIL
// leaves just this helper: the test is marked as failed, but the caller carries on with its next
// line.
void compareShapes(const QMap<QString, QString> &actual, const QMap<QString, QString> &expected)
{
    QStringList keys = actual.keys() + expected.keys();
    keys.removeDuplicates();
    for (const QString &key : std::as_const(keys)) {
        if (actual.value(key) != expected.value(key)) {
            QFAIL(qPrintable(u"slot %1: %2, expected %3"_s.arg(key, actual.value(key), expected.value(key))));
        }
    }
}

} // namespace

// The window's undo stack and its commands, over a real controller:
// what each command takes back and puts again, which runs of edits merge
// into one step, the view each step returns to, and a long random run of
// edits of every kind undone and redone as a whole.
class TestKxUndo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and, for the table-driven ones,
    // around each data row, so no row inherits state set up by the one before.
    void init();
    void cleanup();

    void undoStack();
    void eachCommand_data();
    void eachCommand();
    void merging_data();
    void merging();
    void viewComesBack();
    void removedEntriesComeBackAfterTheView();
    void sameDayAfterRowsAreRenumbered();
    void createdEntryComesBackWhereTheRedoPutIt();
    void triggerTime_data();
    void triggerTime();
    void randomEdits();

private:
    // Kept out of the private slots, since Qt Test would otherwise try to run it as a test of its
    // own.
    void edit(EditWindow &window, const QString &what);
};

void TestKxUndo::init()
{
    // Sunday matters to sameDayAfterRowsAreRenumbered(), which switches to Monday and needs that
    // to be a real change.
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxUndo::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

// Checks the stack alone, without a window: what clear() announces, that there is no step limit,
// and how push() treats undone and null commands.
void TestKxUndo::undoStack()
{
    KxUndo stack;
    QSignalSpy canUndo(&stack, &KxUndo::canUndoChanged);
    QSignalSpy canRedo(&stack, &KxUndo::canRedoChanged);
    // The stack is already empty here, yet clear() has to emit both signals once, carrying false,
    // so that listeners get a definite state.
    stack.clear();
    QCOMPARE(canUndo.count(), 1);
    QCOMPARE(canRedo.count(), 1);
    QCOMPARE(canUndo.last().at(0).toBool(), false);
    // Zero means no limit for a QUndoStack. randomEdits() depends on it: with a limit, the oldest
    // steps would be dropped and undoing everything would stop short of the start.
    QCOMPARE(stack.undoLimit(), 0);

    int runs = 0;
    // Counts up on redo and down on undo, so the counter equals the number of commands currently
    // applied.
    struct Counted : QUndoCommand
    {
        explicit Counted(int *runs) : m_runs(runs) {}
        void redo() override { ++*m_runs; }
        void undo() override { --*m_runs; }
        int *m_runs;
    };
    stack.push(new Counted(&runs));
    stack.push(new Counted(&runs));
    // push() runs redo() once itself, which is why two pushes already give 2. Commands whose
    // change was made before the push have to allow for that first call.
    QCOMPARE(runs, 2);
    stack.undo();
    QVERIFY(stack.canRedo());
    stack.push(new Counted(&runs)); // ends the redo history
    QVERIFY(!stack.canRedo());
    // One command was applied and one undone. The push deletes the undone one and appends its own,
    // so the count is 2 again and not 3.
    QCOMPARE(stack.count(), 2);
    // A null command must be ignored and leave the count alone.
    stack.push(nullptr);
    QCOMPARE(stack.count(), 2);
}

// Carries out one edit on the pinned day, described as a verb and at most one argument. Entry
// verbs act on the first entry in the day's list, so the day needs one. The calls push their own
// command, except for "paste", where it is pushed here. A failed check returns from this helper
// only, not from the calling test.
void TestKxUndo::edit(EditWindow &window, const QString &what)
{
    KxTimeModel *model = window.timeModel(Today);
    KxTimeInfo *entry = model->getTimeInfo(qsizetype(0));
    KxDateInfo *slot = window.slot(Today);
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    const QStringList words = what.split(u' ');
    const QString verb = words.at(0);
    // value() yields an empty string when there is no second word, as in "create" or "remove",
    // where at() would be out of range.
    const QString argument = words.value(1);
    if (verb == "rename"_L1) {
        entry->renameWithUndo(argument);
    } else if (verb == "url"_L1) {
        entry->changeUrlWithUndo(argument);
    } else if (verb == "from"_L1) {
        entry->changeFromTimeWithUndo(argument.toDouble());
    } else if (verb == "to"_L1) {
        entry->changeToTimeWithUndo(argument.toDouble());
    } else if (verb == "programs"_L1) {
        // The shape shows only how many programs there are, so repeating the same one is enough:
        // "programs 2" gives two.
        QList<KxExecutableInfo> programs;
        for (int k = 0; k < argument.toInt(); ++k)
            programs.append(KxExecutableInfo::getShutdownInfo());
        entry->changeExecutableInfo(programs, true);
    } else if (verb == "allday"_L1) {
        // The same call as for "url", but made on the slot's all-day entry. It records a different
        // command id, the one without a model.
        slot->defaultTimeInfo()->changeUrlWithUndo(argument);
    } else if (verb == "create"_L1) {
        // No end is passed: 8:00 becomes 480-540, an entry of one hour.
        QVERIFY(window.model()->createNewTimeInfo(QDateTime(Today, QTime(8, 0))));
    } else if (verb == "trigger"_L1) {
        QVERIFY(window.model()->createNewTimeInfo(QDateTime(Today, QTime(7, 0)), KxDefs::TIT_Trigger, u"t"_s));
    } else if (verb == "createallday"_L1) {
        // A new all-day entry takes the window's last used folder.
        window.manager()->urlHistoryModel()->setAsFirstItem(u"/last"_s);
        // Goes to the next day because the pinned day already has an all-day entry. That is why
        // its data row checks day 1.
        QVERIFY(window.model()->createDefaultTimeInfoWithUndo(window.model()->indexOf(Today.addDays(1))));
    } else if (verb == "remove"_L1) {
        // Selects the first entry and the all-day entry together, so a single command must remove
        // both and leave 900-960 alone.
        entry->setSelected(true);
        slot->setDefaultTimeInfoSelected(true);
        QVERIFY(window.model()->removeTimeInfoWithUndo(window.model()->indexOf(Today)));
    } else if (verb == "drag"_L1) {
        // The old times must be preserved before the move, because recording comes after it and
        // undo needs them. This pair of calls handles the whole list and records a replace
        // command; "move" below does the same shift with the pair for selected entries and records
        // a move command.
        entry->setSelected(true);
        model->preserveAllTimeInfo();
        model->moveTimeInfo(argument.toDouble());
        model->recordAllTimeInfo();
    } else if (verb == "move"_L1) {
        entry->setSelected(true);
        model->preserveSelectedTimeInfo();
        model->moveTimeInfo(argument.toDouble());
        model->recordTimeInfoRange();
    } else if (verb == "paste"_L1) {
        KxTimeInfoManipurator paste(model);
        // Starts as true so that the check below proves the call really wrote false.
        bool overlapped = true;
        // The copied entry runs from 0 to 30, so pasting it at minute 100 gives 100-130, clear of
        // 600-660 and 900-960.
        QVERIFY(paste.setPastingValues(KxTest::clipboardValue({KxTest::entryFrom(u"0-30:p"_s)}, Today), argument.toDouble(),
                                       &overlapped, false));
        QVERIFY(!overlapped);
        window.manager()->pushUndoCommand(new KxCommand::PasteTimeInfo(paste));
    } else if (verb == "removeday"_L1) {
        dates->select(Today);
        QVERIFY(dates->removeSelectedDateInfos(true));
    } else if (verb == "pasteday"_L1) {
        dates->select(Today);
        const QByteArray copied = dates->selectedDateInfosAsCbor();
        // The next day is empty, so the paste overwrites nothing and no dialog answer is prepared,
        // unlike in sameDayAfterRowsAreRenumbered().
        dates->select(Today.addDays(1));
        QVERIFY(dates->pasteDateInfos(copied, true));
    } else {
        // A mistyped verb in a data row fails with its text instead of passing as an edit that did
        // nothing.
        QFAIL(qPrintable(what));
    }
    KxTest::settle();
}

// One row per kind of command. "day" is the offset from the pinned day to the slot whose shape is
// checked, and "id" is the command expected on the stack, which tells apart edits with equal
// results such as drag and move.
void TestKxUndo::eachCommand_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("id");
    // The second entry, which these edits should leave as it is.
    const QString rest = u" 900-960:c:/c"_s;
    QTest::newRow("rename") << u"rename b"_s << 0 << u"all:/x 600-660:b:/a"_s + rest
                            << int(KxCommand::Id_RenameTimeInfo);
    QTest::newRow("data folder") << u"url /b"_s << 0 << u"all:/x 600-660:a:/b"_s + rest
                                 << int(KxCommand::Id_ChangeUrlTimeInfo);
    QTest::newRow("start") << u"from 630"_s << 0 << u"all:/x 630-660:a:/a"_s + rest
                           << int(KxCommand::Id_ChangeFromTimeTimeInfo);
    QTest::newRow("end") << u"to 700"_s << 0 << u"all:/x 600-700:a:/a"_s + rest
                         << int(KxCommand::Id_ChangeToTimeTimeInfo);
    QTest::newRow("programs") << u"programs 1"_s << 0 << u"all:/x 600-660:a:/a programs 1"_s + rest
                              << int(KxCommand::Id_ChangeExecutableInfo);
    QTest::newRow("all-day data folder") << u"allday /y"_s << 0 << u"all:/y 600-660:a:/a"_s + rest
                                         << int(KxCommand::Id_ChangeUrlTimeInfoWithoutModel);
    QTest::newRow("new entry") << u"create"_s << 0 << u"all:/x 480-540 600-660:a:/a"_s + rest
                               << int(KxCommand::Id_CreateTimeInfo);
    // The trigger stands last although 420 is the earliest minute: a new trigger goes to the end
    // of the list, and the shape follows list order.
    QTest::newRow("new trigger") << u"trigger"_s << 0 << u"all:/x 600-660:a:/a"_s + rest + u" T420:t"_s
                                 << int(KxCommand::Id_CreateTimeInfo);
    QTest::newRow("new all-day entry") << u"createallday"_s << 1 << u"all:/last"_s
                                       << int(KxCommand::Id_CreateDefaultTimeInfo);
    QTest::newRow("remove") << u"remove"_s << 0 << u"900-960:c:/c"_s << int(KxCommand::Id_RemoveTimeInfo);
    QTest::newRow("drag") << u"drag 30"_s << 0 << u"all:/x 630-690:a:/a"_s + rest
                          << int(KxCommand::Id_ReplaceTimeInfo);
    QTest::newRow("move") << u"move 30"_s << 0 << u"all:/x 630-690:a:/a"_s + rest << int(KxCommand::Id_MoveTimeInfo);
    QTest::newRow("paste entries") << u"paste 100"_s << 0 << u"all:/x 100-130:p 600-660:a:/a"_s + rest
                                   << int(KxCommand::Id_PasteTimeInfo);
    // With its entries gone the day has an empty shape, hence the empty expected text.
    QTest::newRow("remove a day") << u"removeday"_s << 0 << QString() << int(KxCommand::Id_RemoveDateInfo);
    QTest::newRow("paste a day") << u"pasteday"_s << 1 << Initial << int(KxCommand::Id_ReplaceDateInfo);
}

// Takes each command through edit, undo, redo and undo again, comparing the whole window each
// time. The edited slot is also checked against the written expectation, since comparing only
// before and after would not notice an edit that gave the wrong result consistently.
void TestKxUndo::eachCommand()
{
    QFETCH(QString, what);
    QFETCH(int, day);
    QFETCH(QString, expected);
    EditWindow window;
    QVERIFY(window.isValid());
    window.add(Today, Initial);
    const QMap<QString, QString> before = KxTest::windowShape(window.manager());

    edit(window, what);
    // The push did not apply a change its creator had made already.
    QCOMPARE(shapeOf(window.slot(Today.addDays(day))), expected);
    // Exactly one step, even for edits that touch several entries or a whole day.
    QCOMPARE(window.undo()->count(), 1);
    QTEST(window.undo()->command(0)->id(), "id");
    const QMap<QString, QString> after = KxTest::windowShape(window.manager());

    window.undo()->undo();
    KxTest::settle();
    compareShapes(KxTest::windowShape(window.manager()), before);
    window.undo()->redo();
    KxTest::settle();
    compareShapes(KxTest::windowShape(window.manager()), after);
    // The second undo shows that redo left the command able to take its change back again, for
    // example when redo had to make the entry anew.
    window.undo()->undo();
    KxTest::settle();
    compareShapes(KxTest::windowShape(window.manager()), before);
}

// Gives the number of steps a run of edits should leave and the day's shape after a single undo.
// That shape tells how far back the last step reaches: a merged run returns to the initial day, an
// unmerged one to the edit before.
void TestKxUndo::merging_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("afterOneUndo");
    const QString rest = u" 900-960:c:/c"_s;
    QTest::newRow("an end changed again and again") << QStringList{u"to 700"_s, u"to 720"_s, u"to 690"_s} << 1
                                                   << Initial;
    QTest::newRow("a name typed letter by letter") << QStringList{u"rename b"_s, u"rename bo"_s, u"rename bob"_s}
                                                   << 1 << Initial;
    QTest::newRow("a start changed twice") << QStringList{u"from 620"_s, u"from 630"_s} << 1 << Initial;
    QTest::newRow("a data folder changed twice") << QStringList{u"url /u"_s, u"url /v"_s} << 1 << Initial;
    QTest::newRow("an all-day data folder changed twice") << QStringList{u"allday /y"_s, u"allday /z"_s} << 1
                                                          << Initial;
    // Start and end are different commands and stay apart. One undo takes back only the end, from
    // 700 to 660, and keeps the start at 620.
    QTest::newRow("start, then end") << QStringList{u"from 620"_s, u"to 700"_s} << 2
                                     << u"all:/x 620-660:a:/a"_s + rest;
    // The last start change cannot join the first, because the end change lies between them on the
    // stack. One undo therefore goes from 610 back to 620 and leaves the end at 700.
    QTest::newRow("start, end, start") << QStringList{u"from 620"_s, u"to 700"_s, u"from 610"_s} << 3
                                       << u"all:/x 620-700:a:/a"_s + rest;
    // Program lists are not merged, so one undo returns to the list with one program.
    QTest::newRow("programs twice") << QStringList{u"programs 1"_s, u"programs 2"_s} << 2
                                    << u"all:/x 600-660:a:/a programs 1"_s + rest;
}

// edit() settles after each change, so merging has to work across that and not only for calls made
// back to back.
void TestKxUndo::merging()
{
    QFETCH(QStringList, edits);
    EditWindow window;
    window.add(Today, Initial);
    for (const QString &each : std::as_const(edits))
        edit(window, each);
    QTEST(window.undo()->count(), "steps");
    window.undo()->undo();
    QTEST(shapeOf(window.slot(Today)), "afterOneUndo");
}

// Undo and redo must first bring back the view in which the edit was made, so that the user sees
// what changes.
void TestKxUndo::viewComesBack()
{
    EditWindow window;
    window.add(Today, Initial);
    KxCalendarModel *model = window.model();
    edit(window, u"rename b"_s);

    // The user looks elsewhere: another kind of slot, another view type.
    window.manager()->changeView({KxDefs::View_Day, KxDefs::DIT_DayOfWeek, {}});
    QCOMPARE(model->dateType(), KxDefs::DIT_DayOfWeek);
    // Created after the switch to the day view, so it counts only what undo causes: one change
    // back to the week view.
    QSignalSpy viewTypes(window.manager(), &KxCalendarManager::viewTypeChanged);
    window.undo()->undo();
    QCOMPARE(model->dateType(), KxDefs::DIT_Date);
    QCOMPARE(window.manager()->viewType(), KxDefs::View_Week);
    QCOMPARE(viewTypes.count(), 1);
    QCOMPARE(window.container(KxDefs::DIT_Date)->focusedDate(), Today);
    QCOMPARE(window.slot(Today)->timeModel()->getTimeInfo(qsizetype(0))->name(), u"a"_s);

    // This time the view type stays the same and only the kind of slot differs. Redo has to notice
    // that as well.
    window.manager()->changeView({KxDefs::View_Week, KxDefs::DIT_Default, {}});
    window.undo()->redo();
    QCOMPARE(model->dateType(), KxDefs::DIT_Date);
}

// Records the order of signals to show that undo switches the view before it inserts entries.
void TestKxUndo::removedEntriesComeBackAfterTheView()
{
    EditWindow window;
    window.add(Today, Initial);
    edit(window, u"remove"_s);
    window.manager()->changeView({KxDefs::View_Week, KxDefs::DIT_Default, {}});

    QStringList order;
    connect(window.model(), &KxCalendarModel::dateTypeChanged, this, [&order] { order.append(u"view"_s); });
    connect(window.timeModel(Today), &QAbstractItemModel::rowsInserted, this, [&order] { order.append(u"row"_s); });
    window.undo()->undo();
    // Two entries come back but only one row is inserted: the all-day entry belongs to the slot
    // and is not a row of the time model.
    QCOMPARE(order, (QStringList{u"view"_s, u"row"_s}));
    QCOMPARE(shapeOf(window.slot(Today)), Initial);
    QVERIFY(window.slot(Today)->defaultTimeInfoSelected()); // the all-day entry comes back selected
    QVERIFY(window.timeModel(Today)->getTimeInfo(qsizetype(0))->selected());

    order.clear();
    window.manager()->changeView({KxDefs::View_Week, KxDefs::DIT_Default, {}});
    connect(window.timeModel(Today), &QAbstractItemModel::rowsRemoved, this, [&order] { order.append(u"row"_s); });
    window.undo()->redo();
    QCOMPARE(order.first(), u"view"_s);
    QCOMPARE(shapeOf(window.slot(Today)), u"900-960:c:/c"_s);
}

// Commands must find their day by its date. Three of them are recorded, then the first day of the
// week changes, so a row number remembered from the edit would now point to another day.
void TestKxUndo::sameDayAfterRowsAreRenumbered()
{
    EditWindow window;
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    KxCalendarModel *model = window.model();
    const QDate copied = Today.addDays(-2);
    const QDate pasted = Today.addDays(3);
    const QDate removed = Today.addDays(5);
    window.add(copied, u"60-120:copied"_s);
    window.add(pasted, u"300-360:overwritten"_s);
    window.add(removed, u"all:/removed 480-540:removed"_s);
    const QMap<QString, QString> start = KxTest::windowShape(window.manager());

    QVERIFY(model->createDefaultTimeInfoWithUndo(model->indexOf(Today), u"/created"_s, KxDefs::DIT_Date));
    dates->select(copied);
    const QByteArray value = dates->selectedDateInfosAsCbor();
    dates->select(pasted);
    // The target day has an entry, so the paste asks before overwriting it. The count below
    // confirms that it asked exactly once.
    KxTest::DialogAnswer yes(dates, QDialogButtonBox::YesRole);
    QVERIFY(dates->pasteDateInfos(value, true));
    QCOMPARE(yes.count(), 1);
    dates->select(removed);
    dates->toggleSelection(Today.addDays(6)); // empty: not removed, but selected
    QVERIFY(dates->removeSelectedDateInfos(true));
    KxTest::settle();
    const QMap<QString, QString> end = KxTest::windowShape(window.manager());
    QCOMPARE(window.undo()->count(), 3);

    // A new first day of the week renumbers every row of the date container.
    const qsizetype rowBefore = model->indexOf(Today);
    model->changeFirstDayOfWeek(Qt::Monday);
    // Guards the test itself: if the row had not moved, the undos below would prove nothing about
    // renumbering.
    QVERIFY(model->indexOf(Today) != rowBefore);

    window.undo()->undo();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(removed)), u"all:/removed 480-540:removed"_s);
    // Undo restores the selection as it was at the removal, including the empty day that the
    // command had nothing to remove from.
    QCOMPARE(dates->selectionInfo().selectedDates.values(), (QList<QDate>{removed, Today.addDays(6)}));
    QVERIFY(window.slot(removed)->selected());
    window.undoAll();
    compareShapes(KxTest::windowShape(window.manager()), start);
    window.redoAll();
    compareShapes(KxTest::windowShape(window.manager()), end);
}

// Redo has to put the created entry back with its name, folder and times, and the next undo must
// then find and remove that entry.
void TestKxUndo::createdEntryComesBackWhereTheRedoPutIt()
{
    EditWindow window;
    window.add(Today, u"600-660:a"_s);
    QVERIFY(window.model()->createNewTimeInfo(QDateTime(Today, QTime(12, 0)), KxDefs::TIT_Url, u"n"_s, u"/n"_s,
                                              {KxExecutableInfo()}));
    QCOMPARE(shapeOf(window.slot(Today)), u"600-660:a 720-780:n:/n"_s);
    window.undo()->undo();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(Today)), u"600-660:a"_s);
    window.undo()->redo();
    QCOMPARE(shapeOf(window.slot(Today)), u"600-660:a 720-780:n:/n"_s);
    // Follows the redo without settling in between, so the entry must be removable at once.
    window.undo()->undo();
    QCOMPARE(shapeOf(window.slot(Today)), u"600-660:a"_s);

    // Nothing made, nothing recorded.
    QVERIFY(!window.model()->createNewTimeInfo(QDateTime(Today, QTime(10, 30))));
    QCOMPARE(window.undo()->count(), 1);
}

// The minutes of a row are set one after another on the same trigger. "steps" is how many undo
// steps the whole run may add, and "expected" is the day afterwards, in list order.
void TestKxUndo::triggerTime_data()
{
    QTest::addColumn<QString>("day");
    // The row of the trigger changed; -1: a trigger made at 7:00 first,
    // which a new trigger's creation puts at the end of the list.
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<double>>("minutes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("steps");
    // Rows count from 0 in list order: the timed entry is 0, n at 720 is 1 and o at 780 is 2.
    const QString day = u"600-660:a T720:n T780:o"_s;
    QTest::newRow("before every entry") << day << 2 << QList<double>{500} << u"T500:o 600-660:a T720:n"_s << 1;
    // From 720 to 800 the trigger passes the one at 780, so the two swap places in the list.
    QTest::newRow("past the next trigger") << day << 1 << QList<double>{800} << u"600-660:a T780:o T800:n"_s << 1;
    QTest::newRow("order kept") << day << 2 << QList<double>{790} << u"600-660:a T720:n T790:o"_s << 1;
    // Typing goes through 60 and 900 before reaching 905. The entry moves to the front and then to
    // the end, yet it all stays one step.
    QTest::newRow("hour, then minutes typed, passing others")
        << day << 1 << QList<double>{60, 900, 905} << u"600-660:a T780:o T905:n"_s << 1;
    // On a tie the moved trigger goes behind the one already there: n keeps its place and o
    // follows.
    QTest::newRow("onto another trigger's minute") << day << 2 << QList<double>{720}
                                                   << u"600-660:a T720:n T720:o"_s << 1;
    // Ends where it began but still leaves a step, whereas setting the current minute, as in the
    // next row, records nothing.
    QTest::newRow("away and back") << day << 2 << QList<double>{500, 780} << day << 1;
    QTest::newRow("the same minute") << day << 2 << QList<double>{780} << day << 0;
    // Minutes beyond the day are limited to 1440, so 1500 ends up as 24:00.
    QTest::newRow("24:00") << day << 2 << QList<double>{1500} << u"600-660:a T720:n T1440:o"_s << 1;
    // The new trigger sits last with minute 420. Changing it to 430 sorts the day and brings it to
    // the front.
    QTest::newRow("a new trigger out of order") << day << -1 << QList<double>{430}
                                                << u"T430:t 600-660:a T720:n T780:o"_s << 1;
}

// A trigger's minute from the entry editor: one undo step for a run of
// changes of one trigger, the day sorted after each, the same entry object
// throughout, undo giving back the exact order (also the unsorted one a new
// trigger leaves, which the creation's own undo relies on), and the saved
// file holding the minute.
void TestKxUndo::triggerTime()
{
    QFETCH(QString, day);
    QFETCH(int, row);
    QFETCH(QList<double>, minutes);
    QFETCH(int, steps);
    EditWindow window;
    QVERIFY(window.isValid());
    window.add(Today, day);
    KxTimeModel *model = window.timeModel(Today);
    if (row < 0) {
        QVERIFY(window.model()->createNewTimeInfo(QDateTime(Today, QTime(7, 0)), KxDefs::TIT_Trigger, u"t"_s));
        row = model->rowCount() - 1;
        // Creating the trigger is itself an edit. Clearing the flag makes the later isModified()
        // check speak for the minute change alone.
        window.manager()->setModified(false);
    }
    const QString before = shapeOf(window.slot(Today));
    const int stepsBefore = window.undo()->count();
    // A QPointer turns null when its object is deleted, so the checks on it below prove that
    // sorting and undo move the entry instead of replacing it.
    const QPointer<KxTimeInfo> entry = model->getTimeInfo(qsizetype(row));
    QVERIFY(entry);

    for (const double each : std::as_const(minutes))
        entry->changeTriggerTimeWithUndo(each);
    KxTest::settle();
    QTEST(shapeOf(window.slot(Today)), "expected");
    QCOMPARE(window.undo()->count() - stepsBefore, steps);
    QCOMPARE(window.manager()->isModified(), steps > 0);
    QVERIFY(entry);
    QCOMPARE(model->getTimeInfo(model->getIndex(entry)), entry.data());
    // Only a trigger: a timed entry keeps its times.
    for (KxTimeInfo *other : model->timeList()) {
        // Called on a timed entry, the function must do nothing: the step count checked after the
        // loop stays the same.
        if (other->type() == KxDefs::TIT_Url)
            other->changeTriggerTimeWithUndo(0);
    }
    QCOMPARE(window.undo()->count() - stepsBefore, steps);

    const QString after = shapeOf(window.slot(Today));
    const QString name = entry->name();
    const double at = entry->fromTimeToMinutes();
    if (steps > 0) {
        window.undo()->undo();
        KxTest::settle();
        QCOMPARE(shapeOf(window.slot(Today)), before);
        QVERIFY(entry);
        window.undo()->redo();
        KxTest::settle();
        QCOMPARE(shapeOf(window.slot(Today)), after);
        // With a trigger made by the test, this also undoes its creation, so the day returns to
        // the text of the data row and not merely to the state before the minute changed.
        window.undoAll();
        QCOMPARE(shapeOf(window.slot(Today)), day);
        window.redoAll();
        QCOMPARE(shapeOf(window.slot(Today)), after);
    }
    QVERIFY(window.manager()->saveAll());
    const QString stored = KxTest::sqlite3(window.path(), u"SELECT start_time, end_time FROM schedule_tbl "
                                                          u"WHERE name = '%1'"_s.arg(name));
    // A trigger is stored with equal start and end. For 905 the expected output is 905.0|905.0,
    // the bar being the column separator of the sqlite3 tool.
    QCOMPARE(stored.trimmed(), u"%1|%1"_s.arg(QString::number(at, 'f', 1)));
}

// Makes 400 random edits over dates, a weekday slot and the default slot, then undoes and redoes
// the whole stack. This reaches mixtures of commands that the tests above do not combine. The
// sequence depends only on the seed, which is printed so that a failing run can be repeated.
void TestKxUndo::randomEdits()
{
    const quint32 seed = qEnvironmentVariableIsSet("KX_RANDOM_SEED") ? quint32(qEnvironmentVariableIntValue("KX_RANDOM_SEED"))
                                                                     : 20240515u;
    qInfo("seed %u (set KX_RANDOM_SEED to repeat another run)", seed);
    QRandomGenerator random(seed);
    // Gives 0 up to bound - 1, so the bound must be positive. randomEntry therefore checks for an
    // empty list before drawing.
    const auto pick = [&random](int bound) { return int(random.bounded(bound)); };

    EditWindow window;
    KxCalendarModel *model = window.model();
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    const QDate sunday(2024, 5, 12);
    window.add(sunday.addDays(1), u"all:/m 480-540:m1:/m 600-720:m2:/m T800:mt"_s);
    window.add(sunday.addDays(3), u"300-400:w:/w"_s);
    window.add(KxUtils::getDateForDayOfWeek(2), u"all:/tue 540-600:tue:/t"_s, KxDefs::DIT_DayOfWeek);
    window.add(QDate(2006, 7, 1), u"all:/default 0-60:night"_s, KxDefs::DIT_Default);
    const QMap<QString, QString> start = KxTest::windowShape(window.manager());
    // Stays in place for the whole run, since pasted days may land on occupied ones and ask at any
    // step.
    KxTest::DialogAnswer yes(dates, QDialogButtonBox::YesRole);

    // The slots edited: a week of dates, one weekday slot, the default slot.
    QList<QPair<QDate, KxDefs::DateInfoTypes>> places;
    for (int day = 0; day < 7; ++day)
        places.append({sunday.addDays(day), KxDefs::DIT_Date});
    places.append({KxUtils::getDateForDayOfWeek(2), KxDefs::DIT_DayOfWeek});
    places.append({QDate(2006, 7, 1), KxDefs::DIT_Default});
    const auto randomSlot = [&] {
        const auto &place = places.at(pick(int(places.size())));
        return window.slot(place.first, place.second);
    };
    const auto randomEntry = [&](KxDateInfo *slot) -> KxTimeInfo * {
        const auto &list = slot->timeModel()->timeList();
        return list.isEmpty() ? nullptr : list.at(pick(int(list.size())));
    };
    const auto selectSome = [&](KxDateInfo *slot) {
        for (KxTimeInfo *entry : slot->timeModel()->timeList())
            entry->setSelected(pick(2) == 0);
        slot->setDefaultTimeInfoSelected(pick(3) == 0);
    };
    // Picks a first day and toggles count - 1 more. Drawing a selected day again deselects it, so
    // fewer days than asked for, or none, may remain. Offsets go up to 8, so the selection can
    // also reach past the week.
    const auto selectDays = [&](int count) {
        const QDate first = sunday.addDays(pick(7));
        dates->select(first);
        for (int k = 1; k < count; ++k)
            dates->toggleSelection(sunday.addDays(pick(9)));
    };

    // Counts, per kind, the edits that changed the number of steps on the stack.
    QList<int> made(12, 0);
    for (int step = 0; step < 400; ++step) {
        // An earlier edit may have left another kind of slot on show. The cases below look up rows
        // by date, so the date view has to be back first.
        if (model->dateType() != KxDefs::DIT_Date)
            model->changeMainViewModel(KxDefs::DIT_Date, false);
        const int before = window.undo()->count();
        const int kind = pick(12);
        KxDateInfo *slot = randomSlot();
        KxTimeModel *times = slot->timeModel();
        switch (kind) {
        case 0: // a timed entry or a trigger in a date slot
        case 1: {
            const QDate day = sunday.addDays(pick(7));
            // A day has 288 steps of five minutes; the last one drawn, 287, is 23:55, so the time
            // never wraps into the next day.
            const QDateTime at(day, QTime(0, 0).addSecs(60 * 5 * pick(288)));
            model->createNewTimeInfo(at, kind == 0 ? KxDefs::TIT_Url : KxDefs::TIT_Trigger,
                                     u"n%1"_s.arg(step), u"/n%1"_s.arg(step));
            break;
        }
        case 2: { // an all-day entry for a date without one
            const QDate day = sunday.addDays(pick(7));
            if (!window.slot(day)->defaultTimeInfo())
                model->createDefaultTimeInfoWithUndo(model->indexOf(day), u"/d%1"_s.arg(step), KxDefs::DIT_Date);
            break;
        }
        case 3: { // a drag, plain or overriding
            selectSome(slot);
            times->preserveAllTimeInfo();
            // Between -200 and 200 minutes, so drags go both ways and can push entries against the
            // edges of the day.
            const double offset = double(pick(401) - 200);
            if (pick(3) == 0)
                times->moveTimeInfoOverride(offset);
            else
                times->moveTimeInfo(offset);
            times->recordAllTimeInfo();
            break;
        }
        case 4: // a time typed into the entry editor
            if (KxTimeInfo *entry = randomEntry(slot)) {
                // If the entry is not a trigger, control falls through to a second draw between
                // start and end. The end may be 1440, which is midnight at the close of the day;
                // the start stops at 1439.
                if (pick(2) == 0 && entry->type() == KxDefs::TIT_Trigger)
                    entry->changeTriggerTimeWithUndo(double(pick(1440)));
                else if (pick(2) == 0)
                    entry->changeFromTimeWithUndo(double(pick(1440)));
                else
                    entry->changeToTimeWithUndo(double(pick(1441)));
            }
            break;
        case 5:
            if (KxTimeInfo *entry = randomEntry(slot))
                entry->renameWithUndo(u"r%1"_s.arg(pick(4)));
            break;
        case 6: // a data folder, of a timed entry or of the all-day entry
            if (pick(3) == 0 && slot->defaultTimeInfo())
                slot->defaultTimeInfo()->changeUrlWithUndo(u"/a%1"_s.arg(pick(4)));
            else if (KxTimeInfo *entry = randomEntry(slot))
                entry->changeUrlWithUndo(u"/u%1"_s.arg(pick(4)));
            break;
        case 7:
            if (KxTimeInfo *entry = randomEntry(slot)) {
                // Zero to two programs, so setting an empty list is covered as well.
                QList<KxExecutableInfo> programs(pick(3), KxExecutableInfo::getRestartInfo());
                entry->changeExecutableInfo(programs, true);
            }
            break;
        case 8:
            selectSome(slot);
            times->removeTimeInfoWithUndo();
            break;
        case 9: { // copied entries pasted at a minute of another slot
            KxDateInfo *source = randomSlot();
            // Holds copies, not pointers: the source can be the same slot as the target, whose
            // entries the paste may replace.
            QList<KxTimeInfo> copied;
            if (source->defaultTimeInfo() && pick(2) == 0)
                copied.append(*source->defaultTimeInfo());
            for (const KxTimeInfo *entry : source->timeModel()->timeList()) {
                if (pick(2) == 0)
                    copied.append(*entry);
            }
            // Often onto an entry of the target, so that the paste replaces it.
            double minute = double(pick(1440));
            if (KxTimeInfo *under = randomEntry(slot); under && pick(2) == 0)
                minute = under->fromTimeToMinutes();
            KxTimeInfoManipurator paste(times);
            // Pushed only if the paste accepted the values. The null pointer means that this
            // caller does not ask whether entries overlap.
            if (paste.setPastingValues(KxTest::clipboardValue(copied, source->date()), minute, nullptr, pick(4) == 0))
                window.manager()->pushUndoCommand(new KxCommand::PasteTimeInfo(paste));
            break;
        }
        case 10: { // copied days pasted onto other days
            selectDays(1 + pick(2));
            const QByteArray copied = dates->selectedDateInfosAsCbor();
            selectDays(1 + pick(3));
            // The toggling in selectDays can leave no day selected, and then there is nothing to
            // paste.
            if (!copied.isEmpty())
                dates->pasteDateInfos(copied, true);
            break;
        }
        case 11:
            selectDays(1 + pick(2));
            dates->removeSelectedDateInfos(true);
            break;
        }
        if (window.undo()->count() != before)
            ++made[kind];
        // Settles only at every tenth step, so that many edits follow each other directly, with
        // whatever is still pending from the last.
        if (step % 10 == 0)
            KxTest::settle();
    }
    KxTest::settle();
    qInfo() << "steps recorded per kind of edit" << made << "stack" << window.undo()->count();
    // Each of the twelve kinds must have recorded something, or the run would pass without testing
    // that kind.
    for (int count : std::as_const(made))
        QVERIFY(count > 0);

    const QMap<QString, QString> end = KxTest::windowShape(window.manager());
    // Without a difference between start and end, the comparisons below would hold even if undo
    // and redo did nothing.
    QVERIFY(end != start);
    window.undoAll();
    compareShapes(KxTest::windowShape(window.manager()), start);
    window.redoAll();
    compareShapes(KxTest::windowShape(window.manager()), end);
}

// The include below is needed because the class with Q_OBJECT is declared in a .cpp file; its
// generated meta-object code has to be compiled in here.
QTEST_MAIN(TestKxUndo)
#include "tst_kxundo.moc"
