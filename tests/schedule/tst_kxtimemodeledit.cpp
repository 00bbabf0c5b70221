/*
 * Checks how a day's list of timed entries and triggers behaves when entries are dragged,
 * released, sorted, removed or edited with undo. Layouts are written as short texts, turned into
 * entries, and the resulting list is turned back into text for comparison. Each test gets a fresh
 * slot whose model it drives in the order of a mouse drag: a press that keeps copies, moves
 * measured from that press, then a release. Undo commands are collected from the slot's signal
 * without being run, so a test sees both which commands were made and what the model had already
 * changed by itself.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>

#include <memory>
#include <type_traits>
#include <vector>

#include "KxCommand.h"
#include "KxDateInfo.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

// Entries and slots share this date, so positions in the tests differ in minutes alone.
const QDate Day(2024, 5, 15);

// "600-660" is a timed entry in minutes, "T590" a trigger at that minute.
KxTimeInfo entryFrom(const QString &shape)
{
    // A trigger has no length: "T590" gives 590 as both start and end.
    if (shape.startsWith(QLatin1Char('T'))) {
        const double at = shape.mid(1).toDouble();
        return KxTimeInfo(Day, at, at, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    }
    // Both ends must be present, since ends.at(1) needs a second part. The dash is the separator,
    // so negative minutes cannot be written in this notation.
    const QStringList ends = shape.split(QLatin1Char('-'));
    return KxTimeInfo(Day, ends.at(0).toDouble(), ends.at(1).toDouble(), KxDefs::TIT_Url, KxDefs::DIT_Date);
}

// The list in the same notation, in list order.
QString shapes(const KxTimeModel &model)
{
    QStringList texts;
    for (const KxTimeInfo *entry : model.timeList()) {
        // QString::number prints a double with six significant digits, so 600.0 comes out as "600"
        // and matches the layout texts. A difference as small as 600.0001 would not show.
        const QString from = QString::number(entry->fromTimeToMinutes());
        texts.append(entry->type() == KxDefs::TIT_Trigger ? QLatin1Char('T') + from
                                                          : from + QLatin1Char('-')
                                                                + QString::number(entry->toTimeToMinutes()));
    }
    return texts.join(QLatin1Char(' '));
}

// removeTimeInfo(1) would compile as removeTimeInfo(true), "remove the
// selection and the selected all-day entry"; a row goes with removeTimeInfoAt.
template<typename Argument, typename = void>
struct RemoveTimeInfoTakes : std::false_type
{
};
// Chosen only if a call with this argument type compiles. Otherwise the substitution fails quietly
// and the false primary template above is used.
template<typename Argument>
struct RemoveTimeInfoTakes<Argument, std::void_t<decltype(std::declval<KxTimeModel &>().removeTimeInfo(
                                          std::declval<Argument>()))>> : std::true_type
{
};
static_assert(RemoveTimeInfoTakes<bool>::value);
static_assert(RemoveTimeInfoTakes<QList<qsizetype>>::value);
// Checked while compiling: if an integer were accepted again, this test would not build.
static_assert(!RemoveTimeInfoTakes<int>::value);
static_assert(!RemoveTimeInfoTakes<qsizetype>::value);
// On 64-bit platforms this is the same type as qsizetype; on 32-bit ones it is a different type
// and needs its own check.
static_assert(!RemoveTimeInfoTakes<qint64>::value);

} // namespace

// Drags of entries along a day, the release that records or restores, the
// exchange sort and the removal of entries, on a slot without a controller:
// the commands handed on are caught and looked at, not run.
class TestKxTimeModelEdit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no row sees entries or commands of another.
    void init();
    void cleanup();

    void drag_data();
    void drag();
    void movesWithoutAPressDoNothing();
    void releaseRecordsTheDrag();
    void releaseOverOtherEntriesRestoresThePress();
    void releaseWithoutItsOwnPressRecordsNothing_data();
    void releaseWithoutItsOwnPressRecordsNothing();
    void recordTimeInfoRange();
    void setTimeInfoRangeMovesTriggersToo();
    void sort_data();
    void sort();
    void removeSelected();
    void removeWithUndo();
    void removeWithUndoWithNothingSelected();
    void removeByPositions();
    void withUndoFormsHandOnOnlyChanges();
    void commandsNobodyTakesAreDeleted();

private:
    // The rows in selected count from 0 in the finished list.
    void fill(const QString &layout, const QList<int> &selected = {});
    KxTimeModel *model() const { return m_slot->timeModel(); }

    // Owns the model that model() returns, so pointers to the model or its entries must not be
    // used after the reset in cleanup().
    std::unique_ptr<KxDateInfo> m_slot;
    // Takes ownership of the caught commands. They are destroyed without redo() being called.
    std::vector<std::unique_ptr<QUndoCommand>> m_commands;
};

void TestKxTimeModelEdit::init()
{
    m_slot = std::make_unique<KxDateInfo>(Day);
    m_commands.clear();
    // Caught where a container would take them: from the slot.
    connect(m_slot.get(), &KxDateInfo::pushCommandToUndoStack, this,
            [this](QUndoCommand *command) { m_commands.emplace_back(command); });
}

void TestKxTimeModelEdit::cleanup()
{
    // The commands go first, while the slot they were made for still exists.
    m_commands.clear();
    m_slot.reset();
    // Entries taken out of a list are deleted from the event loop.
    QTest::qWait(5);
}

void TestKxTimeModelEdit::fill(const QString &layout, const QList<int> &selected)
{
    // A failing QVERIFY returns from fill() only: the calling test is marked as failed but carries
    // on with the entries added so far.
    for (const QString &shape : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY(model()->addTimeInfo(entryFrom(shape), true));
    // Selected only after the whole layout is in, so that a row number means its final position.
    for (int row : selected)
        model()->getTimeInfo(qsizetype(row))->setSelected(true);
}

void TestKxTimeModelEdit::drag_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("override");
    // Each value is one move call, in minutes from the press and not from the move before.
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<QString>("expected");

    const QString abc = QStringLiteral("480-540 600-660 680-780");
    // The full 45 minutes would give 645-705. The next entry starts at 680, so only the gap of 20
    // minutes is used and the length of 60 stays.
    QTest::newRow("later, stopped by the next entry") << abc << QList<int>{1} << false << QList<double>{45}
                                                       << QStringLiteral("480-540 620-680 680-780");
    // The full way back would be 510-570, but the previous entry ends at 540, which leaves 60 of
    // the 90 minutes.
    QTest::newRow("earlier, stopped by the previous entry")
        << abc << QList<int>{1} << false << QList<double>{-90} << QStringLiteral("480-540 540-600 680-780");
    QTest::newRow("free move") << abc << QList<int>{1} << false << QList<double>{10}
                               << QStringLiteral("480-540 610-670 680-780");
    QTest::newRow("a moved neighbour sets no limit") << abc << QList<int>{1, 2} << false << QList<double>{15}
                                                      << QStringLiteral("480-540 615-675 695-795");
    // Moving 30 would end at 690. The limit is 680 from the next timed entry; the trigger at 670
    // ends up inside the moved entry.
    QTest::newRow("a trigger in between sets no limit")
        << QStringLiteral("480-540 600-660 T670 680-780") << QList<int>{1} << false << QList<double>{30}
        << QStringLiteral("480-540 620-680 T670 680-780");
    // 1430 + 30 would be 1460, past the 1440 minutes of a day.
    QTest::newRow("a trigger alone stops at the end of the day")
        << QStringLiteral("600-660 T1430") << QList<int>{1} << false << QList<double>{30}
        << QStringLiteral("600-660 T1440");
    // An offset of 0 is no way back to the press: after the move by 1 the entry stays at 601.
    QTest::newRow("offsets start from the press, 0 leaves the last move")
        << abc << QList<int>{1} << false << QList<double>{1, 0} << QStringLiteral("480-540 601-661 680-780");
    // The last offset alone counts: 600 + 3 = 603, where a running sum would give 616.
    QTest::newRow("offsets do not add up") << abc << QList<int>{1} << false << QList<double>{5, 8, 3}
                                           << QStringLiteral("480-540 603-663 680-780");
    // The result overlaps the entry at 680 by ten minutes. Override moves ignore neighbours and
    // leave it to the release to accept or restore.
    QTest::newRow("override passes over a neighbour")
        << abc << QList<int>{1} << true << QList<double>{30} << QStringLiteral("480-540 630-690 680-780");
    // Without neighbours to respect, the day itself still limits: 1430 has 10 minutes left, so
    // both ends move by 10.
    QTest::newRow("override stops at the end of the day")
        << QStringLiteral("1380-1430") << QList<int>{0} << true << QList<double>{30}
        << QStringLiteral("1390-1440");
    QTest::newRow("override stops at the start of the day")
        << QStringLiteral("20-80") << QList<int>{0} << true << QList<double>{-30} << QStringLiteral("0-60");

    // Every entry keeps its length, also when one step travels further than
    // an entry is long (the first step after the delay moves the whole way).
    QTest::newRow("one step longer than the entry")
        << QStringLiteral("600-660 900-960") << QList<int>{0} << false << QList<double>{150}
        << QStringLiteral("750-810 900-960");
    QTest::newRow("one step longer than the entry, earlier")
        << QStringLiteral("300-360 600-660") << QList<int>{1} << false << QList<double>{-150}
        << QStringLiteral("300-360 450-510");
    // The first entry's new end, 690, lies past the second one's old start, 660. Both still travel
    // the full 30 minutes, because the second moves too.
    QTest::newRow("two adjacent entries later") << QStringLiteral("600-660 660-720") << QList<int>{0, 1} << false
                                                << QList<double>{30} << QStringLiteral("630-690 690-750");
    QTest::newRow("two adjacent entries earlier") << QStringLiteral("600-660 660-720") << QList<int>{0, 1}
                                                  << false << QList<double>{-30}
                                                  << QStringLiteral("570-630 630-690");
    QTest::newRow("override, one step longer than the entry")
        << QStringLiteral("600-660") << QList<int>{0} << true << QList<double>{90} << QStringLiteral("690-750");
    // The timed entry has 40 minutes of room before 700, and the trigger is held to the same 40:
    // it lands on 670, not on 690.
    QTest::newRow("a moved trigger hides the next fixed entry")
        << QStringLiteral("600-660 T630 700-760") << QList<int>{0, 1} << false << QList<double>{60}
        << QStringLiteral("640-700 T670 700-760");
    // The timed entry can go 30 minutes further, to 1440. The trigger would have room for all 50
    // but also moves 30, so the distance between the two is kept.
    QTest::newRow("the end of the day limits an entry before a moved trigger")
        << QStringLiteral("1320-1410 T1380") << QList<int>{0, 1} << false << QList<double>{50}
        << QStringLiteral("1350-1440 T1410");
}

void TestKxTimeModelEdit::drag()
{
    QFETCH(QString, layout);
    QFETCH(QList<int>, selected);
    QFETCH(bool, override);
    QFETCH(QList<double>, moves);
    QFETCH(QString, expected);

    fill(layout, selected);
    // This is the press. Without its copies the moves below would do nothing.
    model()->preserveAllTimeInfo();
    for (double minutes : moves) {
        if (override)
            model()->moveTimeInfoOverride(minutes);
        else
            model()->moveTimeInfo(minutes);
    }
    QCOMPARE(shapes(*model()), expected);
    // Moving alone hands on no command; that is left to the release.
    QVERIFY(m_commands.empty());
}

void TestKxTimeModelEdit::movesWithoutAPressDoNothing()
{
    fill(QStringLiteral("480-540 600-660"), {1});
    // The entry is selected and has room, so the absent press is the only thing that holds it
    // back.
    model()->moveTimeInfo(10);
    model()->moveTimeInfoOverride(10);
    QCOMPARE(shapes(*model()), QStringLiteral("480-540 600-660"));

    // A drag that has been released leaves copies behind; a stray move must
    // not take the entry back to where that drag began.
    model()->preserveAllTimeInfo();
    model()->moveTimeInfo(10);
    model()->recordAllTimeInfo();
    // Counted from the finished drag's press this would give 630-690; the entry has to stay at
    // 610-670.
    model()->moveTimeInfo(30);
    QCOMPARE(shapes(*model()), QStringLiteral("480-540 610-670"));
}

void TestKxTimeModelEdit::releaseRecordsTheDrag()
{
    fill(QStringLiteral("480-540 600-660"), {1});
    // Created after fill(), so that only resets caused by the drag and its release are counted.
    QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
    model()->preserveAllTimeInfo();
    model()->moveTimeInfo(20);
    model()->recordAllTimeInfo();
    QCOMPARE(resets.count(), 1); // the sort
    // The whole drag makes a single undo step.
    QCOMPARE(m_commands.size(), size_t(1));
    QCOMPARE(m_commands.front()->id(), int(KxCommand::Id_ReplaceTimeInfo));

    // A press and a release that changed nothing record no step.
    model()->preserveAllTimeInfo();
    model()->recordAllTimeInfo();
    QCOMPARE(m_commands.size(), size_t(1));
    QCOMPARE(shapes(*model()), QStringLiteral("480-540 620-680"));
}

void TestKxTimeModelEdit::releaseOverOtherEntriesRestoresThePress()
{
    fill(QStringLiteral("480-540 600-660 680-780"), {1});
    // A QPointer turns null when its entry is deleted. A plain pointer could compare equal by
    // chance if a new entry were given the freed address.
    const QPointer<KxTimeInfo> before = model()->getTimeInfo(qsizetype(1));
    model()->preserveAllTimeInfo();
    // Gives 630-690, which runs into the entry at 680, so the release cannot keep it.
    model()->moveTimeInfoOverride(30);
    model()->recordAllTimeInfo();
    QCOMPARE(shapes(*model()), QStringLiteral("480-540 600-660 680-780"));
    QVERIFY(m_commands.empty());
    // Put back as new entries from the kept copies, the selection with them.
    QVERIFY(model()->getTimeInfo(qsizetype(1)) != before.data());
    QVERIFY(model()->getTimeInfo(qsizetype(1))->selected());
}

void TestKxTimeModelEdit::releaseWithoutItsOwnPressRecordsNothing_data()
{
    // Selects the switch case that comes between the press and the late release.
    QTest::addColumn<int>("between");
    QTest::newRow("a second release") << 0;
    QTest::newRow("an entry removed after the press") << 1;
    QTest::newRow("an entry added after the press") << 2;
    QTest::newRow("the entries replaced after the press") << 3;
}

void TestKxTimeModelEdit::releaseWithoutItsOwnPressRecordsNothing()
{
    QFETCH(int, between);
    fill(QStringLiteral("480-540 600-660 900-960"), {1});
    model()->preserveAllTimeInfo();
    // 610-670 is clear of both neighbours, so an overlap cannot be the reason why nothing is
    // recorded later.
    model()->moveTimeInfoOverride(10);
    switch (between) {
    case 0:
        model()->recordAllTimeInfo();
        // Drops what the first, valid release recorded, so the check at the end sees the second
        // release alone.
        m_commands.clear();
        break;
    case 1:
        // Row 2 is the entry at 900, not the dragged one: a change to any other row ends the press
        // as well.
        QVERIFY(model()->removeTimeInfoAt(2));
        break;
    case 2:
        QVERIFY(model()->addTimeInfo(entryFrom(QStringLiteral("1000-1010")), false));
        break;
    case 3:
        // The list is replaced by its own entries. The press is over even though the times are the
        // same.
        model()->replaceTimeInfo(model()->getAllTimeInfoList());
        break;
    }
    QVERIFY(!model()->hasPressCopies());
    // Taken here because each case leaves a different list; the late move and release must not
    // alter it.
    const QString state = shapes(*model());
    model()->moveTimeInfoOverride(-60);
    model()->recordAllTimeInfo();
    QVERIFY(m_commands.empty());
    QCOMPARE(shapes(*model()), state);
}

void TestKxTimeModelEdit::recordTimeInfoRange()
{
    fill(QStringLiteral("480-540 600-660"), {1});
    // The press that goes with recordTimeInfoRange(), which hands on a move command where
    // recordAllTimeInfo() hands on a replace command.
    model()->preserveSelectedTimeInfo();
    model()->recordTimeInfoRange();
    QVERIFY(m_commands.empty()); // nothing moved

    model()->preserveSelectedTimeInfo();
    // Moves also work from the copies of the selected entries. 570-630 is free, as the entry
    // before ends at 540.
    model()->moveTimeInfo(-30);
    QVERIFY(!model()->isMatchPreservedTimeInfo(model()->getSelectedTimeInfoList()));
    model()->recordTimeInfoRange();
    QCOMPARE(m_commands.size(), size_t(1));
    QCOMPARE(m_commands.front()->id(), int(KxCommand::Id_MoveTimeInfo));
}

void TestKxTimeModelEdit::setTimeInfoRangeMovesTriggersToo()
{
    fill(QStringLiteral("480-540 T600"));
    // Keyed by row. Nothing is selected in this test: the map alone decides which entries change.
    KxTimeModel::TimeInfoMap ranges;
    ranges.insert(0, entryFrom(QStringLiteral("420-500")));
    ranges.insert(1, entryFrom(QStringLiteral("T700")));
    ranges.insert(7, entryFrom(QStringLiteral("0-10"))); // no such row
    QSignalSpy changes(model(), &QAbstractItemModel::dataChanged);
    model()->setTimeInfoRange(ranges);
    QCOMPARE(shapes(*model()), QStringLiteral("420-500 T700"));
    // One signal for each row that exists; row 7 is skipped without one.
    QCOMPARE(changes.count(), 2);
    // The third argument of dataChanged lists the roles, and views refresh by it. A role missing
    // here could leave them showing the old time.
    QCOMPARE(changes.at(0).at(2).value<QList<int>>(),
             (QList<int>{KxTimeModel::FromRole, KxTimeModel::ToRole, KxTimeModel::TimeRangeTextRole,
                         KxTimeModel::TimeInfoRole}));
}

void TestKxTimeModelEdit::sort_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("resets");
    QTest::newRow("one entry is left alone") << QStringLiteral("600-660") << QStringLiteral("600-660") << 0;
    QTest::newRow("reversed") << QStringLiteral("600-660 540-560 480-500")
                              << QStringLiteral("480-500 540-560 600-660") << 1;
    // The exchange sort puts the timed entry before the trigger of the same
    // minute here, where a stable sort would keep the trigger first.
    QTest::newRow("equal starts") << QStringLiteral("T600 600-660 540-560")
                                  << QStringLiteral("540-560 600-660 T600") << 1;
}

void TestKxTimeModelEdit::sort()
{
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    QFETCH(int, resets);
    fill(layout);
    QSignalSpy spy(model(), &QAbstractItemModel::modelReset);
    model()->sortTimeInfoList();
    QCOMPARE(shapes(*model()), expected);
    QCOMPARE(spy.count(), resets);
}

void TestKxTimeModelEdit::removeSelected()
{
    fill(QStringLiteral("480-540 600-660 680-780"), {0, 2});
    // The second argument selects the all-day entry, which the slot keeps apart from the timed
    // list.
    m_slot->createDefaultTimeInfo(QStringLiteral("/all"), true);
    QSignalSpy counts(model(), &KxTimeModel::timeInfoCountChanged);
    QVERIFY(model()->removeTimeInfo(false));
    QCOMPARE(shapes(*model()), QStringLiteral("600-660"));
    QVERIFY(m_slot->defaultTimeInfo()); // not without withDefault
    // Two entries went, but the count is announced once.
    QCOMPARE(counts.count(), 1);
    // The all-day entry is still selected at this point and is not part of this count.
    QCOMPARE(model()->selectedTimeInfoCount(), 0);

    QVERIFY(model()->removeTimeInfo(true)); // only the selected all-day entry
    QVERIFY(!m_slot->defaultTimeInfo());
    QCOMPARE(shapes(*model()), QStringLiteral("600-660"));
    // Nothing selected is left, neither timed nor all-day, and the return value says so.
    QVERIFY(!model()->removeTimeInfo(true));
}

void TestKxTimeModelEdit::removeWithUndo()
{
    fill(QStringLiteral("480-540 600-660 680-780"), {1});
    m_slot->createDefaultTimeInfo(QStringLiteral("/all"), true);
    QSignalSpy counts(model(), &KxTimeModel::timeInfoCountChanged);
    // The list changes during this call, although the command it hands on is never run here.
    QVERIFY(model()->removeTimeInfoWithUndo());
    QCOMPARE(shapes(*model()), QStringLiteral("480-540 680-780"));
    QVERIFY(!m_slot->defaultTimeInfo());
    QCOMPARE(counts.count(), 1);
    // The signal carries the new number of timed entries, without the all-day one.
    QCOMPARE(counts.at(0).at(0).value<qsizetype>(), 2);
    QCOMPARE(m_commands.size(), size_t(1));
    QCOMPARE(m_commands.front()->id(), int(KxCommand::Id_RemoveTimeInfo));
}

void TestKxTimeModelEdit::removeWithUndoWithNothingSelected()
{
    fill(QStringLiteral("480-540"));
    m_slot->createDefaultTimeInfo(QStringLiteral("/all"), false);
    // With nothing to remove there must be no command either, or the user would get an undo step
    // without effect.
    QVERIFY(!model()->removeTimeInfoWithUndo());
    QVERIFY(m_commands.empty());
    QVERIFY(m_slot->defaultTimeInfo());
}

void TestKxTimeModelEdit::removeByPositions()
{
    fill(QStringLiteral("480-540 600-660 680-780"));
    const QPointer<KxTimeInfo> first = model()->getTimeInfo(qsizetype(0));
    const QPointer<KxTimeInfo> third = model()->getTimeInfo(qsizetype(2));
    QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
    // Position 9 does not exist and is passed over; the call still succeeds for the other two.
    QVERIFY(model()->removeTimeInfo(QList<qsizetype>{0, 2, 9}));
    QCOMPARE(shapes(*model()), QStringLiteral("600-660"));
    QCOMPARE(removed.count(), 2);
    // Working downwards keeps the remaining positions valid: taking out row 0 first would turn row
    // 2 into row 1.
    QCOMPARE(removed.at(0).at(1).toInt(), 2); // the highest position first
    QCOMPARE(removed.at(1).at(1).toInt(), 0);
    // Out of the list at once, deleted only after the 1 ms timer.
    QVERIFY(first && third);
    // Keeps the event loop running until both pointers are null, as the deletion needs the timer
    // to fire.
    QTRY_VERIFY(!first && !third);
    // The list type is written out because a bare {} would also fit the bool form.
    QVERIFY(!model()->removeTimeInfo(QList<qsizetype>()));
}

void TestKxTimeModelEdit::withUndoFormsHandOnOnlyChanges()
{
    fill(QStringLiteral("480-540 600-660"));
    KxTimeInfo *entry = model()->getTimeInfo(qsizetype(1));
    entry->setName(QStringLiteral("B"));
    entry->setUrl(QStringLiteral("/b"));
    const QList<KxExecutableInfo> programs = entry->executableInfo();

    // This call and the four after it pass the value the entry already has, so none of them may
    // make a command.
    model()->renameTimeInfoWithUndo(entry, QStringLiteral("B"));
    model()->changeUrlTimeInfoWithUndo(entry, QStringLiteral("/b"));
    model()->changeFromTimeTimeInfoWithUndo(entry, 600);
    model()->changeToTimeTimeInfoWithUndo(entry, 660);
    model()->changeExecutableInfoTimeInfo(entry, programs, true);
    // Belongs to no list. The new name does differ, so the refusal comes from the entry not being
    // in this model.
    KxTimeInfo stranger(Day, 10.0, 20.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
    model()->renameTimeInfoWithUndo(&stranger, QStringLiteral("X"));
    QVERIFY(m_commands.empty());

    // The entry's own methods end at the same slot signal as the model's methods above.
    entry->renameWithUndo(QStringLiteral("C"));
    entry->changeUrlWithUndo(QStringLiteral("/c"));
    entry->changeFromTimeWithUndo(500); // corrected to 540 by the entry before
    entry->changeToTimeWithUndo(700);
    entry->changeExecutableInfo({KxExecutableInfo()}, true);
    // Compared as a list, so the order of the commands is checked along with their kinds.
    QList<int> ids;
    for (const auto &command : m_commands)
        ids.append(command->id());
    QCOMPARE(ids, (QList<int>{KxCommand::Id_RenameTimeInfo, KxCommand::Id_ChangeUrlTimeInfo,
                              KxCommand::Id_ChangeFromTimeTimeInfo, KxCommand::Id_ChangeToTimeTimeInfo,
                              KxCommand::Id_ChangeExecutableInfo}));
    // Handing a command on changes nothing by itself: the push's redo does.
    QCOMPARE(entry->name(), QStringLiteral("B"));
    QCOMPARE(entry->fromTimeToMinutes(), 600.0);

    // Without undo the programs are set at once.
    entry->changeExecutableInfo({KxExecutableInfo(), KxExecutableInfo()}, false);
    QCOMPARE(entry->executableInfo().size(), 2);
    // Still the five from above: the direct form hands on no command.
    QCOMPARE(m_commands.size(), size_t(5));
}

void TestKxTimeModelEdit::commandsNobodyTakesAreDeleted()
{
    // A lone model, and a slot outside any container: the commands they
    // make are deleted, not lost (the sanitizer run reports a leak).
    KxTimeModel lone;
    QVERIFY(lone.addTimeInfo(entryFrom(QStringLiteral("600-660")), true));
    lone.getTimeInfo(qsizetype(0))->setSelected(true);
    lone.preserveAllTimeInfo();
    lone.recordAllTimeInfo();
    // The removal succeeds even though its command finds no taker.
    QVERIFY(lone.removeTimeInfoWithUndo());

    // Its signal is connected to nothing, unlike that of m_slot.
    KxDateInfo slot(Day);
    QVERIFY(slot.addTimeInfo(entryFrom(QStringLiteral("600-660"))));
    slot.timeModel()->getTimeInfo(qsizetype(0))->renameWithUndo(QStringLiteral("x"));
    slot.changeDefaultTimeInfoUrlWithUndo(QStringLiteral("/x"));
    // Only m_slot feeds this list, so nothing made by the two local objects may turn up in it.
    QVERIFY(m_commands.empty());
}

// Provides the application object that the timers and event loop in these tests need. The moc
// output is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestKxTimeModelEdit)
#include "tst_kxtimemodeledit.moc"
