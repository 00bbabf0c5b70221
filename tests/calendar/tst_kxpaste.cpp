/*
 * Checks how copied entries are placed into a day's slot through KxTimeInfoManipurator. A value is
 * first prepared with setPastingValues(), which reports whether anything can be pasted and whether
 * something would be replaced; paste() then changes the slot and restore() takes it back, and the
 * same preparation can be pasted again. Slots are written and compared as short texts of minutes
 * since midnight, such as "540-570:a" for a timed entry, "T540:t" for a trigger and "all:/d" for
 * an all-day entry. Further tests feed hand-made values, go through the undo command, copy a
 * prepared object and work without a window.
 */
#include <QTest>

#include "EditTestSupport.h"
#include "KxCommand.h"
#include "KxTimeInfoManipurator.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;
using KxTest::shapeOf;

namespace {

// Differs from the 2 January date of the copied entries in paste(), so an entry that kept its
// clipboard date would be noticed.
const QDate Today(2024, 5, 15);

} // namespace

// The paste of copied entries into a slot: where the entries land, what they
// replace, and that the paste is taken back exactly and done again the same.
class TestKxPaste : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row as well, so no row of a table sees
    // the settings or the clock left by the row before.
    void init();
    void cleanup();

    void paste_data();
    void paste();
    void foreignValues_data();
    void foreignValues();
    void restoreBringsBackTheAllDaySelection();
    void pasteCommand();
    void copiesTakeThePreparedPasteOnly();
    void withoutTarget();
};

void TestKxPaste::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestKxPaste::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxPaste::paste_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<double>("minute");
    QTest::addColumn<bool>("asIs");
    QTest::addColumn<bool>("overlapped");
    QTest::addColumn<QString>("pasted"); // empty: nothing to paste
    // Position among the timed entries and triggers, counted from 0 after the paste. The all-day
    // entry has no place in that list, so pasting it alone gives -1.
    QTest::addColumn<int>("lastInserted");

    // The first start sets the shift: 600 - 540 = 60, so b moves from 585-615 to 645-675 and the
    // gap of 15 minutes is kept.
    QTest::newRow("moved to the minute") << QString() << u"540-570:a 585-615:b"_s << 600.0 << false << false
                                         << u"600-630:a 645-675:b"_s << 1;
    // With asIs set, the minute 600 is ignored and the entries keep their copied times.
    QTest::newRow("as is") << QString() << u"540-570:a 585-615:b"_s << 600.0 << true << false
                           << u"540-570:a 585-615:b"_s << 1;
    QTest::newRow("a minute below 0 counts as 0") << QString() << u"T540:t"_s << -5.0 << false << false << u"T0:t"_s
                                                  << 0;
    QTest::newRow("a minute past 1439 counts as 1439") << QString() << u"T540:t"_s << 2000.0 << false << false
                                                       << u"T1439:t"_s << 0;
    // Starting at 1439, an entry of 60 minutes would end at 1499, beyond the 1440 minutes of the
    // day. It is dropped and not shortened, and nothing is left to paste.
    QTest::newRow("an entry ending after the day is dropped")
        << QString() << u"540-600"_s << 1439.0 << false << false << QString() << -1;
    // The anchor is the first entry with a start; one listed after it that
    // starts earlier lands before the minute, here before minute 0.
    QTest::newRow("an entry starting before the day is dropped")
        << QString() << u"600-630:a 560-600:b"_s << 30.0 << false << false << u"30-60:a"_s << 0;
    QTest::newRow("an entry under the paste is replaced")
        << u"610-620:old"_s << u"600-630:new"_s << 600.0 << false << true << u"600-630:new"_s << 0;
    // x and y meet at 615 and both lie within 600-630, so both go. k and z lie outside and stay,
    // which puts the new entry at index 1.
    QTest::newRow("two touching entries under the paste")
        << u"480-500:k 605-615:x 615-625:y 700-720:z"_s << u"600-630:new"_s << 600.0 << false << true
        << u"480-500:k 600-630:new 700-720:z"_s << 1;
    // Triggers and timed entries do not collide with each other, even with the trigger's minute
    // inside the range; overlapped stays false.
    QTest::newRow("a trigger under a timed entry stays")
        << u"T615:t"_s << u"600-630:new"_s << 600.0 << false << false << u"T615:t 600-630:new"_s << 1;
    // The end minute does not belong to an entry, so one ending at 600 and one starting at 600 can
    // stand side by side.
    QTest::newRow("an entry ending at the start is no collision")
        << u"540-600:e"_s << u"600-630:new"_s << 600.0 << false << false << u"540-600:e 600-630:new"_s << 1;
    // Two triggers collide when their minutes are equal. The entry ending at 600 is untouched, so
    // the new trigger takes index 1.
    QTest::newRow("a trigger at the same minute is replaced")
        << u"540-600:e T600:old 700-760:f"_s << u"T600:new"_s << 600.0 << false << true
        << u"540-600:e T600:new 700-760:f"_s << 1;
    QTest::newRow("an all-day entry where there is none") << u"600-630:e"_s << u"all:/d"_s << 0.0 << false << false
                                                          << u"all:/d 600-630:e"_s << -1;
    // A slot holds a single all-day entry, so the pasted one takes the place of the old and this
    // counts as an overlap.
    QTest::newRow("an all-day entry where there is one") << u"all:/old"_s << u"all:/d"_s << 0.0 << false << true
                                                         << u"all:/d"_s << -1;
    QTest::newRow("timed entries leave the all-day entry alone")
        << u"all:/old"_s << u"540-570:a"_s << 100.0 << false << false << u"all:/old 100-130:a"_s << 0;
    // The anchor is a, not the all-day entry listed before it, so the shift is again 60. The index
    // is 1 because the all-day entry is not counted.
    QTest::newRow("the all-day entry takes no part in the placement")
        << QString() << u"all:/d 540-570:a 585-615:b"_s << 600.0 << false << false
        << u"all:/d 600-630:a 645-675:b"_s << 1;
    // The shift is 0 here. The order becomes e, t, a, f, and a, the last one inserted, sits at
    // index 2.
    QTest::newRow("pasted entries land between existing ones in start order")
        << u"300-360:e 900-960:f"_s << u"T400:t 420-480:a"_s << 400.0 << false << false
        << u"300-360:e T400:t 420-480:a 900-960:f"_s << 2;
}

void TestKxPaste::paste()
{
    QFETCH(QString, existing);
    QFETCH(QString, copied);
    QFETCH(double, minute);
    QFETCH(bool, asIs);
    QFETCH(QString, pasted);
    QFETCH(int, lastInserted);

    EditWindow window;
    window.add(Today, existing);
    const QString before = shapeOf(window.slot(Today));
    KxTimeInfoManipurator manipurator(window.timeModel(Today));
    bool overlapped = false;
    // This step prepares without touching the slot. The overlap is already known afterwards, so a
    // caller can learn of a replacement before paste() is called.
    const bool any = manipurator.setPastingValues(
        KxTest::clipboardValue(KxTest::entriesFrom(copied, QDate(2024, 1, 2)), QDate(2024, 1, 2)), minute,
        &overlapped, asIs);
    QCOMPARE(any, !pasted.isEmpty());
    if (!any)
        return;
    // Checked after the early return, so rows with nothing to paste make no statement about the
    // overlap.
    QTEST(overlapped, "overlapped");

    manipurator.paste();
    QCOMPARE(shapeOf(window.slot(Today)), pasted);
    QCOMPARE(manipurator.lastInsertedIndex(), qint64(lastInserted));
    for (const KxTimeInfo *entry : window.timeModel(Today)->timeList()) {
        QCOMPARE(entry->date(), Today); // not the clipboard's date
        // Pasted entries must be selected and the ones that stayed must not be. An entry counts as
        // old when its text occurs in the existing column, so a new table row must not paste an
        // entry whose text is already there.
        QCOMPARE(entry->selected(), !existing.contains(shapeOf(*entry)));
    }
    QVERIFY(window.slot(Today)->focused());

    manipurator.restore();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(Today)), before);
    for (const KxTimeInfo *entry : window.timeModel(Today)->timeList())
        QCOMPARE(entry->date(), Today);

    // No new preparation takes place: the restored object must still hold its values and give the
    // same slot and index a second time.
    manipurator.paste();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(Today)), pasted);
    QCOMPARE(manipurator.lastInsertedIndex(), qint64(lastInserted));
}

void TestKxPaste::foreignValues_data()
{
    QTest::addColumn<QVariantList>("elements");
    QTest::addColumn<QString>("pasted");
    // The base for the variants below. Each variant is a copy with its own change, and changing a
    // QVariantMap copy leaves this one as it is.
    const QVariantMap timed{{u"FromMinutes"_s, 60.0}, {u"ToMinutes"_s, 90.0}, {u"Name"_s, u"n"_s},
                            {u"Url"_s, u"/u"_s}, {u"Type"_s, 1}};
    QVariantMap noStart = timed;
    noStart.remove(u"FromMinutes"_s);
    QVariantMap noEnd = timed;
    noEnd.remove(u"ToMinutes"_s);
    QVariantMap noType = timed;
    noType.remove(u"Type"_s);
    QVariantMap noTexts = timed;
    noTexts.remove(u"Name"_s);
    noTexts.remove(u"Url"_s);
    QVariantMap unknownType = timed;
    unknownType.insert(u"Type"_s, 99);
    QVariantMap textStart = timed;
    textStart.insert(u"FromMinutes"_s, u"sixty"_s);
    QVariantMap integerTimes = timed;
    integerTimes.insert(u"FromMinutes"_s, 60);
    integerTimes.insert(u"ToMinutes"_s, 90);
    // Equal start and end with type 2 describe a trigger. Of its two programs the empty map is
    // skipped, hence "programs 1" in the expected text.
    QVariantMap withPrograms{{u"FromMinutes"_s, 60.0}, {u"ToMinutes"_s, 60.0}, {u"Type"_s, 2},
                             {u"executableInfo"_s, QVariantList{QVariantMap{{u"type"_s, 1}}, QVariantMap{}}}};

    QTest::newRow("complete") << QVariantList{timed} << u"600-630:n:/u"_s;
    // An empty expected text means that the element is refused and the preparation returns false.
    // Without a start or an end there is no placement, while a missing type, name or folder is
    // tolerated below.
    QTest::newRow("no start") << QVariantList{noStart} << QString();
    QTest::newRow("no end") << QVariantList{noEnd} << QString();
    QTest::newRow("no kind: a data-folder entry") << QVariantList{noType} << u"600-630:n:/u"_s;
    QTest::newRow("no name and no data folder") << QVariantList{noTexts} << u"600-630"_s;
    // A missing type counts as a data-folder entry, but one that is present and unknown, here 99,
    // drops the element.
    QTest::newRow("an unknown kind") << QVariantList{unknownType} << QString();
    QTest::newRow("a start that is no number") << QVariantList{textStart} << QString();
    // Minutes stored as int are accepted like doubles: 60 to 90 is shifted by 540 and lands at
    // 600-630.
    QTest::newRow("whole-number minutes") << QVariantList{integerTimes} << u"600-630:n:/u"_s;
    QTest::newRow("trigger programs, an empty one skipped") << QVariantList{withPrograms} << u"T600 programs 1"_s;
    QTest::newRow("not a map") << QVariantList{u"text"_s, 5} << QString();
}

void TestKxPaste::foreignValues()
{
    QFETCH(QVariantList, elements);
    QFETCH(QString, pasted);
    EditWindow window;
    KxTimeInfoManipurator manipurator(window.timeModel(Today));
    const QVariantMap value{{u"Date"_s, u"2024-01-02"_s}, {u"TimeInfo"_s, elements}};
    QCOMPARE(manipurator.setPastingValues(value, 600, nullptr, false), !pasted.isEmpty());
    // Called for the refused values too, where it must leave the empty slot empty.
    manipurator.paste();
    QCOMPARE(shapeOf(window.slot(Today)), pasted);

    // Three values without usable content: an empty map, a map with a date but no entry list, and
    // a plain text. Each must be refused, with a null pointer for the overlap result.
    QVERIFY(!manipurator.setPastingValues(QVariantMap(), 600, nullptr, false));
    QVERIFY(!manipurator.setPastingValues(QVariantMap{{u"Date"_s, u"2024-01-02"_s}}, 600, nullptr, false));
    QVERIFY(!manipurator.setPastingValues(u"text"_s, 600, nullptr, false));
}

void TestKxPaste::restoreBringsBackTheAllDaySelection()
{
    EditWindow window;
    window.add(Today, u"all:/old"_s);
    // Deselected first, because the paste selects the all-day entry; otherwise a restore that
    // forgot the selection would go unnoticed.
    window.slot(Today)->setDefaultTimeInfoSelected(false);
    KxTimeInfoManipurator manipurator(window.timeModel(Today));
    QVERIFY(manipurator.setPastingValues(KxTest::clipboardValue(KxTest::entriesFrom(u"all:/new"_s), Today), 0,
                                         nullptr, false));
    manipurator.paste();
    QVERIFY(window.slot(Today)->defaultTimeInfoSelected());
    manipurator.restore();
    QCOMPARE(window.slot(Today)->defaultTimeInfoUrl(), u"/old"_s);
    QVERIFY(!window.slot(Today)->defaultTimeInfoSelected());

    // Created by the paste, removed by its restore.
    window.slot(Today)->removeDefaultTimeInfo();
    // The same preparation is pasted into a slot that no longer has an all-day entry. What
    // restore() brings back must come from this paste, not from the earlier one, or "/old" would
    // reappear.
    manipurator.paste();
    QVERIFY(window.slot(Today)->defaultTimeInfoSelected());
    manipurator.restore();
    QVERIFY(!window.slot(Today)->defaultTimeInfo());
}

void TestKxPaste::pasteCommand()
{
    EditWindow window;
    window.add(Today, u"605-615:x 615-625:y"_s);
    KxTimeInfoManipurator manipurator(window.timeModel(Today));
    QVERIFY(manipurator.setPastingValues(KxTest::clipboardValue(KxTest::entriesFrom(u"0-30:p 40-50:q"_s), Today),
                                         600, nullptr, false));
    // Building the command does not paste yet, so its last inserted index is still -1 until the
    // push below.
    auto *command = new KxCommand::PasteTimeInfo(manipurator);
    QCOMPARE(command->id(), int(KxCommand::Id_PasteTimeInfo));
    QCOMPARE(command->lastInsertedIndex(), -1);
    window.manager()->pushUndoCommand(command); // the push pastes
    // The shift is 600, so p lands on 600-630 and q on 640-650. Both x and y lie under p and are
    // replaced.
    QCOMPARE(shapeOf(window.slot(Today)), u"600-630:p 640-650:q"_s);
    QCOMPARE(command->lastInsertedIndex(), 1);

    // Leaves the week view and the date type, so that the undo has to bring back both along with
    // the entries.
    window.manager()->changeView({KxDefs::View_Day, KxDefs::DIT_Holiday, {}});
    window.undo()->undo();
    KxTest::settle();
    QCOMPARE(shapeOf(window.slot(Today)), u"605-615:x 615-625:y"_s);
    QCOMPARE(window.model()->dateType(), KxDefs::DIT_Date);
    QCOMPARE(window.manager()->viewType(), KxDefs::View_Week);
    window.undo()->redo();
    QCOMPARE(shapeOf(window.slot(Today)), u"600-630:p 640-650:q"_s);
    QCOMPARE(command->lastInsertedIndex(), 1);
}

void TestKxPaste::copiesTakeThePreparedPasteOnly()
{
    EditWindow window;
    window.add(Today, u"610-620:old"_s);
    KxTimeInfoManipurator manipurator(window.timeModel(Today));
    QVERIFY(manipurator.setPastingValues(KxTest::clipboardValue(KxTest::entriesFrom(u"0-30:p"_s), Today), 600,
                                         nullptr, false));
    manipurator.paste();
    KxTimeInfoManipurator copy(manipurator);
    QCOMPARE(copy.lastInsertedIndex(), -1); // a performed paste is not copied
    QCOMPARE(copy.targetDate(), Today);
    QCOMPARE(copy.manager(), window.manager());
    QCOMPARE(copy.dateInfo(), window.slot(Today));
    // The original gives the slot back before the copy pastes, so the copy meets the old entry
    // again and has to remember it for its own restore.
    manipurator.restore();
    copy.paste();
    QCOMPARE(shapeOf(window.slot(Today)), u"600-630:p"_s);
    copy.restore();
    QCOMPARE(shapeOf(window.slot(Today)), u"610-620:old"_s);
}

void TestKxPaste::withoutTarget()
{
    // A time model that belongs to no window, so there is neither a manager nor a slot to paste
    // into.
    KxTimeModel lone;
    KxTimeInfoManipurator manipurator(&lone);
    // Starts as true, so the check below proves that the call writes false and does not merely
    // leave the variable alone.
    bool overlapped = true;
    QVERIFY(manipurator.setPastingValues(KxTest::clipboardValue(KxTest::entriesFrom(u"0-30:p"_s), Today), 600,
                                         &overlapped, false));
    QVERIFY(!overlapped);
    QCOMPARE(manipurator.manager(), nullptr);
    QCOMPARE(manipurator.dateInfo(), nullptr);
    // Preparing succeeds without a target, but pasting and restoring must then do nothing: the
    // model stays empty and the index stays -1.
    manipurator.paste();
    manipurator.restore();
    QCOMPARE(lone.rowCount(), 0);
    QCOMPARE(manipurator.lastInsertedIndex(), -1);
}

QTEST_MAIN(TestKxPaste)
#include "tst_kxpaste.moc"
