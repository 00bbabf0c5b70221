/*
 * Drives a KxCalendarManager through a test window and checks what it signals and what state it
 * keeps while views change, dialogs are answered and schedules are deleted. init writes fresh
 * settings and pins today before each data row, so the dates and week positions in the tables
 * hold. Most tests put a QSignalSpy on the manager, make one call and read the recorded arguments.
 * Dialogs are answered by hand: the id carried by requestToOpenDialog goes back through
 * onDialogResultRecieved, whereas the blocking question needs a QML root item with a function of
 * its own.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "EditTestSupport.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

const QDate Today(2026, 4, 15); // a Wednesday

// The root document's message dialog: answers with `answer` once the event
// loop runs, as the real dialog does when the user clicks.
std::unique_ptr<QQuickItem> messageRoot(QQmlEngine &engine, bool answer, bool withFunction = true)
{
    QQmlComponent component(&engine);
    // messageResult is set at once, but the quit is put off with Qt.callLater: an event loop
    // forgets a quit that comes before it has started, and the blocking call would then never
    // return. Without the function the item stands for a root that cannot ask.
    const QByteArray function = withFunction ? QByteArrayLiteral(
                                                   " function openMessageDialog(loop, title, message) {"
                                                   "  asked++; lastTitle = title; messageResult = answer ? 1 : 0;"
                                                   "  Qt.callLater(loop.quit) }")
                                             : QByteArray();
    component.setData("import QtQuick\nItem { property int messageResult: 0; property int asked: 0;"
                      " property string lastTitle; property bool answer: false;"
                          + function + " }",
                      QUrl());
    // create() gives null when the QML does not compile, and the null is handed on to the test.
    // The engine must outlive the returned item.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (root)
        root->setProperty("answer", answer);
    return root;
}

} // namespace

// Views and navigation, dialogs with callbacks, the blocking question and
// the deletion of all schedules of a kind.
class TestKxControllerViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void viewType_data();
    void viewType();
    void jumpToGoverningSlotAndBack();
    void noJumpForOwnOrBlankSlots_data();
    void noJumpForOwnOrBlankSlots();
    void popEmptyStack();
    void daySequences_data();
    void daySequences();
    void japaneseTexts();
    void dialogCallbacks_data();
    void dialogCallbacks();
    void messageDialog();
    void removeAll_data();
    void removeAll();
    void removeAllCancelled();
    void removeNothingKeepsTheUnsavedMark();
};

void TestKxControllerViews::init()
{
    // Sunday first is the setting for tests that do not care. viewType and daySequences write the
    // settings again before they make their window.
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxControllerViews::cleanup()
{
    KxTest::dropConnections();
    // An invalid date and time takes the place of the pinned one, so the fixed today does not
    // reach beyond the test.
    KxClock::setFixedDateTime({});
}

void TestKxControllerViews::viewType_data()
{
    QTest::addColumn<QDate>("focused");
    QTest::addColumn<int>("back"); // rows before the focused one
    // 15 April lies three rows after Sunday, 12 April.
    QTest::newRow("Wednesday") << Today << 3;
    // With Monday as the first day this Sunday would end its week, six rows after the start; the
    // expected 0 shows that the week view starts at the Sunday itself.
    QTest::newRow("Sunday") << QDate(2026, 4, 19) << 0;
}

void TestKxControllerViews::viewType()
{
    QFETCH(QDate, focused);
    QFETCH(int, back);
    KxTest::freshSettings(Qt::Monday); // the Sunday rule holds whatever the first day
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    // A new window is already in the week view, as popEmptyStack checks. Going to the day view
    // first makes the switch below a real change, and doing so before the spies exist keeps it out
    // of their counts.
    manager->setViewType(KxDefs::View_Day);
    window.model()->focus(focused);
    QSignalSpy rows(manager, &KxCalendarManager::requestToChangeCurrentIndex);
    QSignalSpy changed(manager, &KxCalendarManager::viewTypeChanged);

    // Setting the property by name takes the way QML takes, through the property's setter. The
    // result would be false if the property could not be written.
    QVERIFY(manager->setProperty("viewType", int(KxDefs::View_Week)));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first().value<qsizetype>(), window.model()->indexOf(focused) - back);
    // Asking for the view already shown must not signal again, so the count stays at 1.
    manager->changeView(KxDefs::View_Week);
    QCOMPARE(changed.size(), 1);
}

void TestKxControllerViews::jumpToGoverningSlotAndBack()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    // Today has no entry of its own, so the slot of its weekday governs it. That is what gives the
    // jump a place to go.
    window.add(KxUtils::getDateForDayOfWeek(Today.dayOfWeek()), u"540-600"_s, KxDefs::DIT_DayOfWeek);
    window.model()->focus(Today);
    window.model()->select(Today);
    const KxCalendarManagerBase::ViewSet before = manager->getCurrentViewSet();
    QSignalSpy canReturn(manager, &KxCalendarManager::canReturnToOriginalScheduleView);
    QSignalSpy moved(manager, &KxCalendarManager::moveToDate);

    // The jump pushes the current view set on the stack and switches the model to the weekday
    // slots. moveToDate may come only once the event loop runs, hence the waiting check further
    // down.
    manager->changeMainViewModelByCurrentTarget();
    QCOMPARE(manager->mainViewStackCount(), 1);
    QCOMPARE(canReturn.last().first().toBool(), true);
    QCOMPARE(manager->calendarModelDateType(), KxDefs::DIT_DayOfWeek);
    QTRY_VERIFY(!moved.isEmpty());
    // The weekday slots have dates from getDateForDayOfWeek, which need not be this week's, so
    // only the weekday can be compared.
    QCOMPARE(moved.last().first().toDate().dayOfWeek(), Today.dayOfWeek());
    QCOMPARE(window.model()->focusedDate().dayOfWeek(), Today.dayOfWeek());

    // Clearing the spy makes the next wait depend on the way back; the signals of the jump would
    // satisfy it at once.
    moved.clear();
    manager->changeMainViewModelByStackBack();
    QCOMPARE(manager->mainViewStackCount(), 0);
    QCOMPARE(canReturn.last().first().toBool(), false);
    QCOMPARE(manager->calendarModelDateType(), KxDefs::DIT_Date);
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().first().toDate(), Today);
    // The way back restores the whole view set, selection and focus included, and not just the
    // kind of model.
    QCOMPARE(manager->getCurrentViewSet(), before);
}

void TestKxControllerViews::noJumpForOwnOrBlankSlots_data()
{
    QTest::addColumn<bool>("ownEntries");
    // A date with entries governs itself and a blank one is governed by nothing, so in neither
    // case is there another slot to show.
    QTest::newRow("own date slot") << true;
    QTest::newRow("blank") << false;
}

void TestKxControllerViews::noJumpForOwnOrBlankSlots()
{
    QFETCH(bool, ownEntries);
    EditWindow window;
    if (ownEntries)
        window.add(Today, u"540-600"_s);
    window.model()->focus(Today);
    QSignalSpy count(window.manager(), &KxCalendarManager::mainViewStackCountChanged);
    window.manager()->changeMainViewModelByCurrentTarget();
    // No change of the count means that nothing was pushed, so there is no useless step back
    // either.
    QVERIFY(count.isEmpty());
    QCOMPARE(window.manager()->calendarModelDateType(), KxDefs::DIT_Date);
}

void TestKxControllerViews::popEmptyStack()
{
    // A default view set is all zeros with an empty selection.
    const KxCalendarManagerBase::ViewSet blank;
    QCOMPARE(blank.viewType, KxDefs::View_Day);
    QCOMPARE(blank.dateType, KxDefs::DIT_Unknown);
    QVERIFY(blank.selectionInfo.selectedDates.isEmpty());
    QVERIFY(blank.selectionInfo.selectionOrder.isEmpty());
    QVERIFY(!blank.selectionInfo.focusedDate.isValid());

    EditWindow window;
    QSignalSpy count(window.manager(), &KxCalendarManager::mainViewStackCountChanged);
    // Popping an empty stack gives the default view set and leaves the count alone, so nothing is
    // signalled.
    QCOMPARE(window.manager()->popMainView(), blank);
    QVERIFY(count.isEmpty());
    // The returned set says day view, yet the window keeps its week view: popping alone does not
    // apply what it returns.
    QCOMPARE(window.manager()->getCurrentViewSet().viewType, KxDefs::View_Week);
}

void TestKxControllerViews::daySequences_data()
{
    QTest::addColumn<int>("firstDay");
    // Positions count from 1 at the first day of the week. With Saturday first, Saturday is 1,
    // Sunday 2 and Friday, the last day, 7.
    QTest::addColumn<int>("sundayNumber");
    QTest::addColumn<int>("lastDay");
    QTest::newRow("Sunday first") << int(Qt::Sunday) << 1 << int(Qt::Saturday);
    QTest::newRow("Monday first") << int(Qt::Monday) << 7 << int(Qt::Sunday);
    QTest::newRow("Saturday first") << int(Qt::Saturday) << 2 << int(Qt::Friday);
}

void TestKxControllerViews::daySequences()
{
    QFETCH(int, firstDay);
    QFETCH(int, sundayNumber);
    QFETCH(int, lastDay);
    KxTest::freshSettings(Qt::DayOfWeek(firstDay));
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    QCOMPARE(manager->getDayOfWeekSequenceNumber(Qt::Sunday), sundayNumber);
    QCOMPARE(manager->getDayOfWeekSequenceNumberByDate(QDate(2026, 4, 19)), sundayNumber);
    // Real positions start at 1, so 0 can stand for an invalid date.
    QCOMPARE(manager->getDayOfWeekSequenceNumberByDate(QDate()), 0);
    QCOMPARE(manager->property("lastDayOfWeek").toInt(), lastDay);
    QCOMPARE(manager->property("firstDayOfWeek").toInt(), firstDay);
    // The first day can be read through the property but not changed there, so the write is
    // refused.
    QVERIFY(!manager->setProperty("firstDayOfWeek", int(Qt::Tuesday)));
    // The sequence starts at the day passed in and wraps from 7 to 1, whatever first day the
    // settings hold. The parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(manager->getDayOfWeekSequence(Qt::Saturday), (QList<int>{6, 7, 1, 2, 3, 4, 5}));
    // 9 is no day of the week; the answer is then the sequence from Sunday.
    QCOMPARE(manager->getDayOfWeekSequence(Qt::DayOfWeek(9)), (QList<int>{7, 1, 2, 3, 4, 5, 6}));
}

void TestKxControllerViews::japaneseTexts()
{
    EditWindow window;
    window.manager()->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(window.manager()->property("dayString").toString(), u"日"_s);
    QCOMPARE(window.manager()->property("toTodayString").toString(), u"今日"_s);
    // The month is counted from zero here: 1 gives February.
    QCOMPARE(window.manager()->getCalenderHeaderString(2026, 1), u"2026年 2月"_s);
}

void TestKxControllerViews::dialogCallbacks_data()
{
    // The numbers are values of QDialogButtonBox::ButtonRole: 5 is YesRole and 1 is RejectRole.
    QTest::addColumn<QList<int>>("roles");  // roles with a callback
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("ran");
    QTest::newRow("yes") << QList<int>{5, 1} << 5 << QList<int>{5};
    QTest::newRow("escape") << QList<int>{5, 1} << 1 << QList<int>{1};
    // A role without a callback runs nothing, but the answer must still end the dialog, which the
    // pending count below checks.
    QTest::newRow("cancel without callback") << QList<int>{5} << 1 << QList<int>{};
}

void TestKxControllerViews::dialogCallbacks()
{
    QFETCH(QList<int>, roles);
    QFETCH(int, answer);
    QFETCH(QList<int>, ran);

    EditWindow window;
    KxCalendarManager *manager = window.manager();
    QList<int> called;
    KxCallbackInfo info;
    // The role is captured by value because each callback runs after its turn of the loop is over;
    // the list is captured by reference to collect the calls.
    for (const int role : roles)
        info.add(role, [&called, role] { called.append(role); });
    QSignalSpy requested(manager, &KxCalendarManager::requestToOpenDialog);
    manager->openDialogWithCallback(u"T"_s, u"M"_s, QDialogButtonBox::Yes | QDialogButtonBox::Cancel,
                                    KxDefs::Icon_Warning, info, 1);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(3).toString(), u"warning"_s);
    // The id is the only link between the dialog and its callbacks, so it must arrive in the
    // signal exactly as the callback info holds it.
    const ulong id = requested.first().at(4).value<ulong>();
    QCOMPARE(id, ulong(info.id()));
    QCOMPARE(requested.first().at(5).toInt(), 1);

    // An answer with an id nobody waits for is ignored and leaves the real dialog pending.
    manager->onDialogResultRecieved(ulong(9999999), answer);
    QVERIFY(called.isEmpty());
    manager->onDialogResultRecieved(id, answer);
    QCOMPARE(called, ran);
    QCOMPARE(manager->pendingDialogCount(), 0);
    // The first answer took the dialog out of the pending ones, so a repeated answer finds nothing
    // and no callback runs twice.
    manager->onDialogResultRecieved(id, answer);
    QCOMPARE(called, ran);

    // The date container's question reaches the same road.
    requested.clear();
    KxDateInfoContainer *dates = window.container(KxDefs::DIT_Date);
    emit dates->requestModalDialog(u"Override"_s, u"?"_s, QDialogButtonBox::Yes, KxDefs::Icon_Question,
                                   KxCallbackInfo(), 0);
    QCOMPARE(requested.size(), 1);
}

void TestKxControllerViews::messageDialog()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    // 0 is the answer both for a refusal and for a question that could not be asked.
    QCOMPARE(manager->openMessageDialog(u"T"_s, u"M"_s), 0); // no root item

    QQmlEngine engine;
    QSignalSpy menuBar(manager, &KxCalendarManager::changeMenuBarEnabled);
    auto lacking = messageRoot(engine, true, false);
    QVERIFY(lacking);
    manager->setRootItem(lacking.get());
    QCOMPARE(manager->openMessageDialog(u"T"_s, u"M"_s), 0);
    // A root that lacks the function is noticed before the menu bar is disabled; otherwise the bar
    // would stay disabled with no dialog to end.
    QVERIFY(menuBar.isEmpty());

    auto root = messageRoot(engine, true);
    manager->setRootItem(root.get());
    bool busyWhileOpen = false;
    // The signal with false comes before the wait begins. A zero timer started from it fires
    // inside the waiting loop, which is the moment when isBusy has to be true.
    connect(manager, &KxCalendarManager::changeMenuBarEnabled, manager,
            [&busyWhileOpen, manager](bool enabled) {
                if (!enabled)
                    QTimer::singleShot(0, manager, [&busyWhileOpen, manager] { busyWhileOpen = manager->isBusy(); });
            });
    QCOMPARE(manager->openMessageDialog(u"Paste"_s, u"M"_s), 1);
    QCOMPARE(root->property("lastTitle").toString(), u"Paste"_s);
    // One question sends two signals, off before the wait and on after it.
    QCOMPARE(menuBar.size(), 2);
    QCOMPARE(menuBar.at(0).first().toBool(), false);
    QCOMPARE(menuBar.at(1).first().toBool(), true);
    // The window refuses to close while the question waits.
    QVERIFY(busyWhileOpen);
    QVERIFY(!manager->isBusy());

    root->setProperty("answer", false);
    QCOMPARE(manager->openMessageDialog(u"T"_s, u"M"_s), 0);
}

void TestKxControllerViews::removeAll_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("emptied"); // kinds whose slots end empty
    // The keys of windowShape begin with the number of the kind, so the kinds are listed as text;
    // 8 is the day of week.
    QTest::newRow("day of week") << int(KxDefs::DIT_DayOfWeek) << u"schedule of day of week"_s
                                 << QStringList{u"8"_s};
    QTest::newRow("all") << int(KxDefs::DIT_All) << u"all schedules"_s
                         << QStringList{u"1"_s, u"8"_s, u"16"_s, u"32"_s};
    // Kinds can be combined; the description then joins their names with a comma.
    QTest::newRow("date and default") << int(KxDefs::DIT_Date | KxDefs::DIT_Default)
                                      << u"schedules of date, default"_s << QStringList{u"1"_s, u"32"_s};
}

void TestKxControllerViews::removeAll()
{
    QFETCH(int, mask);
    QFETCH(QString, description);
    QFETCH(QStringList, emptied);

    EditWindow window;
    KxCalendarManager *manager = window.manager();
    // Each of the four kinds gets an entry, so a row shows both what is deleted and what has to
    // stay.
    window.add(Today, u"540-600"_s);
    window.add(KxUtils::getDateForDayOfWeek(1), u"600-660"_s, KxDefs::DIT_DayOfWeek);
    window.add(window.container(KxDefs::DIT_Holiday)->firstDate(), u"all:/h"_s, KxDefs::DIT_Holiday);
    window.add(window.container(KxDefs::DIT_Default)->firstDate(), u"all:/d"_s, KxDefs::DIT_Default);
    // Unlike the entries added above, this one is an edit with an undo step, so the emptying of
    // the undo stack can be seen.
    window.model()->createNewTimeInfo(QDateTime(Today, QTime(20, 0)));
    QVERIFY(window.undo()->canUndo());
    const QMap<QString, QString> before = KxTest::windowShape(manager);

    QSignalSpy requested(manager, &KxCalendarManager::requestToOpenDialog);
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    QSignalSpy closed(manager, &KxCalendarManager::requestToCloseWaitingScreen);
    QSignalSpy proceeded(manager, &KxCalendarManager::removeAllProceededChanged);
    manager->removeAllScheduleByType(KxDefs::DateInfoTypes(mask));
    // The flag is up from the question onwards, before anything has been deleted.
    QVERIFY(manager->dialogProcessing());
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().at(0).toString(), u"Confirm Deletion"_s);
    QVERIFY(requested.first().at(1).toString().startsWith(u"The "_s + description + u" will be deleted."_s));
    QCOMPARE(requested.first().at(3).toString(), u"question_orange"_s);
    QCOMPARE(requested.first().at(5).toInt(), 1);

    // The deletion runs within this call, so its results can be checked without waiting.
    manager->onDialogResultRecieved(requested.first().at(4).value<ulong>(), QDialogButtonBox::YesRole);
    QCOMPARE(opened.last().first().toString(), u"Deleting "_s + description + u"..."_s);
    QVERIFY(!window.undo()->canUndo());
    QCOMPARE(proceeded.size(), 1);
    QVERIFY(manager->isModified());
    const QMap<QString, QString> after = KxTest::windowShape(manager);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // The first word of a key is the kind. An emptied kind disappears from the map altogether
        // instead of keeping a key with an empty shape.
        const bool gone = emptied.contains(it.key().section(u' ', 0, 0));
        QCOMPARE(after.contains(it.key()), !gone);
    }
    // The processing flag lasts as long as the waiting screen, which closes only later from the
    // event loop.
    QVERIFY(manager->dialogProcessing());
    QTRY_COMPARE(closed.size(), 1);
    QVERIFY(!manager->dialogProcessing());
}

void TestKxControllerViews::removeAllCancelled()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    window.add(Today, u"540-600"_s);
    window.model()->createNewTimeInfo(QDateTime(Today, QTime(20, 0)));
    QSignalSpy requested(manager, &KxCalendarManager::requestToOpenDialog);
    manager->removeAllScheduleByType(KxDefs::DIT_All);
    manager->onDialogResultRecieved(requested.first().at(4).value<ulong>(), QDialogButtonBox::RejectRole);
    QVERIFY(!manager->dialogProcessing());
    // The new entry at 20:00 starts at minute 1200 and lasts an hour. Both it and its undo step
    // survive the refusal.
    QCOMPARE(shapeOf(window.slot(Today)), u"540-600 1200-1260"_s);
    QVERIFY(window.undo()->canUndo());
}

void TestKxControllerViews::removeNothingKeepsTheUnsavedMark()
{
    EditWindow window;
    KxCalendarManager *manager = window.manager();
    window.model()->focus(Today);
    window.model()->createNewTimeInfo(QDateTime(Today, QTime(9, 0)));
    QVERIFY(manager->isModified());
    // The spies start after the first edit, so they would catch only changes made by the deletion.
    QSignalSpy modified(manager, &KxCalendarManager::modifiedChanged);
    QSignalSpy proceeded(manager, &KxCalendarManager::removeAllProceededChanged);

    // The holiday slot holds nothing: the deletion removes nothing, the
    // undo stack is emptied all the same, and the earlier edit stays unsaved.
    QSignalSpy requested(manager, &KxCalendarManager::requestToOpenDialog);
    manager->removeAllScheduleByType(KxDefs::DIT_Holiday);
    manager->onDialogResultRecieved(requested.first().at(4).value<ulong>(), QDialogButtonBox::YesRole);
    QVERIFY(!window.undo()->canUndo());
    QVERIFY(!manager->canMainUndo());
    QVERIFY(proceeded.isEmpty());
    QVERIFY(modified.isEmpty());
    // The emptied undo stack no longer tells of the first edit, so the unsaved mark must not be
    // taken from the stack alone.
    QVERIFY(manager->isModified());
}

QTEST_MAIN(TestKxControllerViews)
#include "tst_kxcontrollerviews.moc"
