/*
 * Runs calendar managers on schedule files in a temporary folder and checks the outcome from
 * outside, in the files' rows and checksums. init() writes a source schedule and installs a dialog
 * provider that answers from a queue; openWindow() loads a file, and a test then edits slots,
 * saves, saves under another name or opens another file. cleanup() demands that no recorded
 * question is left, so a test that expects one must take it out of the list. Managers are children
 * of m_windows, which is destroyed before the database connections and the folder go. The last
 * tests cover path, folder, file-browser and clipboard helpers.
 */
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "CalendarTestSupport.h"
#include "KxCalendarGridModel.h"
#include "KxCalendarHost.h"
#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxCalendarModel.h"
#include "KxDialogProvider.h"
#include "KxPaths.h"
#include "KxScheduleFixture.h"
#include "KxUndo.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;

namespace {

// The pinned day. The source schedule has its "morning" entry here, as the first timed entry of
// the slot, and several tests rename it or compare its id.
const QDate Today(2024, 5, 15);

// Loaded slots of every kind, and rows the window never loads: dates a few
// years away on either side and a kind the program does not know.
QList<ScheduleRow> sourceRows()
{
    // Times are minutes of the day, so 540 to 600 is 9:00 to 10:00. Rows with -1 for both times
    // are not timed entries: the names listed for 2024-05-15 are "morning" alone. Rows 6 to 8 have
    // no loaded slot, so a copy can get them from the source file but not from the window.
    return {
        {1, u"2024-05-15"_s, 1, u"morning"_s, 540, 600, 1, u"/data/morning"_s},
        {2, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/data/wednesday"_s},
        {3, u"2006-07-10"_s, 8, u"work"_s, 480, 1020, 1, u"/data/work"_s},
        {4, u"2006-07-02"_s, 16, QString(), -1, -1, 1, u"/data/holiday"_s},
        {5, u"2006-07-01"_s, 32, u"night"_s, 1380, 1380, 2, QString(),
         u"{\"executableInfo\":[{\"arguments\":\"-x\",\"description\":\"\",\"innerFunction\":false,"
         "\"multiple\":false,\"name\":\"Report\",\"path\":\"/opt/report\",\"type\":127,"
         "\"workingDirectory\":\"\"}]}"_s},
        {6, u"2020-01-01"_s, 1, u"long ago"_s, 60, 120, 1, u"/data/old"_s},
        {7, u"2030-06-01"_s, 1, u"far ahead"_s, 60, 120, 1, u"/data/ahead"_s},
        {8, u"2024-05-20"_s, 128, u"user kind"_s, 0, 30, 1, u"/data/user"_s},
    };
}

// What a copy must keep of every entry row: all but the row id and the time
// of writing.
QStringList entryRows(const QString &path)
{
    // Sorted by content, since row ids may differ between a file and its copy. quote() keeps a
    // NULL apart from an empty text. The tool separates fields with "|", which lets tests match a
    // whole field such as "|morning|".
    return KxTest::sqlite3Lines(path, u"SELECT version, user, date, date_type, name, start_time, end_time, type, url, "
                                      "quote(extra) FROM schedule_tbl "
                                      "ORDER BY date, date_type, start_time, name"_s);
}

QString integrity(const QString &path)
{
    // SQLite answers with the single word "ok" when it finds no damage, and with a list of
    // problems otherwise.
    return KxTest::sqlite3(path, u"PRAGMA integrity_check"_s).trimmed();
}

KxTimeInfo timed(const QDate &date, double from, double to, const QString &name)
{
    // The folder follows from the name, so "added" gets /data/added. A test that writes the same
    // entry as a raw row has to spell the folder the same way.
    KxTimeInfo entry(date, from, to, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(name);
    entry.setUrl(u"/data/"_s + name);
    return entry;
}

// Answers the folder chooser at once and remembers how it was asked.
class FolderAnswer : public KxDialogProvider
{
public:
    QString getExistingDirectory(QWidget *, const QString &title, const QString &startFolder) override
    {
        // Title and start folder are stored together on every call, so equal positions in the two
        // lists belong to the same question.
        titles.append(title);
        startFolders.append(startFolder);
        return answer;
    }
    void showWarning(QWidget *, const QString &, const QString &) override {}

    // Left empty, it stands for a chooser the user cancelled.
    QString answer;
    QStringList titles;
    QStringList startFolders;
};

// Answers the questions a save asks, in turn (Cancel when none is left),
// and remembers them.
class Questions : public KxDialogProvider
{
public:
    struct Asked
    {
        QString title;
        QString text;
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QMap<QMessageBox::StandardButton, QString> texts;
    };
    QMessageBox::StandardButton showChoice(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
                                           const QString &informativeText, QMessageBox::StandardButtons buttons,
                                           const QMap<QMessageBox::StandardButton, QString> &texts,
                                           QMessageBox::StandardButton) override
    {
        // Recorded before it is answered, so a question the test did not expect still shows up in
        // the count.
        asked.append({title, text, informativeText, buttons, texts});
        // Answers are used up in order. A question beyond the prepared ones gets Cancel, which
        // keeps a save from going on unnoticed.
        return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
    }
    QMessageBox::StandardButton showMessage(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
                                            const QString &informativeText, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton) override
    {
        // A plain message takes nothing from the queue, so it cannot use up the answer prepared
        // for a choice. It is recorded all the same, and cleanup() will notice it.
        asked.append({title, text, informativeText, buttons, {}});
        return QMessageBox::Cancel;
    }
    void showWarning(QWidget *, const QString &text, const QString &informativeText) override
    {
        // Warnings go into the same list, with an empty title because the call has none.
        asked.append({QString(), text, informativeText, QMessageBox::Ok, {}});
    }

    QList<QMessageBox::StandardButton> answers;
    QList<Asked> asked;
};

// The window's Save As: the name is given by the test.
class SaveAsHost : public KxCalendarHost
{
public:
    int mainWindowCount() const override { return 1; }
    QWidget *createDialogParent() override { return nullptr; }
    bool saveScheduleAs() override
    {
        // Counts attempts, failed ones included.
        ++runs;
        // Read before the call, because a failed Save As is followed by putting this path back.
        const QString former = manager->scheduleUrl();
        if (manager->changeScheduleUrlForSaveAs(target))
            return true;
        manager->setScheduleUrl(former);
        return false;
    }

    // Not owned. The test sets it before the manager can ask for a Save As.
    KxCalendarManager *manager = nullptr;
    QString target;
    int runs = 0;
};

// Another schedule, of 40 entries on the days round 2024-05-15.
QList<ScheduleRow> otherRows()
{
    QList<ScheduleRow> rows;
    for (int i = 0; i < 40; ++i) {
        // One entry a day from 2024-05-01 (i = 0) to 2024-06-09 (i = 39), the pinned day among
        // them at i = 14. The ids start at 1 and so coincide with ids of the source schedule,
        // which makes a save that goes by id alone show up. The numbered names let a test count
        // these rows by "|theirs ".
        rows.append({i + 1, QDate(2024, 5, 1).addDays(i).toString(u"yyyy-MM-dd"_s), 1, u"theirs %1"_s.arg(i), 600,
                     660, 1, u"/data/theirs"_s});
    }
    return rows;
}

// Stands in for the desktop's file browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by its name through QDesktopServices, so it must stay a slot that takes one URL.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// Saving a window's schedule, saving it under another name and opening
// another file in its place, checked in the files with the sqlite3 tool; the
// folder choosers and path helpers.
class TestKxCalendarFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveClearsUndoAndReportsFailure();
    void saveAsCopiesEveryRow();
    void saveAsFailureLeavesTargetUnchanged_data();
    void saveAsFailureLeavesTargetUnchanged();
    void saveAsRefusesFileOfAnotherWindow_data();
    void saveAsRefusesFileOfAnotherWindow();
    void saveAsOntoCurrentPath();
    void openReplacesSchedule();
    void openRefusesUnusableFile_data();
    void openRefusesUnusableFile();
    void openSamePathDoesNothing();
    void lockedFileWaitedForOnce();
    void fileChangedBehindTheWindow_data();
    void fileChangedBehindTheWindow();
    void overwriteThatFailsLeavesTheFile();
    void fullDiskSaysTheScheduleWasNotSaved();
    void saveAsksNothingWhenNothingChanged_data();
    void saveAsksNothingWhenNothingChanged();

    void removePrefix_data();
    void removePrefix();
    void correctDataFolderPath_data();
    void correctDataFolderPath();
    void folderChoosers();
    void openPathWithFileBrowser();
    void copyTextToClipboard();

private:
    KxCalendarManager *openWindow(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Parent of the managers the tests create with new; resetting it closes those windows
    // together.
    std::unique_ptr<QObject> m_windows;
    QString m_path;
    // Lives as long as the test object, across data rows, which is why init() empties both lists.
    Questions m_questions;
};

void TestKxCalendarFiles::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    // A new folder for every data row, so files left by one row cannot influence the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"source.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_path, sourceRows()));
    m_windows = std::make_unique<QObject>();
    m_questions.answers.clear();
    m_questions.asked.clear();
    KxDialogProvider::setInstance(&m_questions);
}

void TestKxCalendarFiles::cleanup()
{
    // Nothing but a change behind the window asks before a save.
    QCOMPARE(m_questions.asked.size(), 0);
    KxDialogProvider::setInstance(nullptr);
    // The order matters: the managers go first, then the database connections they used, and last
    // the folder with the files. Removing the folder earlier would take files away from under open
    // connections.
    m_windows.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarFiles::openWindow(const QString &path)
{
    // Owned by m_windows, so a test need not delete it, though it may do so to close one window
    // early.
    auto *manager = new KxCalendarManager(nullptr, path, m_windows.get());
    // Loading happens here and not in the constructor, so signals of a failed load can be caught
    // by a spy attached between the two.
    manager->reset();
    // The window has come up once it has moved to today and uncovered itself.
    static_cast<void>(QTest::qWaitFor([manager] { return !manager->isBusy(); }));
    return manager;
}

void TestKxCalendarFiles::saveClearsUndoAndReportsFailure()
{
    // Shortens the wait for a held lock, so the save that is meant to fail returns soon.
    KxTest::setLockWait(m_path, 300);
    KxCalendarManager *manager = openWindow(m_path);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    QVERIFY(KxTest::slotOf(manager, Today.addDays(1), KxDefs::DIT_Date)
                ->addTimeInfo(timed(Today.addDays(1), 60, 90, u"added"_s)));
    // An empty command is enough: what counts is whether the history has something to undo, not
    // what it would do.
    manager->pushUndoCommand(new QUndoCommand);
    QVERIFY(manager->canMainUndo());

    // A file another program holds: the save fails as a whole and keeps the
    // undo history.
    const QByteArray checksum = KxTest::fileChecksum(m_path);
    {
        // Held until the end of this block. The destructor lets go of the file, so the second save
        // can succeed.
        KxTest::FileLock lock;
        QVERIFY(lock.lock(m_path));
        QVERIFY(!manager->saveAll());
    }
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(u"locked"_s));
    // The text carried by the signal and the one kept by the manager must be the same.
    QCOMPARE(manager->lastSaveError(), failed.at(0).at(0).toString());
    QVERIFY(manager->canMainUndo());
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);

    QVERIFY(manager->saveAll());
    // A save that succeeds wipes the error of the one before it.
    QCOMPARE(manager->lastSaveError(), QString());
    QVERIFY(!manager->canMainUndo());
    QCOMPARE(failed.count(), 1);
    // Exactly one row: the failed attempt stored nothing, and the repeated save did not add the
    // entry twice.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT count(*) FROM schedule_tbl WHERE name = 'added'"_s).trimmed(), u"1"_s);
    QCOMPARE(integrity(m_path), u"ok"_s);
}

void TestKxCalendarFiles::saveAsCopiesEveryRow()
{
    // The target already is a schedule file: its own entries go.
    const QString target = m_dir->filePath(u"target.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(target, {{1, u"2024-05-16"_s, 1, u"stale"_s, 0, 60, 1, u"/data/stale"_s},
                                               {2, u"2019-01-01"_s, 1, u"stale too"_s, 0, 60, 1, u"/x"_s}}));
    KxCalendarManager *manager = openWindow(m_path);
    QVERIFY(KxTest::slotOf(manager, Today.addDays(2), KxDefs::DIT_Date)
                ->addTimeInfo(timed(Today.addDays(2), 780, 840, u"lunch"_s)));
    // Saved first, so that the source file holds the whole schedule and its rows can serve as the
    // reference for the copy.
    QVERIFY(manager->saveAll());
    const QStringList saved = entryRows(m_path);
    // Makes sure the reference contains rows the window does not load; without them the comparison
    // below would say nothing about such rows.
    QVERIFY(saved.filter(u"far ahead"_s).size() == 1 && saved.filter(u"user kind"_s).size() == 1);
    // The save above emptied the history, so a new command is needed to see Save As clear it.
    manager->pushUndoCommand(new QUndoCommand);

    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);
    QVERIFY2(manager->changeScheduleUrlForSaveAs(target), qPrintable(manager->lastSaveError()));
    QCOMPARE(manager->scheduleUrl(), target);
    QCOMPARE(pathChanged.count(), 1);
    QVERIFY(!manager->canMainUndo());

    // Every row, the ones outside the loaded dates and of unknown kinds too.
    QCOMPARE(entryRows(target), saved);
    QCOMPARE(entryRows(m_path), saved);
    QCOMPARE(integrity(target), u"ok"_s);
    QCOMPARE(integrity(m_path), u"ok"_s);
    // Writing into a file that already was a schedule must leave a single info row, not one more.
    QCOMPARE(KxTest::sqlite3(target, u"SELECT count(*) FROM info_tbl"_s).trimmed(), u"1"_s);

    // The window now edits the copy: a further save updates its rows.
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"early"_s);
    QVERIFY(manager->saveAll());
    QStringList expected = saved;
    // The separators limit the change to the name field; the folder /data/morning in the same row
    // stays as it is.
    expected.replaceInStrings(u"|morning|"_s, u"|early|"_s);
    QCOMPARE(entryRows(target), expected);
    QCOMPARE(entryRows(m_path), saved);
}

void TestKxCalendarFiles::saveAsFailureLeavesTargetUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("target locked by another program") << u"locked"_s;
    QTest::newRow("SQLite file of another program") << u"foreign"_s;
    // The hardest of the three: the target's own rows are already deleted when the error comes, so
    // they survive if the whole write is rolled back and not otherwise.
    QTest::newRow("insert fails after the entry table was emptied") << u"failing insert"_s;
}

void TestKxCalendarFiles::saveAsFailureLeavesTargetUnchanged()
{
    QFETCH(QString, kind);
    const QString target = m_dir->filePath(u"target.lvkep"_s);
    if (kind == "foreign"_L1) {
        // The helper reports failure with this marker text. Statements that create and insert
        // print nothing, so the marker is the thing to test for.
        QVERIFY(KxTest::sqlite3(target, u"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                        "INSERT INTO notes (body) VALUES ('keep me');"_s)
                != u"<sqlite3 failed>"_s);
    } else {
        QVERIFY(KxTest::writeScheduleFile(target, {{1, u"2024-05-16"_s, 1, u"stale"_s, 0, 60, 1, u"/x"_s}}));
    }
    if (kind == "failing insert"_L1) {
        // The file aborts the insert of one of the window's entries.
        QVERIFY(KxTest::sqlite3(target, u"CREATE TRIGGER refuse BEFORE INSERT ON schedule_tbl "
                                        "WHEN NEW.name = 'work' BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s)
                != u"<sqlite3 failed>"_s);
    }
    KxTest::setLockWait(target, 300);
    KxCalendarManager *manager = openWindow(m_path);
    // Taken once the window is open, so the comparison covers the failed Save As and not the
    // loading.
    const QStringList sourceBefore = entryRows(m_path);
    const QByteArray sourceChecksum = KxTest::fileChecksum(m_path);
    const QByteArray targetChecksum = KxTest::fileChecksum(target);
    // The foreign file has no entry table to query, so its checksum alone stands for its content.
    const QStringList targetRows = kind == "foreign"_L1 ? QStringList() : entryRows(target);
    const qint64 morningId = KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->id();

    // Declared outside the condition so that the lock lasts through the Save As call.
    KxTest::FileLock lock;
    if (kind == "locked"_L1)
        QVERIFY(lock.lock(target));
    QVERIFY(!manager->changeScheduleUrlForSaveAs(target));
    QVERIFY(!manager->lastSaveError().isEmpty());
    // Runs for the other kinds too, where no lock was taken. The file has to be free before its
    // rows are read again.
    lock.release();
    QCOMPARE(KxTest::fileChecksum(target), targetChecksum);
    if (kind != "foreign"_L1)
        QCOMPARE(entryRows(target), targetRows);
    QCOMPARE(KxTest::fileChecksum(m_path), sourceChecksum);

    // The main window puts the former path back; the entries kept their ids,
    // so a save there rewrites the same rows.
    manager->setScheduleUrl(m_path);
    // The ids must not have been swapped for those of the copy. With wrong ids, the save below
    // would add rows or overwrite others in the former file.
    QCOMPARE(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->id(), morningId);
    QVERIFY(manager->saveAll());
    QCOMPARE(entryRows(m_path), sourceBefore);
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT id FROM schedule_tbl WHERE name = 'morning'"_s).trimmed(),
             QString::number(morningId));
}

void TestKxCalendarFiles::saveAsRefusesFileOfAnotherWindow_data()
{
    QTest::addColumn<QString>("spelling");
    QTest::newRow("same text") << u"%1/other.lvkep"_s;
    // Leads to the same file by a detour, so comparing the texts of the two paths would not find
    // the match. The folder "sub" has to exist for the detour to resolve, hence the mkdir() in the
    // test.
    QTest::newRow("another spelling") << u"%1/./sub/../other.lvkep"_s;
}

void TestKxCalendarFiles::saveAsRefusesFileOfAnotherWindow()
{
    QFETCH(QString, spelling);
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(other, {{1, u"2024-05-16"_s, 1, u"theirs"_s, 0, 60, 1, u"/x"_s}}));
    QVERIFY(QDir(m_dir->path()).mkdir(u"sub"_s));
    KxCalendarManager *manager = openWindow(m_path);
    KxCalendarManager *otherWindow = openWindow(other);
    const QByteArray checksum = KxTest::fileChecksum(other);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);

    QVERIFY(!manager->changeScheduleUrlForSaveAs(spelling.arg(m_dir->path())));
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().contains(u"open in another window"_s),
             qPrintable(failed.at(0).at(0).toString()));
    // Refused before the path was changed, so listeners saw no switch to the target and back.
    QCOMPARE(pathChanged.count(), 0);
    QCOMPARE(manager->scheduleUrl(), m_path);
    QCOMPARE(KxTest::fileChecksum(other), checksum);

    // Once that window is gone the file is free.
    delete otherWindow;
    QVERIFY2(manager->changeScheduleUrlForSaveAs(other), qPrintable(manager->lastSaveError()));
    QCOMPARE(entryRows(other), entryRows(m_path));
}

void TestKxCalendarFiles::saveAsOntoCurrentPath()
{
    KxCalendarManager *manager = openWindow(m_path);
    const QByteArray checksum = KxTest::fileChecksum(m_path);
    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);
    // False here means that nothing was done: the file keeps its bytes and no path change is
    // reported.
    QVERIFY(!manager->changeScheduleUrlForSaveAs(m_path));
    QCOMPARE(pathChanged.count(), 0);
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);
}

void TestKxCalendarFiles::openReplacesSchedule()
{
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(other, {{1, u"2024-05-15"_s, 1, u"theirs"_s, 0, 60, 1, u"/x"_s},
                                              {2, u"2006-07-01"_s, 32, QString(), -1, -1, 1, u"/data/d"_s},
                                              {3, u"2021-03-03"_s, 1, u"old"_s, 0, 60, 1, u"/y"_s}}));
    const QStringList otherRows = entryRows(other);
    KxCalendarManager *manager = openWindow(m_path);
    manager->pushUndoCommand(new QUndoCommand);
    // The month side view's list covers the same months for every file: it
    // keeps its grids, which show the new file's slots.
    KxCalendarMonthModel *months = manager->monthModel();
    // The guarded pointer would turn null if the grid were deleted, so the later comparison with
    // getModel() cannot match a new grid at a reused address.
    const QPointer<KxCalendarGridModel> grid = months->getModel(Today);
    QVERIFY(grid);
    const int todayRow = grid->rowOf(Today);
    QSignalSpy monthsReset(months, &QAbstractItemModel::modelReset);
    QSignalSpy gridChanged(grid.data(), &QAbstractItemModel::dataChanged);
    // The spies are attached after the window has come up, so they count the signals of this
    // opening alone.
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    QSignalSpy closed(manager, &KxCalendarManager::requestToCloseWaitingScreen);
    QSignalSpy failed(manager, &KxCalendarManager::openingScheduleFailed);
    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);

    QVERIFY(manager->changeScheduleUrlForOpen(other));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"Opening schedule..."_s);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(manager->scheduleUrl(), other);
    QCOMPARE(manager->getCalendarModel()->scheduleUrl(), other);
    QVERIFY(!manager->canMainUndo());
    QVERIFY(!manager->isBusy());
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)), QStringList({u"theirs"_s}));
    // The source schedule had its "work" entry in this slot, so an empty list shows that the old
    // entries were dropped, not merged with the new ones.
    QVERIFY(KxTest::entryNames(KxTest::slotOf(manager, QDate(2006, 7, 10), KxDefs::DIT_DayOfWeek)).isEmpty());
    QCOMPARE(monthsReset.count(), 0);
    QCOMPARE(months->getModel(Today), grid.data());
    QCOMPARE(grid->data(grid->index(todayRow), KxCalendarModel::DateInfoRole).value<KxDateInfo *>(),
             KxTest::slotOf(manager, Today, KxDefs::DIT_Date));
    // In dataChanged an empty role list means every role. The row of today must lie between the
    // first and last row of one such signal, as the grid may report a whole range at once.
    const bool todayReported = std::any_of(gridChanged.cbegin(), gridChanged.cend(), [&](const QList<QVariant> &signal) {
        return signal.at(0).value<QModelIndex>().row() <= todayRow
               && signal.at(1).value<QModelIndex>().row() >= todayRow && signal.at(2).value<QList<int>>().isEmpty();
    });
    QVERIFY2(todayReported, "the grid reports every role of its rows changed");

    // Saving the opened file gives back the same rows.
    QVERIFY(manager->saveAll());
    // The entry of 2021 has to come through as well, although the window has no slot for it.
    QCOMPARE(entryRows(other), otherRows);
    QCOMPARE(integrity(other), u"ok"_s);
}

void TestKxCalendarFiles::openRefusesUnusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("SQLite file of another program") << u"foreign"_s;
    QTest::newRow("not a database") << u"text"_s;
}

void TestKxCalendarFiles::openRefusesUnusableFile()
{
    QFETCH(QString, kind);
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    if (kind == "foreign"_L1) {
        QVERIFY(KxTest::sqlite3(other, u"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT);"
                                       "INSERT INTO notes (body) VALUES ('keep me');"_s)
                != u"<sqlite3 failed>"_s);
    } else {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 27 bytes times 200 make 5400, well beyond the 100-byte header SQLite reads first. The
        // text must be there: a file of zero length counts as a valid, empty database.
        file.write(QByteArray("plain text, not a schedule\n").repeated(200));
    }
    const QByteArray checksum = KxTest::fileChecksum(other);
    KxCalendarManager *manager = openWindow(m_path);
    manager->pushUndoCommand(new QUndoCommand);
    QSignalSpy closed(manager, &KxCalendarManager::requestToCloseWaitingScreen);
    QSignalSpy failed(manager, &KxCalendarManager::openingScheduleFailed);
    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);

    QVERIFY(!manager->changeScheduleUrlForOpen(other));
    QCOMPARE(failed.count(), 1);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(closed.count(), 1);
    // The path changes twice, to the new file and back to the former one; the second signal
    // carries the former path.
    QCOMPARE(pathChanged.count(), 2);
    QCOMPARE(pathChanged.at(1).at(0).toString(), m_path);
    QCOMPARE(manager->scheduleUrl(), m_path);
    // Unlike a successful opening, a refused one keeps the history, since the former entries are
    // in place again.
    QVERIFY(manager->canMainUndo());
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)), QStringList({u"morning"_s}));
    // Closes the connections first, so the checksum is taken of a file that no connection of the
    // program still has open.
    KxTest::dropConnections();
    QCOMPARE(KxTest::fileChecksum(other), checksum);
}

void TestKxCalendarFiles::openSamePathDoesNothing()
{
    KxCalendarManager *manager = openWindow(m_path);
    QSignalSpy opened(manager, &KxCalendarManager::requestToOpenWaitingScreen);
    QSignalSpy pathChanged(manager, &KxCalendarManagerBase::scheduleUrlChanged);
    QVERIFY(!manager->changeScheduleUrlForOpen(m_path));
    QCOMPARE(opened.count(), 0);
    QCOMPARE(pathChanged.count(), 0);
}

void TestKxCalendarFiles::lockedFileWaitedForOnce()
{
    // Every statement that meets the other program's lock calls the busy
    // handler; a fresh wait starts with attempt 0. Giving up at once keeps
    // the test fast, and counting the waits instead of timing them keeps it
    // exact under any load.
    struct LockWaits
    {
        int count = 0;
        // Static, because SQLite takes a plain function pointer and hands the object back as the
        // first argument. The second one says how often the handler was already called for the
        // same lock, so 0 marks a new wait.
        static int giveUp(void *waits, int attempt)
        {
            if (attempt == 0)
                ++static_cast<LockWaits *>(waits)->count;
            // Zero tells SQLite to stop waiting and to let the statement fail as busy.
            return 0;
        }
    } waits;
    // The handler belongs to one connection, so it counts the manager's waits because the manager
    // loads through this same one.
    QSqlDatabase db = KxDataInfo::database(m_path);
    QVERIFY(db.open());
    const QVariant handle = db.driver()->handle();
    // Guards the cast that follows: the variant must hold a sqlite3 pointer. Its data address is
    // then a pointer to that pointer, which is why it is dereferenced once.
    QCOMPARE(handle.typeName(), "sqlite3*");
    sqlite3_busy_handler(*static_cast<sqlite3 *const *>(handle.constData()), &LockWaits::giveUp, &waits);

    KxTest::FileLock lock;
    QVERIFY(lock.lock(m_path));
    // Built by hand and not with openWindow(), because the spy has to be attached before reset()
    // starts loading.
    auto *manager = new KxCalendarManager(nullptr, m_path, m_windows.get());
    QSignalSpy failures(manager, &KxCalendarManager::openingScheduleFailed);
    manager->reset();
    lock.release();

    // Four kinds of slot are loaded from the file, yet the lock was waited for once: after the
    // first failure the rest must not wait again.
    QCOMPARE(waits.count, 1);
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures.at(0).at(0).toString().contains(u"database is locked"_s));
    // Every kind of slot is there, empty, and refuses to stand for the file.
    for (const KxDefs::DateInfoTypes kind : {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday,
                                             KxDefs::DIT_Default}) {
        const KxDateInfoContainer *container = manager->getDateInfoContainer(kind);
        QVERIFY(container && container->count() > 0);
        // The error marks the container as not loaded, which tells its empty slots from those of a
        // schedule without entries.
        QVERIFY(!container->loadError().isEmpty());
    }
}

void TestKxCalendarFiles::fileChangedBehindTheWindow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("savedFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    const struct
    {
        const char *change;
        // Decides the end of the question: "last saved" if the window has saved since it opened
        // the file, "opened" if not.
        bool savedFirst;
        QString question;
    } changes[] = {
        {"written by another connection", false,
         u"The schedule file \"%1\" has been changed by another program since it was opened."_s},
        // Only SQLite's count of the other connection's commits tells.
        {"written by another connection, its size and time kept", true,
         u"The schedule file \"%1\" has been changed by another program since it was last saved."_s},
        {"another schedule copied over it", true,
         u"The schedule file \"%1\" has been changed by another program since it was last saved."_s},
        {"another file moved over it", false,
         u"The schedule file \"%1\" has been replaced by another file since it was opened."_s},
        {"deleted", true, u"The schedule file \"%1\" has been deleted or moved away since it was last saved."_s},
        {"moved away", false, u"The schedule file \"%1\" has been deleted or moved away since it was opened."_s},
    };
    const std::pair<const char *, QMessageBox::StandardButton> answers[] = {
        {"overwrite", QMessageBox::Save}, {"save as", QMessageBox::SaveAll}, {"cancel", QMessageBox::Cancel}};
    for (const auto &change : changes) {
        // Six changes with three answers give 18 rows. SaveAll is the button that carries the text
        // "Save As...".
        for (const auto &[name, answer] : answers) {
            QTest::addRow("%s, %s", change.change, name)
                << QString::fromLatin1(change.change) << change.savedFirst << int(answer) << change.question;
        }
    }
}

void TestKxCalendarFiles::fileChangedBehindTheWindow()
{
    QFETCH(QString, change);
    QFETCH(bool, savedFirst);
    QFETCH(int, answer);
    QFETCH(QString, question);
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    const QString moved = m_dir->filePath(u"moved.lvkep"_s);
    const QString target = m_dir->filePath(u"saved as.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(other, otherRows()));
    KxCalendarManager *manager = openWindow(m_path);
    SaveAsHost host;
    host.manager = manager;
    host.target = target;
    // Save As is carried out by the host, so it has to be set before the save that may ask for it.
    manager->setHost(&host);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    if (savedFirst) {
        // Moves the state the file is compared with from the opening to this save, and with it the
        // wording of the question.
        QVERIFY(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->addTimeInfo(timed(Today, 0, 60, u"first"_s)));
        QVERIFY2(manager->saveAll(), qPrintable(manager->lastSaveError()));
    }
    QVERIFY(KxTest::slotOf(manager, Today.addDays(1), KxDefs::DIT_Date)
                ->addTimeInfo(timed(Today.addDays(1), 60, 90, u"added"_s)));
    manager->pushUndoCommand(new QUndoCommand);
    // The schedule as the window holds it: the file as last saved and the
    // entry added since.
    const QString expected = m_dir->filePath(u"expected.lvkep"_s);
    // Copied before the file is changed from outside. The unsaved entry is then added as a raw
    // row, so the reference does not depend on the code that saves.
    QVERIFY(QFile::copy(m_path, expected));
    // Id 60 is clear of the ids already in the file, and entryRows() leaves ids out anyway.
    QVERIFY(KxTest::sqlite3(expected, ScheduleRow(60, Today.addDays(1).toString(u"yyyy-MM-dd"_s), 1, u"added"_s, 60,
                                                  90, 1, u"/data/added"_s)
                                          .sql()
                                          .replace(u"'3.0.0.0', '2020-01-01 00:00:00', ''"_s,
                                                   u"'3.0.0.0', '2024-05-15 12:00:00', ''"_s))
            != u"<sqlite3 failed>"_s);
    const QStringList schedule = entryRows(expected);
    QVERIFY(schedule.filter(u"|added|"_s).size() == 1 && schedule.filter(u"far ahead"_s).size() == 1);

    if (change.startsWith(u"written by another connection"_s)) {
        // Size and times as they are before the foreign write; the "kept" variant puts the times
        // back afterwards.
        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &before), 0);
        {
            // A connection of its own, so the write is foreign to the window's one. The block ends
            // the lives of the database object and the query before removeDatabase(), which
            // expects the connection to be unused.
            QSqlDatabase second = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"second writer"_s);
            second.setDatabaseName(m_path);
            QVERIFY(second.open());
            QSqlQuery insert(second);
            QVERIFY(insert.exec(ScheduleRow(50, u"2024-05-20"_s, 1, u"theirs"_s, 0, 60, 1, u"/x"_s).sql()));
            second.close();
        }
        QSqlDatabase::removeDatabase(u"second writer"_s);
        if (change.endsWith(u"kept"_s)) {
            // Access time first, then modification time, both to the nanosecond. Size and inode
            // are unchanged as well, so the file's attributes do not give the write away.
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), times, 0), 0);
            // The extra row must have fitted into the existing pages; a file that grew would be
            // noticed by its size, and this case would no longer test the count of commits.
            QCOMPARE(QFileInfo(m_path).size(), qint64(before.st_size));
        }
    } else if (change == "another schedule copied over it"_L1) {
        // In place, as cp does: the file keeps its inode.
        QFile source(other);
        QFile file(m_path);
        QVERIFY(source.open(QIODevice::ReadOnly) && file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Both files close at the end of this branch, so the bytes have left Qt's buffer before
        // the checksum is taken.
        QVERIFY(file.write(source.readAll()) > 0);
    } else if (change == "another file moved over it"_L1) {
        // Replaces the existing file in one step and gives the path a new inode. QFile::rename()
        // would refuse a target that exists.
        QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(m_path).constData()), 0);
    } else if (change == "deleted"_L1) {
        QVERIFY(QFile::remove(m_path));
    } else {
        // A connection that is still open follows the file to its new name, so a careless save
        // would write there. The checksum of the moved file, compared after the save, would show
        // it.
        QCOMPARE(std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(moved).constData()), 0);
    }
    const bool gone = !QFileInfo::exists(m_path);
    const QByteArray changed = KxTest::fileChecksum(m_path);
    const QByteArray movedChecksum = KxTest::fileChecksum(moved);

    m_questions.answers = {QMessageBox::StandardButton(answer)};
    const bool saved = manager->saveAll();
    QCOMPARE(m_questions.asked.size(), 1);
    // Taken out of the list, so that cleanup() finds it empty.
    const Questions::Asked asked = m_questions.asked.takeFirst();
    QCOMPARE(asked.text, question.arg(m_path));
    QCOMPARE(asked.title, u"source.lvkep"_s);
    QCOMPARE(asked.buttons, QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel);
    QCOMPARE(asked.texts.value(QMessageBox::SaveAll), u"Save As..."_s);
    // With the file gone there is nothing to overwrite, so the Save button keeps its standard
    // text.
    QCOMPARE(asked.texts.value(QMessageBox::Save), gone ? QString() : u"Overwrite"_s);
    // Holds for Cancel too: the user's own decision is not reported as a failed save.
    QCOMPARE(failed.count(), 0);
    // The other file at the moved-to path is never touched.
    QCOMPARE(KxTest::fileChecksum(moved), movedChecksum);

    switch (answer) {
    case QMessageBox::Save:
        QVERIFY2(saved, qPrintable(manager->lastSaveError()));
        QCOMPARE(manager->scheduleUrl(), m_path);
        // Equal to the reference as a whole: rows the window does not load are restored as well,
        // and rows that another program put there are gone, even where the file had been deleted
        // or replaced.
        QCOMPARE(entryRows(m_path), schedule);
        QCOMPARE(integrity(m_path), u"ok"_s);
        QVERIFY(!manager->canMainUndo());
        // The file is the window's again: the next save asks nothing.
        KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"late"_s);
        QVERIFY(manager->saveAll());
        QCOMPARE(KxTest::sqlite3(m_path, u"SELECT count(*) FROM schedule_tbl WHERE name = 'late'"_s).trimmed(),
                 u"1"_s);
        // The same number of rows, so the renamed entry was updated in place and not inserted
        // again.
        QCOMPARE(entryRows(m_path).size(), schedule.size());
        break;
    case QMessageBox::SaveAll:
        QVERIFY2(saved, qPrintable(manager->lastSaveError()));
        QCOMPARE(host.runs, 1);
        QCOMPARE(manager->scheduleUrl(), target);
        QCOMPARE(entryRows(target), schedule);
        // Save As leaves the changed file at the former path as it was found.
        QCOMPARE(KxTest::fileChecksum(m_path), changed);
        break;
    default:
        QVERIFY(!saved);
        // Cancel still leaves an error text for the caller, although no failure signal was sent.
        QCOMPARE(manager->lastSaveError(), u"The schedule was not saved."_s);
        QCOMPARE(manager->scheduleUrl(), m_path);
        QVERIFY(manager->canMainUndo());
        QCOMPARE(QFileInfo::exists(m_path), !gone);
        QCOMPARE(KxTest::fileChecksum(m_path), changed);
        // Another schedule in the file's place keeps every row of its own.
        if (change.contains(u"over it"_s))
            QCOMPARE(entryRows(m_path).filter(u"|theirs "_s).size(), otherRows().size());
        break;
    }
    // The host is local to this function, while the manager lives on until cleanup().
    manager->setHost(nullptr);
}

void TestKxCalendarFiles::overwriteThatFailsLeavesTheFile()
{
    // Another schedule copied over the window's file refuses one of the
    // window's rows: the overwrite fails as a whole.
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(other, otherRows()));
    QVERIFY(KxTest::sqlite3(other, u"CREATE TRIGGER refuse BEFORE INSERT ON schedule_tbl "
                                   "WHEN NEW.name = 'work' BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s)
            != u"<sqlite3 failed>"_s);
    KxCalendarManager *manager = openWindow(m_path);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    // The copy takes the path with a file of its own, which the window did not open, so the save
    // has to ask before it writes.
    QVERIFY(QFile::remove(m_path) && QFile::copy(other, m_path));
    const QByteArray checksum = KxTest::fileChecksum(m_path);
    const QStringList theirs = entryRows(m_path);

    // Agrees to the overwrite, so the trigger is what stops the save and not the user.
    m_questions.answers = {QMessageBox::Save};
    QVERIFY(!manager->saveAll());
    QCOMPARE(m_questions.asked.size(), 1);
    m_questions.asked.clear();
    QCOMPARE(failed.count(), 1);
    // The text raised by the trigger has to reach the user as the reason.
    QVERIFY2(failed.at(0).at(0).toString().contains(u"refused"_s), qPrintable(failed.at(0).at(0).toString()));
    QCOMPARE(entryRows(m_path), theirs);
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);
}

void TestKxCalendarFiles::fullDiskSaysTheScheduleWasNotSaved()
{
    KxCalendarManager *manager = openWindow(m_path);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    for (int day = 0; day < 60; ++day) {
        const QDate date = Today.addDays(day + 1);
        for (int hour = 0; hour < 5; ++hour) {
            // Five half-hour entries on each of 60 days make 300. They start on the hour, 0-30,
            // 60-90 and so on up to 240-270, so none overlaps another and each is accepted whole.
            QVERIFY(KxTest::slotOf(manager, date, KxDefs::DIT_Date)
                        ->addTimeInfo(timed(date, hour * 60, hour * 60 + 30, u"entry %1 %2"_s.arg(day).arg(hour))));
        }
    }
    const QByteArray checksum = KxTest::fileChecksum(m_path);
    // The file may not grow by a page: a disk that is full.
    QSqlDatabase db = KxDataInfo::database(m_path);
    QSqlQuery pages(db);
    QVERIFY(pages.exec(u"PRAGMA page_count"_s) && pages.next());
    const int count = pages.value(0).toInt();
    // Ends the SELECT, so it does not keep a read open on the connection that is about to save.
    pages.finish();
    // The limit holds for this connection alone, so it must be the one the manager saves through.
    // Set to the present number of pages, it makes SQLite report a full database as soon as a new
    // page is needed.
    QVERIFY(QSqlQuery(db).exec(u"PRAGMA max_page_count = %1"_s.arg(count)));

    QVERIFY(!manager->saveAll());
    QCOMPARE(failed.count(), 1);
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.startsWith(u"The schedule was not saved.\n"_s) && message.contains(u"full"_s),
             qPrintable(message));
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);

    // With room again the same save stores everything.
    QVERIFY(QSqlQuery(db).exec(u"PRAGMA max_page_count = 1073741823"_s));
    QVERIFY2(manager->saveAll(), qPrintable(manager->lastSaveError()));
    // Exactly 300: the failed save left no part behind, and the entries were still waiting in the
    // window to be stored.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT count(*) FROM schedule_tbl WHERE name LIKE 'entry %'"_s).trimmed(),
             u"300"_s);
    QCOMPARE(integrity(m_path), u"ok"_s);
}

void TestKxCalendarFiles::saveAsksNothingWhenNothingChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("a save") << u"save"_s;
    QTest::newRow("a save that found the file locked") << u"locked"_s;
    QTest::newRow("Save As") << u"save as"_s;
    QTest::newRow("Open...") << u"open"_s;
    QTest::newRow("a new file") << u"new file"_s;
}

void TestKxCalendarFiles::saveAsksNothingWhenNothingChanged()
{
    QFETCH(QString, before);
    const QString other = m_dir->filePath(u"other.lvkep"_s);
    if (before == "open"_L1)
        QVERIFY(KxTest::writeScheduleFile(other, otherRows()));
    const QString fresh = m_dir->filePath(u"fresh.lvkep"_s);
    KxTest::setLockWait(m_path, 300);
    // The fresh path has no file yet, so the first save is what creates it, and that must not pass
    // for a change by another program.
    KxCalendarManager *manager = openWindow(before == "new file"_L1 ? fresh : m_path);
    const auto edit = [manager](const QString &name) {
        // The start depends on the length of the name: "a" gives 120-150 and "bb" 180-210, so the
        // two do not collide. Both also stay clear of the entry at 600-660 that the opened
        // schedule has on this day.
        return KxTest::slotOf(manager, Today.addDays(3), KxDefs::DIT_Date)
            ->addTimeInfo(timed(Today.addDays(3), 60 * (1 + name.size()), 60 * (1 + name.size()) + 30, name));
    };
    QVERIFY(edit(u"a"_s));
    if (before == "save"_L1) {
        QVERIFY(manager->saveAll());
    } else if (before == "locked"_L1) {
        KxTest::FileLock lock;
        QVERIFY(lock.lock(m_path));
        // The entry stays unsaved, and the save at the end has to store it together with the
        // second one, without taking the failed attempt for a foreign change.
        QVERIFY(!manager->saveAll());
    } else if (before == "save as"_L1) {
        QVERIFY(manager->changeScheduleUrlForSaveAs(other));
    } else if (before == "open"_L1) {
        QVERIFY(manager->changeScheduleUrlForOpen(other));
        // Added once more, because opening the other file discarded the entry made before.
        QVERIFY(edit(u"a"_s));
    }
    QVERIFY(edit(u"bb"_s));
    QVERIFY2(manager->saveAll(), qPrintable(manager->lastSaveError()));
    // Checked here so that a question is reported at the save that raised it; cleanup() would
    // merely find it afterwards.
    QCOMPARE(m_questions.asked.size(), 0);
    QCOMPARE(KxTest::sqlite3(manager->scheduleUrl(), u"SELECT count(*) FROM schedule_tbl WHERE name IN ('a', 'bb')"_s)
                 .trimmed(),
             u"2"_s);
}

void TestKxCalendarFiles::removePrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("prefix in capitals, rest keeps its case")
        << u"FILE:///Users/Ann/Pics"_s << u"file://"_s << true << u"/Users/Ann/Pics"_s;
    QTest::newRow("case-sensitive, other case") << u"FILE:///Users/Ann/Pics"_s << u"file://"_s << false
                                                << u"FILE:///Users/Ann/Pics"_s;
    QTest::newRow("case-sensitive, same case") << u"file:///Users/Ann"_s << u"file://"_s << false << u"/Users/Ann"_s;
    QTest::newRow("no prefix") << u"/Users/Ann"_s << u"file://"_s << true << u"/Users/Ann"_s;
    // The text counts as a prefix at the very start and nowhere else.
    QTest::newRow("prefix elsewhere") << u"/a/file:///b"_s << u"file://"_s << true << u"/a/file:///b"_s;
}

void TestKxCalendarFiles::removePrefix()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, expected);
    KxCalendarManager manager(nullptr, m_path);
    QCOMPARE(manager.removePrefix(text, prefix, ignoreCase), expected);
    // Without the third argument case is ignored, so the short call must agree with the rows that
    // pass true.
    if (ignoreCase)
        QCOMPARE(manager.removePrefix(text, prefix), expected);
}

void TestKxCalendarFiles::correctDataFolderPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // %1: the test folder; "pictures": the default data folder
    QTest::newRow("empty") << QString() << u"pictures"_s;
    QTest::newRow("plain folder with capitals") << u"%1/Mixed Case"_s << u"%1/Mixed Case"_s;
    // arg() replaces the marker with the lowest number, which is %1, so the escape %20 reaches the
    // manager intact.
    QTest::newRow("file URL, escapes decoded") << u"file://%1/Mixed%20Case"_s << u"%1/Mixed Case"_s;
    QTest::newRow("file URL, scheme in capitals") << u"FILE://%1/Mixed%20Case"_s << u"%1/Mixed Case"_s;
    // Expects a file system that tells upper from lower case; there the folder does not exist, and
    // the default is used.
    QTest::newRow("same folder in other case") << u"%1/mixed case"_s << u"pictures"_s;
    QTest::newRow("missing folder") << u"%1/missing"_s << u"pictures"_s;
}

void TestKxCalendarFiles::correctDataFolderPath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The folder has to exist, since a path that leads nowhere is replaced by the default.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Mixed Case"_s));
    KxCalendarManager manager(nullptr, m_path);
    const QString pictures = KxPaths::defaultDataFolder();
    QCOMPARE(manager.defaultDataFolderPath(), pictures);
    // The empty input has no marker, and arg() would print a warning for it.
    QCOMPARE(manager.correctDataFolderPath(input.contains(u"%1"_s) ? input.arg(m_dir->path()) : input),
             expected == "pictures"_L1 ? pictures : expected.arg(m_dir->path()));
}

void TestKxCalendarFiles::folderChoosers()
{
    FolderAnswer answer;
    answer.answer = u"/chosen"_s;
    KxDialogProvider::setInstance(&answer);
    KxCalendarManager manager(nullptr, m_path);
    const QString pictures = KxPaths::defaultDataFolder();

    QCOMPARE(manager.showDirectoryDialog(m_dir->path()), u"/chosen"_s);
    // A missing folder, a file and no argument at all each make the chooser start in the default
    // data folder. showFolderDialog() further down passes its path on unchecked.
    QCOMPARE(manager.showDirectoryDialog(m_dir->filePath(u"missing"_s)), u"/chosen"_s);
    QCOMPARE(manager.showDirectoryDialog(m_path), u"/chosen"_s); // a file, not a folder
    QCOMPARE(manager.showDirectoryDialog(), u"/chosen"_s);
    QCOMPARE(manager.showFolderDialog(u"/not/checked"_s), u"/chosen"_s);
    QCOMPARE(answer.startFolders, QStringList({m_dir->path(), pictures, pictures, pictures, u"/not/checked"_s}));
    QCOMPARE(answer.titles, QStringList({u"Choose the Data Folder"_s, u"Choose the Data Folder"_s,
                                         u"Choose the Data Folder"_s, u"Choose the Data Folder"_s,
                                         u"Select Data Folder"_s}));
    // An empty answer, as after Cancel, comes back empty and is not replaced by the default
    // folder.
    answer.answer.clear();
    QCOMPARE(manager.showFolderDialog(m_dir->path()), QString());
    // The provider is local to this function, so it must not stay installed after the return.
    KxDialogProvider::setInstance(nullptr);
}

void TestKxCalendarFiles::openPathWithFileBrowser()
{
    UrlCatcher catcher;
    // Diverts file URLs to the catcher, so no real file browser opens during the test.
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    KxCalendarManager manager(nullptr, m_path);
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));

    // Text from before, to show that a successful call leaves the message alone.
    QString message = u"earlier"_s;
    QVERIFY(manager.openPathWithFileBrowser(m_path, &message));
    QVERIFY(manager.openPathWithFileBrowser(m_dir->filePath(u"folder"_s)));
    // For the file and for the folder alike it is the containing folder that gets opened, so both
    // calls give the same URL.
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(m_dir->path()), QUrl::fromLocalFile(m_dir->path())}));
    QCOMPARE(message, u"earlier"_s);

    QVERIFY(!manager.openPathWithFileBrowser(m_dir->filePath(u"missing"_s), &message));
    QCOMPARE(message, u"The specified path does not exist."_s);
    // The failed call opened nothing: the count is still that of the two calls before.
    QCOMPARE(catcher.urls.size(), 2);
    // The catcher is about to go out of scope, so the handler must not keep pointing at it.
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

void TestKxCalendarFiles::copyTextToClipboard()
{
    KxCalendarManager manager(nullptr, m_path);
    manager.copyTextToClipboard(u"/some/path/schedule.lvkep"_s);
    // Read back through the application's own clipboard, so the text has to arrive unchanged,
    // slashes included.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"/some/path/schedule.lvkep"_s);
}

QTEST_MAIN(TestKxCalendarFiles)
#include "tst_kxcalendarfiles.moc"
