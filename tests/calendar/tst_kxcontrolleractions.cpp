/*
 * Checks how a calendar manager turns the focused day, the pane last pressed and the item last
 * activated into enabled menu actions, and how it routes edit commands between the calendar, an
 * open time editor and the window's undo stack. A typical test builds an EditWindow, gives the
 * manager a map of QActions, adds entries, then reports first a pane id and then an activated item
 * before it compares the outcome. Entries are written in minutes of the day: 540-600 is 9:00 to
 * 10:00, T600 a trigger at 10:00. Clock, settings and clipboard outlive a single test, so they are
 * reset around each one.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "EditTestSupport.h"
#include "KxCalendarGridModel.h"
#include "KxCalendarMonthModel.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

const QDate Today(2026, 4, 15); // in a month of 30 days
const QDate Other = Today.addDays(1);

// The main window's action map: one real QAction per id.
class Actions
{
public:
    Actions()
    {
        // The cast from int relies on the ids between these two being consecutive; an id outside
        // the range gets no action. The actions are children of m_owner, which deletes them when
        // this helper goes.
        for (int id = KxDefs::Act_NewScheduleFile; id <= KxDefs::Act_CheckStoredSchedule; ++id)
            m_map.insert(KxDefs::Actions(id), new QAction(&m_owner));
    }
    QMap<KxDefs::Actions, QAction *> *map() { return &m_map; }
    // The id has to be one the constructor inserted, since value() returns a null pointer for a
    // missing key.
    bool enabled(KxDefs::Actions id) const { return m_map.value(id)->isEnabled(); }
    // Copy, Cut, Delete, Select All, Deselect All, Move to Selected Time, Edit.
    QString editStates() const
    {
        // One character per action in the order of the list below, so the expected strings depend
        // on that order: 1111110 means that everything but the last one, Edit, is enabled. Moving
        // or adding an id shifts the positions in the strings the tests compare with.
        QString states;
        for (KxDefs::Actions id : {KxDefs::Act_Copy, KxDefs::Act_Cut, KxDefs::Act_Remove, KxDefs::Act_SelectAll,
                                   KxDefs::Act_DeselectAll, KxDefs::Act_MoveToSelectedTime,
                                   KxDefs::Act_EditTimeSchedule})
            states += enabled(id) ? u'1' : u'0';
        return states;
    }

private:
    // Declared before m_map and so destroyed after it. The map holds plain pointers and frees
    // nothing itself.
    QObject m_owner;
    QMap<KxDefs::Actions, QAction *> m_map;
};

// Stand-ins for the QML items the views report: plain items carrying the
// properties the activation record reads.
std::unique_ptr<QQuickItem> calendarItem(const QString &type, const QDate &date, double minutes = 0)
{
    // QQuickItem declares none of these properties, so setProperty stores them as dynamic ones
    // that can be read back by name. The minutes count from midnight: createAndAdd passes 600 and
    // gets an entry at 10:00. The caller owns the item and has to keep it alive for as long as it
    // should count as activated.
    auto item = std::make_unique<QQuickItem>();
    item->setProperty("itemType", type);
    item->setProperty("dateProp", date);
    item->setProperty("indexProp", 0);
    item->setProperty("minutesAtLastPressed", minutes);
    return item;
}

// The type decides where an undo goes: with "TimeInput" it goes to the window's stack, with an
// empty type to the field itself. canCut takes the value of canCopy, so a test cannot set the two
// apart here.
std::unique_ptr<QQuickItem> makeEditorField(const QString &type, bool canUndo, bool canCopy, bool canPaste)
{
    auto item = std::make_unique<QQuickItem>();
    item->setProperty("itemControlType", u"TimeItemEditor"_s);
    item->setProperty("itemType", type);
    item->setProperty("canUndo", canUndo);
    item->setProperty("canRedo", false);
    item->setProperty("canCopy", canCopy);
    item->setProperty("canCut", canCopy);
    item->setProperty("canPaste", canPaste);
    return item;
}

// Sets the flag both ways: an entry missing from the list is deselected, so an empty list clears
// the day's selection. The all-day entry goes by the bare word "all", even where it was added as
// "all:/a"; timed entries must match their whole shape, such as 540-600.
void selectEntries(const KxDateInfo *slot, const QStringList &shapes)
{
    if (KxTimeInfo *allDay = slot->defaultTimeInfo())
        allDay->setSelected(shapes.contains(u"all"_s));
    for (KxTimeInfo *entry : slot->timeModel()->timeList())
        entry->setSelected(shapes.contains(shapeOf(*entry)));
}

// Tells copied entries from copied days by the MIME format, with entries winning if both are
// present. An empty clipboard or plain text gives a null string, which compares equal to the
// QString() in the test rows.
QString clipboardKind()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (mime && mime->hasFormat(u"application/yelk-timeinfo"_s))
        return u"entries"_s;
    if (mime && mime->hasFormat(u"application/yelk-dateinfo"_s))
        return u"days"_s;
    return QString();
}

} // namespace

// The Edit menu over a real window: which actions are enabled in every pane,
// selection and editor case, and what each operation does there.
class TestKxControllerActions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, not just around each function. It finds
    // the rows of a test in the slot of the same name with _data appended, so the two names have
    // to be changed together.
    void init();
    void cleanup();

    void enabledStates_data();
    void enabledStates();
    void monthPaneSelectAndDeselect();
    void editorField_data();
    void editorField();
    void editorOpenAndClose();
    void effectiveSchedule();
    void statesFollowTheFocus_data();
    void statesFollowTheFocus();
    void editCommands_data();
    void editCommands();
    void undoRedoRoute();
    void activatedItemGoneReadsNull();
    void contextMenuRect_data();
    void contextMenuRect();
    void createAndAdd();
};

// The pinned day keeps the expected results independent of the machine's date. The clipboard
// belongs to the whole application, so content left by an earlier row would otherwise change the
// Paste states and the result of clipboardKind.
void TestKxControllerActions::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    QGuiApplication::clipboard()->clear();
}

void TestKxControllerActions::cleanup()
{
    KxTest::dropConnections();
    // An empty date-time replaces the fixed one, so that a time set by a test itself, such as
    // 14:25:45 in createAndAdd, does not carry over to the next.
    KxClock::setFixedDateTime({});
}

// Read together, the strings give the rules. Edit needs exactly one selected entry, Move to
// Selected Time needs a timed entry in the selection, Deselect All needs a selected entry, and
// Select All goes off once the whole day is selected. With no entry selected, Copy, Cut and Delete
// fall back to the selected days in the main and month panes, provided these hold content; the
// side pane has no such fallback.
void TestKxControllerActions::enabledStates_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("entries");       // of the focused day
    QTest::addColumn<QStringList>("selected");  // entries selected there
    QTest::addColumn<bool>("otherDayWithContent"); // a second selected day holding an entry
    QTest::addColumn<QString>("states");        // see Actions::editStates

    const QString three = u"540-600 600-660 700-760"_s;
    QTest::newRow("main, two of three selected")
        << u"mainView"_s << three << QStringList{u"540-600"_s, u"600-660"_s} << false << u"1111110"_s;
    QTest::newRow("main, one selected") << u"mainView"_s << three << QStringList{u"540-600"_s} << false
                                        << u"1111111"_s;
    QTest::newRow("main, all selected") << u"mainView"_s << three
                                        << QStringList{u"540-600"_s, u"600-660"_s, u"700-760"_s} << false
                                        << u"1110110"_s;
    // The all-day entry has no time of day to move, so the sixth character is 0. Select All stays
    // on because 540-600 is still unselected.
    QTest::newRow("main, only the all-day entry") << u"mainView"_s << u"all:/a 540-600"_s << QStringList{u"all"_s}
                                                  << false << u"1111101"_s;
    // Both entries of the day are selected, which turns off Select All and Edit. One timed entry
    // in the selection is enough to turn Move to Selected Time on again.
    QTest::newRow("main, all-day and one entry")
        << u"mainView"_s << u"all:/a 540-600"_s << QStringList{u"all"_s, u"540-600"_s} << false << u"1110110"_s;
    QTest::newRow("main, no entry but days with content")
        << u"mainView"_s << three << QStringList{} << true << u"1111000"_s;
    QTest::newRow("side, no entry but days with content")
        << u"sideView"_s << three << QStringList{} << true << u"0001000"_s;
    // An empty pane id gives the same states as the main pane does with one entry selected.
    QTest::newRow("no pane pressed yet") << QString() << three << QStringList{u"540-600"_s} << false
                                         << u"1111111"_s;
    QTest::newRow("main, empty day") << u"mainView"_s << QString() << QStringList{} << false << u"0000000"_s;
    QTest::newRow("month, focused day only") << u"monthView"_s << three << QStringList{} << false
                                             << u"1111000"_s;
    // Select All concerns days in the month pane, so it stays on for a day without entries,
    // whereas the same empty day in the main pane gives 0000000.
    QTest::newRow("month, empty days") << u"monthView"_s << QString() << QStringList{} << false << u"0001000"_s;
}

void TestKxControllerActions::enabledStates()
{
    QFETCH(QString, pane);
    QFETCH(QString, entries);
    QFETCH(QStringList, selected);
    QFETCH(bool, otherDayWithContent);
    QFETCH(QString, states);

    EditWindow window;
    Actions actions;
    window.manager()->setMenuActions(actions.map());
    window.add(Today, entries);
    if (otherDayWithContent)
        window.add(Other, u"800-860"_s);
    window.model()->focus(Today);
    window.model()->select(Today);
    // The focus is set once more after the toggle, so that the states are computed for Today
    // whichever day the toggle leaves focused.
    if (otherDayWithContent) {
        window.model()->toggleSelection(Other);
        window.model()->focus(Today);
    }
    selectEntries(window.slot(Today), selected);

    // The pane id has to be in place before the activation, because the states are compared
    // straight after it with no explicit recompute in between.
    window.manager()->setLastPressedViewId(pane);
    const auto column = calendarItem(pane == u"monthView"_s ? u"MonthCellItem"_s : u"WeekCalendarItem"_s, Today);
    window.manager()->onItemActivated(column.get());
    QCOMPARE(actions.editStates(), states);
}

void TestKxControllerActions::monthPaneSelectAndDeselect()
{
    EditWindow window;
    Actions actions;
    window.manager()->setMenuActions(actions.map());
    window.container(KxDefs::DIT_Date)->focus(Today);
    window.container(KxDefs::DIT_Date)->select(Today);
    window.manager()->setLastPressedViewId(u"monthView"_s);
    const auto cell = calendarItem(u"MonthCellItem"_s, Today);
    window.manager()->onItemActivated(cell.get());
    QVERIFY(actions.enabled(KxDefs::Act_SelectAll));
    QVERIFY(!actions.enabled(KxDefs::Act_DeselectAll));

    // Going through the QAction instead of a manager method also tests the connection behind the
    // menu entry. trigger() does nothing on a disabled action, so the check above that Select All
    // is enabled matters here.
    actions.map()->value(KxDefs::Act_SelectAll)->trigger();
    QVERIFY(!actions.enabled(KxDefs::Act_SelectAll));
    QVERIFY(actions.enabled(KxDefs::Act_DeselectAll));
    KxCalendarGridModel *grid = window.manager()->monthModel()->getModel(Today);
    QVERIFY(grid->areAllDaysSelectedInMonth());
    // A full recompute must agree with the states the action left behind. The selected days are
    // empty, so Copy, Cut and Delete are off, and with the whole month selected Deselect All alone
    // remains on.
    window.manager()->checkMenuEnabled();
    QCOMPARE(actions.editStates(), u"0000100"_s);

    // Created after Select All has run, so that the first recorded signal belongs to Deselect All
    // and can be expected to carry true.
    QSignalSpy selectAll(window.manager(), &KxCalendarManager::canSelectAllChanged);
    actions.map()->value(KxDefs::Act_DeselectAll)->trigger();
    // The focused day stays selected.
    QCOMPARE(grid->selectedCount(), qint64(1));
    QVERIFY(window.container(KxDefs::DIT_Date)->focusedDateInfo()->selected());
    QVERIFY(!selectAll.isEmpty());
    QCOMPARE(selectAll.first().first().toBool(), true);
    QVERIFY(actions.enabled(KxDefs::Act_SelectAll));
    QVERIFY(!actions.enabled(KxDefs::Act_DeselectAll));
}

void TestKxControllerActions::editorField_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("undoExpected");

    // The name field has its own undo; the time fields use the window's
    // stack, which holds one step here.
    QTest::newRow("name field") << QString() << false;
    QTest::newRow("minute field") << u"TimeInput"_s << true;
}

void TestKxControllerActions::editorField()
{
    QFETCH(QString, type);
    QFETCH(bool, undoExpected);

    EditWindow window;
    Actions actions;
    window.manager()->setMenuActions(actions.map());
    window.model()->focus(Today);
    // Puts one step on the window's undo stack. The field below reports canUndo as false, so an
    // enabled Undo can come from this stack alone, which is what tells the two kinds of field
    // apart.
    window.model()->createNewTimeInfo(QDateTime(Today, QTime(9, 0)));
    QVERIFY(window.undo()->canUndo());
    window.manager()->setLastPressedViewId(u"mainView"_s);

    const auto field = makeEditorField(type, false, true, false);
    window.manager()->onItemActivated(field.get());
    QVERIFY(window.manager()->isLastActivatedItemTimeInfoEditor());
    QVERIFY(actions.enabled(KxDefs::Act_Copy));
    QVERIFY(actions.enabled(KxDefs::Act_Cut));
    QVERIFY(!actions.enabled(KxDefs::Act_Remove));
    QVERIFY(!actions.enabled(KxDefs::Act_PasteAsIs));
    QVERIFY(!actions.enabled(KxDefs::Act_Paste));
    QVERIFY(!actions.enabled(KxDefs::Act_EditTimeSchedule));
    QVERIFY(!actions.enabled(KxDefs::Act_MoveToSelectedTime));
    QCOMPARE(actions.enabled(KxDefs::Act_Undo), undoExpected);

    // Reports of another item are ignored; the field's own are taken.
    const auto other = makeEditorField(type, false, false, false);
    // Reports count by the identity of the item, not by its type or properties: the second field
    // has the same type, yet its report leaves Copy enabled.
    window.manager()->setCanCopy(other.get(), false);
    QVERIFY(actions.enabled(KxDefs::Act_Copy));
    window.manager()->setCanCopy(field.get(), false);
    QVERIFY(!actions.enabled(KxDefs::Act_Copy));

    // With plain text on the clipboard, Paste follows it.
    QGuiApplication::clipboard()->setText(u"text"_s);
    QVERIFY(actions.enabled(KxDefs::Act_Paste));
    QVERIFY(!actions.enabled(KxDefs::Act_PasteAsIs));

    // The undo stack's reports reach the menu only for the time fields.
    const bool current = actions.enabled(KxDefs::Act_Undo);
    window.manager()->setCanUndo(!current);
    QCOMPARE(actions.enabled(KxDefs::Act_Undo), type == u"TimeInput"_s ? !current : current);
}

void TestKxControllerActions::editorOpenAndClose()
{
    EditWindow window;
    Actions actions;
    window.manager()->setMenuActions(actions.map());
    window.model()->focus(Today);
    window.add(Today, u"540-600"_s);
    selectEntries(window.slot(Today), {u"540-600"_s});
    window.manager()->setLastPressedViewId(u"mainView"_s);
    const auto column = calendarItem(u"WeekCalendarItem"_s, Today);
    window.manager()->onItemActivated(column.get());
    // Switched on by hand so that the snapshot below holds a known value for Undo. Undo follows
    // the stack while the editor is open, and closing must bring this value back.
    actions.map()->value(KxDefs::Act_Undo)->setEnabled(true);
    QVERIFY(actions.enabled(KxDefs::Act_Remove));
    QMap<KxDefs::Actions, bool> before;
    for (auto it = actions.map()->cbegin(); it != actions.map()->cend(); ++it)
        before.insert(it.key(), it.value()->isEnabled());

    window.manager()->setTimeItemEditorIsShown(true);
    window.manager()->onTimeInfoEditorOpened();
    QVERIFY(window.manager()->timeInfoEditorShowing());
    const QList<KxDefs::Actions> kept = {KxDefs::Act_Quit, KxDefs::Act_About, KxDefs::Act_FullScreen,
                                         KxDefs::Act_MaxWindow, KxDefs::Act_MinWindow};
    // The comparison works in both directions: the kept actions must be enabled, and the others,
    // apart from Undo and Redo, must be disabled.
    for (auto it = actions.map()->cbegin(); it != actions.map()->cend(); ++it) {
        if (it.key() == KxDefs::Act_Undo || it.key() == KxDefs::Act_Redo)
            continue; // they follow the undo stack again
        QCOMPARE(it.value()->isEnabled(), kept.contains(it.key()));
    }
    QCOMPARE(actions.enabled(KxDefs::Act_Undo), window.undo()->canUndo());

    // The saved states have to be back after this call, before onTimeInfoEditorClosed is reported.
    // That later call is checked just for its effect on timeInfoEditorShowing.
    window.manager()->setTimeItemEditorIsShown(false);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(actions.enabled(it.key()), it.value());
    window.manager()->onTimeInfoEditorClosed();
    QVERIFY(!window.manager()->timeInfoEditorShowing());
}

void TestKxControllerActions::effectiveSchedule()
{
    EditWindow window;
    Actions actions;
    window.manager()->setMenuActions(actions.map());
    QVERIFY(!actions.enabled(KxDefs::Act_ReturnToOriginalSchedule));
    QSignalSpy spy(window.manager(), &KxCalendarManager::canShowEffectiveSchedule);

    window.manager()->onCurrentDateChanged(window.slot(Today));
    QCOMPARE(spy.last().first().toBool(), false); // blank
    // A weekly entry on Wednesdays governs Today (a Wednesday).
    window.add(KxUtils::getDateForDayOfWeek(Today.dayOfWeek()), u"540-600"_s, KxDefs::DIT_DayOfWeek);
    // The entry was added to the day-of-week container, not to Today's own slot, yet Today's
    // schedule type changes. Checking it first shows that the weekly entry governs the day before
    // the manager is asked about it.
    QCOMPARE(window.slot(Today)->scheduleType(), KxDefs::SCT_DayOfWeek);
    window.manager()->onCurrentDateChanged(window.slot(Today));
    QCOMPARE(spy.last().first().toBool(), true);
    QVERIFY(actions.enabled(KxDefs::Act_ShowEffectiveSchedule));
    // Null means that there is no current day, and it must be reported as false. Without a new
    // signal, last() would still hold the true of the call before and the comparison would fail.
    window.manager()->onCurrentDateChanged(nullptr);
    QCOMPARE(spy.last().first().toBool(), false);
}

void TestKxControllerActions::statesFollowTheFocus_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("states"); // see Actions::editStates

    // Today holds two entries, none selected; the states are computed there
    // first, then the focus goes to an empty slot, or comes to Today, by a
    // way that is no activation.
    QTest::newRow("an undo returns to the day of its step") << u"undo"_s << u"0000000"_s;
    QTest::newRow("an undo returns to the kind of its step") << u"undo in another kind"_s << u"0000000"_s;
    // As the load's deferred focus on today and a switch of kind focus.
    QTest::newRow("the model focuses today") << u"focus"_s << u"0001000"_s;
}

// The edit states are those of the slot that has the focus when the signals
// have come in, whichever came first: the recompute of an edit or the focus
// it brings back.
void TestKxControllerActions::statesFollowTheFocus()
{
    QFETCH(QString, sequence);
    QFETCH(QString, states);

    EditWindow window;
    Actions actions;
    KxCalendarManager *manager = window.manager();
    manager->setMenuActions(actions.map());
    window.add(Today, u"540-600 600-660"_s);
    manager->setLastPressedViewId(u"sideView"_s);
    const auto today = calendarItem(u"WeekCalendarItem"_s, Today);

    // Other is empty, so activating it gives 0000000. After that just the model's focus moves to
    // Today, with no activation, and Select All has to come on by itself.
    if (sequence == u"focus"_s) {
        window.model()->focus(Other);
        const auto other = calendarItem(u"WeekCalendarItem"_s, Other);
        manager->onItemActivated(other.get());
        QCOMPARE(actions.editStates(), u"0000000"_s);
        window.model()->focus(Today);
    } else {
        const bool otherKind = sequence == u"undo in another kind"_s;
        // The day on which the undoable step is made: the first date of the holiday container, or
        // the day after Today in the same container. Undo must later bring the focus back to it.
        const QDate stepDate = otherKind ? window.container(KxDefs::DIT_Holiday)->firstDate() : Other;
        if (otherKind) {
            manager->changeCalendarModelContainer(KxDefs::DIT_Holiday);
            // The focus reaches the new container after a delay, so the test polls for it.
            // Creating the entry earlier could miss the intended slot.
            QTRY_VERIFY(window.model()->focusedDate() == stepDate);
        } else {
            window.model()->focus(Other);
        }
        QVERIFY(window.model()->createNewTimeInfo(QDateTime(stepDate, QTime(9, 0))));
        if (otherKind) {
            manager->changeCalendarModelContainer(KxDefs::DIT_Date);
            KxTest::settle();
        }
        // Moves away from the day of the step and has the states computed for Today, where two
        // unselected entries leave Select All alone enabled. If undo failed to refresh the menu,
        // this 0001000 would remain and the final comparison would fail.
        window.model()->focus(Today);
        manager->onItemActivated(today.get());
        QCOMPARE(actions.editStates(), u"0001000"_s);
        manager->undo();
        QCOMPARE(window.model()->dateType(), otherKind ? KxDefs::DIT_Holiday : KxDefs::DIT_Date);
        QCOMPARE(window.model()->focusedDate(), stepDate);
    }
    // Compared before checkMenuEnabled runs, since that recompute would hide a stale state left by
    // the undo.
    QCOMPARE(actions.editStates(), states);
    // The same as a recompute from scratch gives.
    manager->checkMenuEnabled();
    QCOMPARE(actions.editStates(), states);
}

void TestKxControllerActions::editCommands_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("entrySelected"); // 540-600 of the focused day
    QTest::addColumn<QString>("focusedAfter");
    QTest::addColumn<QString>("otherAfter");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("selectedAfter"); // selected timed entries of the focused day
    QTest::addColumn<int>("editorSignals");

    const QString both = u"540-600 600-660"_s;
    const QString other = u"700-760"_s;
    const QString main = u"mainView"_s;
    const QString side = u"sideView"_s;
    const QString month = u"monthView"_s;
    // pane, editor, operation, entry selected -> focused day, other day, clipboard, selected, editor signals
    QTest::newRow("remove, editor") << main << true << u"remove"_s << true << both << other << QString() << 1 << 0;
    // In the month pane whole days are removed: both selected days end up empty, even though a
    // single entry is selected. In the main pane a selected entry takes precedence, so there just
    // 540-600 goes and the other day keeps its own.
    QTest::newRow("remove, month") << month << false << u"remove"_s << true << QString() << QString() << QString()
                                   << 0 << 0;
    QTest::newRow("remove, main, entries") << main << false << u"remove"_s << true << u"600-660"_s << other
                                           << QString() << 0 << 0;
    QTest::newRow("remove, main, days") << main << false << u"remove"_s << false << QString() << QString()
                                        << QString() << 0 << 0;
    QTest::newRow("remove, side") << side << false << u"remove"_s << true << u"600-660"_s << other << QString() << 0
                                  << 0;
    QTest::newRow("remove, side, nothing selected")
        << side << false << u"remove"_s << false << both << other << QString() << 0 << 0;
    // In the editor the command becomes one signal for the field. Nothing here answers that
    // signal, so the clipboard stays empty and the calendar keeps its entries.
    QTest::newRow("copy, editor") << main << true << u"copy"_s << true << both << other << QString() << 1 << 1;
    QTest::newRow("copy, month") << month << false << u"copy"_s << true << both << other << u"days"_s << 1 << 0;
    QTest::newRow("copy, main, entries") << main << false << u"copy"_s << true << both << other << u"entries"_s << 1
                                         << 0;
    QTest::newRow("copy, main, days") << main << false << u"copy"_s << false << both << other << u"days"_s << 0 << 0;
    QTest::newRow("copy, side, nothing selected")
        << side << false << u"copy"_s << false << both << other << QString() << 0 << 0;
    QTest::newRow("cut, editor") << main << true << u"cut"_s << true << both << other << QString() << 1 << 1;
    QTest::newRow("cut, month") << month << false << u"cut"_s << false << QString() << QString() << u"days"_s << 0
                                << 0;
    QTest::newRow("cut, main, entries") << main << false << u"cut"_s << true << u"600-660"_s << other
                                        << u"entries"_s << 0 << 0;
    QTest::newRow("cut, main, days") << main << false << u"cut"_s << false << QString() << QString() << u"days"_s
                                     << 0 << 0;
    QTest::newRow("cut, side") << side << false << u"cut"_s << true << u"600-660"_s << other << u"entries"_s << 0
                               << 0;
    QTest::newRow("paste, editor") << main << true << u"paste"_s << true << both << other << QString() << 1 << 1;
    QTest::newRow("paste as is, editor") << main << true << u"pasteAsIs"_s << true << both << other << QString() << 1
                                         << 1;
    // Select All raises the count from one to two on the focused day. The other selected day is
    // not part of this count.
    QTest::newRow("select all, main") << main << false << u"selectAll"_s << true << both << other << QString() << 2
                                      << 0;
    QTest::newRow("select all, no pane") << QString() << false << u"selectAll"_s << true << both << other
                                         << QString() << 2 << 0;
    QTest::newRow("select all, editor") << main << true << u"selectAll"_s << true << both << other << QString() << 1
                                        << 1;
    QTest::newRow("deselect all, side") << side << false << u"deselectAll"_s << true << both << other << QString()
                                        << 0 << 0;
    // Deselect All does nothing while an editor field is active: the entry stays selected and no
    // signal is sent, unlike Select All in the row before last.
    QTest::newRow("deselect all, editor") << main << true << u"deselectAll"_s << true << both << other << QString()
                                          << 1 << 0;
}

void TestKxControllerActions::editCommands()
{
    QFETCH(QString, pane);
    QFETCH(bool, editor);
    QFETCH(QString, operation);
    QFETCH(bool, entrySelected);
    QFETCH(QString, focusedAfter);
    QFETCH(QString, otherAfter);
    QFETCH(QString, clipboard);
    QFETCH(int, selectedAfter);
    QFETCH(int, editorSignals);

    EditWindow window;
    Actions actions;
    KxCalendarManager *manager = window.manager();
    manager->setMenuActions(actions.map());
    window.add(Today, u"540-600 600-660"_s);
    window.add(Other, u"700-760"_s);
    window.model()->focus(Today);
    window.model()->select(Today);
    window.model()->toggleSelection(Other);
    window.model()->focus(Today);
    selectEntries(window.slot(Today), entrySelected ? QStringList{u"540-600"_s} : QStringList{});

    int editorRequests = 0;
    // The six signals feed one counter, so an expected 1 also shows that no second editor request
    // was sent. Remove and Deselect All have no signal in this list, and their editor rows expect
    // 0.
    for (auto signal : {&KxCalendarManager::selectAllOnItemInTimeItemEditor,
                        &KxCalendarManager::copyOnItemInTimeItemEditor, &KxCalendarManager::cutOnItemInTimeItemEditor,
                        &KxCalendarManager::pasteOnItemInTimeItemEditor,
                        &KxCalendarManager::undoOnItemInTimeItemEditor,
                        &KxCalendarManager::redoOnItemInTimeItemEditor})
        connect(manager, signal, manager, [&editorRequests] { ++editorRequests; });

    manager->setLastPressedViewId(pane);
    const auto column = calendarItem(u"WeekCalendarItem"_s, Today, 900);
    const auto field = makeEditorField(QString(), false, true, true);
    manager->onItemActivated(editor ? field.get() : column.get());
    // The operation is called by name, so it has to be a slot or invokable method without required
    // arguments. A name that does not resolve makes invokeMethod return false, and the row fails
    // here instead of passing without any effect.
    QVERIFY(QMetaObject::invokeMethod(manager, operation.toLatin1().constData()));
    KxTest::settle();

    QCOMPARE(shapeOf(window.slot(Today)), focusedAfter);
    QCOMPARE(shapeOf(window.slot(Other)), otherAfter);
    QCOMPARE(clipboardKind(), clipboard);
    QCOMPARE(window.slot(Today)->timeInfoSelectionCount(), qsizetype(selectedAfter));
    QCOMPARE(editorRequests, editorSignals);

    // Every change above is one undo step that undo takes back whole.
    if (focusedAfter != u"540-600 600-660"_s || otherAfter != u"700-760"_s) {
        // A count of 1 holds even where two days are emptied at once, as in "cut, month". It also
        // means that adding the entries during setup puts no step on the stack.
        QCOMPARE(window.undo()->count(), 1);
        window.manager()->undo();
        KxTest::settle();
        QCOMPARE(shapeOf(window.slot(Today)), u"540-600 600-660"_s);
        QCOMPARE(shapeOf(window.slot(Other)), u"700-760"_s);
    }
}

void TestKxControllerActions::undoRedoRoute()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    window.model()->focus(Today);
    window.model()->createNewTimeInfo(QDateTime(Today, QTime(9, 0)));
    QSignalSpy editorUndo(manager, &KxCalendarManager::undoOnItemInTimeItemEditor);

    // The name field can undo by itself, so the manager sends one signal and leaves the window's
    // stack alone: the created entry can still be undone.
    const auto name = makeEditorField(QString(), true, false, false);
    manager->onItemActivated(name.get());
    manager->undo();
    QCOMPARE(editorUndo.size(), 1);
    QVERIFY(window.undo()->canUndo());

    // For a time field the manager uses the window's stack even though the field reports canUndo
    // as false. The signal count staying at 1 shows that the field was not asked.
    const auto minute = makeEditorField(u"TimeInput"_s, false, false, false);
    manager->onItemActivated(minute.get());
    manager->undo();
    QCOMPARE(editorUndo.size(), 1);
    QVERIFY(!window.undo()->canUndo());
    manager->redo();
    QVERIFY(window.undo()->canUndo());
}

void TestKxControllerActions::activatedItemGoneReadsNull()
{
    EditWindow window;
    Actions actions;
    KxCalendarManager *manager = window.manager();
    manager->setMenuActions(actions.map());
    auto field = makeEditorField(QString(), true, true, false);
    manager->onItemActivated(field.get());
    QVERIFY(actions.enabled(KxDefs::Act_Copy));
    QCOMPARE(manager->lastActivatedItemRecord().value(u"object"_s).value<QObject *>(), field.get());

    // QML destroys the field: the record must not hand out a dangling item.
    QQuickItem *gone = field.get();
    field.reset();
    QVERIFY(!manager->lastActivatedItemRecord().value(u"object"_s).value<QObject *>());
    // Created after the field is destroyed, so it records just what follows: neither a recompute
    // nor a late report under the old address may change Copy.
    QSignalSpy copy(manager, &KxCalendarManager::canCopyChanged);
    manager->checkMenuEnabled();
    QVERIFY(copy.isEmpty());
    manager->setCanCopy(reinterpret_cast<QQuickItem *>(gone), false);
    QVERIFY(copy.isEmpty());
}

void TestKxControllerActions::contextMenuRect_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("menu");
    QTest::addColumn<QList<int>>("paddings"); // left, right, top
    QTest::addColumn<QRectF>("expected");

    const QRect fullHd(0, 0, 1920, 1080);
    // The two axes differ. Horizontally 1900 + 200 passes 1920, so the menu flips to the left of
    // the cursor: 1900 - 200 = 1700. Vertically 1000 + 300 passes 1080, so it is pushed up to the
    // bottom edge: 1080 - 300 = 780.
    QTest::newRow("bottom right corner") << QPoint(1900, 1000) << fullHd << QSize(200, 300) << QList<int>{0, 0, 0}
                                         << QRectF(1700, 780, 200, 300);
    QTest::newRow("room everywhere") << QPoint(100, 100) << fullHd << QSize(200, 300) << QList<int>{0, 0, 0}
                                     << QRectF(100, 100, 200, 300);
    // Opening to the right, x loses the second padding, 100 - 4 = 96, and y the third, 100 - 6 =
    // 94. The first value, 9, does not affect this result.
    QTest::newRow("paddings") << QPoint(100, 100) << fullHd << QSize(200, 300) << QList<int>{9, 4, 6}
                              << QRectF(96, 94, 200, 300);
    // When flipped, the second padding is added instead: 1800 - 200 + 4 = 1604.
    QTest::newRow("to the left with padding") << QPoint(1800, 100) << fullHd << QSize(200, 300)
                                              << QList<int>{0, 4, 0} << QRectF(1604, 100, 200, 300);
    // Touching the edge still counts as fitting: 1720 + 200 is exactly 1920 and 780 + 300 exactly
    // 1080, so the menu stays at the cursor.
    QTest::newRow("fits exactly") << QPoint(1720, 780) << fullHd << QSize(200, 300) << QList<int>{0, 0, 0}
                                  << QRectF(1720, 780, 200, 300);
    // The size is first cut to the screen, 100 by 80. Then 10 + 100 passes the right edge, which
    // gives x = 10 - 100 = -90, and y becomes 80 - 80 = 0.
    QTest::newRow("larger than the screen") << QPoint(10, 10) << QRect(0, 0, 100, 80) << QSize(200, 300)
                                            << QList<int>{0, 0, 0} << QRectF(-90, 0, 100, 80);
    // The right edge is 1920 + 1280 = 3200, so 2000 + 200 fits. Comparing with the width alone
    // would flip the menu.
    QTest::newRow("second screen") << QPoint(2000, 50) << QRect(1920, 0, 1280, 1024) << QSize(200, 300)
                                   << QList<int>{0, 0, 0} << QRectF(2000, 50, 200, 300);
}

void TestKxControllerActions::contextMenuRect()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, screen);
    QFETCH(QSize, menu);
    QFETCH(QList<int>, paddings);
    QFETCH(QRectF, expected);
    QCOMPARE(KxCalendarManager::contextMenuRect(cursor, screen, menu, paddings.at(0), paddings.at(1), paddings.at(2)),
             expected);

    EditWindow window;
    // An object without size properties is treated like null: both give an empty rectangle.
    QObject noSize;
    QCOMPARE(window.manager()->calcContextMenuPosition(&noSize), QRectF());
    QCOMPARE(window.manager()->calcContextMenuPosition(nullptr), QRectF());
}

void TestKxControllerActions::createAndAdd()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    window.model()->focus(Today);
    QSignalSpy center(manager, &KxCalendarManager::requestMoveToVerticalCenter);
    QSignalSpy editorRequest(manager, &KxCalendarManager::showTimeItemEditorRequested);

    const auto column = calendarItem(u"WeekCalendarItem"_s, Today, 600);
    manager->onItemActivated(column.get());
    // The pressed column supplies the start: 600 minutes is 10:00, which is also the time the view
    // is asked to centre on. Creating the trigger requests the editor once.
    manager->createNewTimeItem(KxDefs::TIT_Trigger);
    QCOMPARE(shapeOf(window.slot(Today)), u"T600"_s);
    QCOMPARE(center.last().first().toTime(), QTime(10, 0));
    QCOMPARE(editorRequest.size(), 1);

    // Without a pressed column the clock gives the minute, never its seconds:
    // a trigger must start on the minute the look-up asks for.
    manager->onItemInactivated();
    // 14:25 is 14 * 60 + 25 = 865, and the 45.5 seconds have to vanish. The trigger becomes T865,
    // and the Url entry runs for an hour, 865-925.
    KxClock::setFixedDateTime(QDateTime(Today, QTime(14, 25, 45, 500)));
    manager->createNewTimeItem(KxDefs::TIT_Trigger);
    manager->createNewTimeItem(KxDefs::TIT_Url);
    QCOMPARE(shapeOf(window.slot(Today)), u"T600 T865 865-925"_s);

    // A start at 23:59:30 is refused, and the caller learns of it through the return value alone.
    QVERIFY(!manager->addTimeInfo(Today, QTime(23, 59, 30)));
    QVERIFY(manager->addTimeInfo(Other, QTime(8, 0)));
    QCOMPARE(shapeOf(window.slot(Other)), u"480-540"_s);
    // An hour from 23:30 would wrap past midnight; it ends with the day.
    QVERIFY(manager->addTimeInfo(Other, QTime(23, 30)));
    // 23:30 is 23 * 60 + 30 = 1410. The entry is found as the last in the list, after the one at
    // 480.
    QCOMPARE(window.slot(Other)->timeModel()->timeList().last()->fromTimeToMinutes(), 1410.0);
}

// Supplies main() with the application object that the clipboard and the event loop need. As the
// Q_OBJECT class is defined in a .cpp, its moc output has to be included after it.
QTEST_MAIN(TestKxControllerActions)
#include "tst_kxcontrolleractions.moc"
