/*
 * Drives a main window's file and help commands, mostly through their menu actions, while scripted
 * dialogs supply the file choices and button answers. The checks then look at what the dialogs
 * were offered, what the window reports and what the files on disk hold. Answers have to be queued
 * in m_dialogs before a command is started, because the dialogs take them from there. Commands
 * that open a file dialog from the menu act after trigger() has returned, so their effects are
 * awaited with the QTRY_ macros, whereas slots called directly are checked at once. Files are
 * compared by checksum or read through sqlite3, so a check does not rest on the program's own view
 * of them.
 */
#include <QDesktopServices>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <optional>

#include "AppTestSupport.h"
#include "CalendarTestSupport.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

// Lets the enum travel through addColumn() and QFETCH. The macro specialises a Qt template and
// therefore has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Follows the file name in a window title; expected titles are built with arg(), as in "a.lvkep* -
// %1". After a successful "Save As" the title is the bare path and this text does not appear in
// it.
const QString Product = u"Lumivarta Scheduler"_s;

// One undoable edit: a new entry named `name` on 2024-05-16 at `hour`.
bool addEntry(KxMainWindow *window, const QString &name = u"added"_s, int hour = 9)
{
    // Goes through the controller's calendar model and not through the file, so the edit stays in
    // memory until a save. The stored entry of a fresh schedule file is called `entry` and lies on
    // 2024-05-15; the default name `added` sorts before it, which is why lists of both read
    // {added, entry}.
    return window->controller()->getCalendarModel()->createNewTimeInfo(
        QDateTime(QDate(2024, 5, 16), QTime(hour, 0)), KxDefs::TIT_Url, name);
}

// The entry names a schedule file holds, read by sqlite3.
QStringList namesIn(const QString &path)
{
    // Sorting makes the result independent of the order in which rows were written, so it can be
    // compared with a fixed list. Equal names are not merged: a row saved twice shows up as a
    // second item.
    return KxTest::sqlite3Lines(path, u"SELECT name FROM schedule_tbl ORDER BY name"_s);
}

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // While the catcher lives, https addresses passed to QDesktopServices::openUrl() arrive in
    // open() and no browser starts. Qt calls the method by its name, so open() has to stay a slot
    // that takes one QUrl.
    UrlCatcher() { QDesktopServices::setUrlHandler(u"https"_s, this, "open"); }
    // The handler is registered for the whole process. It has to go with the catcher, because a
    // later data row may depend on there being no handler.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(u"https"_s); }
    // Kept in the order of the calls; an empty list means that no address was passed on.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The main window's file and help commands, driven end to end with
// scripted file dialogs and answers; every file they leave is read back
// with sqlite3.
class TestKxMainCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultFolderIsMadeInTheDocuments();
    void newScheduleFile_data();
    void newScheduleFile();
    void newScheduleFileRefusesAnExistingFile();
    void open_data();
    void open();
    void openAFileAnotherWindowShows();
    void openInNewWindow();
    void openDefaultSchedule_data();
    void openDefaultSchedule();
    void save();
    void saveAs_data();
    void saveAs();
    void saveAsFailureLeavesBothFiles_data();
    void saveAsFailureLeavesBothFiles();
    void saveOverAFileChangedByAnotherProgram_data();
    void saveOverAFileChangedByAnotherProgram();
    void commandsRunAfterTheMenu();
    void readManual_data();
    void readManual();

private:
    KxMainWindow *openWindow(const QString &path);

    // Made anew by init() for each data row, which is why so many tests can use the same file name
    // a.lvkep. It has to outlive the windows that work on its files.
    std::unique_ptr<KxTest::FreshData> m_data;
    // Holds the queued answers and the record of what was shown: `answers` and `fileAnswers` go
    // in, `shown` and `fileDialogs` come out.
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
};

// QTest calls this before each data row as well as before each plain test, but after the matching
// _data() function. A _data() function therefore cannot use m_data, and its rows carry keywords or
// bare names in place of full paths.
void TestKxMainCommands::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
}

// Runs after a failed check too, since a failing QVERIFY merely returns from the test function.
// The script goes first, so answers a test left unused cannot reach the windows closed here; the
// files go last, because those windows still work on them.
void TestKxMainCommands::cleanup()
{
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

// Returns only after the wait for the load, since the callers edit or inspect the schedule
// straight away. The result is null if the manager gives no window. A load that does not finish
// just prints a warning and still returns the window, which leaves the failure to the test's own
// checks. The caller does not delete the window; cleanup() closes what is left.
KxMainWindow *TestKxMainCommands::openWindow(const QString &path)
{
    KxMainWindow *window = KxWindowManager::openWindow(path);
    if (!window)
        return nullptr;
    if (!KxTest::waitForLoad(window))
        qWarning("the window did not load its schedule");
    return window;
}

// getDefaultScheduleDirPath() is more than a getter: it also creates the folder whose path it
// returns. The test looks at the disk before and after the call to show this, and then at the path
// returned when the folder cannot be made.
void TestKxMainCommands::defaultFolderIsMadeInTheDocuments()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The calls below create and remove real folders, so the documents folder must first be shown
    // to lie inside the test's own home.
    QVERIFY(documents.startsWith(m_data->filePath(u"home"_s)));
    // Must be absent beforehand; otherwise finding the folder after the call would prove nothing.
    QVERIFY(!QFileInfo::exists(documents + u"/Lumivarta"_s));
    QCOMPARE(window->getDefaultScheduleDirPath(), documents + u"/Lumivarta/schedule"_s);
    QVERIFY(QFileInfo(documents + u"/Lumivarta/schedule"_s).isDir());

    // A file in the way of the inner folder leaves the outer one.
    QVERIFY(QDir(documents + u"/Lumivarta/schedule"_s).removeRecursively());
    QFile blocking(documents + u"/Lumivarta/schedule"_s);
    QVERIFY(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    // A plain file holds the name `schedule`, so no folder can be made there, and the parent,
    // which removeRecursively() left standing, becomes the answer.
    QCOMPARE(window->getDefaultScheduleDirPath(), documents + u"/Lumivarta"_s);
}

void TestKxMainCommands::newScheduleFile_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("proposed");

    QTest::newRow("first proposal") << QStringList() << u"schedule_new.lvkep"_s;
    // The plain name comes first and then numbers from 1 upwards: with schedule_new and
    // schedule_new1 taken, the first free name is schedule_new2.
    QTest::newRow("numbered past the taken names")
        << QStringList{u"schedule_new.lvkep"_s, u"schedule_new1.lvkep"_s} << u"schedule_new2.lvkep"_s;
}

// The command is expected to open a second window on the chosen file and to leave the first one
// alone, unsaved edit included. The scripted user keeps the proposed name but picks another
// folder, which tells apart three places that would otherwise coincide: where the dialog starts,
// where the file goes and where the next dialog starts.
void TestKxMainCommands::newScheduleFile()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, proposed);

    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QVERIFY(addEntry(window));
    const QString folder = window->getDefaultScheduleDirPath();
    // An empty file is enough to occupy a name. The temporary QFile closes at the end of the
    // statement, so nothing holds the file open later.
    for (const QString &name : existing)
        QVERIFY(QFile(folder + u'/' + name).open(QIODevice::WriteOnly));

    // The user takes the proposal in another folder.
    const QString other = m_data->filePath(u"other"_s);
    // The folder has to exist before the new window's load can make a file in it.
    QVERIFY(QDir().mkpath(other));
    const QString chosen = other + u'/' + proposed;
    m_dialogs->fileAnswers = {chosen};
    QSignalSpy appended(KxWindowList::instance(), &KxWindowList::appended);
    // The new window may load before the test gets to look at it.
    int createdLoaded = 0;
    // The inner connection is made while the list announces the window, so it is in place before
    // that window can finish loading. Connecting after the count has reached 1 could miss the
    // signal and leave createdLoaded at 0.
    const auto watch = connect(KxWindowList::instance(), &KxWindowList::appended, this,
                               [&](const KxMainWindow *created) {
                                   connect(created, &KxMainWindow::initialized, this, [&] { ++createdLoaded; });
                               });
    window->menuAction(KxDefs::Act_NewScheduleFile)->trigger();
    QTRY_COMPARE(appended.size(), 1);
    // The watch writes to local variables of this function, so it must not react to windows that
    // are added later.
    disconnect(watch);

    QCOMPARE(m_dialogs->fileDialogs.size(), 1);
    QCOMPARE(m_dialogs->fileDialogs.at(0).caption, u"Schedule File Name"_s);
    QCOMPARE(m_dialogs->fileDialogs.at(0).offered, folder + u'/' + proposed);
    QCOMPARE(m_dialogs->fileDialogs.at(0).filter, u"Schedules (*.lvkep)"_s);

    // A window of its own, whose first load makes the file; this window
    // keeps its file and its edit.
    auto *created = KxWindowList::instance()->list().constLast();
    // The first load creates the file and its tables, hence a limit well above the five seconds of
    // QTRY_COMPARE. The table check below needs this load to be finished.
    QTRY_COMPARE_WITH_TIMEOUT(createdLoaded, 1, 30000);
    QCOMPARE(created->currentSchedulePath(), chosen);
    QVERIFY(created->isVisible());
    // sqlite_master lists the tables the file really contains, so this shows that the load wrote
    // them to disk and did not merely prepare them in memory.
    QCOMPARE(KxTest::sqlite3Lines(chosen, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s),
             (QStringList{u"holidays_tbl"_s, u"info_tbl"_s, u"schedule_tbl"_s}));
    QCOMPARE(window->currentSchedulePath(), path);
    QVERIFY(window->hasUnsavedChanges());

    // The next dialog starts where the file went.
    QCOMPARE(window->lastFolder(), other);
    // Only the starting folder of this dialog matters. It opens within the call, so its record can
    // be read on the next line without waiting.
    window->openFile(true);
    QCOMPARE(m_dialogs->fileDialogs.constLast().offered, other);
}

// Calls createNewScheduleFile() directly, without the delay of the menu, so each outcome can be
// checked on the following line.
void TestKxMainCommands::newScheduleFileRefusesAnExistingFile()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    const QString existing = m_data->scheduleFile(u"taken.lvkep"_s);
    // Taken before any command runs, so a file that was emptied, replaced or rewritten on the way
    // to the refusal would be noticed.
    const QByteArray before = KxTest::fileChecksum(existing);

    // Cancelled: nothing at all.
    window->createNewScheduleFile();
    QCOMPARE(m_dialogs->fileDialogs.size(), 1);
    QVERIFY(m_dialogs->shown.isEmpty());

    // An existing file (the dialog asked before replacing it): refused.
    m_dialogs->fileAnswers = {existing};
    window->createNewScheduleFile();
    // Counts over both calls: the cancelled one before added no message, so the single record
    // belongs to the refusal.
    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown.at(0).icon, QMessageBox::Critical);
    QCOMPARE(m_dialogs->shown.at(0).title, u"Schedule Creation Error"_s);
    QCOMPARE(m_dialogs->shown.at(0).text,
             u"Since file \"taken.lvkep\" already exists, a new file with the same name cannot be created."_s);
    QCOMPARE(KxWindowList::instance()->count(), 1);
    QCOMPARE(KxTest::fileChecksum(existing), before);
}

void TestKxMainCommands::open_data()
{
    // How the open schedule is changed first: empty for not at all, "edit" for one undoable entry,
    // "bulk" for the removal of all date infos. open() turns the word into calls.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("switched");
    // The names left in the file the window comes from. Save brings `added` into it, while Discard
    // and Cancel leave `entry` alone; saving after the bulk deletion leaves no row.
    QTest::addColumn<QStringList>("formerFile");

    const QStringList stored = {u"entry"_s};
    const QStringList withEdit = {u"added"_s, u"entry"_s};
    // Fills the answer column where no question may come up.
    const auto none = QMessageBox::NoButton;
    QTest::newRow("nothing unsaved") << QString() << none << false << true << stored;
    QTest::newRow("edits, Cancel") << u"edit"_s << QMessageBox::Cancel << true << false << stored;
    QTest::newRow("edits, Discard") << u"edit"_s << QMessageBox::Discard << true << true << stored;
    QTest::newRow("edits, Save") << u"edit"_s << QMessageBox::Save << true << true << withEdit;
    // A bulk deletion leaves nothing to undo and is still unsaved.
    QTest::newRow("bulk deletion, Cancel") << u"bulk"_s << QMessageBox::Cancel << true << false << stored;
    QTest::newRow("bulk deletion, Save") << u"bulk"_s << QMessageBox::Save << true << true << QStringList();
}

// Opening another file runs in a fixed order: the menu closes, unsaved changes are asked about,
// the entry editor is sent away, the file dialog opens and the window switches. The test turns
// this order into numbers by recording how many file dialogs had been shown at each step; 0 means
// that the step came before the file dialog.
void TestKxMainCommands::open()
{
    QFETCH(QString, change);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, asked);
    QFETCH(bool, switched);
    QFETCH(QStringList, formerFile);

    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    const QString other = m_data->scheduleFile(u"other.lvkep"_s);
    // Both files start with the same row, so one is renamed to tell later which of them the window
    // shows. The helper reports failure through the text compared here, and an UPDATE that did not
    // run would otherwise surface far below.
    QVERIFY(KxTest::sqlite3(other, u"UPDATE schedule_tbl SET name = 'other entry'"_s) != u"<sqlite3 failed>"_s);
    KxMainWindow *window = openWindow(path);
    KxCalendarManager *controller = window->controller();
    if (change == u"edit"_s) {
        QVERIFY(addEntry(window));
    } else if (change == u"bulk"_s) {
        // The removal leaves no undo step behind. It is the flag set afterwards that makes the
        // window count as unsaved, so both calls are needed to stand for a real bulk deletion.
        KxDateInfoContainer *dates = controller->getDateInfoContainer(KxDefs::DIT_Date);
        QVERIFY(dates->removeAllDateInfos(true, 10) > 0);
        controller->setRemoveAllProceeded(true);
    }
    // How many file dialogs had opened each time the entry editor was sent
    // away (the switch itself sends it away once more).
    QList<qsizetype> fileDialogsAtEditorClose;
    // Context object for the connection. It is destroyed before the list the lambda writes to, and
    // with it goes the connection, so an editor closed during cleanup() cannot touch a dead local
    // variable.
    QObject scope;
    connect(controller, &KxCalendarManager::destroyTimeItemEditorRequested, &scope,
            [&] { fileDialogsAtEditorClose.append(m_dialogs->fileDialogs.size()); });

    m_dialogs->answers = {answer};
    m_dialogs->fileAnswers = {other};
    // Starts at -1 so that a question that never came up cannot pass for one shown before the file
    // dialog, which would be recorded as 0.
    qsizetype fileDialogsWhileAsked = -1;
    m_dialogs->whileShown = [&] { fileDialogsWhileAsked = m_dialogs->fileDialogs.size(); };
    window->menuAction(KxDefs::Act_OpenFile)->trigger();
    // The command waits for the menu to close.
    QVERIFY(m_dialogs->shown.isEmpty() && m_dialogs->fileDialogs.isEmpty());
    if (asked) {
        QTRY_COMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.at(0).text, u"Confirm Save"_s);
        QCOMPARE(m_dialogs->shown.at(0).informativeText,
                 u"The current schedule has unsaved changes.\nDo you want to save before opening another schedule?"_s);
        QCOMPARE(m_dialogs->shown.at(0).buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // An answer that lets the file go closes the editor at once, before
        // the file dialog.
        if (switched)
            QVERIFY(!fileDialogsAtEditorClose.isEmpty() && fileDialogsAtEditorClose.first() == 0);
        else
            QVERIFY(fileDialogsAtEditorClose.isEmpty());
        // The file dialog follows the answer.
        QCOMPARE(fileDialogsWhileAsked, 0);
    }
    if (switched) {
        QTRY_COMPARE(window->currentSchedulePath(), other);
        QCOMPARE(m_dialogs->fileDialogs.size(), 1);
        QCOMPARE(m_dialogs->fileDialogs.at(0).caption, u"Open Schedule File"_s);
        QCOMPARE(m_dialogs->fileDialogs.at(0).offered, window->getDefaultScheduleDirPath());
        QCOMPARE(m_dialogs->fileDialogs.at(0).filter, u"Schedule (*.lvkep)"_s);
        QCOMPARE(window->windowTitle(), u"other.lvkep - %1"_s.arg(Product));
        QVERIFY(!window->hasUnsavedChanges());
        QCOMPARE(KxTest::entryNames(controller->getDateInfo(QDate(2024, 5, 15), KxDefs::DIT_Date)),
                 QStringList{u"other entry"_s});
        // Opening does not move the folder the dialogs start in.
        QCOMPARE(window->lastFolder(), window->getDefaultScheduleDirPath());
    } else {
        // No signal tells that a command did nothing, so events are given 300 ms in which a
        // wrongly opened file dialog would appear.
        QTest::qWait(300);
        QVERIFY(m_dialogs->fileDialogs.isEmpty());
        QCOMPARE(window->currentSchedulePath(), path);
        QVERIFY(window->hasUnsavedChanges());
    }
    QCOMPARE(namesIn(path), formerFile);
    QCOMPARE(namesIn(other), QStringList{u"other entry"_s});
    // Holds in the switched rows as well: scheduleUrl() names the file the window was made for,
    // while currentSchedulePath() names the one it shows now.
    QCOMPARE(window->scheduleUrl(), path);
}

void TestKxMainCommands::openAFileAnotherWindowShows()
{
    const QString shown = m_data->scheduleFile(u"shown.lvkep"_s);
    KxMainWindow *other = openWindow(shown);
    other->show();
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    window->show();
    // This window has to be the active one first; otherwise the later check that the other window
    // is active could pass without any change of focus.
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Through a link: still the same file, which comes forward in its own
    // window; this window keeps its file.
    const QString link = m_data->filePath(u"link.lvkep"_s);
    // Comparing the two paths as text would treat link.lvkep and shown.lvkep as different files.
    // The command has to find out that they lead to the same one.
    QVERIFY(QFile::link(shown, link));
    m_dialogs->fileAnswers = {link};
    window->openFile();
    QTRY_VERIFY(other->isActiveWindow());
    QCOMPARE(window->currentSchedulePath(), m_data->filePath(u"a.lvkep"_s));
}

void TestKxMainCommands::openInNewWindow()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    const QString other = m_data->scheduleFile(u"b.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QVERIFY(addEntry(window));

    // Never asks about the edits of this window.
    m_dialogs->fileAnswers = {other, other, m_data->filePath(u"missing.lvkep"_s)};
    // The queued paths serve three commands in turn: b.lvkep for this one, then b.lvkep again and
    // the missing file for the two direct calls below.
    window->menuAction(KxDefs::Act_OpenFileWithNewWindow)->trigger();
    QTRY_COMPARE(KxWindowList::instance()->count(), 2);
    QVERIFY(m_dialogs->shown.isEmpty());
    QCOMPARE(KxWindowList::instance()->list().constLast()->currentSchedulePath(), other);
    QCOMPARE(window->currentSchedulePath(), path);
    QVERIFY(window->hasUnsavedChanges());

    // The same file again, and a missing one, open nothing.
    window->openFileWithNewWindow();
    window->openFileWithNewWindow();
    // Three dialogs show that both later calls did ask for a file and then dropped the answer, as
    // opposed to returning before the dialog.
    QCOMPARE(m_dialogs->fileDialogs.size(), 3);
    QCOMPARE(KxWindowList::instance()->count(), 2);
    QVERIFY(m_dialogs->shown.isEmpty());
}

void TestKxMainCommands::openDefaultSchedule_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // Whether the default schedule is shown at the end. False covers two different cases: the user
    // cancels, or the file cannot be made.
    QTest::addColumn<bool>("switched");
    // Every write fails while the window switches, as on a full disk: the
    // default schedule, gone, cannot be made anew.
    QTest::addColumn<bool>("diskFull");

    QTest::newRow("nothing unsaved") << false << QMessageBox::NoButton << true << false;
    QTest::newRow("edits, Cancel") << true << QMessageBox::Cancel << false << false;
    QTest::newRow("edits, Discard") << true << QMessageBox::Discard << true << false;
    QTest::newRow("the disk full") << false << QMessageBox::NoButton << false << true;
}

// Each row ends either on the default schedule or on a.lvkep exactly as it was. The disk-full row
// has a branch of its own because its write limit must cover the whole attempt and end before the
// common checks.
void TestKxMainCommands::openDefaultSchedule()
{
    QFETCH(bool, edit);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, switched);
    QFETCH(bool, diskFull);

    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    if (edit)
        QVERIFY(addEntry(window));
    QAction *openDefault = window->menuAction(KxDefs::Act_OpenDefaultSchdule);
    // The command is available while another file is shown and turns itself off once the default
    // schedule is current, as the checks after the switch confirm.
    QVERIFY(openDefault->isEnabled());
    QSignalSpy pathChanged(window, &KxMainWindow::schedulePathChanged);

    m_dialogs->answers = {answer};
    const QString defaultPath = m_data->defaultSchedule();
    if (diskFull) {
        // In force until the block ends. The wait for the warning has to stay inside, because the
        // command may do its work only while QTRY_COMPARE runs the event loop.
        KxTest::FileSizeLimit full(1);
        QVERIFY(full.isSet());
        openDefault->trigger();
        QTRY_COMPARE(m_dialogs->shown.size(), 1);
        const KxTest::ScriptedDialogs::Shown warning = m_dialogs->shown.at(0);
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.text, u"The default schedule could not be opened."_s);
        // The text starts with the file concerned and also carries SQLite's own reason. That
        // reason is searched for and not compared as a whole, so wording around it may vary.
        QVERIFY2(warning.informativeText.startsWith(
                     u"The default schedule file \"%1\" cannot be created.\n"_s.arg(defaultPath))
                     && warning.informativeText.contains(u"disk I/O error"_s),
                 qPrintable(warning.informativeText));
        // Nothing empty or half made in its place for a later start.
        QVERIFY(!QFileInfo::exists(defaultPath));
    } else {
        openDefault->trigger();
    }
    if (edit) {
        // Unsaved edits are never dropped without asking.
        QTRY_COMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.at(0).text, u"Confirm Save"_s);
    }
    if (switched) {
        QTRY_COMPARE(window->currentSchedulePath(), defaultPath);
        QCOMPARE(pathChanged.size(), 1);
        QCOMPARE(window->windowTitle(), u"Default Schedule - %1"_s.arg(Product));
        QVERIFY(!openDefault->isEnabled());
        QVERIFY(!window->hasUnsavedChanges());
        QVERIFY(QFileInfo(defaultPath).isFile());
    } else {
        QTest::qWait(300);
        QCOMPARE(window->currentSchedulePath(), path);
        // In the rows that stay, the unsaved state equals `edit`: Cancel keeps the added entry,
        // and the disk-full row had none to begin with.
        QCOMPARE(window->hasUnsavedChanges(), edit);
    }
    // True for every row, since none of them answers Save: the added entry must not reach the
    // former file.
    QCOMPARE(namesIn(path), QStringList{u"entry"_s});
}

void TestKxMainCommands::save()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QAction *save = window->menuAction(KxDefs::Act_SaveFile);
    QVERIFY(addEntry(window));
    QVERIFY(save->isEnabled());
    // Saving under the same name needs no file dialog and is finished when trigger() returns, so
    // plain comparisons follow.
    save->trigger();
    QCOMPARE(namesIn(path), (QStringList{u"added"_s, u"entry"_s}));
    // The action and the star in the title both follow the unsaved state, so a successful save has
    // to clear the two together.
    QVERIFY(!save->isEnabled());
    QCOMPARE(window->windowTitle(), u"a.lvkep - %1"_s.arg(Product));
}

void TestKxMainCommands::saveAs_data()
{
    // A keyword that selects a branch in saveAs(), not a path: the folder for the row's files does
    // not exist yet when this function runs.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    // Title of the critical message. It is empty both for a save that succeeds and for a refusal
    // in which the window itself shows nothing.
    QTest::addColumn<QString>("error");
    // The informative text; %1 the chosen file's folder, %2 the chosen file.
    QTest::addColumn<QString>("reason");

    QTest::newRow("a new file") << u"new"_s << true << QString() << QString();
    // The folder is called "x - y". A title also joins its parts with " - ", and the path must not
    // be cut at that place.
    QTest::newRow("a new file in a folder named with a separator") << u"folder"_s << true << QString() << QString();
    QTest::newRow("an existing schedule file") << u"existing"_s << true << QString() << QString();
    QTest::newRow("the window's own file")
        << u"own"_s << false << u"Change File Error"_s << u"The schedule is stored under that name already."_s;
    QTest::newRow("a folder that does not exist")
        << u"missing folder"_s << false << u"Change File Error"_s << u"The folder \"%1\" does not exist."_s;
    // Both are refused whoever runs the program: root may write into any
    // folder and any file, but neither into a file nor as a folder.
    QTest::newRow("a file where its folder would be")
        << u"file as folder"_s << false << u"Change File Error"_s << u"The folder \"%1\" does not exist."_s;
    QTest::newRow("a folder where the file would be")
        << u"folder as file"_s << false << u"Change File Error"_s << u"The file \"%2\" cannot be written."_s;
    // The controller tells why; the window adds no second box.
    QTest::newRow("a file another window shows") << u"shown"_s << false << QString() << QString();
}

// One rule spans all rows: the file the window came from is never touched. Beyond that, a
// successful save moves the window to the chosen file, and a refused one leaves the window, its
// edit and whatever stands at the chosen path as they were.
void TestKxMainCommands::saveAs()
{
    QFETCH(QString, target);
    QFETCH(bool, saved);
    QFETCH(QString, error);
    QFETCH(QString, reason);

    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QVERIFY(addEntry(window));
    // May be taken after the edit, because the new entry is still in memory and the file
    // unchanged.
    const QByteArray formerBefore = KxTest::fileChecksum(path);
    const QString folder = window->getDefaultScheduleDirPath();

    QString chosen;
    if (target == u"new"_s) {
        chosen = folder + u"/copy.lvkep"_s;
    } else if (target == u"folder"_s) {
        QVERIFY(QDir().mkpath(m_data->filePath(u"x - y"_s)));
        chosen = m_data->filePath(u"x - y/copy.lvkep"_s);
    } else if (target == u"existing"_s) {
        chosen = m_data->scheduleFile(u"existing.lvkep"_s);
        // After the save the target must hold exactly the window's rows. `replaced` would still be
        // listed if the rows were merely added to the ones found there.
        QVERIFY(KxTest::sqlite3(chosen, u"UPDATE schedule_tbl SET name = 'replaced'"_s) != u"<sqlite3 failed>"_s);
    } else if (target == u"own"_s) {
        chosen = path;
    } else if (target == u"missing folder"_s) {
        chosen = m_data->filePath(u"no_such_dir/x.lvkep"_s);
    } else if (target == u"file as folder"_s) {
        QFile file(m_data->filePath(u"notes.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("notes\n") > 0);
        file.close();
        chosen = m_data->filePath(u"notes.txt/x.lvkep"_s);
    } else if (target == u"folder as file"_s) {
        chosen = m_data->filePath(u"taken.lvkep"_s);
        QVERIFY(QDir().mkpath(chosen));
    } else {
        // Takes every keyword not handled above, which is just "shown" at present. A new keyword
        // needs its own branch, or it is silently tested as this case.
        chosen = m_data->scheduleFile(u"shown.lvkep"_s);
        QVERIFY(openWindow(chosen));
    }
    // Rows without a regular file at this path need no meaningful checksum; the value only has to
    // come out the same afterwards.
    const QByteArray targetBefore = KxTest::fileChecksum(chosen);
    QSignalSpy saveFailed(window->controller(), &KxCalendarManager::savingScheduleFailed);

    m_dialogs->fileAnswers = {chosen};
    window->menuAction(KxDefs::Act_SaveFileAs)->trigger();
    // One wait is enough. The test regains control only after the command has returned to the
    // event loop, so the choice has been handled by the time the dialog is counted.
    QTRY_COMPARE(m_dialogs->fileDialogs.size(), 1);
    // The proposal: "schedule.lvkep" in the default folder.
    QCOMPARE(m_dialogs->fileDialogs.at(0).offered, folder + u"/schedule.lvkep"_s);
    // Checked for each target: the folder of the choice is remembered even where the save itself
    // is refused.
    QCOMPARE(window->lastFolder(), QFileInfo(chosen).absolutePath());

    // The former file is never written.
    QCOMPARE(KxTest::fileChecksum(path), formerBefore);
    QCOMPARE(namesIn(path), QStringList{u"entry"_s});
    if (saved) {
        QCOMPARE(window->currentSchedulePath(), chosen);
        QCOMPARE(namesIn(chosen), (QStringList{u"added"_s, u"entry"_s}));
        // The whole path is the title; the marker goes at its very end.
        QCOMPARE(window->windowTitle(), chosen);
        QVERIFY(!window->menuAction(KxDefs::Act_SaveFile)->isEnabled());
        // The first edit after the save has to bring the marker back, now at the end of a title
        // that is a whole path.
        QVERIFY(addEntry(window, u"later"_s, 14));
        QCOMPARE(window->windowTitle(), chosen + u'*');
        QCOMPARE(KxWindowList::getName(window), chosen + u'*');
        QVERIFY(m_dialogs->shown.isEmpty());
    } else {
        QCOMPARE(window->currentSchedulePath(), path);
        QCOMPARE(window->windowTitle(), u"a.lvkep* - %1"_s.arg(Product));
        QCOMPARE(KxTest::fileChecksum(chosen), targetBefore);
        // What stands at the chosen path stays as it was, with nothing beside it.
        if (target == u"file as folder"_s) {
            QFile notes(m_data->filePath(u"notes.txt"_s));
            QVERIFY(notes.open(QIODevice::ReadOnly));
            QCOMPARE(notes.readAll(), QByteArray("notes\n"));
        }
        if (target == u"folder as file"_s) {
            QVERIFY(QFileInfo(chosen).isDir());
            QVERIFY(QDir(chosen).isEmpty());
            // SQLite names its rollback journal after the database with "-journal" added, so a
            // leftover of that name would show that a write had begun.
            QVERIFY(!QFileInfo::exists(chosen + u"-journal"_s));
        }
        QVERIFY(window->hasUnsavedChanges());
        if (error.isEmpty()) {
            QVERIFY(m_dialogs->shown.isEmpty());
            // Nothing was shown in this row, so the controller's signal is the evidence that the
            // save was attempted and refused.
            QCOMPARE(saveFailed.size(), 1);
        } else {
            QCOMPARE(m_dialogs->shown.size(), 1);
            QCOMPARE(m_dialogs->shown.at(0).icon, QMessageBox::Critical);
            QCOMPARE(m_dialogs->shown.at(0).title, error);
            QCOMPARE(m_dialogs->shown.at(0).text, u"Failed to switch to a schedule saved under a different name."_s);
            QString expected = reason;
            // replace() fills each marker by name. arg() would put its first value into the lowest
            // marker present, so a reason that holds just %2 would receive the folder in place of
            // the file.
            expected.replace(u"%1"_s, QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()))
                .replace(u"%2"_s, QDir::toNativeSeparators(chosen));
            QCOMPARE(m_dialogs->shown.at(0).informativeText, expected);
        }
    }
}

void TestKxMainCommands::saveAsFailureLeavesBothFiles_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("an existing file held by another program") << true;
    QTest::newRow("a new file whose journal cannot be made") << false;
}

void TestKxMainCommands::saveAsFailureLeavesBothFiles()
{
    QFETCH(bool, existing);

    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QVERIFY(addEntry(window));
    const QByteArray formerBefore = KxTest::fileChecksum(path);

    // Declared outside the branch so that a lock taken there is still held when saveAs() runs.
    KxTest::FileLock lock;
    QString target;
    QByteArray targetBefore;
    if (existing) {
        target = m_data->scheduleFile(u"held.lvkep"_s);
        targetBefore = KxTest::fileChecksum(target);
        // Shortens the wait for a locked file before saveAs() meets it, so the failure comes
        // quickly.
        KxTest::setLockWait(target, 100);
        QVERIFY(lock.lock(target));
    } else {
        // SQLite makes the file, then cannot write its journal beside it.
        target = m_data->filePath(u"new.lvkep"_s);
        QVERIFY(QDir().mkpath(target + u"-journal"_s));
    }

    m_dialogs->fileAnswers = {target};
    window->saveAs();
    // Has to come before the checks, because namesIn() reads the target through sqlite3, which the
    // lock could keep out.
    lock.release();

    QCOMPARE(m_dialogs->shown.size(), 1);
    QCOMPARE(m_dialogs->shown.at(0).title, u"Change File Error"_s);
    QCOMPARE(window->currentSchedulePath(), path);
    QCOMPARE(window->windowTitle(), u"a.lvkep* - %1"_s.arg(Product));
    // The edit is still there and can be undone: the failed attempt must not count as a save.
    QVERIFY(window->controller()->canMainUndo());
    QCOMPARE(KxTest::fileChecksum(path), formerBefore);
    if (existing) {
        QCOMPARE(KxTest::fileChecksum(target), targetBefore);
        QCOMPARE(namesIn(target), QStringList{u"entry"_s});
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }

    // The window saves into its own file afterwards, its rows intact.
    QVERIFY(window->controller()->saveAll());
    QCOMPARE(namesIn(path), (QStringList{u"added"_s, u"entry"_s}));
    QCOMPARE(KxTest::sqlite3(path, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(), u"2"_s);
}

void TestKxMainCommands::saveOverAFileChangedByAnotherProgram_data()
{
    QTest::addColumn<bool>("closing");
    // The button pressed on the question about the changed file. Its buttons are relabelled: Save
    // means "Overwrite" and SaveAll means "Save As...".
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("Save, then Save As...") << false << QMessageBox::SaveAll;
    QTest::newRow("Save, then Cancel") << false << QMessageBox::Cancel;
    QTest::newRow("closing, Save, then Overwrite") << true << QMessageBox::Save;
    QTest::newRow("closing, Save, then Save As...") << true << QMessageBox::SaveAll;
    QTest::newRow("closing, Save, then Cancel") << true << QMessageBox::Cancel;
}

// A row is inserted behind the window's back, and the window has to notice this when it saves.
// Started from the menu, the save leads to one question; closing leads to two, first whether to
// save and then what to do about the changed file.
void TestKxMainCommands::saveOverAFileChangedByAnotherProgram()
{
    QFETCH(bool, closing);
    QFETCH(QMessageBox::StandardButton, answer);
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    const QString copy = m_data->filePath(u"copy.lvkep"_s);
    // A window that closes is deleted, which turns this pointer null. The test relies on that to
    // tell a finished close from a cancelled one.
    const QPointer<KxMainWindow> window = openWindow(path);
    QVERIFY(addEntry(window));
    // The name `theirs` is in none of the lists expected later, so it shows whether an overwrite
    // really replaced the rows.
    QVERIFY(KxTest::sqlite3(path, u"INSERT INTO schedule_tbl (version, updatetime, user, date, date_type, name, "
                                  "start_time, end_time, type, url) VALUES ('3.0.0.0', '2024-05-15 12:00:00', '', "
                                  "'2024-05-20', 1, 'theirs', 0, 60, 1, '/x')"_s)
            != u"<sqlite3 failed>"_s);
    // Taken after the foreign insert: this is the state that Cancel and "Save As..." have to
    // preserve.
    const QByteArray changed = KxTest::fileChecksum(path);

    m_dialogs->answers = closing ? QList<QMessageBox::StandardButton>{QMessageBox::Save, answer}
                                 : QList<QMessageBox::StandardButton>{answer};
    // Queued in every row, though only the SaveAll rows open a file dialog, as the count below
    // confirms.
    m_dialogs->fileAnswers = {copy};
    if (closing)
        window->close();
    else
        window->menuAction(KxDefs::Act_SaveFile)->trigger();
    QCOMPARE(m_dialogs->shown.size(), closing ? 2 : 1);
    const KxTest::ScriptedDialogs::Shown question = m_dialogs->shown.last();
    QCOMPARE(question.text, u"The schedule file \"%1\" has been changed by another program since it was opened."_s
                                .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel);
    QCOMPARE(question.buttonTexts.value(QMessageBox::Save), u"Overwrite"_s);
    QCOMPARE(question.buttonTexts.value(QMessageBox::SaveAll), u"Save As..."_s);

    const bool saved = answer != QMessageBox::Cancel;
    QCOMPARE(m_dialogs->fileDialogs.size(), answer == QMessageBox::SaveAll ? 1 : 0);
    if (closing)
        QTRY_COMPARE(window.isNull(), saved);
    if (answer == QMessageBox::Save) {
        // Overwriting drops the other program's row: the file ends with the window's own rows and
        // nothing else.
        QCOMPARE(namesIn(path), (QStringList{u"added"_s, u"entry"_s}));
        return;
    }
    // The other program's rows stay where they are.
    QCOMPARE(KxTest::fileChecksum(path), changed);
    if (answer == QMessageBox::SaveAll) {
        QCOMPARE(namesIn(copy), (QStringList{u"added"_s, u"entry"_s}));
        if (!closing)
            QCOMPARE(window->windowTitle(), copy);
        return;
    }
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u"a.lvkep* - %1"_s.arg(Product));
}

void TestKxMainCommands::commandsRunAfterTheMenu()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    // Each file command shows its dialog once the menu has closed; one
    // that a question overtakes is dropped.
    for (KxDefs::Actions id : {KxDefs::Act_OpenFile, KxDefs::Act_OpenFileWithNewWindow, KxDefs::Act_SaveFileAs,
                               KxDefs::Act_NewScheduleFile}) {
        // Cleared for each command, so that the counts of 0 and then 1 belong to that command
        // alone.
        m_dialogs->fileDialogs.clear();
        window->menuAction(id)->trigger();
        QCOMPARE(m_dialogs->fileDialogs.size(), 0);
        QTRY_COMPARE(m_dialogs->fileDialogs.size(), 1);
    }
    m_dialogs->fileDialogs.clear();
    window->menuAction(KxDefs::Act_OpenFile)->trigger();
    // Set between the trigger and the delayed dialog, as a question would set it. When its turn
    // comes the command finds the flag and gives up; it is not kept for later.
    window->controller()->setDialogProcessing(true);
    QTest::qWait(400);
    QVERIFY(m_dialogs->fileDialogs.isEmpty());
    // A window with this flag set ignores requests to close, so it must be cleared before
    // cleanup().
    window->controller()->setDialogProcessing(false);
}

void TestKxMainCommands::readManual_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // Whether the desktop has a program for web addresses.
    QTest::addColumn<bool>("browser");
    // The address expected to be passed on. It is compared only in the rows with a browser,
    // because the others have no catcher to record it.
    QTest::addColumn<QString>("opened");

    QTest::newRow("No") << u"en_US"_s << QMessageBox::No << true << QString();
    QTest::newRow("Yes, English") << u"en_US"_s << QMessageBox::Yes << true
                                  << u"https://www.quilvane.com/lumivarta/manual/30/en/index.html"_s;
    // The Japanese manual lies directly in the manual's folder, while the English one has a
    // subfolder `en`.
    QTest::newRow("Yes, Japanese") << u"ja_JP"_s << QMessageBox::Yes << true
                                   << u"https://www.quilvane.com/lumivarta/manual/30/index.html"_s;
    QTest::newRow("Yes, no browser") << u"en_US"_s << QMessageBox::Yes << false << QString();
    QTest::newRow("No, no browser") << u"en_US"_s << QMessageBox::No << false << QString();
}

void TestKxMainCommands::readManual()
{
    QFETCH(QString, locale);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, browser);
    QFETCH(QString, opened);

    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    // A default-constructed QLocale takes on the current default, which makes it a copy that can
    // be put back.
    const QLocale former;
    QLocale::setDefault(QLocale(locale));
    // The test platform has no program for web addresses of its own.
    std::optional<UrlCatcher> urls;
    if (browser)
        urls.emplace();
    m_dialogs->answers = {answer};
    window->menuAction(KxDefs::Act_ReadManual)->trigger();
    QTRY_VERIFY(!m_dialogs->shown.isEmpty());
    // The question was recorded inside the command, which has ended by now, so its choice of
    // language is made. The default goes back before the following checks, since a failing one
    // would return early.
    QLocale::setDefault(former);
    QCOMPARE(m_dialogs->shown.at(0).text, u"Read Manual"_s);
    QCOMPARE(m_dialogs->shown.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
    if (urls)
        QCOMPARE(urls->opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // Where nothing could open the manual, the user is told so.
    const bool told = !browser && answer == QMessageBox::Yes;
    // The question is counted in every row. The one extra message belongs to the row that answers
    // Yes without a browser; answering No gives nothing to warn about.
    QCOMPARE(m_dialogs->shown.size(), told ? 2 : 1);
    if (told) {
        const auto &warning = m_dialogs->shown.at(1);
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.text, u"The manual could not be opened."_s);
        QVERIFY2(warning.informativeText.contains(u"https://www.quilvane.com/lumivarta/manual/30/en/index.html"_s),
                 qPrintable(warning.informativeText));
        QVERIFY(!window->commandsBlocked());
    }
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestKxMainCommands)
#include "tst_kxmaincommands.moc"
