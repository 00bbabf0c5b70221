/*
 * Drives a selectable list model through short sequences of calls and compares the resulting rows,
 * selection, anchor and exact notification lines. A Fixture fills the model first and attaches the
 * contract tester and the log afterwards, so building the list leaves no lines in the log. Most
 * tests pair a data slot with a test slot of the same name; in the selection and move tables a row
 * carries a script that run() turns into model calls, clearing the log before each step. Rows are
 * named by letters, so a joined string such as "ACDB" shows at once where a name went.
 */
#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QJSEngine>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxListModel.h"

using QuilvaneControl::KxListModel;

namespace {

// The smallest concrete list: plain names stored by the base's own bodies.
class NameListModel : public KxListModel
{
public:
    // Writes the names straight into the base's list with no insert notification. That works
    // because nothing is connected to the model while it is being constructed.
    explicit NameListModel(const QStringList &rows)
    {
        names() = rows;
    }

    // Fills the staging list without inserting anything, so a test can call insertRows() with a
    // count that differs from the number of staged names. Passing an empty list leaves nothing
    // staged.
    void stage(const QStringList &rows) { stagingNames() = rows; }

protected:
    // The three storage hooks hand their arguments on unchanged, so the tests exercise the base's
    // own storage code and not a substitute.
    void rawDataMove(qint64 from, qint64 to) override { KxListModel::rawDataMove(from, to); }
    void rawDataRemove(qint64 index, qint64 count) override { KxListModel::rawDataRemove(index, count); }
    void rawDataInsert(qint64 index, qint64 count) override { KxListModel::rawDataInsert(index, count); }
};

// Row i is named by the letter i places after A: letters(4) gives A, B, C, D and letters(0) gives
// an empty list. Distinct names are what make a reordering visible when the rows are joined.
QStringList letters(int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QString(QChar(u'A' + i)));
    return rows;
}

// Keeps the order of the numbers, so an expected line such as "[257,258,0]" also fixes the order
// in which the roles were emitted.
QString rowsText(const QList<int> &rows)
{
    QStringList parts;
    for (const int row : rows)
        parts.append(QString::number(row));
    return parts.join(u',');
}

// Every notification of the model as one line, in the order they came.
class SignalLog : public QObject
{
public:
    // Passing this as the context object ties the connections to the log's lifetime, so no lambda
    // can run with a dangling this after the log is gone.
    explicit SignalLog(KxListModel *model)
    {
        connect(model, &KxListModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    QString line = QStringLiteral("changed %1").arg(from.row());
                    // A one-row change prints as "changed 3" and a span as "changed 0-3". This
                    // makes four separate signals distinguishable from one signal that covers four
                    // rows.
                    if (to.row() != from.row())
                        line += QStringLiteral("-%1").arg(to.row());
                    // Roles are printed unless the signal names exactly SelectedRole. An empty
                    // role list, which in Qt means that all roles may have changed, would
                    // therefore show up as " []".
                    if (roles != QList<int>{KxListModel::SelectedRole})
                        line += QStringLiteral(" [%1]").arg(rowsText(roles));
                    lines.append(line);
                });
        connect(model, &KxListModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                    // The destination is Qt's: the row in front of which the block lands, counted
                    // before the move. Row 2 going down to row 4 is thus logged as "before 5".
                    lines.append(QStringLiteral("moved %1-%2 before %3").arg(first).arg(last).arg(destination));
                });
        connect(model, &KxListModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
            lines.append(QStringLiteral("inserted %1-%2").arg(first).arg(last));
        });
        connect(model, &KxListModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
            lines.append(QStringLiteral("removed %1-%2").arg(first).arg(last));
        });
        connect(model, &KxListModel::modelReset, this, [this] { lines.append(QStringLiteral("reset")); });
        // This is the selection total, whereas the countChanged line below carries the number of
        // rows. The two words keep them apart in the expected logs.
        connect(model, &KxListModel::selectionCountChanged, this,
                [this](int count) { lines.append(QStringLiteral("selection %1").arg(count)); });
        connect(model, &KxListModel::countChanged, this,
                [this](int count) { lines.append(QStringLiteral("count %1").arg(count)); });
        connect(model, &KxListModel::itemsMoved, this, [this] { lines.append(QStringLiteral("itemsMoved")); });
    }

    QStringList lines;
};

// A model under QAbstractItemModelTester (fatal: any breach of the
// item-model contract aborts the test) with its notification log.
struct Fixture
{
    // Members are built in their declaration order: model, tester, log. The tester and the log
    // both need a finished model, and on destruction they go before it, so that order must stay.
    explicit Fixture(const QStringList &rows)
        : model(rows)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
        , log(&model)
    {
    }

    // Reads the names through index() and data() as a view would, so it also covers the role
    // lookup and not just the stored list.
    QStringList rows() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result.append(model.data(model.index(row), KxListModel::NameRole).toString());
        return result;
    }

    // Walks the rows that exist, from the top, so the result is ascending and free of duplicates.
    // A selection number left past the end cannot appear here.
    QList<int> selected() const
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row), KxListModel::SelectedRole).toBool())
                result.append(row);
        }
        return result;
    }

    // Runs "set 2; add 5; range 3; ..." and keeps the log of the last step.
    void run(const QString &script)
    {
        const QStringList steps = script.split(u';', Qt::SkipEmptyParts);
        for (const QString &step : steps) {
            // Clearing at the start of each step leaves the log with the notifications of the
            // final step alone. A final step that does nothing therefore has to produce an empty
            // log.
            log.lines.clear();
            // Splitting "set 2; add 5" at the semicolon leaves a space in front of "add". Without
            // simplified() the first word of that step would be empty.
            const QStringList words = step.simplified().split(u' ');
            const QString &op = words.at(0);
            // A missing argument becomes 0: value() returns an empty string past the end and
            // toInt() turns that into 0. Steps such as "all" or "top" ignore both numbers.
            const int a = words.value(1).toInt();
            const int b = words.value(2).toInt();
            if (op == u"set")
                model.setSelection(a);
            else if (op == u"add")
                model.addSelection(a);
            else if (op == u"remove")
                model.removeSelection(a);
            else if (op == u"range")
                model.changeSelectionRange(a);
            else if (op == u"all")
                model.selectAll();
            else if (op == u"clear")
                model.clearAllSelections();
            else if (op == u"up")
                model.moveUp(a);
            else if (op == u"down")
                model.moveDown(a);
            else if (op == u"top")
                model.moveToTop();
            else if (op == u"bottom")
                model.moveToBottom();
            else if (op == u"move")
                model.move(a, b);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

    // Declared before its two observers because they take its address in the constructor and must
    // be destroyed first.
    NameListModel model;
    QAbstractItemModelTester tester;
    SignalLog log;
};

} // namespace

// The selectable list model: selection, reordering, staged inserts, removal
// and the drag payload, each with its exact notifications.
class TestKxListModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before its partner and then calls the partner once for
    // each row added. Renaming one of a pair without the other breaks the link.
    void selection_data();
    void selection();
    void moves_data();
    void moves();
    void insertNew_data();
    void insertNew();
    void insertRowsInsertsExactlyCountOrRefuses_data();
    void insertRowsInsertsExactlyCountOrRefuses();
    void removeRows_data();
    void removeRows();
    void removeSelectedItems();
    void moveRowsMovesABlock_data();
    void moveRowsMovesABlock();
    void aListHasNoChildren();
    void aSelectionLeftPastTheEndIsNeverUsed();
    void dragPayloadAndFlags();
    void invokableFromScript();
};

void TestKxListModel::selection_data()
{
    // QFETCH looks columns up by name and type, so these declarations and the fetches in
    // selection() have to change together.
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QStringList>("lastLog");

    // The anchor is the row selected last, here 5, so "range 3" selects 3 to 5 and drops row 2.
    // The order list shrinks to the anchor alone. Rows are announced one by one from the top,
    // including row 5, which was selected before and still is.
    QTest::newRow("range from the anchor")
        << 10 << QStringLiteral("set 2; add 5; range 3") << QList<int>{3, 4, 5} << QList<int>{5}
        << QStringList{QStringLiteral("changed 2"), QStringLiteral("changed 3"), QStringLiteral("changed 4"),
                       QStringLiteral("changed 5"), QStringLiteral("selection 3")};
    // A range replaces the previous one but keeps its anchor. From 4, "range 6" gives 4 to 6, then
    // "range 2" gives 2 to 4. The signals cover old and new rows together, 2 to 6.
    QTest::newRow("successive ranges share the anchor")
        << 10 << QStringLiteral("set 4; range 6; range 2") << QList<int>{2, 3, 4} << QList<int>{4}
        << QStringList{QStringLiteral("changed 2"), QStringLiteral("changed 3"), QStringLiteral("changed 4"),
                       QStringLiteral("changed 5"), QStringLiteral("changed 6"), QStringLiteral("selection 3")};
    // A target outside the list is clamped to the nearest row: 99 becomes 9 in ten rows, and -3
    // becomes 0 in the next case.
    QTest::newRow("range past the end")
        << 10 << QStringLiteral("set 4; range 99") << QList<int>{4, 5, 6, 7, 8, 9} << QList<int>{4}
        << QStringList{QStringLiteral("changed 4"), QStringLiteral("changed 5"), QStringLiteral("changed 6"),
                       QStringLiteral("changed 7"), QStringLiteral("changed 8"), QStringLiteral("changed 9"),
                       QStringLiteral("selection 6")};
    QTest::newRow("range below zero")
        << 10 << QStringLiteral("set 4; range -3") << QList<int>{0, 1, 2, 3, 4} << QList<int>{4}
        << QStringList{QStringLiteral("changed 0"), QStringLiteral("changed 1"), QStringLiteral("changed 2"),
                       QStringLiteral("changed 3"), QStringLiteral("changed 4"), QStringLiteral("selection 5")};
    // With nothing selected the target row serves as its own anchor, so the result is that single
    // row.
    QTest::newRow("range without anchor")
        << 10 << QStringLiteral("range 3") << QList<int>{3} << QList<int>{3}
        << QStringList{QStringLiteral("changed 3"), QStringLiteral("selection 1")};
    QTest::newRow("range on an empty list") << 0 << QStringLiteral("range 2") << QList<int>{} << QList<int>{}
                                            << QStringList{};
    // The old rows 2 and 7 and the new row 5 are announced in ascending order, not in the order
    // they were selected.
    QTest::newRow("set replaces")
        << 10 << QStringLiteral("set 2; add 7; set 5") << QList<int>{5} << QList<int>{5}
        << QStringList{QStringLiteral("changed 2"), QStringLiteral("changed 5"), QStringLiteral("changed 7"),
                       QStringLiteral("selection 1")};
    // Selecting all without an anchor records -1 in the order list, so lastSelectedIndex() stays
    // -1 although four rows are selected. One signal spans the whole list, unlike the row-by-row
    // signals of a range.
    QTest::newRow("select all without anchor")
        << 4 << QStringLiteral("all") << QList<int>{0, 1, 2, 3} << QList<int>{-1}
        << QStringList{QStringLiteral("changed 0-3"), QStringLiteral("selection 4")};
    QTest::newRow("select all keeps the anchor")
        << 4 << QStringLiteral("set 2; all") << QList<int>{0, 1, 2, 3} << QList<int>{2}
        << QStringList{QStringLiteral("changed 0-3"), QStringLiteral("selection 4")};
    QTest::newRow("select all on an empty list") << 0 << QStringLiteral("all") << QList<int>{} << QList<int>{}
                                                 << QStringList{};
    // Adding a selected row again does not stack up, so a single removal empties both the
    // selection and the order list.
    QTest::newRow("added twice, removed once")
        << 10 << QStringLiteral("add 4; add 4; remove 4") << QList<int>{} << QList<int>{}
        << QStringList{QStringLiteral("changed 4"), QStringLiteral("selection 0")};
    // Clearing is announced by a model reset and not by dataChanged for the rows concerned,
    // followed by the new total.
    QTest::newRow("clear resets the views")
        << 10 << QStringLiteral("set 1; add 3; clear") << QList<int>{} << QList<int>{}
        << QStringList{QStringLiteral("reset"), QStringLiteral("selection 0")};
    // With three rows the valid numbers are 0 to 2. The calls with 3 and -1 are ignored, so "set
    // 3" does not even replace the existing selection, and the last step logs nothing.
    QTest::newRow("rows outside the list")
        << 3 << QStringLiteral("add 1; set 3; add -1; remove 3; set -1") << QList<int>{1} << QList<int>{1}
        << QStringList{};
}

void TestKxListModel::selection()
{
    QFETCH(int, rowCount);
    QFETCH(QString, script);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, order);
    QFETCH(QStringList, lastLog);

    Fixture f(letters(rowCount));
    f.run(script);
    QCOMPARE(f.selected(), selected);
    // The order list can be shorter than the selection: after a range of three rows it holds just
    // the anchor. It is therefore checked separately from selected().
    QCOMPARE(f.model.selectionOrder(), order);
    QCOMPARE(f.model.lastSelectedIndex(), order.isEmpty() ? -1 : order.constLast());
    QCOMPARE(f.model.selectionCount(), selected.size());
    // selected() is ascending, so its ends are the expected minimum and maximum, with -1 standing
    // for an empty selection.
    QCOMPARE(f.model.minimumSelectionIndex(), selected.isEmpty() ? -1 : selected.constFirst());
    QCOMPARE(f.model.maximumSelectionIndex(), selected.isEmpty() ? -1 : selected.constLast());
    QCOMPARE(f.log.lines, lastLog);
}

void TestKxListModel::moves_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QStringList>("lastLog");

    // The lowest selected row sets the distance. Row 5 can go down by 2 in eight rows, so both
    // rows shift by 2, from 2 and 5 to 4 and 7. The lower one moves first, which keeps row number
    // 2 valid for the second move.
    QTest::newRow("to the bottom keeps the gap")
        << 8 << QStringLiteral("set 2; add 5; bottom") << QStringLiteral("ABDECGHF") << QList<int>{4, 7} << 7
        << QStringList{QStringLiteral("moved 5-5 before 8"), QStringLiteral("moved 2-2 before 5"),
                       QStringLiteral("itemsMoved")};
    // Moving up mirrors this: row 2 has room for 2, so the rows land on 0 and 3. The upper row
    // goes first here.
    QTest::newRow("to the top keeps the gap")
        << 8 << QStringLiteral("set 2; add 5; top") << QStringLiteral("CABFDEGH") << QList<int>{0, 3} << 3
        << QStringList{QStringLiteral("moved 2-2 before 0"), QStringLiteral("moved 5-5 before 3"),
                       QStringLiteral("itemsMoved")};
    // The step is cut to the room of the topmost selected row. Row 1 can rise by one, so "up 5"
    // moves both rows by 1.
    QTest::newRow("up by more than the room")
        << 8 << QStringLiteral("set 1; add 3; up 5") << QStringLiteral("BADCEFGH") << QList<int>{0, 2} << 2
        << QStringList{QStringLiteral("moved 1-1 before 0"), QStringLiteral("moved 3-3 before 2"),
                       QStringLiteral("itemsMoved")};
    // Row 3 was selected last, yet row 6 moves first: the sequence follows the position, not the
    // selection order. The anchor travels with its row, from 3 to 4.
    QTest::newRow("down by one")
        << 8 << QStringLiteral("set 6; add 3; down 1") << QStringLiteral("ABCEDFHG") << QList<int>{4, 7} << 4
        << QStringList{QStringLiteral("moved 6-6 before 8"), QStringLiteral("moved 3-3 before 5"),
                       QStringLiteral("itemsMoved")};
    // After a range the order list holds only row 1, but both selected rows move. Moving from that
    // list would leave row 2 behind.
    QTest::newRow("range then down moves the whole range")
        << 6 << QStringLiteral("set 1; range 2; down 1") << QStringLiteral("ADBCEF") << QList<int>{2, 3} << 2
        << QStringList{QStringLiteral("moved 2-2 before 4"), QStringLiteral("moved 1-1 before 3"),
                       QStringLiteral("itemsMoved")};
    // One selected row at the edge blocks the whole group: row 0 cannot rise, so row 3 stays too
    // and itemsMoved is not emitted.
    QTest::newRow("up at the top") << 8 << QStringLiteral("set 0; add 3; up 1") << QStringLiteral("ABCDEFGH")
                                   << QList<int>{0, 3} << 3 << QStringList{};
    QTest::newRow("down at the bottom") << 8 << QStringLiteral("set 7; down 1") << QStringLiteral("ABCDEFGH")
                                        << QList<int>{7} << 7 << QStringList{};
    QTest::newRow("top with nothing selected") << 4 << QStringLiteral("top") << QStringLiteral("ABCD")
                                               << QList<int>{} << -1 << QStringList{};
    QTest::newRow("a step of zero") << 8 << QStringLiteral("set 3; up 0") << QStringLiteral("ABCDEFGH")
                                    << QList<int>{3} << 3 << QStringList{};
    QTest::newRow("a negative step") << 8 << QStringLiteral("set 3; down -2") << QStringLiteral("ABCDEFGH")
                                     << QList<int>{3} << 3 << QStringList{};
    // The second argument of move() is the final row. Going from 1 to 3 is announced as "before
    // 4", because Qt counts the destination before the row is taken out. The moved row is selected
    // at its new place and becomes the anchor.
    QTest::newRow("move down selects the row")
        << 4 << QStringLiteral("move 1 3") << QStringLiteral("ACDB") << QList<int>{3} << 3
        << QStringList{QStringLiteral("moved 1-1 before 4"), QStringLiteral("changed 1"),
                       QStringLiteral("changed 3")};
    // Unlike the group moves, move() leaves other selections on their row numbers. Row 1 stays
    // selected although B has gone to row 2 and A now sits there.
    QTest::newRow("move up keeps other selections by number")
        << 4 << QStringLiteral("set 1; move 3 0") << QStringLiteral("DABC") << QList<int>{0, 1} << 0
        << QStringList{QStringLiteral("moved 3-3 before 0"), QStringLiteral("changed 3"),
                       QStringLiteral("changed 0")};
    // A final row of 4 does not exist in four rows, so the call is refused. moveRows() differs: it
    // takes the row in front of which to insert and accepts the row count.
    QTest::newRow("move to the row count") << 4 << QStringLiteral("move 1 4") << QStringLiteral("ABCD")
                                           << QList<int>{} << -1 << QStringList{};
    QTest::newRow("move from past the end") << 4 << QStringLiteral("move 9 1") << QStringLiteral("ABCD")
                                            << QList<int>{} << -1 << QStringList{};
    QTest::newRow("move to a negative row") << 4 << QStringLiteral("move 1 -1") << QStringLiteral("ABCD")
                                            << QList<int>{} << -1 << QStringList{};
    QTest::newRow("move onto itself") << 4 << QStringLiteral("move 2 2") << QStringLiteral("ABCD")
                                      << QList<int>{} << -1 << QStringList{};
}

void TestKxListModel::moves()
{
    QFETCH(int, rowCount);
    QFETCH(QString, script);
    QFETCH(QString, rows);
    QFETCH(QList<int>, selected);
    QFETCH(int, anchor);
    QFETCH(QStringList, lastLog);

    Fixture f(letters(rowCount));
    f.run(script);
    QCOMPARE(f.rows().join(QString()), rows);
    QCOMPARE(f.selected(), selected);
    QCOMPARE(f.model.lastSelectedIndex(), anchor);
    QCOMPARE(f.log.lines, lastLog);
}

void TestKxListModel::insertNew_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QStringList>("log");

    const QStringList xy{QStringLiteral("x"), QStringLiteral("y")};
    // The old selection is cleared first, which gives the reset and "selection 0". The new rows 1
    // and 2 are then selected and announced with all three roles in one signal, and the row count
    // comes last.
    QTest::newRow("inside")
        << 1 << xy << true << QStringLiteral("axybc")
        << QStringList{QStringLiteral("inserted 1-2"), QStringLiteral("reset"), QStringLiteral("selection 0"),
                       QStringLiteral("changed 1-2 [257,258,0]"), QStringLiteral("count 5")};
    QTest::newRow("appended")
        << 3 << QStringList{QStringLiteral("z")} << true << QStringLiteral("abcz")
        << QStringList{QStringLiteral("inserted 3-3"), QStringLiteral("reset"), QStringLiteral("selection 0"),
                       QStringLiteral("changed 3 [257,258,0]"), QStringLiteral("count 4")};
    // A row equal to the row count appends, as in the case above. One more is refused, with no
    // signal and the old selection kept.
    QTest::newRow("past the end") << 4 << xy << false << QStringLiteral("abc") << QStringList{};
    QTest::newRow("negative row") << -1 << xy << false << QStringLiteral("abc") << QStringList{};
    QTest::newRow("nothing to insert") << 1 << QStringList{} << false << QStringLiteral("abc") << QStringList{};
}

void TestKxListModel::insertNew()
{
    QFETCH(int, row);
    QFETCH(QStringList, names);
    QFETCH(bool, inserted);
    QFETCH(QString, rows);
    QFETCH(QStringList, log);

    Fixture f({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    f.model.setSelection(2);
    f.log.lines.clear();
    QCOMPARE(f.model.insertNew(row, names), inserted);
    QCOMPARE(f.rows().join(QString()), rows);
    QCOMPARE(f.log.lines, log);
    if (inserted) {
        QList<int> expected;
        for (int r = row; r < row + names.size(); ++r)
            expected.append(r);
        QCOMPARE(f.selected(), expected);
        // All new rows are selected, but the anchor is the first of them, so a later range extends
        // from there.
        QCOMPARE(f.model.lastSelectedIndex(), row);
    } else {
        QCOMPARE(f.selected(), QList<int>{2});
    }
    // A refused insertion leaves nothing staged behind for a later one.
    QVERIFY(f.model.insertRows(0, 1, QModelIndex()));
    QCOMPARE(f.rows().constFirst(), QString());
}

void TestKxListModel::insertRowsInsertsExactlyCountOrRefuses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("staged");
    QTest::addColumn<QStringList>("rows");

    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const QStringList xy{QStringLiteral("x"), QStringLiteral("y")};
    QTest::newRow("empty rows") << 1 << 2 << QStringList{}
                                << QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b"),
                                               QStringLiteral("c")};
    // Staged names are used when their number equals the count. With nothing staged, the case
    // above shows that the new rows get empty names.
    QTest::newRow("staged rows") << 0 << 2 << xy
                                 << QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a"),
                                                QStringLiteral("b"), QStringLiteral("c")};
    // A mismatch between staged names and count is refused in both directions, neither cut short
    // nor padded. Otherwise the announced row span and the stored names would disagree.
    QTest::newRow("more staged than the count at the end") << 3 << 1 << xy << abc;
    QTest::newRow("more staged than the count inside") << 1 << 1 << xy << abc;
    QTest::newRow("fewer staged than the count") << 1 << 3 << xy << abc;
    QTest::newRow("count zero") << 1 << 0 << QStringList{} << abc;
    QTest::newRow("negative count") << 1 << -2 << QStringList{} << abc;
    QTest::newRow("negative row") << -1 << 1 << QStringList{} << abc;
    QTest::newRow("past the end") << 4 << 1 << QStringList{} << abc;
}

void TestKxListModel::insertRowsInsertsExactlyCountOrRefuses()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(QStringList, staged);
    QFETCH(QStringList, rows);

    Fixture f({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    f.model.stage(staged);
    const bool inserted = f.model.insertRows(row, count, QModelIndex());
    // The cases that succeed add two rows to the original three, so a size other than 3 marks
    // success. A new case that is accepted must change the number of rows.
    QCOMPARE(inserted, rows.size() != 3);
    QCOMPARE(f.rows(), rows);
    // A refusal must be silent: once a begin signal has gone out, views expect the rows to change.
    QCOMPARE(f.log.lines.isEmpty(), !inserted);
}

void TestKxListModel::removeRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("rows");

    QTest::newRow("inside") << 1 << 2 << QStringLiteral("ADE");
    QTest::newRow("the last row") << 4 << 1 << QStringLiteral("ABCD");
    QTest::newRow("all") << 0 << 5 << QString();
    // A block that runs past the end is refused whole, not clamped. From row 3 of five, a count of
    // 5 removes nothing.
    QTest::newRow("count past the end") << 3 << 5 << QStringLiteral("ABCDE");
    QTest::newRow("row past the end") << 5 << 1 << QStringLiteral("ABCDE");
    QTest::newRow("negative row") << -1 << 1 << QStringLiteral("ABCDE");
    QTest::newRow("count zero") << 0 << 0 << QStringLiteral("ABCDE");
}

void TestKxListModel::removeRows()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(QString, rows);

    Fixture f(letters(5));
    f.model.setSelection(1);
    // removeRows() does not emit countChanged, whereas removeSelectedItems() and insertNew() do. A
    // caller that uses removeRows() directly has to announce the new count itself.
    QSignalSpy counts(&f.model, &KxListModel::countChanged);
    QCOMPARE(f.model.removeRows(row, count, QModelIndex()), rows != QStringLiteral("ABCDE"));
    QCOMPARE(f.rows().join(QString()), rows);
    // Held by number: the selection is the caller's to trim.
    QCOMPARE(f.model.selectionOrder(), QList<int>{1});
    QCOMPARE(counts.count(), 0);
}

void TestKxListModel::removeSelectedItems()
{
    Fixture f(letters(5));
    QVERIFY(!f.model.removeSelectedItems());
    QVERIFY(f.log.lines.isEmpty());

    f.model.setSelection(3);
    f.model.addSelection(1);
    f.log.lines.clear();
    QVERIFY(f.model.removeSelectedItems());
    QCOMPARE(f.rows().join(QString()), QStringLiteral("ACE"));
    QCOMPARE(f.model.selectionCount(), 0);
    QCOMPARE(f.model.lastSelectedIndex(), -1);
    // Row 3 goes before row 1. Removing row 1 first would shift D from row 3 to row 2, and number
    // 3 would then hit E.
    QCOMPARE(f.log.lines, (QStringList{QStringLiteral("removed 3-3"), QStringLiteral("removed 1-1"),
                                       QStringLiteral("count 3")}));
}

void TestKxListModel::moveRowsMovesABlock_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("anchor");

    // Row 2 (C) and then row 6 (G, the anchor) are selected before each move.
    QTest::newRow("down") << 1 << 2 << 5 << QStringLiteral("ADEBCFGH") << QList<int>{4, 6} << 6;
    // The block F, G goes to row 1, so the anchor G ends at 2 and C is pushed down from 2 to 4.
    // Both selected rows change number in a single move.
    QTest::newRow("up") << 5 << 2 << 1 << QStringLiteral("AFGBCDEH") << QList<int>{2, 4} << 2;
    QTest::newRow("first to the end") << 0 << 1 << 8 << QStringLiteral("BCDEFGHA") << QList<int>{1, 5} << 5;
    // A destination from the block's first row to the row just behind it changes nothing, which
    // Qt's beginMoveRows() rejects. Hence 2 and 4 both return false for a block of two at row 2.
    QTest::newRow("in front of itself") << 2 << 2 << 2 << QStringLiteral("ABCDEFGH") << QList<int>{2, 6} << 6;
    QTest::newRow("behind itself") << 2 << 2 << 4 << QStringLiteral("ABCDEFGH") << QList<int>{2, 6} << 6;
    QTest::newRow("block past the end") << 6 << 3 << 0 << QStringLiteral("ABCDEFGH") << QList<int>{2, 6} << 6;
    QTest::newRow("destination past the end") << 0 << 1 << 9 << QStringLiteral("ABCDEFGH") << QList<int>{2, 6} << 6;
    QTest::newRow("count zero") << 1 << 0 << 5 << QStringLiteral("ABCDEFGH") << QList<int>{2, 6} << 6;
}

void TestKxListModel::moveRowsMovesABlock()
{
    QFETCH(int, source);
    QFETCH(int, count);
    QFETCH(int, destination);
    QFETCH(QString, rows);
    QFETCH(QList<int>, selected);
    QFETCH(int, anchor);

    Fixture f(letters(8));
    f.model.setSelection(2);
    f.model.addSelection(6);
    const bool moved = rows != QStringLiteral("ABCDEFGH");
    QCOMPARE(f.model.moveRows(QModelIndex(), source, count, QModelIndex(), destination), moved);
    QCOMPARE(f.rows().join(QString()), rows);
    // The selected rows travel with their names.
    QCOMPARE(f.selected(), selected);
    QCOMPARE(f.model.lastSelectedIndex(), anchor);
}

void TestKxListModel::aListHasNoChildren()
{
    Fixture f(letters(3));
    // A valid index as parent stands for a list row, and rows have no children, so the calls below
    // must count nothing and change nothing beneath it.
    const QModelIndex row = f.model.index(1);
    QCOMPARE(f.model.rowCount(row), 0);
    QCOMPARE(f.model.rowCount(), 3);
    QCOMPARE(f.model.count(), 3);
    QVERIFY(!f.model.insertRows(0, 1, row));
    QVERIFY(!f.model.removeRows(0, 1, row));
    QVERIFY(!f.model.moveRow(row, 0, QModelIndex(), 1));
    QCOMPARE(f.rows().join(QString()), QStringLiteral("ABC"));
}

void TestKxListModel::aSelectionLeftPastTheEndIsNeverUsed()
{
    // A subclass removes rows through removeRows(), which leaves the
    // selection by number: rows 4 and 5 stay selected past the new end.
    Fixture f(letters(6));
    f.model.setSelection(1);
    f.model.addSelection(4);
    f.model.addSelection(5);
    QVERIFY(f.model.removeRows(3, 3, QModelIndex()));
    f.log.lines.clear();

    // Row 1 could still move, but the selection also holds 4 and 5, which no longer exist in three
    // rows. The group moves then do nothing at all instead of moving part of the selection.
    f.model.moveUp(1);
    f.model.moveDown(1);
    f.model.moveToTop();
    QCOMPARE(f.rows().join(QString()), QStringLiteral("ABC"));
    QVERIFY(f.log.lines.isEmpty());

    // The range starts from the last row left, and no stale row is announced.
    f.model.changeSelectionRange(0);
    QCOMPARE(f.selected(), (QList<int>{0, 1, 2}));
    QCOMPARE(f.model.lastSelectedIndex(), 2);
    QVERIFY(!f.model.isSelected(5));
}

void TestKxListModel::dragPayloadAndFlags()
{
    Fixture f(letters(4));
    // mimeData() hands ownership of the new object to the caller, so the smart pointer has to
    // delete it.
    const std::unique_ptr<QMimeData> mime(
        f.model.mimeData({f.model.index(2), QModelIndex(), f.model.index(0)}));
    QCOMPARE(f.model.mimeTypes(), QStringList{QStringLiteral("application/x-kxlistmodel")});
    QCOMPARE(mime->formats(), QStringList{QStringLiteral("application/x-kxlistmodel")});
    // The payload is one big-endian 32-bit number per valid index, in the order given: 00000002,
    // then 00000000. The invalid index in between adds nothing.
    QCOMPARE(mime->data(QStringLiteral("application/x-kxlistmodel")),
             QByteArray::fromHex("0000000200000000"));

    QCOMPARE(f.model.flags(QModelIndex()), Qt::ItemFlags());
    QCOMPARE(f.model.flags(f.model.index(1)),
             Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    QCOMPARE(f.model.supportedDropActions(), Qt::DropActions(Qt::MoveAction));

    const QHash<int, QByteArray> roles = f.model.roleNames();
    QCOMPARE(roles.value(257), QByteArray("name"));
    QCOMPARE(roles.value(258), QByteArray("selected"));
    QCOMPARE(roles.value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(f.model.data(f.model.index(1), Qt::DisplayRole), QVariant(QStringLiteral("B")));
    QVERIFY(!f.model.data(f.model.index(1), Qt::ToolTipRole).isValid());
    // A row outside the list gives an empty name and must not read past the stored names.
    QCOMPARE(f.model.dataName(7), QString());
}

void TestKxListModel::invokableFromScript()
{
    // Documents reach the model only through its meta-object.
    Fixture f(letters(8));
    QJSEngine engine;
    // The model lives inside the fixture on the stack. Without this call newQObject() could leave
    // a parentless object to the script engine, whose garbage collector would then delete it.
    QJSEngine::setObjectOwnership(&f.model, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("m"), engine.newQObject(&f.model));
    // The rows go to ABDECGHF, then ABDCEGFH when moveUp() without an argument steps by one. A
    // step of 0 changes nothing, and move(0, 1) gives BADCEGFH and adds row 1 to the selected rows
    // 3 and 6. The insertion at 99 is refused, so the count stays 8.
    const QJSValue result = engine.evaluate(QStringLiteral(
        "m.setSelection(2); m.addSelection(5); m.moveToBottom(); m.moveUp(); m.moveDown(0);"
        "m.move(0, 1); m.insertNew(99, ['z']);"
        "[m.count, m.selectionCount, m.lastSelectedIndex(), m.isSelected(1), m.rowCount()].join(',')"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), QStringLiteral("8,3,1,true,8"));
    QCOMPARE(f.rows().join(QString()), QStringLiteral("BADCEGFH"));
}

// Creates a QCoreApplication without a GUI, so no display is needed. The moc include below is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestKxListModel)
#include "tst_kxlistmodel.moc"
