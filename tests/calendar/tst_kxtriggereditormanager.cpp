/*
 * Tests drive a trigger list editor through its public actions, signals and model, partly as a
 * bare manager and partly inside a window opened on a schedule file. The helpers at the top write
 * lists of programs as blank-separated names, so a whole list can be compared as one string, and
 * read stored programs back from the file by SQL. Test rows hold short scripts such as "edit 0
 * A2;down 0", which the test bodies parse and carry out. The window tests share one order: take an
 * entry with setTimeInfo(), edit, call applyExecutableInfo(), then let go with
 * setTimeInfo(nullptr), and look at the undo stack or the file after that.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "EditTestSupport.h"
#include "KxProcessLauncher.h"
#include "KxTriggerEditorManager.h"

using namespace Qt::StringLiterals;
using KxTest::EditWindow;

namespace {

// The rows of triggerRows() carry the same day as text, so both have to change together; otherwise
// timeModel(Today) would not hold the two triggers.
const QDate Today(2024, 5, 15);

// The nine actions in the order the enabled states are written below.
const QList<KxDefs::Actions> ActionOrder = {
    KxDefs::Act_SelectAll, KxDefs::Act_DeselectAll, KxDefs::Act_Edit,
    KxDefs::Act_Add,       KxDefs::Act_Remove,      KxDefs::Act_MoveUp,
    KxDefs::Act_MoveDown,  KxDefs::Act_MoveToTop,   KxDefs::Act_MoveToBottom,
};

// Gives one digit per action, in the order of ActionOrder: "100100000" means that just Select All
// and Add are enabled. The action is used without a null check, so an id put into ActionOrder must
// be one the manager has an action for.
QString enabledStates(const KxTriggerEditorManager &manager)
{
    QString states;
    for (const KxDefs::Actions id : ActionOrder)
        states += manager.getAction(id)->isEnabled() ? u'1' : u'0';
    return states;
}

// The path comes from the name, "Off" giving /opt/off, by the same rule as in storedJson(). A
// record built here therefore equals field by field one that was loaded from such JSON.
KxExecutableInfo program(const QString &name)
{
    KxExecutableInfo info;
    info.setType(KxDefs::TRG_UserDefined);
    info.setName(name);
    info.setPath(u"/opt/"_s + name.toLower());
    return info;
}

// An empty string gives an empty list because empty parts are skipped. A name with a blank in it
// cannot be written this way, as it would become two programs.
QList<KxExecutableInfo> programs(const QString &names)
{
    QList<KxExecutableInfo> list;
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        list.append(program(name));
    return list;
}

// The result is for comparing only: names that contain blanks, such as "New Data: 3", cannot be
// split apart again.
QString namesOf(const QList<KxExecutableInfo> &list)
{
    QStringList names;
    for (const KxExecutableInfo &info : list)
        names.append(info.name());
    return names.join(u' ');
}

// The trigger programs as the schedule file stores them, written by hand.
QString storedJson(const QStringList &names)
{
    // The fields must agree with program(), the type included, because editingSession() compares P
    // and Q stored from here with records built there. Both name and path go into a single arg()
    // call, so a percent sign in a name is not taken for a place marker.
    QStringList objects;
    for (const QString &name : names) {
        objects.append(u"{\"arguments\":\"\",\"description\":\"\",\"innerFunction\":false,\"multiple\":false,"
                       "\"name\":\"%1\",\"path\":\"/opt/%2\",\"type\":127,\"workingDirectory\":\"\"}"_s
                           .arg(name, name.toLower()));
    }
    return u"{\"executableInfo\":[%1]}"_s.arg(objects.join(u','));
}

// Starts nothing; notes what it was asked to start.
class NoLauncher : public KxProcessLauncher
{
public:
    // Answering true makes the caller see a successful start. The second argument is left unnamed
    // and nothing is written through it.
    bool startDetached(const Request &request, qint64 *) override
    {
        programs.append(request.program);
        return true;
    }
    QStringList programs;
};

// Every field of each program, from the JSON stored in the file.
QStringList fieldsOf(const QJsonArray &array)
{
    // Each program becomes one line of eight fields, for example "A|127|/opt/a||||-|-". A field
    // missing from the JSON reads as empty, 0 or "-", so it shows up as a difference only if the
    // expected record has something else there.
    QStringList rows;
    for (const QJsonValue &value : array) {
        const QJsonObject o = value.toObject();
        rows.append(u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(
            o.value(u"name"_s).toString(), QString::number(o.value(u"type"_s).toInt()), o.value(u"path"_s).toString(),
            o.value(u"arguments"_s).toString(), o.value(u"workingDirectory"_s).toString(),
            o.value(u"description"_s).toString(), o.value(u"innerFunction"_s).toBool() ? u"inner"_s : u"-"_s,
            o.value(u"multiple"_s).toBool() ? u"multiple"_s : u"-"_s));
    }
    return rows;
}

// The same fields of records in memory.
QStringList fieldsOf(const QList<KxExecutableInfo> &list)
{
    // The order of the eight fields and the "inner", "multiple" and "-" words must stay the same
    // as in the overload for JSON, since the two results are compared with each other.
    QStringList rows;
    for (const KxExecutableInfo &info : list) {
        rows.append(u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(
            info.name(), QString::number(int(info.type())), info.path(), info.arguments(), info.workingDirectory(),
            info.description(), info.innerFunction() ? u"inner"_s : u"-"_s,
            info.multiple() ? u"multiple"_s : u"-"_s));
    }
    return rows;
}

// Text that is not valid JSON ends as an empty array, as Qt turns it into an empty object with no
// executableInfo. A wrong id or a broken column thus fails the comparison in the caller instead of
// crashing here.
QJsonArray storedPrograms(const QString &path, qint64 id)
{
    const QString text = KxTest::sqlite3(path, u"SELECT CAST(extra AS TEXT) FROM schedule_tbl WHERE id = %1"_s.arg(id));
    return QJsonDocument::fromJson(text.trimmed().toUtf8()).object().value(u"executableInfo"_s).toArray();
}

// A window whose schedule file holds two triggers today: id 1 at 12:00 with
// the programs A, B and C, id 2 at 13:00 with P and Q.
QList<KxTest::ScheduleRow> triggerRows(const QString &first = u"A B C"_s)
{
    // The times are minutes after midnight: 12 × 60 = 720 and 13 × 60 = 780. The noon trigger
    // comes first in the day's model, which is why the tests fetch it as index 0 and the other one
    // as index 1.
    return {{1, u"2024-05-15"_s, 1, u"noon"_s, 720, 720, 2, QString(), storedJson(first.split(u' '))},
            {2, u"2024-05-15"_s, 1, u"one"_s, 780, 780, 2, QString(), storedJson({u"P"_s, u"Q"_s})}};
}

} // namespace

// The editor of one entry's trigger list over a real controller and schedule
// file: the actions and their enabled rules, the live editing that ends in
// one undo step, the records handed to the trigger property editor and taken
// back, and the focus test of Select All.
class TestKxTriggerEditorManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actions();
    // QtTest pairs a test with its rows by name, the test's own name plus _data, so the two must
    // be renamed together.
    void enabledRules_data();
    void enabledRules();
    void editingSession_data();
    void editingSession();
    void savedSessionClosesUnmarked_data();
    void savedSessionClosesUnmarked();
    void recordsComeBackToTheirOwnRow_data();
    void recordsComeBackToTheirOwnRow();
    void openingTheEditor();
    void releasingAndLosingTheEntry();
    void selectAllNeedsTheFocus();
    void controllerPublishesItsEditorObjects();
};

// QtTest calls this before each test function and again before each data row, so a row starts from
// fresh settings and the pinned day, whatever the row before it did.
void TestKxTriggerEditorManager::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

// QtTest calls this after a test that failed too. A failing QVERIFY returns from the test at once,
// so clearing up at the end of a test body would be skipped, while this is not.
void TestKxTriggerEditorManager::cleanup()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxTriggerEditorManager::actions()
{
    const QStringList english = {u"Select All"_s,  u"Deselect All"_s, u"Edit..."_s,
                                 u"Add"_s,         u"Delete"_s,       u"Move Up"_s,
                                 u"Move Down"_s,   u"Move To Top"_s,  u"Move To Bottom"_s};
    const QStringList japanese = {u"すべてを選択"_s, u"すべての選択を解除"_s, u"編集..."_s,
                                  u"追加"_s,        u"削除"_s,              u"上へ移動"_s,
                                  u"下へ移動"_s,    u"先頭へ移動"_s,        u"末尾へ移動"_s};
    // The English pass runs first, with no translator installed. The texts in both lists stand in
    // the order of ActionOrder, because they are matched by index.
    for (const QStringList &texts : {english, japanese}) {
        QTranslator translator;
        if (texts == japanese) {
            QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
            QCoreApplication::installTranslator(&translator);
        }
        // Built only after the translator is in place, so texts looked up during construction are
        // already the Japanese ones. Declared after the translator, it is also destroyed before
        // it.
        KxTriggerEditorManager manager;
        for (int i = 0; i < ActionOrder.size(); ++i) {
            QAction *action = manager.getAction(ActionOrder.at(i));
            QVERIFY(action);
            QCOMPARE(action->text(), texts.at(i));
            QVERIFY(action->shortcut().isEmpty());
            // The manager owns its actions, so they go away with it at the end of each pass.
            QCOMPARE(action->parent(), &manager);
        }
        // In the English pass nothing was installed and the call has no effect. Should a check
        // above return early, the destructor of QTranslator removes it from the application
        // instead.
        QCoreApplication::removeTranslator(&translator);
        // Ids for which this manager has no action give null, not a disabled action.
        QCOMPARE(manager.getAction(KxDefs::Act_Undo), nullptr);
        QCOMPARE(manager.getAction(KxDefs::Act_Copy), nullptr);
    }
}

// A move is off as soon as one selected row already lies at the edge it leads to. With rows 0 and
// 2 of four selected, both upward moves are off and both downward ones on; after Move Down the
// selection is 1 and 3, and it is the other way round. Edit needs exactly one selected row, and
// Select All goes off when there is nothing left to select.
void TestKxTriggerEditorManager::enabledRules_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("then");
    // Select All, Deselect All, Edit, Add, Delete, Move Up, Move Down, Move
    // To Top, Move To Bottom.
    QTest::addColumn<QString>("enabled");

    QTest::newRow("new manager") << 0 << QList<int>() << QString() << u"000100000"_s;
    QTest::newRow("three rows, none selected") << 3 << QList<int>() << QString() << u"100100000"_s;
    QTest::newRow("first of three") << 3 << QList<int>{0} << QString() << u"111110101"_s;
    QTest::newRow("middle of three") << 3 << QList<int>{1} << QString() << u"111111111"_s;
    QTest::newRow("last of four") << 4 << QList<int>{3} << QString() << u"111111010"_s;
    QTest::newRow("0 and 2 of four") << 4 << QList<int>{0, 2} << QString() << u"110110101"_s;
    QTest::newRow("0 and 2 of four, moved down") << 4 << QList<int>{0, 2} << u"moveDown"_s << u"110111010"_s;
    QTest::newRow("all of three") << 3 << QList<int>{0, 1, 2} << QString() << u"010110000"_s;
    QTest::newRow("all, then deselected") << 3 << QList<int>{0, 1, 2} << u"deselectAll"_s << u"100100000"_s;
    // Select All is still on afterwards, so at least one row remains, while nothing is left
    // selected.
    QTest::newRow("one removed of two selected") << 3 << QList<int>{1, 2} << u"remove"_s << u"100100000"_s;
    // The selection of a list does not outlive it.
    QTest::newRow("selection, then another list") << 3 << QList<int>{2} << u"otherList"_s << u"100100000"_s;
}

void TestKxTriggerEditorManager::enabledRules()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, selected);
    QFETCH(QString, then);
    QFETCH(QString, enabled);
    KxTriggerEditorManager manager;
    // Watches the model during all that follows and reports a broken signal order or index as a
    // failure of this test.
    QAbstractItemModelTester tester(manager.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<KxExecutableInfo> list;
    // Rows are named by position: three rows give A, B and C.
    for (int i = 0; i < rows; ++i)
        list.append(program(QString(QChar(u'A' + i))));
    manager.setExecutableInfoList(list);
    for (const int row : selected)
        manager.model()->addSelection(row);
    // The steps go through the actions and not the methods. A disabled QAction ignores trigger(),
    // so a step also fails to show its result if its action is wrongly off.
    if (then == "moveDown"_L1)
        manager.getAction(KxDefs::Act_MoveDown)->trigger();
    else if (then == "deselectAll"_L1)
        manager.getAction(KxDefs::Act_DeselectAll)->trigger();
    else if (then == "remove"_L1)
        manager.getAction(KxDefs::Act_Remove)->trigger();
    else if (then == "otherList"_L1)
        manager.setExecutableInfoList(programs(u"X Y"_s));
    QCOMPARE(enabledStates(manager), enabled);
}

// Steps are separated by semicolons and their words by blanks; row numbers count in the list as it
// is at that step. The first row runs A B C, then A B C Off, A2 B C Off, B A2 C Off and finally A2
// C Off. All of it counts as one undo step, whereas a list that ends as it began makes none.
void TestKxTriggerEditorManager::editingSession_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("final");
    QTest::addColumn<int>("undoSteps");

    QTest::newRow("add, replace, move, remove")
        << u"add Off;edit 0 A2;down 0;remove 0"_s << u"A2 C Off"_s << 1;
    // The new row goes in front and is named after the number of rows before it, here 3. Dragging
    // it from 0 to 2 passes through A, New Data: 3, B, C.
    QTest::newRow("new row, dragged to the end") << u"new;drag 0 2"_s << u"A B New Data: 3 C"_s << 1;
    QTest::newRow("moved down and back up") << u"down 0;up 1"_s << u"A B C"_s << 0;
    QTest::newRow("looked at only") << QString() << u"A B C"_s << 0;
}

// One opening of the entry editor on a trigger: every change reaches the
// entry at once without undo; letting go makes one undo step back to the
// list the entry had, and the file stores what the list ends as.
void TestKxTriggerEditorManager::editingSession()
{
    QFETCH(QString, steps);
    QFETCH(QString, final);
    QFETCH(int, undoSteps);
    EditWindow window(triggerRows());
    QVERIFY(window.isValid());
    KxTriggerEditorManager *trg = window.manager()->triggerEditorManager();
    KxExecutableInfoModel *model = trg->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    KxTimeModel *day = window.timeModel(Today);
    KxTimeInfo *entry = day->getTimeInfo(qsizetype(0));
    // A copy taken before the manager gets the entry, as the yardstick for the snapshot and later
    // for the undo.
    const QList<KxExecutableInfo> original = entry->executableInfo();
    QCOMPARE(namesOf(original), u"A B C"_s);
    QSignalSpy opened(trg, &KxTriggerEditorManager::triggerInfoEditorOpenRequested);
    QSignalSpy execNames(day, &KxTimeModel::dataChanged);

    trg->setTimeInfo(entry);
    QCOMPARE(namesOf(model->executableInfoList()), u"A B C"_s);
    QCOMPARE(trg->snapshot(), original);
    QCOMPARE(window.undo()->count(), 0);

    // With no steps given the loop does not run at all, which is the "looked at only" case.
    for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(u' ');
        const QString what = words.at(0);
        if (what == "add"_L1) {
            trg->getAction(KxDefs::Act_Add)->trigger();
            // takeLast() also removes the signal from the spy, so the next step cannot pick up the
            // request of this one. The record belongs to the manager and is filled in place, as
            // the property editor would do.
            auto *record = opened.takeLast().at(0).value<KxExecutableInfo *>();
            record->setType(KxDefs::TRG_UserDefined);
            record->setName(words.at(1));
            record->setPath(u"/opt/"_s + words.at(1).toLower());
            // -1 stands for a record that has no row yet; it is added at the end of the list.
            trg->setModifiedInfo(record, -1);
        } else if (what == "edit"_L1) {
            model->setSelection(words.at(1).toInt());
            trg->getAction(KxDefs::Act_Edit)->trigger();
            const QList<QVariant> request = opened.takeLast();
            auto *record = request.at(0).value<KxExecutableInfo *>();
            record->setName(words.at(2));
            // The row goes back just as the signal gave it, together with the same record.
            trg->setModifiedInfo(record, request.at(1).toInt());
        } else if (what == "down"_L1 || what == "up"_L1) {
            model->setSelection(words.at(1).toInt());
            trg->getAction(what == "up"_L1 ? KxDefs::Act_MoveUp : KxDefs::Act_MoveDown)->trigger();
        } else if (what == "remove"_L1) {
            model->setSelection(words.at(1).toInt());
            trg->getAction(KxDefs::Act_Remove)->trigger();
        } else if (what == "new"_L1) {
            QVERIFY(trg->insertNew());
        } else if (what == "drag"_L1) {
            // The list view moves one row per step of the drag and reports
            // the whole drag when it ends.
            for (int row = words.at(1).toInt(); row < words.at(2).toInt(); ++row)
                model->move(row, row + 1);
            // The single moves do not report the end of the drag themselves, so this call has to
            // follow the loop as it does in the view.
            model->forceEmitItemsMovedSignal();
        }
        // Live: the entry follows at once, with no undo step.
        QCOMPARE(namesOf(entry->executableInfo()), namesOf(model->executableInfoList()));
        QCOMPARE(window.undo()->count(), 0);
    }
    QCOMPARE(namesOf(model->executableInfoList()), final);
    if (undoSteps > 0) {
        // The third argument of dataChanged is the list of roles. An empty list means all roles in
        // Qt but would not count here: the role has to be named.
        const bool reported = std::any_of(execNames.cbegin(), execNames.cend(), [](const QList<QVariant> &args) {
            return args.at(2).value<QList<int>>().contains(KxTimeModel::ExecNamesRole);
        });
        QVERIFY(reported);
    }
    KxTest::settle();

    // The entry editor hides.
    trg->applyExecutableInfo();
    trg->applyExecutableInfo(); // a second call of the same session adds nothing
    // The undo count is read only after the entry is let go, so a step added by either apply call
    // or by the release itself would show.
    trg->setTimeInfo(nullptr);
    QCOMPARE(window.undo()->count(), undoSteps);
    QCOMPARE(model->rowCount(), 0);
    // Copied before the undo, since the entry's own list goes back to the original there and the
    // redo needs something to be compared with.
    const QList<KxExecutableInfo> finalList = entry->executableInfo();
    QCOMPARE(namesOf(finalList), final);

    // Undo takes the entry back to the list it had when it was taken.
    window.undoAll();
    QCOMPARE(entry->executableInfo(), original);
    window.redoAll();
    QCOMPARE(entry->executableInfo(), finalList);

    // The file stores the final list, and the other trigger untouched.
    const QString path = window.manager()->scheduleUrl();
    // The save comes after redoAll(), so the file must hold the edited list and not the original
    // one.
    QVERIFY(window.manager()->saveAll());
    // Compares all eight fields, where the checks above with namesOf() look at names alone.
    QCOMPARE(fieldsOf(storedPrograms(path, 1)), fieldsOf(finalList));
    QCOMPARE(fieldsOf(storedPrograms(path, 2)), fieldsOf(programs(u"P Q"_s)));
}

void TestKxTriggerEditorManager::savedSessionClosesUnmarked_data()
{
    QTest::addColumn<QString>("save"); // how the edit reaches the file: "run" (▶ and Yes) or "save"
    QTest::addColumn<QString>("after"); // the program's name typed after the save, or none

    QTest::newRow("test run") << u"run"_s << QString();
    QTest::newRow("Save") << u"save"_s << QString();
    // A name is typed into the same record after the save, so just the step from A2 to A3 may be
    // left to undo.
    QTest::newRow("test run, then edited again") << u"run"_s << u"A3"_s;
}

// The entry editor's edits went into the file with a save while it was open
// (a test run saves first): closing it afterwards leaves nothing to undo and
// nothing to save, unless something was edited after the save.
void TestKxTriggerEditorManager::savedSessionClosesUnmarked()
{
    QFETCH(QString, save);
    QFETCH(QString, after);
    NoLauncher launcher;
    KxProcessLauncher::setInstance(&launcher);
    // The guard also runs when a check returns early. As it is declared after the launcher and
    // before the window, the window is destroyed first, then the instance is reset, and only then
    // does the launcher go.
    const auto restore = qScopeGuard([] { KxProcessLauncher::setInstance(nullptr); });
    EditWindow window(triggerRows());
    QVERIFY(window.isValid());
    KxCalendarManager *manager = window.manager();
    KxTriggerEditorManager *trg = manager->triggerEditorManager();
    KxTimeInfo *entry = window.timeModel(Today)->getTimeInfo(qsizetype(0));
    QSignalSpy opened(trg, &KxTriggerEditorManager::triggerInfoEditorOpenRequested);
    trg->setTimeInfo(entry);

    // The trigger property editor on A, its name changed.
    trg->model()->setSelection(0);
    trg->getAction(KxDefs::Act_Edit)->trigger();
    QCOMPARE(opened.size(), 1);
    auto *record = opened.at(0).at(0).value<KxExecutableInfo *>();
    // Kept as a variable because each hand-back returns the row the record now has, and the next
    // hand-back needs that value.
    int index = opened.at(0).at(1).toInt();
    record->setName(u"A2"_s);
    if (save == "run"_L1) {
        // The property editor applies its record when the run is confirmed.
        connect(manager, &KxCalendarManager::applyTriggerInfoRequested, record,
                [&] { index = trg->setModifiedInfo(record, index, false); });
        QSignalSpy asked(manager, &KxCalendarManager::requestToOpenDialog);
        manager->runTrigger(record);
        QCOMPARE(asked.size(), 1);
        // The fifth argument of the dialog request is passed back with the answer, which ties the
        // Yes to this one question.
        manager->onDialogResultRecieved(asked.at(0).at(4).value<ulong>(), QDialogButtonBox::YesRole);
        // Waits, as the start may come after the answer has returned. The path is still /opt/a
        // because only the name was changed to A2.
        QTRY_COMPARE(launcher.programs, QStringList{u"/opt/a"_s});
    } else {
        // The same hand-back as in the test run, done directly, so both cases reach the file with
        // the record applied and still open.
        index = trg->setModifiedInfo(record, index, false);
        QVERIFY(manager->saveAll());
    }
    QStringList stored;
    for (const QJsonValue &value : storedPrograms(window.path(), 1))
        stored.append(value.toObject().value(u"name"_s).toString());
    QCOMPARE(stored, (QStringList{u"A2"_s, u"B"_s, u"C"_s}));
    if (!after.isEmpty())
        record->setName(after);

    // Escape closes the property editor, which hands its record back, then
    // the entry editor.
    trg->setModifiedInfo(record, index);
    trg->applyExecutableInfo();
    trg->setTimeInfo(nullptr);
    KxTest::settle();

    if (after.isEmpty()) {
        // Nothing to undo: the window carries no change mark.
        QVERIFY(!manager->canMainUndo());
        QCOMPARE(namesOf(entry->executableInfo()), u"A2 B C"_s);
    } else {
        // The edit after the save is one step, back to what the file holds.
        QCOMPARE(window.undo()->count(), 1);
        QCOMPARE(namesOf(entry->executableInfo()), u"A3 B C"_s);
        window.undoAll();
        QCOMPARE(namesOf(entry->executableInfo()), u"A2 B C"_s);
    }
}

// The opening is "edit" or "foreign" with a row, or "add". The row column is what the last
// setModifiedInfo() must return, -1 meaning that the record went nowhere. For the drag, A B C
// becomes B C A, so the record opened on row 0 comes back to row 2 and gives B C Y.
void TestKxTriggerEditorManager::recordsComeBackToTheirOwnRow_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<bool>("testRun");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("final");

    QTest::newRow("edited row") << u"edit 1"_s << false << QString() << 1 << u"A Y C"_s;
    QTest::newRow("edited row moved to the top meanwhile") << u"edit 1"_s << false << u"top 1"_s << 0 << u"Y A C"_s;
    QTest::newRow("edited row dragged down meanwhile") << u"edit 0"_s << false << u"drag 0 2"_s << 2 << u"B C Y"_s;
    QTest::newRow("edited row removed meanwhile") << u"edit 1"_s << false << u"remove 1"_s << -1 << u"A C"_s;
    QTest::newRow("another entry taken meanwhile") << u"edit 1"_s << false << u"switch"_s << -1 << u"P Q"_s;
    // Both entries hold A B C here, so comparing contents would wrongly accept the record. What
    // counts is the entry it was taken from.
    QTest::newRow("another entry with an equal list taken meanwhile")
        << u"edit 1"_s << false << u"switch equal"_s << -1 << u"A B C"_s;
    QTest::newRow("new record") << u"add"_s << false << QString() << 3 << u"A B C Y"_s;
    QTest::newRow("new record, another entry taken meanwhile") << u"add"_s << false << u"switch"_s << -1 << u"P Q"_s;
    // The test run appends the record; closing replaces that same row.
    QTest::newRow("new record, test run, moved to the top")
        << u"add"_s << true << u"top 3"_s << 0 << u"Y A B C"_s;
    QTest::newRow("new record without a type") << u"add untyped"_s << false << QString() << -1 << u"A B C"_s;
    // Such a record has no known origin, so the row passed with it decides where it goes.
    QTest::newRow("record the manager did not hand out") << u"foreign 1"_s << false << QString() << 1 << u"A Y C"_s;
}

// The trigger property editor hands back its record with the row it was
// opened on; the record still goes to the trigger it was copied from.
void TestKxTriggerEditorManager::recordsComeBackToTheirOwnRow()
{
    QFETCH(QString, opening);
    QFETCH(bool, testRun);
    QFETCH(QString, meanwhile);
    QFETCH(int, row);
    QFETCH(QString, final);
    EditWindow window(triggerRows());
    QVERIFY(window.isValid());
    KxTriggerEditorManager *trg = window.manager()->triggerEditorManager();
    KxExecutableInfoModel *model = trg->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    KxTimeInfo *noon = window.timeModel(Today)->getTimeInfo(qsizetype(0));
    KxTimeInfo *one = window.timeModel(Today)->getTimeInfo(qsizetype(1));
    trg->setTimeInfo(noon);
    QSignalSpy opened(trg, &KxTriggerEditorManager::triggerInfoEditorOpenRequested);
    QSignalSpy current(model, &KxExecutableInfoModel::currentIndexChangeRequested);

    const QStringList open = opening.split(u' ');
    // A QPointer turns null when its object is deleted, which the last check of this test relies
    // on.
    QPointer<KxExecutableInfo> record;
    int index = -1;
    if (open.at(0) == "foreign"_L1) {
        // Created without a parent, so its deletion at the end has to come from the manager that
        // took it.
        record = new KxExecutableInfo;
        record->copyFrom(*model->getInfo(open.at(1).toInt()));
        index = open.at(1).toInt();
    } else {
        if (open.at(0) == "edit"_L1) {
            model->setSelection(open.at(1).toInt());
            trg->openTriggerInfoEditor(false);
        } else {
            trg->openTriggerInfoEditor(true);
        }
        QCOMPARE(opened.count(), 1);
        record = opened.first().at(0).value<KxExecutableInfo *>();
        index = opened.first().at(1).toInt();
        // Having a parent and C++ ownership keeps the QML engine from collecting a record that is
        // passed to QML through a signal.
        QCOMPARE(record->parent(), trg);
        QCOMPARE(QJSEngine::objectOwnership(record), QJSEngine::CppOwnership);
    }
    // value() gives an empty string where there is no second word, as in plain "add"; at() would
    // run past the end of the list.
    if (open.value(1) != "untyped"_L1)
        record->setType(KxDefs::TRG_UserDefined);
    // An interim name, different from the Y set later, so the lists show which of the two
    // hand-backs reached them.
    record->setName(u"X"_s);
    if (testRun) {
        index = trg->setModifiedInfo(record, index, false);
        QCOMPARE(index, 3);
        QCOMPARE(namesOf(noon->executableInfo()), u"A B C X"_s);
    }

    // Splitting an empty string still gives one empty word, so at(0) is valid when nothing happens
    // meanwhile.
    const QStringList words = meanwhile.split(u' ');
    if (words.at(0) == "top"_L1) {
        model->setSelection(words.at(1).toInt());
        trg->moveToTop();
    } else if (words.at(0) == "drag"_L1) {
        // The drag is done in two moves, one row first and then the rest, so the record has to be
        // followed through several moves.
        model->move(words.at(1).toInt(), words.at(1).toInt() + 1);
        model->move(words.at(1).toInt() + 1, words.at(2).toInt());
        model->forceEmitItemsMovedSignal();
    } else if (words.at(0) == "remove"_L1) {
        model->setSelection(words.at(1).toInt());
        QVERIFY(trg->remove());
    } else if (words.at(0) == "switch"_L1) {
        // Must happen before the entry is taken, so that the manager loads the equal list when it
        // switches.
        if (words.value(1) == "equal"_L1)
            one->setExecutableInfo(noon->executableInfo());
        trg->setTimeInfo(one);
    }

    record->setName(u"Y"_s);
    // Drops the requests made by the steps above; exactly one is expected from the hand-back
    // alone.
    current.clear();
    QCOMPARE(trg->setModifiedInfo(record, index), row);
    QCOMPARE(namesOf(model->executableInfoList()), final);
    QCOMPARE(namesOf(trg->timeInfo()->executableInfo()), final);
    if (row >= 0) {
        // A record that found its row leaves that row as the whole selection and asks the view
        // once to make it current.
        QCOMPARE(model->selectionOrder(), QList<int>{row});
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.first().at(0).toInt(), row);
    }
    if (meanwhile.startsWith("switch"_L1)) {
        // The entry that was left keeps its own list, and the late record does not pull the editor
        // back to it.
        QCOMPARE(namesOf(noon->executableInfo()), u"A B C"_s);
        QCOMPARE(trg->timeInfo(), one);
    }
    // Handed back for good, the record is deleted, whatever became of it.
    QTRY_VERIFY(record.isNull());
}

// Works on a manager without an entry, which shows that opening, adding and replacing need nothing
// but the list.
void TestKxTriggerEditorManager::openingTheEditor()
{
    KxTriggerEditorManager manager;
    QSignalSpy opened(&manager, &KxTriggerEditorManager::triggerInfoEditorOpenRequested);
    manager.setExecutableInfoList(programs(u"A B"_s));
    manager.openTriggerInfoEditor(false);
    QCOMPARE(opened.count(), 0); // nothing selected

    manager.model()->addSelection(1);
    // Row 0 is selected last and so is the one opened below: the order of selecting counts, not
    // the order of the rows.
    manager.model()->addSelection(0);
    QVERIFY(!manager.getAction(KxDefs::Act_Edit)->isEnabled());
    // Called directly, because the Edit action is off with two rows selected and would ignore a
    // trigger.
    manager.openTriggerInfoEditor(false); // the last selected row
    QCOMPARE(opened.count(), 1);
    auto *copy = opened.first().at(0).value<KxExecutableInfo *>();
    QCOMPARE(opened.first().at(1).toInt(), 0);
    // Equal in value but a different object: what is typed into the copy does not touch the list
    // until it is handed back.
    QVERIFY(*copy == *manager.model()->getInfo(0));
    QVERIFY(copy != manager.model()->getInfo(0));

    manager.getAction(KxDefs::Act_Add)->trigger();
    QCOMPARE(opened.count(), 2);
    auto *blank = opened.last().at(0).value<KxExecutableInfo *>();
    QCOMPARE(opened.last().at(1).toInt(), -1);
    QCOMPARE(blank->type(), KxDefs::TRG_Undefined);
    QCOMPARE(blank->name(), QString());

    // Ctrl+N: a named record in front, selected, current and counted.
    QSignalSpy count(&manager, &KxTriggerEditorManager::countChanged);
    QSignalSpy current(manager.model(), &KxExecutableInfoModel::currentIndexChangeRequested);
    QVERIFY(manager.insertNew());
    QCOMPARE(namesOf(manager.model()->executableInfoList()), u"New Data: 2 A B"_s);
    QCOMPARE(manager.model()->getInfo(0)->type(), KxDefs::TRG_Undefined);
    QCOMPARE(manager.model()->selectionOrder(), QList<int>{0});
    QCOMPARE(current.count(), 1);
    QCOMPARE(count.last().at(0).toInt(), 3);
    // Added at the end, unlike insertNew(). The name again takes the number of rows before it, 3,
    // which is also the new row's index here.
    QVERIFY(manager.addNew());
    QCOMPARE(manager.model()->getInfo(3)->name(), u"New Data: 3"_s);
    // The list has four rows, so 4 is one past the last and is refused. Row 1 on the next line is
    // A, which becomes Z.
    QVERIFY(!manager.replaceInfo(program(u"Z"_s), 4));
    QVERIFY(manager.replaceInfo(program(u"Z"_s), 1));
    QCOMPARE(namesOf(manager.model()->executableInfoList()), u"New Data: 2 Z B New Data: 3"_s);
}

void TestKxTriggerEditorManager::releasingAndLosingTheEntry()
{
    EditWindow window(triggerRows());
    QVERIFY(window.isValid());
    KxTriggerEditorManager *trg = window.manager()->triggerEditorManager();
    QSignalSpy count(trg, &KxTriggerEditorManager::countChanged);
    KxTimeInfo *noon = window.timeModel(Today)->getTimeInfo(qsizetype(0));
    trg->setTimeInfo(noon);
    QCOMPARE(count.last().at(0).toInt(), 3);
    trg->setTimeInfo(nullptr);
    QCOMPARE(count.last().at(0).toInt(), 0);
    QCOMPARE(trg->snapshot(), QList<KxExecutableInfo>());
    // With no entry taken and the list empty there is nothing to remove, and the call says so with
    // false.
    QVERIFY(!trg->remove());

    // The editor shows the blank entry once its own is about to go: what
    // follows lands there and nowhere else.
    trg->setTimeInfo(noon);
    // Switches straight to the blank entry without letting go of noon first; noon must keep its
    // list all the same.
    trg->setTimeInfo(window.manager()->blankTimeInfo());
    QCOMPARE(namesOf(noon->executableInfo()), u"A B C"_s);
    QVERIFY(trg->addInfo(program(u"Z"_s)));
    QCOMPARE(namesOf(window.manager()->blankTimeInfo()->executableInfo()), u"Z"_s);
    QCOMPARE(namesOf(noon->executableInfo()), u"A B C"_s);
    trg->applyExecutableInfo();
    trg->setTimeInfo(nullptr);
    // The added Z is a change to the blank entry, and such a change never becomes an undo step.
    QCOMPARE(window.undo()->count(), 0);

    // An entry deleted while held is let go of, not written to.
    trg->setTimeInfo(noon);
    // Index 0 is the noon entry. The pointer to it is not used again from here on, since the entry
    // may be gone.
    QVERIFY(window.timeModel(Today)->removeTimeInfoAt(0));
    QTRY_COMPARE(trg->timeInfo(), nullptr);
    // Adding still succeeds on the list alone, and the apply that follows has to cope with having
    // no entry.
    QVERIFY(trg->addInfo(program(u"W"_s)));
    trg->applyExecutableInfo();
}

void TestKxTriggerEditorManager::selectAllNeedsTheFocus()
{
    KxTriggerEditorManager manager;
    manager.setExecutableInfoList(programs(u"A B C"_s));
    QQuickWindow view;
    // The tree decides the outcome: row lies inside list, while elsewhere is a sibling of list and
    // so outside it.
    auto *list = new QQuickItem(view.contentItem());
    auto *row = new QQuickItem(list);
    auto *elsewhere = new QQuickItem(view.contentItem());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    manager.selectAll(); // nothing registered
    QCOMPARE(manager.model()->selectionCount(), 0);
    manager.registerItem(list);
    // Registered twice on purpose. A single deletion further down must still leave no trace of it.
    manager.registerItem(list);
    elsewhere->forceActiveFocus();
    manager.getAction(KxDefs::Act_SelectAll)->trigger();
    QCOMPARE(manager.model()->selectionCount(), 0);

    row->forceActiveFocus(); // somewhere inside the trigger list
    QCOMPARE(view.activeFocusItem(), row);
    manager.getAction(KxDefs::Act_SelectAll)->trigger();
    QCOMPARE(manager.model()->selectionCount(), 3);

    // Deselect All asks no focus.
    elsewhere->forceActiveFocus();
    manager.getAction(KxDefs::Act_DeselectAll)->trigger();
    QCOMPARE(manager.model()->selectionCount(), 0);

    // A registered object that reports its own focus: the context menu.
    QObject menu;
    // A plain QObject has no activeFocus of its own, so a dynamic property of that name stands in
    // for it.
    menu.setProperty("activeFocus", true);
    manager.registerItem(&menu);
    manager.selectAll();
    QCOMPARE(manager.model()->selectionCount(), 3);
    manager.deselectAll();
    // Without this the menu would still count as focused, and the last Select All would succeed
    // because of it.
    menu.setProperty("activeFocus", false);

    // Destroyed objects leave the set.
    row->forceActiveFocus();
    // Deletes row as well, being its child, so the focused item and the registered list vanish
    // together.
    delete list;
    manager.selectAll();
    QCOMPARE(manager.model()->selectionCount(), 0);
    QVERIFY(!manager.isMenuAvailable());
}

// Looks the objects up by the names QML uses and checks that they are the very ones the controller
// returns.
void TestKxTriggerEditorManager::controllerPublishesItsEditorObjects()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"window.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, {}));
    QQmlApplicationEngine engine;
    // Created after the engine and reset before the engine is destroyed, so the controller never
    // outlives the engine it was given.
    auto manager = std::make_unique<KxCalendarManager>(&engine, path);
    QQmlContext *context = engine.rootContext();
    auto *trg = context->contextProperty(u"trgManager"_s).value<KxTriggerEditorManager *>();
    auto *history = context->contextProperty(u"urlHistoryModel"_s).value<KxUrlHistoryModel *>();
    QCOMPARE(trg, manager->triggerEditorManager());
    QCOMPARE(history, manager->urlHistoryModel());
    QCOMPARE(trg->parent(), manager.get());
    // Without a parent the history model depends on the ownership check below: an object with no
    // parent can otherwise fall to the QML engine to delete.
    QCOMPARE(history->parent(), nullptr);
    for (QObject *object : {static_cast<QObject *>(trg), static_cast<QObject *>(history),
                            static_cast<QObject *>(trg->model())})
        QCOMPARE(QJSEngine::objectOwnership(object), QJSEngine::CppOwnership);
    QCOMPARE(history->rowCount(), 1);
    // No entry is taken yet, so the trigger list is empty.
    QCOMPARE(trg->model()->rowCount(), 0);
    // Done by hand so that the controller is torn down within the test, while the engine and its
    // context are still alive.
    manager.reset();
}

// Creates the application object that the windows and the translator need. The moc file has to be
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestKxTriggerEditorManager)
#include "tst_kxtriggereditormanager.moc"
