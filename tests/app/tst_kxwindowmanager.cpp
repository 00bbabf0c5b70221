/*
 * Drives the window list and the window manager with real main windows, opened on schedule files
 * of a fresh data folder. An opened window enters itself in the list, which passes on its title
 * and activation signals until it closes. The tests read the outcome from the list, from the
 * pointer and error text that openWindow gives back, and from the message boxes the scripted
 * dialogs record. The list is one shared object, so a test that counts windows relies on cleanup
 * having closed those of the test before it.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "AppTestSupport.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

using KxTest::waitForLoad;

// The open main windows: the list every Window menu follows, and the
// manager that opens one window per schedule file, raises and closes them.
class TestKxWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listAppendsAndRemovesOnce();
    void listForwardsTitlesAndActivation();
    void frontWindowIsTheOneActiveLast();
    // Qt Test runs a slot named with the suffix _data first and then calls the slot of the plain
    // name once for each row it added.
    void getName_data();
    void getName();
    void firstWindowStaysHiddenLaterOnesShow();
    void oneWindowPerFile_data();
    void oneWindowPerFile();
    void theFileAWindowShowsNowCounts();
    void missingFileOpensNothing();
    void newFileOpensAWindowThatCreatesIt();
    void defaultScheduleNeedsADataFolder();
    void openWindowsPausesAfterEveryPath();
    void closeAllWindowsLetsEachWindowDecide();
    void closeAllWindowsAsksOneWindowAtATime_data();
    void closeAllWindowsAsksOneWindowAtATime();
    void raiseWindowRestoresAMinimizedWindow();

private:
    // Outlives the windows of a test, since they work on schedule files that come from it.
    std::unique_ptr<KxTest::FreshData> m_data;
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
};

// Runs before every test function and also before every data row, so no row sees files or dialog
// answers of another.
void TestKxWindowManager::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
}

// Runs even when a check has failed and returned early from the test, so windows left open there
// are closed here as well.
void TestKxWindowManager::cleanup()
{
    // One test stores a callback in whileShown that refers to its own local variables. Those are
    // gone by now, so the dialogs object is dropped before the closing windows could ask anything.
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

// Counts signals as well as entries: a repeated append or remove must leave the list alone and
// must also stay silent, or followers would add or drop a menu entry twice.
void TestKxWindowManager::listAppendsAndRemovesOnce()
{
    KxWindowList *list = KxWindowList::instance();
    QSignalSpy appended(list, &KxWindowList::appended);
    QSignalSpy removed(list, &KxWindowList::removed);

    auto *first = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    auto *second = KxWindowManager::openWindow(m_data->scheduleFile(u"b.lvkep"_s));
    QVERIFY(first && second);
    // A window appends itself during its set-up; the manager's append is
    // then silent.
    QCOMPARE(appended.size(), 2);
    list->append(first);
    QCOMPARE(appended.size(), 2);
    QCOMPARE(list->list(), (QList<KxMainWindow *>{first, second}));
    QCOMPARE(list->count(), 2);

    QVERIFY(second->close());
    QCOMPARE(removed.size(), 1);
    // The first index picks the emission, the second its argument. The signal carries a const
    // pointer, so the value has to be read as that exact type.
    QCOMPARE(removed.at(0).at(0).value<const KxMainWindow *>(), second);
    // The close has already taken the window off the list, so this removal finds nothing and the
    // count stays at 1.
    list->remove(second);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(list->list(), QList<KxMainWindow *>{first});
}

void TestKxWindowManager::listForwardsTitlesAndActivation()
{
    KxWindowList *list = KxWindowList::instance();
    auto *window = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    // The spies start only after the window is open, so titles and activations from its set-up do
    // not spoil the counts of 1 below.
    QSignalSpy titles(list, &KxWindowList::titleChanged);
    QSignalSpy activations(list, &KxWindowList::activationChanged);

    window->setWindowTitle(u"other - Lumivarta Scheduler"_s);
    QCOMPARE(titles.size(), 1);
    QCOMPARE(titles.at(0).at(0).value<const KxMainWindow *>(), window);
    // Emitted by hand, so the result does not depend on the window system granting the activation.
    emit window->windowActivationChanged(true);
    QCOMPARE(activations.size(), 1);

    // A closed window no longer speaks through the list.
    QPointer<KxMainWindow> closed = window;
    QVERIFY(window->close());
    // The close may or may not have deleted the window by now. QPointer turns null on deletion, so
    // the title is changed only on a window that still exists.
    if (closed)
        closed->setWindowTitle(u"gone"_s);
    QCOMPARE(titles.size(), 1);
}

void TestKxWindowManager::frontWindowIsTheOneActiveLast()
{
    KxWindowList *list = KxWindowList::instance();
    QCOMPARE(list->frontWindow(), nullptr);
    auto *a = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    auto *b = KxWindowManager::openWindow(m_data->scheduleFile(u"b.lvkep"_s));
    auto *c = KxWindowManager::openWindow(m_data->scheduleFile(u"c.lvkep"_s));
    QVERIFY(a && b && c);
    // None active yet: the one opened last.
    QCOMPARE(list->frontWindow(), c);
    // Activation order a, b, a: the latest entry for each window counts, which leaves a in front,
    // then b, then c, which was never active.
    emit a->windowActivationChanged(true);
    emit b->windowActivationChanged(true);
    emit a->windowActivationChanged(true);
    // A window that loses the activation stays the front one until another
    // takes it (the user switched to another program).
    emit a->windowActivationChanged(false);
    QCOMPARE(list->frontWindow(), a);
    // The window closed, the one active before it.
    QVERIFY(a->close());
    QCOMPARE(list->frontWindow(), b);
    QVERIFY(b->close());
    QCOMPARE(list->frontWindow(), c);
}

void TestKxWindowManager::getName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("name");
    QTest::newRow("the file name") << u"a.lvkep"_s << false << u"a.lvkep"_s;
    QTest::newRow("with the marker") << u"a.lvkep"_s << true << u"a.lvkep*"_s;
    // The name is the window's own, never cut at a separator inside it.
    QTest::newRow("separators inside the name") << u"a - b - c.lvkep"_s << false << u"a - b - c.lvkep"_s;
    // A name cut at the first " - " would give "a" here, and one cut at the last would give
    // "b.lvkep*".
    QTest::newRow("separators and the marker") << u"a - b.lvkep"_s << true << u"a - b.lvkep*"_s;
}

void TestKxWindowManager::getName()
{
    QFETCH(QString, file);
    QFETCH(bool, edited);
    QFETCH(QString, name);
    auto *window = KxWindowManager::openWindow(m_data->scheduleFile(file));
    QVERIFY(window);
    // Sets the edited state directly, without a real edit, so no schedule has to be loaded first.
    window->onCanMainUndoChanged(edited);
    QCOMPARE(KxWindowList::getName(window), name);
    QCOMPARE(KxWindowList::getName(nullptr), QString());
}

void TestKxWindowManager::firstWindowStaysHiddenLaterOnesShow()
{
    // An empty path stands for the default schedule file.
    KxMainWindow *first = KxWindowManager::openWindow(QString());
    QVERIFY(first);
    QCOMPARE(first->scheduleUrl(), m_data->defaultSchedule());
    QVERIFY(!first->isVisible());
    // The default schedule file opens only as the first window.
    QCOMPARE(KxWindowManager::openWindow(QString()), nullptr);

    KxMainWindow *second = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(KxWindowList::instance()->count(), 2);
}

void TestKxWindowManager::oneWindowPerFile_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("the same path") << u"a.lvkep"_s;
    QTest::newRow("through a link") << u"link.lvkep"_s;
    // "linked" points back to the data folder itself, so linked/a.lvkep is the same file as
    // a.lvkep.
    QTest::newRow("through a linked folder") << u"linked/a.lvkep"_s;
    QTest::newRow("with dots") << u"sub/../a.lvkep"_s;
}

void TestKxWindowManager::oneWindowPerFile()
{
    QFETCH(QString, spelling);
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    // The folder has to exist, because the file system can follow "sub/.." only through a real
    // folder.
    QVERIFY(QDir().mkpath(m_data->filePath(u"sub"_s)));
    QVERIFY(QFile::link(path, m_data->filePath(u"link.lvkep"_s)));
    QVERIFY(QFile::link(m_data->filePath(QString()), m_data->filePath(u"linked"_s)));

    // Takes the role of the first window, which stays hidden, so the window under test is one that
    // openWindow shows.
    QVERIFY(KxWindowManager::openWindow(QString()));
    KxMainWindow *window = KxWindowManager::openWindow(path);
    QVERIFY(window);
    QVERIFY(waitForLoad(window));
    window->setWindowState(Qt::WindowMinimized);

    // Filled beforehand to prove that openWindow clears it. A null result with an empty error
    // means the file is already open; a null result with a text means the open failed.
    QString error = u"not cleared"_s;
    QCOMPARE(KxWindowManager::openWindow(m_data->filePath(spelling), KxWindowManager::OpenMode::ExistingFile,
                                         &error),
             nullptr);
    QVERIFY(error.isEmpty());
    QCOMPARE(KxWindowList::instance()->count(), 2);
    QCOMPARE(KxWindowManager::findWindow(m_data->filePath(spelling)), window);
    // The window that shows the file comes forward instead.
    QVERIFY(!(window->windowState() & Qt::WindowMinimized));
}

// The manager must compare with the file a window shows at present, not the one it was opened
// with. After the switch from a to b, b is taken and a is free again for a window of its own.
void TestKxWindowManager::theFileAWindowShowsNowCounts()
{
    const QString a = m_data->scheduleFile(u"a.lvkep"_s);
    const QString b = m_data->scheduleFile(u"b.lvkep"_s);
    KxMainWindow *window = KxWindowManager::openWindow(a);
    QVERIFY(waitForLoad(window));
    QVERIFY(window->controller()->changeScheduleUrlForOpen(b));

    QCOMPARE(KxWindowManager::openWindow(b), nullptr);
    QCOMPARE(KxWindowManager::findWindow(b), window);
    KxMainWindow *again = KxWindowManager::openWindow(a);
    QVERIFY(again);
    QCOMPARE(KxWindowManager::findWindow(a), again);
}

void TestKxWindowManager::missingFileOpensNothing()
{
    QString error;
    QCOMPARE(KxWindowManager::openWindow(m_data->filePath(u"missing.lvkep"_s),
                                         KxWindowManager::OpenMode::ExistingFile, &error),
             nullptr);
    QVERIFY(error.contains(u"missing.lvkep"_s));
    // A folder is no schedule file either.
    QCOMPARE(KxWindowManager::openWindow(m_data->filePath(QString())), nullptr);
    // A failed open must not leave a half-made window behind in the list.
    QCOMPARE(KxWindowList::instance()->count(), 0);
}

void TestKxWindowManager::newFileOpensAWindowThatCreatesIt()
{
    QVERIFY(KxWindowManager::openWindow(QString()));
    // The "./" checks that the path is tidied before the window keeps it: the expected URL has no
    // dot part.
    const QString path = m_data->filePath(u"./new.lvkep"_s);
    KxMainWindow *window = KxWindowManager::openWindow(path, KxWindowManager::OpenMode::NewFile);
    QVERIFY(window);
    QCOMPARE(window->scheduleUrl(), m_data->filePath(u"new.lvkep"_s));
    QVERIFY(window->isVisible());
    QVERIFY(waitForLoad(window));
    // The answer 0 needs a readable database that already has the table, so it shows more than the
    // mere existence of the file. The tool's line break is trimmed off.
    QCOMPARE(KxTest::sqlite3(window->scheduleUrl(), u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"0"_s);
}

void TestKxWindowManager::defaultScheduleNeedsADataFolder()
{
    // Where the data folder should be there is a file: nothing can be
    // created there, whoever runs the test.
    const QString dataHome = m_data->filePath(u"blocked"_s);
    QVERIFY(QDir().mkpath(dataHome));
    QFile blocker(dataHome + u"/com.quilvane.Lumivarta"_s);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Has to be set before the open, which looks for the default schedule below this folder.
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());

    QString error;
    QCOMPARE(KxWindowManager::openWindow(QString(), KxWindowManager::OpenMode::ExistingFile, &error), nullptr);
    QVERIFY2(error.contains(u"schedule.lvkep"_s), qPrintable(error));
    QCOMPARE(KxWindowList::instance()->count(), 0);
}

// Three paths must take at least 1500 ms, which is 500 ms for each if the pauses are equal.
// Skipping the pause for the missing file would give about 1000 ms and fail.
void TestKxWindowManager::openWindowsPausesAfterEveryPath()
{
    QVERIFY(KxWindowManager::openWindow(QString()));
    const QList<QString> paths{m_data->scheduleFile(u"a.lvkep"_s), m_data->filePath(u"missing.lvkep"_s),
                               m_data->scheduleFile(u"c.lvkep"_s)};
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(KxWindowManager::openWindows(paths));
    QVERIFY2(elapsed.elapsed() >= 1500, qPrintable(QString::number(elapsed.elapsed())));
    // The default window plus a and c: the missing file in the middle adds none and does not stop
    // the paths after it.
    QCOMPARE(KxWindowList::instance()->count(), 3);
    QVERIFY(KxWindowManager::findWindow(paths.at(0)));
    QVERIFY(KxWindowManager::findWindow(paths.at(2)));
}

void TestKxWindowManager::closeAllWindowsLetsEachWindowDecide()
{
    // QPointer lets the test see a window's deletion, which is what the wait for the closing one
    // checks.
    QPointer<KxMainWindow> refusing = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    QPointer<KxMainWindow> closing = KxWindowManager::openWindow(m_data->scheduleFile(u"b.lvkep"_s));
    QVERIFY(waitForLoad(refusing));
    // Only this window gets an unsaved edit, so only it has a question to ask; the other closes
    // without one, hence the single box at the end.
    QVERIFY(refusing->controller()->getCalendarModel()->createNewTimeInfo(
        QDateTime(QDate(2024, 5, 16), QTime(9, 0))));
    m_dialogs->answers = {QMessageBox::Cancel};

    KxWindowManager::closeAllWindows();
    // The requests come from the event loop, not at once.
    QCOMPARE(KxWindowList::instance()->count(), 2);
    QTRY_VERIFY(!closing);
    QVERIFY(refusing);
    QCOMPARE(KxWindowList::instance()->list(), QList<KxMainWindow *>{refusing});
    QCOMPARE(m_dialogs->shown.size(), 1);
}

void TestKxWindowManager::closeAllWindowsAsksOneWindowAtATime_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("firstAnswer");
    QTest::addColumn<int>("openAfter");

    QTest::newRow("Discard, Discard") << QMessageBox::Discard << 0;
    QTest::newRow("Save, Discard") << QMessageBox::Save << 0;
    // Cancel keeps the first window but does not end the round: the second is still asked and
    // closes, which leaves 1.
    QTest::newRow("Cancel, Discard") << QMessageBox::Cancel << 1;
}

// Quitting with two windows that hold unsaved edits asks the second window
// only once the first has been answered, however long the user takes, and
// each question names its window's file in its title and text.
void TestKxWindowManager::closeAllWindowsAsksOneWindowAtATime()
{
    QFETCH(QMessageBox::StandardButton, firstAnswer);
    QFETCH(int, openAfter);

    const QStringList names = {u"first.lvkep"_s, u"second.lvkep"_s};
    QList<QPointer<KxMainWindow>> windows;
    for (const QString &name : names) {
        windows.append(KxWindowManager::openWindow(m_data->scheduleFile(name)));
        QVERIFY(waitForLoad(windows.last()));
        QVERIFY(windows.last()->controller()->getCalendarModel()->createNewTimeInfo(
            QDateTime(QDate(2024, 5, 16), QTime(9, 0))));
        QVERIFY(windows.last()->hasUnsavedChanges());
    }
    int open = 0;
    int mostOpen = 0;
    // Counts the questions open at the same moment. The wait keeps the event loop running, so a
    // close request for the second window could arrive while the first question is up; open would
    // then reach 2 and mostOpen would keep that value.
    m_dialogs->whileShown = [&] {
        mostOpen = qMax(mostOpen, ++open);
        // The user reads the question for a while.
        QTest::qWait(300);
        --open;
    };
    // Used up in the order the questions appear, so the first answer goes to the first window.
    m_dialogs->answers = {firstAnswer, QMessageBox::Discard};

    KxWindowManager::closeAllWindows();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->shown.size(), 2, 10000);
    // A second wait, because a box is recorded before its window has acted on the answer.
    QTRY_COMPARE(KxWindowList::instance()->count(), openAfter);
    QCOMPARE(mostOpen, 1);
    // Question i must belong to file i, so this also checks that the windows are asked in the
    // order they were opened.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto &question = m_dialogs->shown.at(i);
        QCOMPARE(question.text, u"Confirm Save"_s);
        QCOMPARE(question.title, names.at(i));
        QVERIFY2(question.informativeText.contains(u"\"%1\""_s.arg(names.at(i))),
                 qPrintable(question.informativeText));
    }
    // Reads the file itself and not the window's model, so it shows that saving reached the disk
    // before the window went.
    if (firstAnswer == QMessageBox::Save)
        QCOMPARE(KxTest::sqlite3(m_data->filePath(names.at(0)), u"SELECT count(*) FROM schedule_tbl"_s).trimmed(),
                 u"2"_s);
    if (openAfter)
        QCOMPARE(KxWindowList::instance()->list(), QList<KxMainWindow *>{windows.at(0)});
}

void TestKxWindowManager::raiseWindowRestoresAMinimizedWindow()
{
    KxMainWindow *window = KxWindowManager::openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    window->showMaximized();
    // Adds the minimized flag to the maximized one. Raising must clear just the added flag: a
    // plain return to the normal state would lose the maximized size and fail the comparison.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    KxWindowManager::raiseWindow(window);
    QCOMPARE(window->windowState(), Qt::WindowStates(Qt::WindowMaximized));
    // No result to compare: the test passes if a null window is accepted without a crash.
    KxWindowManager::raiseWindow(nullptr);
}

// The test class is declared in a source file, not a header, so the moc file with its meta-object
// code has to be included after it.
QTEST_MAIN(TestKxWindowManager)
#include "tst_kxwindowmanager.moc"
