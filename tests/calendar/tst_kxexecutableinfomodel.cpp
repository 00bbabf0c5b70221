/*
 * Drives the trigger list model through its public calls and compares the outcome as short text
 * such as "a b* c", where a star marks a selected row. A test builds its model from such a text,
 * runs an operation, renders the model back to text and compares; signal spies or a log check what
 * was announced on the way. Record paths are derived from names, so a test can tell whether the
 * stored record travelled with its row. Where the model is built through the checked wrapper, an
 * item model tester stays attached until the end of the test, so a wrong begin/end sequence fails
 * the test even when the final text is right.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxExecutableInfoModel.h"

using namespace Qt::StringLiterals;

namespace {

// The path is derived from the name, "a" giving "/opt/a", so moves() can work out the expected
// paths from the names alone.
KxExecutableInfo record(const QString &name, KxDefs::TriggerTypes type = KxDefs::TRG_UserDefined)
{
    KxExecutableInfo info;
    info.setType(type);
    info.setName(name);
    info.setPath(u"/opt/"_s + name);
    return info;
}

// "a b c" gives three programs named a, b and c.
QList<KxExecutableInfo> records(const QString &names)
{
    QList<KxExecutableInfo> list;
    // Skipping empty parts makes an empty text give an empty list instead of one unnamed record;
    // the "nothing to insert" row depends on that.
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        list.append(record(name));
    return list;
}

// "a b* c": the rows' names in order, "*" after a selected one.
QString shapeOf(const KxExecutableInfoModel &model)
{
    QStringList parts;
    // Rows are read through the roles, as a view would read them, and not from the stored list. An
    // unnamed record therefore appears under its placeholder, and an empty model gives an empty
    // text.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row);
        parts.append(at.data(KxExecutableInfoModel::NameRole).toString()
                     + (at.data(KxExecutableInfoModel::SelectedRole).toBool() ? u"*"_s : QString()));
    }
    return parts.join(u' ');
}

// A model holding the rows of `shape` with its marks selected, watched by
// the model tester through everything that follows.
struct CheckedModel
{
    // The order matters: the list is set before the selection, because setting a differing list
    // drops the selection, and the tester is attached last, once the starting state is complete.
    explicit CheckedModel(const QString &shape)
    {
        QString names = shape;
        // remove() edits the copy in place, so "a b* c" becomes "a b c" for the records while
        // shape keeps its stars for the loop below.
        model.setExecutableInfoList(records(names.remove(u'*')));
        const QStringList parts = shape.split(u' ', Qt::SkipEmptyParts);
        // Both passes split on spaces and skip empty parts, so part number and row number agree:
        // in "a b* c" the star is on part 1 and row 1 is selected.
        for (int row = 0; row < parts.size(); ++row) {
            if (parts.at(row).endsWith(u'*'))
                model.addSelection(row);
        }
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Declared before the tester, so the tester is destroyed first and does not outlive the model
    // it points to.
    KxExecutableInfoModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

// The trigger list model: its roles, the insertions, replacements and list
// changes it performs itself, the moves and removals of its base acting on
// its records, and the keys that follow the records through all of them.
class TestKxExecutableInfoModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
    // of that table; renaming one of the two breaks the pair.
    void roles_data();
    void roles();
    void refusedReadsAndWrites();
    void insertNew_data();
    void insertNew();
    void replace();
    void replacingTheWholeList_data();
    void replacingTheWholeList();
    void moves_data();
    void moves();
    void rowsInsertedByAViewAreBlank();
    void keysFollowTheirRecords();
};

void TestKxExecutableInfoModel::roles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownName");

    // A name that is set is shown unchanged; the three rows below leave it empty and expect a
    // label chosen by the type. The type travels as int and is cast back in roles().
    QTest::newRow("named") << int(KxDefs::TRG_UserDefined) << u"Report"_s << u"Report"_s;
    QTest::newRow("unnamed shutdown") << int(KxDefs::TRG_Shutdown) << QString() << u"<Shutdown>"_s;
    QTest::newRow("unnamed suspend") << int(KxDefs::TRG_Suspend) << QString() << u"<Sleep>"_s;
    QTest::newRow("unnamed, type never chosen") << int(KxDefs::TRG_Undefined) << QString() << u"<Undefined>"_s;
}

void TestKxExecutableInfoModel::roles()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, shownName);
    KxExecutableInfo info;
    info.setType(KxDefs::TriggerTypes(type));
    info.setName(name);
    info.setPath(u"/opt/run"_s);
    info.setArguments(u"-v now"_s);
    info.setDescription(u"nightly"_s);
    info.setInnerFunction(true);
    info.setMultiple(true);
    KxExecutableInfoModel model;
    model.setExecutableInfoList({info});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(KxExecutableInfoModel::NameRole).toString(), shownName);
    // This role returns the stored name without the placeholder, so for the unnamed rows it is
    // empty while NameRole gives a label such as "<Shutdown>".
    QCOMPARE(row.data(KxExecutableInfoModel::LocalizedNameRole).toString(), name);
    QCOMPARE(row.data(KxExecutableInfoModel::SelectedRole).toBool(), false);
    QCOMPARE(row.data(KxExecutableInfoModel::PathRole).toString(), u"/opt/run"_s);
    QCOMPARE(row.data(KxExecutableInfoModel::ArgsRole).toString(), u"-v now"_s);
    QCOMPARE(row.data(KxExecutableInfoModel::DescriptionRole).toString(), u"nightly"_s);
    QCOMPARE(row.data(KxExecutableInfoModel::InnerFunctionRole).toBool(), true);
    QCOMPARE(row.data(KxExecutableInfoModel::MultipleRole).toBool(), true);

    const QHash<int, QByteArray> names = model.roleNames();
    // The order is part of the check: role numbers run on from 257, one above Qt::UserRole, so
    // "name" must be 257 and "multiple" 264. Inserting a role in the middle shifts the later ones
    // and fails here.
    const QList<QByteArray> expected = {"name", "selected", "localizedName", "path", "args",
                                        "description", "innerFunction", "multiple"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(names.value(257 + i), expected.at(i));
}

void TestKxExecutableInfoModel::refusedReadsAndWrites()
{
    CheckedModel checked(u"a b"_s);
    KxExecutableInfoModel &model = checked.model;
    QVERIFY(!model.data(model.index(-1), KxExecutableInfoModel::NameRole).isValid());
    // With two rows the last valid row is 1, so 2 tests the first row past the end and -1 the one
    // before the start.
    QVERIFY(!model.data(model.index(2), KxExecutableInfoModel::NameRole).isValid());
    // 256 and 265 are the direct neighbours of the role range 257 to 264; both must give an
    // invalid QVariant even for a valid row.
    QVERIFY(!model.data(model.index(0), 256).isValid());
    QVERIFY(!model.data(model.index(0), 265).isValid());
    // Writing a name through setData() is refused, and the text compared next shows that the
    // refusal changed neither name nor selection.
    QVERIFY(!model.setData(model.index(0), u"x"_s, KxExecutableInfoModel::NameRole));
    QCOMPARE(shapeOf(model), u"a b"_s);
    QCOMPARE(model.getInfo(-1), nullptr);
    QCOMPARE(model.getInfo(2), nullptr);
    QCOMPARE(model.getInfo(1)->name(), u"b"_s);
}

void TestKxExecutableInfoModel::insertNew_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    // An accepted insertion selects the new rows and deselects the former ones: "x*" with "a b"
    // put at row 0 becomes "a* b* x".
    QTest::newRow("two in front") << u"x*"_s << 0 << u"a b"_s << true << u"a* b* x"_s;
    QTest::newRow("between") << u"x y*"_s << 1 << u"a"_s << true << u"x a* y"_s;
    // The row count itself is a valid index and appends; with two rows, 2 is accepted and 3, in
    // the next case, is refused. A refusal leaves the old selection in place.
    QTest::newRow("append") << u"x y"_s << 2 << u"a"_s << true << u"x y a*"_s;
    QTest::newRow("past the end") << u"x y*"_s << 3 << u"a"_s << false << u"x y*"_s;
    QTest::newRow("negative row") << u"x* y"_s << -1 << u"a"_s << false << u"x* y"_s;
    QTest::newRow("nothing to insert") << u"x* y"_s << 0 << QString() << false << u"x* y"_s;
}

void TestKxExecutableInfoModel::insertNew()
{
    QFETCH(QString, before);
    QFETCH(int, index);
    QFETCH(QString, inserted);
    QFETCH(bool, result);
    QFETCH(QString, after);
    CheckedModel checked(before);
    QSignalSpy count(&checked.model, &KxExecutableInfoModel::countChanged);
    QSignalSpy listChanged(&checked.model, &KxExecutableInfoModel::executableInfoListChanged);
    QCOMPARE(checked.model.insertNew(index, records(inserted)), result);
    QCOMPARE(shapeOf(checked.model), after);
    // One signal is expected per accepted call, not per row: "two in front" adds two rows and
    // still counts 1. The list signal stays silent because it announces a change of the whole
    // list.
    QCOMPARE(count.count(), result ? 1 : 0);
    QCOMPARE(listChanged.count(), 0);
    // A refused insertion leaves nothing staged for the next one.
    QVERIFY(checked.model.insertNew(0, records(u"z"_s)));
    QCOMPARE(checked.model.getInfo(0)->name(), u"z"_s);
    // Spaces plus one gives the rows of the expected text, and one more is the "z" just added: "a*
    // b* x" has two spaces, so 4 rows. This needs a non-empty expected text.
    QCOMPARE(checked.model.rowCount(), after.count(u' ') + 2);
}

void TestKxExecutableInfoModel::replace()
{
    CheckedModel checked(u"a b* c"_s);
    KxExecutableInfoModel &model = checked.model;
    QSignalSpy changed(&model, &KxExecutableInfoModel::dataChanged);
    // With three rows, -1 and 3 are the nearest rows outside the range; a refused replacement must
    // not emit dataChanged either.
    QVERIFY(!model.replace(-1, record(u"r"_s)));
    QVERIFY(!model.replace(3, record(u"r"_s)));
    QCOMPARE(changed.count(), 0);

    KxExecutableInfo shutdown = KxExecutableInfo::getShutdownInfo();
    QVERIFY(model.replace(0, shutdown));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 0);
    // The first name is cut off because the shutdown record supplies its own text there. The rest
    // shows that replacing row 0 left b selected.
    QCOMPARE(shapeOf(model).section(u' ', 1), u"b* c"_s);
    QVERIFY(*model.getInfo(0) == shutdown);
    // Compared separately, so the check does not depend on whether the equality operator looks at
    // the default arguments.
    QCOMPARE(model.getInfo(0)->defaultArguments(), shutdown.defaultArguments());
}

void TestKxExecutableInfoModel::replacingTheWholeList_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("signalsExpected");
    QTest::addColumn<QString>("after");

    // Setting a list equal to the stored one emits nothing and keeps the selection, which is why b
    // is still starred afterwards.
    QTest::newRow("equal list: nothing") << u"a b*"_s << u"set a b"_s << QStringList() << u"a b*"_s;
    // A quote after a name gives that record another working folder. The names stay equal, so the
    // text is the same before and after and the signals alone show that the list was taken as
    // different.
    QTest::newRow("working folder differs") << u"a b"_s << u"set a b'"_s
                                            << QStringList({u"reset"_s, u"list"_s, u"count 2"_s}) << u"a b"_s;
    // The selection of the former list goes with it: it would name rows
    // the new list lacks, and the base's moves act on it.
    QTest::newRow("shorter list drops the selection")
        << u"a b c* d*"_s << u"set x y"_s
        << QStringList({u"reset"_s, u"selection 0"_s, u"list"_s, u"count 2"_s}) << u"x y"_s;
    QTest::newRow("clearing drops the selection")
        << u"a* b"_s << u"clear"_s << QStringList({u"reset"_s, u"selection 0"_s, u"list"_s, u"count 0"_s})
        << QString();
    // Unlike setting an equal list, clearing does not stop early when nothing would change. No
    // selection signal is expected, since nothing was selected before.
    QTest::newRow("clearing an empty list still resets")
        << QString() << u"clear"_s << QStringList({u"reset"_s, u"list"_s, u"count 0"_s}) << QString();
}

void TestKxExecutableInfoModel::replacingTheWholeList()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QStringList, signalsExpected);
    QFETCH(QString, after);
    CheckedModel checked(before);
    KxExecutableInfoModel &model = checked.model;
    // A single log for the four signals records their order across signals, which separate spies
    // could not show: reset first, then selection, list and count.
    QStringList log;
    connect(&model, &KxExecutableInfoModel::modelReset, this, [&] { log.append(u"reset"_s); });
    connect(&model, &KxExecutableInfoModel::selectionCountChanged, this,
            [&](int n) { log.append(u"selection %1"_s.arg(n)); });
    connect(&model, &KxExecutableInfoModel::executableInfoListChanged, this, [&] { log.append(u"list"_s); });
    connect(&model, &KxExecutableInfoModel::countChanged, this, [&](int n) { log.append(u"count %1"_s.arg(n)); });

    if (operation == "clear"_L1) {
        model.clearExecutableInfoList();
    } else {
        QList<KxExecutableInfo> list;
        // mid(4) drops the leading "set ". The name is taken by value because its quote is removed
        // before the record is built: "b'" becomes a record b with the folder "/elsewhere".
        for (QString name : operation.mid(4).split(u' ')) {
            const bool otherFolder = name.endsWith(u'\'');
            name.remove(u'\'');
            list.append(record(name));
            if (otherFolder)
                list.last().setWorkingDirectory(u"/elsewhere"_s);
        }
        model.setExecutableInfoList(list);
        QVERIFY(model.executableInfoList() == list);
    }
    QCOMPARE(log, signalsExpected);
    QCOMPARE(shapeOf(model), after);
    QCOMPARE(model.selectionCount(), after.count(u'*'));

    // Nothing the base does afterwards reaches past the new list.
    model.moveDown(1);
    model.moveToBottom();
    model.moveUp(1);
    model.moveToTop();
    // Passes when the removal is refused for want of a selection, or when it succeeded and left
    // none. The second way matters for the equal-list row, where b is still selected.
    QVERIFY(!model.removeSelectedItems() || model.selectionCount() == 0);
    QCOMPARE(model.rowCount(), int(model.executableInfoList().size()));
}

void TestKxExecutableInfoModel::moves_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("after");

    // The target is the row where the record ends up, not the gap it is dropped into: moving 0 to
    // 2 puts a at row 2, where beginMoveRows() would take 3. The moved row becomes selected.
    QTest::newRow("drag row 0 to row 2") << u"a b c"_s << u"move 0 2"_s << u"b c a*"_s;
    QTest::newRow("drag row 2 to row 0") << u"a b c"_s << u"move 2 0"_s << u"c* a b"_s;
    QTest::newRow("drag past the end") << u"a b c"_s << u"move 0 3"_s << u"a b c"_s;
    // Selected rows shift together and keep their distance: a and c go from rows 0 and 2 to 1 and
    // 3, while b and d fill the gaps.
    QTest::newRow("down keeps the spacing") << u"a* b c* d"_s << u"down"_s << u"b a* d c*"_s;
    QTest::newRow("down at the bottom") << u"a b c d*"_s << u"down"_s << u"a b c d*"_s;
    QTest::newRow("up at the top") << u"a* b c"_s << u"up"_s << u"a* b c"_s;
    // The first selected row sets the shift for the rest: b goes from 1 to 0, so d goes from 3 to
    // 2 and does not close up behind b.
    QTest::newRow("to top keeps the spacing") << u"a b* c d* e"_s << u"top"_s << u"b* a d* c e"_s;
    QTest::newRow("to bottom") << u"a* b c"_s << u"bottom"_s << u"b c a*"_s;
    QTest::newRow("remove the selected") << u"a* b c* d"_s << u"remove"_s << u"b d"_s;
}

void TestKxExecutableInfoModel::moves()
{
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QString, after);
    CheckedModel checked(before);
    KxExecutableInfoModel &model = checked.model;
    const QStringList words = operation.split(u' ');
    // Only "move" carries numbers after its word. A word that matches none of the branches ends in
    // the removal.
    if (words.at(0) == "move"_L1)
        model.move(words.at(1).toInt(), words.at(2).toInt());
    else if (words.at(0) == "down"_L1)
        model.moveDown(1);
    else if (words.at(0) == "up"_L1)
        model.moveUp(1);
    else if (words.at(0) == "top"_L1)
        model.moveToTop();
    else if (words.at(0) == "bottom"_L1)
        model.moveToBottom();
    else
        QVERIFY(model.removeSelectedItems());
    QCOMPARE(shapeOf(model), after);
    // The stored records moved with the rows, not only their names.
    QStringList paths;
    // The text above came through the roles; this loop reads the stored list, so the two together
    // show that rows and records kept the same order.
    for (const KxExecutableInfo &info : model.executableInfoList())
        paths.append(info.path());
    QString names = after;
    QStringList expectedPaths;
    for (const QString &name : names.remove(u'*').split(u' ', Qt::SkipEmptyParts))
        expectedPaths.append(u"/opt/"_s + name);
    QCOMPARE(paths, expectedPaths);
}

void TestKxExecutableInfoModel::rowsInsertedByAViewAreBlank()
{
    CheckedModel checked(u"a b"_s);
    // This is the generic insertion of QAbstractItemModel, which brings no records. Two rows put
    // at 1 give a, blank, blank, b, so b is found at row 3 and the blanks have the undefined type.
    QVERIFY(checked.model.insertRows(1, 2, QModelIndex()));
    QCOMPARE(checked.model.rowCount(), 4);
    QCOMPARE(checked.model.executableInfoList().size(), 4);
    QCOMPARE(checked.model.getInfo(1)->type(), KxDefs::TRG_Undefined);
    QCOMPARE(checked.model.getInfo(3)->name(), u"b"_s);
}

void TestKxExecutableInfoModel::keysFollowTheirRecords()
{
    CheckedModel checked(u"a b c*"_s);
    KxExecutableInfoModel &model = checked.model;
    const quint64 c = model.rowKey(2);
    const quint64 a = model.rowKey(0);
    // Key 0 stands for no row: a row past the end returns it, and looking it up gives -1. Real
    // keys must therefore differ from 0 as well as from one another.
    QVERIFY(c != 0 && a != 0 && a != c);
    QCOMPARE(model.rowKey(3), quint64(0));
    QCOMPARE(model.rowOfKey(0), -1);

    // c is the selected row, so the order becomes c, a, b and both keys must be found at their new
    // rows.
    model.moveToTop();
    QCOMPARE(model.rowOfKey(c), 0);
    QCOMPARE(model.rowOfKey(a), 1);
    // Replacing the record keeps the key of the row, so a's key still leads to row 1 although "a2"
    // is there now.
    QVERIFY(model.replace(1, record(u"a2"_s)));
    QCOMPARE(model.rowOfKey(a), 1);
    QVERIFY(model.insertNew(0, records(u"n"_s)));
    QCOMPARE(model.rowOfKey(c), 1);
    QVERIFY(model.rowKey(0) != a && model.rowKey(0) != c);
    // The insertion moved the selection to n, so this removes n and not c, and c returns from row
    // 1 to row 0.
    QVERIFY(model.removeSelectedItems());
    QCOMPARE(model.rowOfKey(c), 0);

    // Another list has keys of its own, also for records equal to the old.
    model.setExecutableInfoList(records(u"b c a2"_s));
    QCOMPARE(model.rowOfKey(c), -1);
    QCOMPARE(model.rowOfKey(a), -1);
}

// The class is declared in a source file, so the moc output has to be included after it; without
// that include its meta-object code would be missing.
QTEST_MAIN(TestKxExecutableInfoModel)
#include "tst_kxexecutableinfomodel.moc"
