/*
 * Tests a single main window: how it is set up around its controller and QML document, how title
 * and "Save" follow unsaved changes, what closing asks and writes, how the geometry is stored and
 * restored, and how keys and context-menu requests are passed on. Windows are made directly,
 * loaded and then changed through the controller or their own slots. Closing questions are
 * answered inside close(), while the window is deleted later by the event loop, so its end is
 * watched through a QPointer and QTRY_VERIFY. The window list and the settings store belong to the
 * process and not to a window; tests that stand for a restart therefore replace the store
 * themselves.
 */
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QScreen>
#include <QDebug>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "AppTestSupport.h"
#include "CalendarTestSupport.h"
#include "KxHolidayDatabase.h"
#include "KxMenuHandler.h"
#include "KxWindowConfig.h"

using namespace Qt::StringLiterals;

// Serves the answer column of closing_data(). It stands at global scope because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

const QString Product = u"Lumivarta Scheduler"_s;

// Holidays of Japan in the holiday folder, which the schedule file's holiday
// rows do not hold until a save writes them.
void writeJapaneseHolidays()
{
    // The store makes the file with the tables the program expects, and sqlite3 then fills in
    // rows. Language and territory are set first, because initDatabase() takes no arguments and
    // works with what the object already holds.
    KxHoliday::Database store;
    store.setLanguage(QLocale::Japanese);
    store.setTerritory(QLocale::Japan);
    store.initDatabase();
    // Inside a helper a failing QVERIFY returns from the helper alone. The test is marked as
    // failed, but its function carries on.
    QVERIFY(store.verifyDatabase());
    const QString file = KxHoliday::Database::getDatabaseFilePath(QLocale::Japan);
    QVERIFY(KxTest::sqlite3(file, u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-01-01', '元日'), "
                                  "('2024-05-03', '憲法記念日'), ('2025-01-01', '元日');"_s)
            != u"<sqlite3 failed>"_s);
}

// One undoable edit: a new entry named `name` on 2024-05-16 at `hour`.
bool addEntry(KxMainWindow *window, const QString &name = QString(), int hour = 9)
{
    // The name may stay empty, since most tests here care about the undo step and not about the
    // entry. Those that look for it in the file pass a name.
    return window->controller()->getCalendarModel()->createNewTimeInfo(QDateTime(QDate(2024, 5, 16), QTime(hour, 0)),
                                                                      KxDefs::TIT_Url, name);
}

} // namespace

// The main window of one schedule file: its set-up, title and marker,
// closing questions, stored geometry, key and context-menu relays.
class TestKxMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setUpOnTheDefaultSchedule();
    void titleFollowsTheFileAndItsEdits();
    void marker_data();
    void marker();
    void savingAfterABulkDeletionClearsTheMarker();
    void mainQmlItemTakesOnlyNewItems();
    void closing_data();
    void closing();
    void failedSaveKeepsTheWindowOpen();
    void settingsThatCannotBeStoredAreSaid_data();
    void settingsThatCannotBeStoredAreSaid();
    void closeIsIgnoredWhileBusy_data();
    void closeIsIgnoredWhileBusy();
    void secondCloseWhileAskingAsksNothing();
    void closedWindowIsDeletedWithItsEngine();
    void placeOnScreens_data();
    void placeOnScreens();
    void firstShowRecordsTheGeometry();
    void restartRestoresTheLastGeometry();
    void storedPositionOffEveryScreenIsMovedOnto();
    void keysReachTheController_data();
    void keysReachTheController();
    void contextMenuRelay();
    void dialogParentIsCentredOnTheWindow();

private:
    KxMainWindow *openWindow(const QString &path);

    std::unique_ptr<KxTest::FreshData> m_data;
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
};

// The holiday rows of closing() presuppose a system set to Japan. If that does not hold, QTest
// skips the other tests, and the cause is seen here, not as a closing question that fails to
// appear.
void TestKxMainWindow::initTestCase()
{
    QCOMPARE(QLocale::system().territory(), QLocale::Japan);
}

void TestKxMainWindow::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
}

// The windows close while their files are still there. Answers left over from the test are dropped
// beforehand, so they cannot steer this closing.
void TestKxMainWindow::cleanup()
{
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

// Constructs the window itself, so an empty path can be passed to mean the default schedule.
// Nobody holds the window: once closed it deletes itself, and cleanup() closes those still open. A
// load that does not finish is only warned about.
KxMainWindow *TestKxMainWindow::openWindow(const QString &path)
{
    auto *window = new KxMainWindow(path);
    if (!KxTest::waitForLoad(window))
        qWarning("the window did not load its schedule");
    return window;
}

// An empty path must be resolved to the default schedule, and the window, the controller and the
// title have to agree on that. The rest checks identity, not equality: each party must hold the
// very same objects.
void TestKxMainWindow::setUpOnTheDefaultSchedule()
{
    KxMainWindow *window = openWindow(QString());
    const QString path = m_data->defaultSchedule();
    QCOMPARE(window->scheduleUrl(), path);
    QCOMPARE(window->controller()->scheduleUrl(), path);
    QCOMPARE(window->windowTitle(), u"Default Schedule - %1"_s.arg(Product));
    QVERIFY(!window->isVisible());

    // The first load created the file with its tables.
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s),
             (QStringList{u"holidays_tbl"_s, u"info_tbl"_s, u"schedule_tbl"_s}));

    QQmlContext *context = window->engine()->rootContext();
    // The QML document reaches C++ through these four names. Each has to lead to the object the
    // accessor returns; otherwise the document would act on something the window does not see.
    QCOMPARE(context->contextProperty(u"MainWindow"_s).value<QObject *>(), window);
    QCOMPARE(context->contextProperty(u"menuHandler"_s).value<QObject *>(), window->menuHandler());
    QCOMPARE(context->contextProperty(u"wincfg"_s).value<QObject *>(), window->windowConfig().data());
    QCOMPARE(context->contextProperty(u"kxcmgr"_s).value<QObject *>(), window->controller());
    // Window, menu handler and controller share one set of actions, so enabling an action in one
    // place shows in all three.
    QCOMPARE(window->menuHandler()->menuActions(), window->menuActions());
    QCOMPARE(window->controller()->menuActions(), window->menuActions());

    QVERIFY(window->view()->rootObject());
    QCOMPARE(window->controller()->rootItem(), window->view()->rootObject());
    // The cast picks the host part of the window. A base class may start at another address than
    // the whole object, so the comparison is made on pointers of the base type.
    QCOMPARE(window->controller()->host(), static_cast<KxCalendarHost *>(window));
    QCOMPARE(window->mainWindowCount(), 1);
    QVERIFY(KxWindowList::instance()->contains(window));

    // The settings of the file are registered, new.
    QVERIFY(!window->hasStoredSettings());
    // The store must hand out the window's own settings object. With a copy, later changes to the
    // geometry would not reach the stored settings.
    QCOMPARE(KxConfig::instance()->windowConfig(path), window->windowConfig());
}

void TestKxMainWindow::titleFollowsTheFileAndItsEdits()
{
    // The name itself contains " - ", the text that also separates name and product, so the star
    // has to go after the whole name and not at the first dash.
    const QString path = m_data->scheduleFile(u"a - b.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QCOMPARE(window->windowTitle(), u"a - b.lvkep - %1"_s.arg(Product));

    KxCalendarManager *controller = window->controller();
    QVERIFY(addEntry(window));
    QVERIFY(controller->canMainUndo());
    QCOMPARE(window->windowTitle(), u"a - b.lvkep* - %1"_s.arg(Product));
    // A second edit while the star is already there must not add another one.
    QVERIFY(addEntry(window, QString(), 14));
    QCOMPARE(window->windowTitle(), u"a - b.lvkep* - %1"_s.arg(Product));

    // One undo for each of the two edits: with nothing left to undo, the schedule equals its file
    // again and the star goes.
    controller->undo();
    controller->undo();
    QVERIFY(!controller->canMainUndo());
    QCOMPARE(window->windowTitle(), u"a - b.lvkep - %1"_s.arg(Product));

    // The controller switches files: the title follows its file, the
    // window keeps the one it was made for.
    const QString other = m_data->scheduleFile(u"other.lvkep"_s);
    QVERIFY(controller->changeScheduleUrlForOpen(other));
    QCOMPARE(window->windowTitle(), u"other.lvkep - %1"_s.arg(Product));
    QCOMPARE(window->scheduleUrl(), path);
    QCOMPARE(window->currentSchedulePath(), other);
}

void TestKxMainWindow::marker_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("bulkDeletion");
    // Still holds %1 where the product belongs; marker() fills it in.
    QTest::addColumn<QString>("expected");

    // The marker follows the name, whatever the name holds.
    QTest::newRow("after the name") << u"a - b.lvkep"_s << true << false << u"a - b.lvkep* - %1"_s;
    QTest::newRow("gone without edits") << u"a - b.lvkep"_s << false << false << u"a - b.lvkep - %1"_s;
    QTest::newRow("a star of the name stays") << u"x*.lvkep"_s << false << false << u"x*.lvkep - %1"_s;
    QTest::newRow("a star of the name and the marker") << u"x*.lvkep"_s << true << false << u"x*.lvkep* - %1"_s;
    QTest::newRow("a bulk deletion keeps it") << u"a.lvkep"_s << false << true << u"a.lvkep* - %1"_s;
}

void TestKxMainWindow::marker()
{
    QFETCH(QString, file);
    QFETCH(bool, canUndo);
    QFETCH(bool, bulkDeletion);
    QFETCH(QString, expected);

    KxMainWindow *window = openWindow(m_data->scheduleFile(file));
    // Either condition is enough for the star. In the bulk-deletion row canUndo is false, and this
    // flag alone has to keep it.
    window->controller()->setRemoveAllProceeded(bulkDeletion);
    // Called twice with the same value, since repeated notice must change nothing. For x*.lvkep
    // with an edit the result is x*.lvkep* both times: no second marker is added, and without an
    // edit the star of the name is not taken away.
    window->onCanMainUndoChanged(canUndo);
    window->onCanMainUndoChanged(canUndo);
    QCOMPARE(window->windowTitle(), expected.arg(Product));
    QCOMPARE(window->hasUnsavedChanges(), canUndo || bulkDeletion);
    // "Save" is there whenever the marker is.
    QCOMPARE(window->menuAction(KxDefs::Act_SaveFile)->isEnabled(), canUndo || bulkDeletion);
}

void TestKxMainWindow::savingAfterABulkDeletionClearsTheMarker()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    // The flag alone stands for a bulk deletion here; no entry is removed and no undo step exists,
    // so the star depends on this flag.
    controller->setRemoveAllProceeded(true);
    QCOMPARE(window->windowTitle(), u"a.lvkep* - %1"_s.arg(Product));

    // saveAll() has to clear the flag itself. There is no undo step whose end could do so, and the
    // star would otherwise outlive the save.
    QVERIFY(controller->saveAll());
    QVERIFY(!controller->removeAllProceeded());
    QCOMPARE(window->windowTitle(), u"a.lvkep - %1"_s.arg(Product));
    // Nothing is left to ask about.
    window->close();
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(!KxWindowList::instance()->contains(window));
}

void TestKxMainWindow::mainQmlItemTakesOnlyNewItems()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    QSignalSpy changed(window, &KxMainWindow::mainQmlItemChanged);
    // A QObject that is no QQuickItem has to be ignored just like null: the former item stays and
    // no signal is sent.
    QObject plain;
    QQuickItem item;

    // The root document names itself when it is complete.
    QCOMPARE(window->mainQmlItem(), window->view()->rootObject());
    window->setMainQmlItem(nullptr);
    window->setMainQmlItem(&plain);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(window->mainQmlItem(), window->view()->rootObject());

    // Goes through the meta-object with a plain QObject pointer, as an assignment in QML does, and
    // not through the C++ setter.
    QVERIFY(window->setProperty("mainQmlItem", QVariant::fromValue<QObject *>(&item)));
    QCOMPARE(window->mainQmlItem(), &item);
    // Setting the item that is already set sends nothing, so the count stays at 1.
    window->setMainQmlItem(&item);
    QCOMPARE(changed.size(), 1);
}

void TestKxMainWindow::closing_data()
{
    // The three reasons to ask: an undoable edit, holidays that differ from those in the schedule
    // file, and a bulk deletion. The rows combine them to show which question wins.
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("holidaysDiffer");
    QTest::addColumn<bool>("bulkDeletion");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // Title text of the one question expected; empty where the window has to close without asking.
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    const auto Cancel = QMessageBox::Cancel;
    const auto Discard = QMessageBox::Discard;
    // Cancel is queued although no question is due: if one did come up, close() would return false
    // and the row would fail.
    QTest::newRow("nothing changed") << false << false << false << Cancel << QString() << true << false;
    QTest::newRow("edits, Cancel") << true << false << false << Cancel << u"Confirm Save"_s << false << false;
    QTest::newRow("edits, Discard") << true << false << false << Discard << u"Confirm Save"_s << true << false;
    QTest::newRow("edits, Save") << true << false << false << QMessageBox::Save << u"Confirm Save"_s << true << true;
    // Two reasons still lead to one question. The edit takes precedence, so "Confirm Save" is
    // asked and not "Confirm Update".
    QTest::newRow("edits and other holidays ask to save") << true << true << false << Cancel << u"Confirm Save"_s
                                                          << false << false;
    QTest::newRow("other holidays, Yes") << false << true << false << QMessageBox::Yes << u"Confirm Update"_s
                                         << true << true;
    QTest::newRow("other holidays, Discard") << false << true << false << Discard << u"Confirm Update"_s << true
                                             << false;
    // Here the order is the other way round: with no undoable edit, differing holidays come before
    // the bulk deletion.
    QTest::newRow("other holidays after a bulk deletion") << false << true << true << Cancel
                                                          << u"Confirm Update"_s << false << false;
    QTest::newRow("bulk deletion only") << false << false << true << Cancel << u"Confirm Save"_s << false << false;
}

void TestKxMainWindow::closing()
{
    QFETCH(bool, edit);
    QFETCH(bool, holidaysDiffer);
    QFETCH(bool, bulkDeletion);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    // Has to come before the window is opened, because the comparison of the holidays is read as
    // soon as the load is over.
    if (holidaysDiffer)
        writeJapaneseHolidays();
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    QPointer<KxMainWindow> window = openWindow(path);
    KxCalendarManager *controller = window->controller();
    // Confirms the set-up. Without it, a holiday row could pass or fail for reasons that have
    // nothing to do with closing.
    QCOMPARE(controller->isMatchHolidays(), !holidaysDiffer);
    if (edit)
        QVERIFY(addEntry(window, u"added"_s));
    controller->setRemoveAllProceeded(bulkDeletion);
    // Taken after the edit, which is not yet in the file, so any later difference comes from
    // closing.
    const QByteArray before = KxTest::fileChecksum(path);
    QSignalSpy closed(window, &KxMainWindow::closed);

    m_dialogs->answers = {answer};
    // close() returns true only if the window accepted the request. The question, the save and the
    // refusal all happen inside this call.
    QCOMPARE(window->close(), closes);

    if (question.isEmpty()) {
        QVERIFY(m_dialogs->shown.isEmpty());
    } else {
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.at(0).icon, QMessageBox::Question);
        QCOMPARE(m_dialogs->shown.at(0).text, question);
        const auto buttons = question == u"Confirm Save"_s
                                 ? QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel
                                 : QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Cancel;
        QCOMPARE(m_dialogs->shown.at(0).buttons, buttons);
    }
    QCOMPARE(closed.size(), closes ? 1 : 0);
    QCOMPARE(KxWindowList::instance()->contains(window), !closes);
    // Compares the bytes of the file and not its entries: the row that answers Yes adds no entry,
    // but the save writes the holiday rows.
    QCOMPARE(KxTest::fileChecksum(path) != before, written);
    if (written && edit)
        QCOMPARE(KxTest::sqlite3(path, u"SELECT count(*) FROM schedule_tbl WHERE name = 'added'"_s).trimmed(),
                 u"1"_s);
    // Deletion waits for the event loop, so the pointer turns null a little after close() has
    // returned.
    if (closes)
        QTRY_VERIFY(!window);
}

void TestKxMainWindow::failedSaveKeepsTheWindowOpen()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    KxMainWindow *window = openWindow(path);
    QVERIFY(addEntry(window));
    // Set before the lock is taken, so that the save inside close() gives up soon and does not
    // hold the test for the usual wait.
    KxTest::setLockWait(path, 100);
    KxTest::FileLock lock;
    QVERIFY(lock.lock(path));

    m_dialogs->answers = {QMessageBox::Save};
    // Save was chosen and fails on the locked file. Closing all the same would lose the edit, so
    // the window refuses, stays in the list and keeps its undo step.
    QVERIFY(!window->close());
    QVERIFY(KxWindowList::instance()->contains(window));
    QVERIFY(window->controller()->canMainUndo());
    lock.release();
}

void TestKxMainWindow::settingsThatCannotBeStoredAreSaid_data()
{
    QTest::addColumn<bool>("atTheStart");
    QTest::newRow("the window's row, as it closes on a full disk") << false;
    QTest::newRow("the settings file, which the start could not make") << true;
}

// Settings can fail at two moments: when the store is read at the start, and when a closing window
// stores its row. Both have to be reported to the user once, and neither may keep the window from
// closing.
void TestKxMainWindow::settingsThatCannotBeStoredAreSaid()
{
    QFETCH(bool, atTheStart);
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    if (atTheStart) {
        // A folder where the start would make the file.
        KxConfig::destroyInstance();
        const QString settings = KxConfig::instance()->filePath();
        // The file already exists at this point, so it is removed first, and then a folder takes
        // its name. The store can neither open nor replace that.
        QVERIFY(QFile::remove(settings) && QDir().mkpath(settings));
        QVERIFY(!KxConfig::instance()->read());
    }
    const QPointer<KxMainWindow> window = openWindow(path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (atTheStart) {
        QTRY_COMPARE(m_dialogs->shown.size(), 1);
        // Taken out of the record, so the count of 0 after the close shows that closing added no
        // message.
        const KxTest::ScriptedDialogs::Shown warning = m_dialogs->shown.takeFirst();
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.text, u"The settings could not be read or stored."_s);
        QVERIFY2(warning.informativeText.contains(KxConfig::instance()->filePath())
                     && warning.informativeText.contains(u"Cannot open the database of the configuration."_s),
                 qPrintable(warning.informativeText));
        // Once in the run; the close that follows adds nothing to it.
        QCOMPARE(KxConfig::instance()->takeReadFailure(), QString());
        window->close();
    } else {
        // Covers the close alone, in which the row is written; the window was opened and shown
        // without any limit.
        KxTest::FileSizeLimit full(1);
        QVERIFY(full.isSet());
        window->close();
    }
    // The window goes even though its settings could not be stored.
    QTRY_VERIFY(window.isNull());
    if (atTheStart) {
        QCOMPARE(m_dialogs->shown.size(), 0);
        return;
    }
    QCOMPARE(m_dialogs->shown.size(), 1);
    const KxTest::ScriptedDialogs::Shown warning = m_dialogs->shown.first();
    QCOMPARE(warning.text, u"The window settings could not be stored."_s);
    QVERIFY2(warning.informativeText.contains(u"\"a.lvkep\""_s) && warning.informativeText.contains(u"disk I/O error"_s),
             qPrintable(warning.informativeText));
}

void TestKxMainWindow::closeIsIgnoredWhileBusy_data()
{
    QTest::addColumn<bool>("dialogWaiting");
    QTest::newRow("a dialog of the controller waits") << true;
    QTest::newRow("the schedule loads") << false;
}

void TestKxMainWindow::closeIsIgnoredWhileBusy()
{
    QFETCH(bool, dialogWaiting);
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    // Counts as a running load for as long as it exists. The pointer allows it to be made in one
    // row only, and its end at the close of the function clears the state.
    std::unique_ptr<KxCalendarManagerBase::BusyScope> busy;
    if (dialogWaiting)
        controller->setDialogProcessing(true);
    else
        busy = std::make_unique<KxCalendarManagerBase::BusyScope>(controller);

    // Ignored outright: no question is shown and the window stays in the list. A close accepted
    // here would take the window away under a waiting dialog or a running load.
    QVERIFY(!window->close());
    QVERIFY(m_dialogs->shown.isEmpty());
    QVERIFY(KxWindowList::instance()->contains(window));
    // Lets cleanup() close the window; in the loading row the call changes nothing.
    controller->setDialogProcessing(false);
}

void TestKxMainWindow::secondCloseWhileAskingAsksNothing()
{
    // "Quit" reaches a window whose closing question is still open: the
    // question answers, the second request changes nothing.
    class AskingTwice : public KxTest::ScriptedDialogs
    {
    public:
        // The second close() runs inside the first, at the moment its question would be on screen.
        // The base class records the message only afterwards, so a single record at the end means
        // that the inner request asked nothing.
        QMessageBox::StandardButton showMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                const QString &text, const QString &informative,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) override
        {
            if (window && shown.isEmpty())
                window->close();
            return ScriptedDialogs::showMessage(parent, icon, title, text, informative, buttons, defaultButton);
        }
        KxMainWindow *window = nullptr;
    };

    // Makes way for the derived script, which takes its place for this test.
    m_dialogs.reset();
    AskingTwice dialogs;
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    QVERIFY(addEntry(window));
    // Set after the loading and the edit, so that just the closing question triggers the inner
    // request.
    dialogs.window = window;
    dialogs.answers = {QMessageBox::Cancel};
    QVERIFY(!window->close());
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(KxWindowList::instance()->contains(window));

    // Ends the double request and closes the window while the local script is still there to
    // answer; after this function nothing would supply Discard.
    dialogs.window = nullptr;
    dialogs.answers = {QMessageBox::Discard};
    QVERIFY(window->close());
}

void TestKxMainWindow::closedWindowIsDeletedWithItsEngine()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    QPointer<KxMainWindow> window = openWindow(path);
    QPointer<QQmlApplicationEngine> engine = window->engine();
    QPointer<KxCalendarManager> controller = window->controller();
    // Guarded like the others but expected to survive: the settings object belongs to the store as
    // well as to the window.
    QPointer<KxWindowConfig> settings = window->windowConfig().data();
    QSignalSpy removed(KxWindowList::instance(), &KxWindowList::removed);

    QVERIFY(window->close());
    QCOMPARE(removed.size(), 1);
    QTRY_VERIFY(!window);
    // Checked without another wait: engine and controller have to be gone in the same moment as
    // the window, so no QML document is left running without its window.
    QVERIFY(!engine);
    QVERIFY(!controller);
    // The settings stay with the settings store and in its file.
    QVERIFY(settings);
    // Exactly one row for this url: closing stores the settings, and stores them once.
    QCOMPARE(KxTest::sqlite3(KxConfig::instance()->filePath(),
                             u"SELECT count(*) FROM Window_TBL WHERE url = '%1'"_s.arg(path))
                 .trimmed(),
             u"1"_s);
    // Changes of the settings reach no deleted window.
    settings->setSideViewPosition(2);
    settings->setState(int(Qt::WindowMaximized));
}

void TestKxMainWindow::placeOnScreens_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("expected");

    // An area that starts 25 pixels down, as below a menu bar. It covers x from 0 to 1599 and y
    // from 25 to 1199.
    const QRect primary(0, 25, 1600, 1175);
    const QRect right(1600, 0, 1280, 1024);
    QTest::newRow("inside stays") << QRect(100, 100, 800, 600) << QList<QRect>{primary} << QRect(100, 100, 800, 600);
    QTest::newRow("off every screen goes to the primary")
        << QRect(-5000, -4000, 800, 600) << QList<QRect>{primary, right} << QRect(0, 25, 800, 600);
    // The right edge would be 1500 + 800 = 2300, past 1600, so x becomes 1600 - 800 = 800. The
    // bottom edge of the area is 25 + 1175 = 1200, so y becomes 1200 - 600 = 600.
    QTest::newRow("past the bottom right is pulled back")
        << QRect(1500, 1100, 800, 600) << QList<QRect>{primary} << QRect(800, 600, 800, 600);
    QTest::newRow("above the menu bar is moved below it")
        << QRect(10, 0, 800, 600) << QList<QRect>{primary} << QRect(10, 25, 800, 600);
    // Width and height are cut to 1600 and 1175 first; a window of that size then fits only at the
    // area's own corner.
    QTest::newRow("larger than the screen shrinks")
        << QRect(0, 0, 3000, 2000) << QList<QRect>{primary} << primary;
    // Of the 800 columns, 100 lie on the first screen and 700 on the second, so the second is
    // chosen. There x rises from 1500 to 1600, while y = 100 fits already.
    QTest::newRow("mostly on the second screen stays there")
        << QRect(1500, 100, 800, 600) << QList<QRect>{primary, right} << QRect(1600, 100, 800, 600);
    // The position belonged to a screen on the right that is no longer listed. The window goes to
    // the remaining one, as far right as it fits: 1600 - 800 = 800, with y kept.
    QTest::newRow("a screen that went away") << QRect(2000, 100, 800, 600) << QList<QRect>{primary}
                                             << QRect(800, 100, 800, 600);
    // A size of zero counts as not stored, so the window takes the whole area and its corner with
    // it.
    QTest::newRow("no size takes the screen's") << QRect(100, 100, 0, 0) << QList<QRect>{primary} << primary;
}

void TestKxMainWindow::placeOnScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, expected);
    // The areas are passed in and no window is needed, so layouts can be tested that the machine
    // does not have. The first area of the list acts as the primary screen.
    QCOMPARE(KxMainWindow::placeOnScreens(stored, areas), expected);
}

void TestKxMainWindow::firstShowRecordsTheGeometry()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    // With nothing stored, a window takes the available size of the primary screen.
    QCOMPARE(window->size(), available);
    // Moves before the first show are not recorded.
    window->move(40, 30);
    KxWindowConfig *settings = window->windowConfig().data();
    // Still at its initial value, so the move to (40, 30) was not stored. Storing positions before
    // the first show would replace restored values with passing ones.
    QCOMPARE(settings->left(), 0.0);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(settings->left(), double(window->x()));
    QCOMPARE(settings->top(), double(window->y()));
    QCOMPARE(settings->width(), double(available.width()));
    QCOMPARE(settings->height(), double(available.height()));

    window->resize(500, 400);
    window->move(60, 70);
    // The window system reports the new size and position in its own time, so the first value of
    // each pair is awaited.
    QTRY_COMPARE(settings->width(), 500.0);
    QCOMPARE(settings->height(), 400.0);
    // The frame's position, which move() takes back at the next start.
    QTRY_COMPARE(settings->left(), double(window->pos().x()));
    QCOMPARE(settings->top(), double(window->pos().y()));

    // Minimised is not kept: the stored state is 0, Qt::WindowNoState, so a restart does not begin
    // with a hidden window. Maximised is kept as it is.
    window->setWindowState(Qt::WindowMinimized);
    QTRY_COMPARE(settings->state(), 0);
    window->setWindowState(Qt::WindowMaximized);
    QTRY_COMPARE(settings->state(), int(Qt::WindowMaximized));
}

void TestKxMainWindow::restartRestoresTheLastGeometry()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    {
        KxMainWindow *window = openWindow(path);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(500, 400);
        window->move(60, 70);
        QTRY_COMPARE(window->windowConfig()->left(), 60.0);
        QVERIFY(window->close());
    }
    // Carries out the pending deletion of the closed window now, so that the old window is gone
    // before the store behind its settings is replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new run reads the settings file afresh.
    KxConfig::destroyInstance();
    QVERIFY(KxConfig::instance()->read());
    KxMainWindow *window = openWindow(path);
    // True only because the row was read back from the file: the first window on a schedule
    // reports false, as the set-up test shows.
    QVERIFY(window->hasStoredSettings());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), QPoint(60, 70));
    QCOMPARE(window->size(), QSize(500, 400));
}

void TestKxMainWindow::storedPositionOffEveryScreenIsMovedOnto()
{
    const QString path = m_data->scheduleFile(u"a.lvkep"_s);
    auto stored = QSharedPointer<KxWindowConfig>::create();
    // The store finds settings by this url, so it has to be the path the window is opened with.
    stored->setUrl(path);
    stored->setLeft(-5000);
    stored->setTop(9000);
    stored->setWidth(300);
    stored->setHeight(200);
    KxConfig::instance()->addWindowConfig(stored);

    KxMainWindow *window = openWindow(path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the window can still be reached and
    // moved with the mouse, and not just its contents are visible.
    QVERIFY2(available.contains(window->frameGeometry()), qPrintable(u"%1,%2"_s.arg(window->x()).arg(window->y())));
    // The size fits the screen and is therefore kept; only the position is corrected.
    QCOMPARE(window->size(), QSize(300, 200));
}

void TestKxMainWindow::keysReachTheController_data()
{
    QTest::addColumn<int>("key");
    // What one press and one release of the key send, in order. Shift and Alt report both halves,
    // the delete keys report once, and the others report nothing.
    QTest::addColumn<QStringList>("emitted");

    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringList{u"delete"_s};
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QStringList{u"delete"_s};
    QTest::newRow("Shift") << int(Qt::Key_Shift) << QStringList{u"shift pressed"_s, u"shift released"_s};
    QTest::newRow("Alt") << int(Qt::Key_Alt) << QStringList{u"alt pressed"_s, u"alt released"_s};
    QTest::newRow("Control") << int(Qt::Key_Control) << QStringList{};
    QTest::newRow("a letter") << int(Qt::Key_A) << QStringList{};
}

void TestKxMainWindow::keysReachTheController()
{
    QFETCH(int, key);
    QFETCH(QStringList, emitted);

    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // One list for all five signals, so the comparison covers their order and number and also
    // catches a signal that should not come.
    QStringList seen;
    connect(window, &KxMainWindow::deleteKeyPressed, this, [&] { seen.append(u"delete"_s); });
    connect(window, &KxMainWindow::shiftKeyPressed, this, [&] { seen.append(u"shift pressed"_s); });
    connect(window, &KxMainWindow::shiftKeyReleased, this, [&] { seen.append(u"shift released"_s); });
    connect(window, &KxMainWindow::altKeyPressed, this, [&] { seen.append(u"alt pressed"_s); });
    connect(window, &KxMainWindow::altKeyReleased, this, [&] { seen.append(u"alt released"_s); });

    // The view has the focus; what its document leaves reaches the window.
    QWidget *target = window->view();
    // Press and release are sent separately, because the controller's view of a held key can only
    // be checked between them.
    QTest::keyPress(target, Qt::Key(key));
    if (key == Qt::Key_Shift)
        QVERIFY(window->controller()->shiftKeyPressing());
    if (key == Qt::Key_Alt)
        QVERIFY(window->controller()->altKeyPressing());
    QTest::keyRelease(target, Qt::Key(key));
    QCOMPARE(seen, emitted);
    // No key may count as held after its release, or later clicks would be handled as if a
    // modifier were down.
    QVERIFY(!window->controller()->shiftKeyPressing());
    QVERIFY(!window->controller()->altKeyPressing());
}

void TestKxMainWindow::contextMenuRelay()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    KxCalendarManager *controller = window->controller();
    QSignalSpy shown(window->menuHandler(), &KxMenuHandler::showContextMenuRequested);

    // The same signal is sent twice. Without the request flag it has to stop at the window; with
    // the flag it is passed on to the menu handler.
    emit controller->contextMenuRequested(QPoint(10, 10));
    QCOMPARE(shown.size(), 0);

    controller->setContextMenuRequesting(true);
    emit controller->contextMenuRequested(QPoint(10, 10));
    QCOMPARE(shown.size(), 1);
    // The relay uses the flag up, so a further signal without a new request would show nothing.
    QVERIFY(!controller->contextMenuRequesting());
}

void TestKxMainWindow::dialogParentIsCentredOnTheWindow()
{
    KxMainWindow *window = openWindow(m_data->scheduleFile(u"a.lvkep"_s));
    window->resize(1600, 1000);
    window->move(100, 50);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const qreal ratio = window->windowHandle()->screen()->devicePixelRatio();

    // Deleted here by the test, ahead of the window that is its Qt parent; a deleted child takes
    // itself off the parent's list.
    std::unique_ptr<QWidget> parent(window->createDialogParent());
    QCOMPARE(parent->parentWidget(), window);
    QVERIFY(!parent->isVisible());
    QVERIFY(parent->windowFlags().testFlag(Qt::Tool));
    QVERIFY(parent->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(parent->testAttribute(Qt::WA_TranslucentBackground));
    // The size is fixed in device pixels and divided by the screen's ratio, with fractions cut
    // off: at a ratio of 2 it is 709 by 474.
    QCOMPARE(parent->size(), QSize(int(1418 / ratio), int(949 / ratio)));
    // Half of the spare room on each side is added to the window's position. At a ratio of 1 with
    // the window at (100, 50), x is 100 + (1600 - 1418) / 2 = 191 and y is 50 + (1000 - 949) / 2 =
    // 75.5, cut to 75.
    QCOMPARE(parent->pos(), QPoint(int(window->x() + (window->width() - 1418 / ratio) * 0.5),
                                   int(window->y() + (window->height() - 949 / ratio) * 0.5)));
    // Drawn at most at its centre, which the dialog covers: where the
    // screen cannot show it see-through, it hides nothing of the window.
    const QRect drawn = parent->mask().boundingRect();
    QVERIFY2(drawn.width() * drawn.height() <= 1, qPrintable(QDebug::toString(drawn)));
    // Together with the limit of one pixel this leaves exactly one, at the centre. An empty
    // rectangle, as an unset mask would give, fails here.
    QVERIFY(drawn.contains(parent->rect().center()));
}

QTEST_MAIN(TestKxMainWindow)
#include "tst_kxmainwindow.moc"
