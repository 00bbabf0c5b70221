#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QUrl>

#include <algorithm>
#include <memory>

#include <sqlite3.h>

#include "CalendarTestSupport.h"
#include "KxCalendarGridModel.h"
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

const QDate Today(2024, 5, 15);

// Loaded slots of every kind, and rows the window never loads: dates a few
// years away on either side and a kind the program does not know.
QList<ScheduleRow> sourceRows()
{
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
    return KxTest::sqlite3Lines(path, u"SELECT version, user, date, date_type, name, start_time, end_time, type, url, "
                                      "quote(extra) FROM schedule_tbl "
                                      "ORDER BY date, date_type, start_time, name"_s);
}

QString integrity(const QString &path)
{
    return KxTest::sqlite3(path, u"PRAGMA integrity_check"_s).trimmed();
}

KxTimeInfo timed(const QDate &date, double from, double to, const QString &name)
{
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
        titles.append(title);
        startFolders.append(startFolder);
        return answer;
    }
    void showWarning(QWidget *, const QString &, const QString &) override {}

    QString answer;
    QStringList titles;
    QStringList startFolders;
};

// Stands in for the desktop's file browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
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
    std::unique_ptr<QObject> m_windows;
    QString m_path;
};

void TestKxCalendarFiles::init()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"source.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_path, sourceRows()));
    m_windows = std::make_unique<QObject>();
}

void TestKxCalendarFiles::cleanup()
{
    m_windows.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarFiles::openWindow(const QString &path)
{
    auto *manager = new KxCalendarManager(nullptr, path, m_windows.get());
    manager->reset();
    // The window has come up once it has moved to today and uncovered itself.
    static_cast<void>(QTest::qWaitFor([manager] { return !manager->isBusy(); }));
    return manager;
}

void TestKxCalendarFiles::saveClearsUndoAndReportsFailure()
{
    KxTest::setLockWait(m_path, 300);
    KxCalendarManager *manager = openWindow(m_path);
    QSignalSpy failed(manager, &KxCalendarManager::savingScheduleFailed);
    QVERIFY(KxTest::slotOf(manager, Today.addDays(1), KxDefs::DIT_Date)
                ->addTimeInfo(timed(Today.addDays(1), 60, 90, u"added"_s)));
    manager->pushUndoCommand(new QUndoCommand);
    QVERIFY(manager->canMainUndo());

    // A file another program holds: the save fails as a whole and keeps the
    // undo history.
    const QByteArray checksum = KxTest::fileChecksum(m_path);
    {
        KxTest::FileLock lock;
        QVERIFY(lock.lock(m_path));
        QVERIFY(!manager->saveAll());
    }
    QCOMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(u"locked"_s));
    QCOMPARE(manager->lastSaveError(), failed.at(0).at(0).toString());
    QVERIFY(manager->canMainUndo());
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);

    QVERIFY(manager->saveAll());
    QCOMPARE(manager->lastSaveError(), QString());
    QVERIFY(!manager->canMainUndo());
    QCOMPARE(failed.count(), 1);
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
    QVERIFY(manager->saveAll());
    const QStringList saved = entryRows(m_path);
    QVERIFY(saved.filter(u"far ahead"_s).size() == 1 && saved.filter(u"user kind"_s).size() == 1);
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
    QCOMPARE(KxTest::sqlite3(target, u"SELECT count(*) FROM info_tbl"_s).trimmed(), u"1"_s);

    // The window now edits the copy: a further save updates its rows.
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"early"_s);
    QVERIFY(manager->saveAll());
    QStringList expected = saved;
    expected.replaceInStrings(u"|morning|"_s, u"|early|"_s);
    QCOMPARE(entryRows(target), expected);
    QCOMPARE(entryRows(m_path), saved);
}

void TestKxCalendarFiles::saveAsFailureLeavesTargetUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("target locked by another program") << u"locked"_s;
    QTest::newRow("SQLite file of another program") << u"foreign"_s;
    QTest::newRow("insert fails after the entry table was emptied") << u"failing insert"_s;
}

void TestKxCalendarFiles::saveAsFailureLeavesTargetUnchanged()
{
    QFETCH(QString, kind);
    const QString target = m_dir->filePath(u"target.lvkep"_s);
    if (kind == "foreign"_L1) {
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
    const QStringList sourceBefore = entryRows(m_path);
    const QByteArray sourceChecksum = KxTest::fileChecksum(m_path);
    const QByteArray targetChecksum = KxTest::fileChecksum(target);
    const QStringList targetRows = kind == "foreign"_L1 ? QStringList() : entryRows(target);
    const qint64 morningId = KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->id();

    KxTest::FileLock lock;
    if (kind == "locked"_L1)
        QVERIFY(lock.lock(target));
    QVERIFY(!manager->changeScheduleUrlForSaveAs(target));
    QVERIFY(!manager->lastSaveError().isEmpty());
    lock.release();
    QCOMPARE(KxTest::fileChecksum(target), targetChecksum);
    if (kind != "foreign"_L1)
        QCOMPARE(entryRows(target), targetRows);
    QCOMPARE(KxTest::fileChecksum(m_path), sourceChecksum);

    // The main window puts the former path back; the entries kept their ids,
    // so a save there rewrites the same rows.
    manager->setScheduleUrl(m_path);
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
    const QPointer<KxCalendarGridModel> grid = months->getModel(Today);
    QVERIFY(grid);
    const int todayRow = grid->rowOf(Today);
    QSignalSpy monthsReset(months, &QAbstractItemModel::modelReset);
    QSignalSpy gridChanged(grid.data(), &QAbstractItemModel::dataChanged);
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
    QVERIFY(KxTest::entryNames(KxTest::slotOf(manager, QDate(2006, 7, 10), KxDefs::DIT_DayOfWeek)).isEmpty());
    QCOMPARE(monthsReset.count(), 0);
    QCOMPARE(months->getModel(Today), grid.data());
    QCOMPARE(grid->data(grid->index(todayRow), KxCalendarModel::DateInfoRole).value<KxDateInfo *>(),
             KxTest::slotOf(manager, Today, KxDefs::DIT_Date));
    const bool todayReported = std::any_of(gridChanged.cbegin(), gridChanged.cend(), [&](const QList<QVariant> &signal) {
        return signal.at(0).value<QModelIndex>().row() <= todayRow
               && signal.at(1).value<QModelIndex>().row() >= todayRow && signal.at(2).value<QList<int>>().isEmpty();
    });
    QVERIFY2(todayReported, "the grid reports every role of its rows changed");

    // Saving the opened file gives back the same rows.
    QVERIFY(manager->saveAll());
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
    QCOMPARE(pathChanged.count(), 2);
    QCOMPARE(pathChanged.at(1).at(0).toString(), m_path);
    QCOMPARE(manager->scheduleUrl(), m_path);
    QVERIFY(manager->canMainUndo());
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)), QStringList({u"morning"_s}));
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
        static int giveUp(void *waits, int attempt)
        {
            if (attempt == 0)
                ++static_cast<LockWaits *>(waits)->count;
            return 0;
        }
    } waits;
    QSqlDatabase db = KxDataInfo::database(m_path);
    QVERIFY(db.open());
    const QVariant handle = db.driver()->handle();
    QCOMPARE(handle.typeName(), "sqlite3*");
    sqlite3_busy_handler(*static_cast<sqlite3 *const *>(handle.constData()), &LockWaits::giveUp, &waits);

    KxTest::FileLock lock;
    QVERIFY(lock.lock(m_path));
    auto *manager = new KxCalendarManager(nullptr, m_path, m_windows.get());
    QSignalSpy failures(manager, &KxCalendarManager::openingScheduleFailed);
    manager->reset();
    lock.release();

    QCOMPARE(waits.count, 1);
    QCOMPARE(failures.count(), 1);
    QVERIFY(failures.at(0).at(0).toString().contains(u"database is locked"_s));
    // Every kind of slot is there, empty, and refuses to stand for the file.
    for (const KxDefs::DateInfoTypes kind : {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday,
                                             KxDefs::DIT_Default}) {
        const KxDateInfoContainer *container = manager->getDateInfoContainer(kind);
        QVERIFY(container && container->count() > 0);
        QVERIFY(!container->loadError().isEmpty());
    }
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
    if (ignoreCase)
        QCOMPARE(manager.removePrefix(text, prefix), expected);
}

void TestKxCalendarFiles::correctDataFolderPath_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // %1: the test folder; "pictures": the default data folder
    QTest::newRow("empty") << QString() << u"pictures"_s;
    QTest::newRow("plain folder with capitals") << u"%1/Mixed Case"_s << u"%1/Mixed Case"_s;
    QTest::newRow("file URL, escapes decoded") << u"file://%1/Mixed%20Case"_s << u"%1/Mixed Case"_s;
    QTest::newRow("file URL, scheme in capitals") << u"FILE://%1/Mixed%20Case"_s << u"%1/Mixed Case"_s;
    QTest::newRow("same folder in other case") << u"%1/mixed case"_s << u"pictures"_s;
    QTest::newRow("missing folder") << u"%1/missing"_s << u"pictures"_s;
}

void TestKxCalendarFiles::correctDataFolderPath()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QVERIFY(QDir(m_dir->path()).mkdir(u"Mixed Case"_s));
    KxCalendarManager manager(nullptr, m_path);
    const QString pictures = KxPaths::defaultDataFolder();
    QCOMPARE(manager.defaultDataFolderPath(), pictures);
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
    QCOMPARE(manager.showDirectoryDialog(m_dir->filePath(u"missing"_s)), u"/chosen"_s);
    QCOMPARE(manager.showDirectoryDialog(m_path), u"/chosen"_s); // a file, not a folder
    QCOMPARE(manager.showDirectoryDialog(), u"/chosen"_s);
    QCOMPARE(manager.showFolderDialog(u"/not/checked"_s), u"/chosen"_s);
    QCOMPARE(answer.startFolders, QStringList({m_dir->path(), pictures, pictures, pictures, u"/not/checked"_s}));
    QCOMPARE(answer.titles, QStringList({u"Choose the Data Folder"_s, u"Choose the Data Folder"_s,
                                         u"Choose the Data Folder"_s, u"Choose the Data Folder"_s,
                                         u"Select Data Folder"_s}));
    answer.answer.clear();
    QCOMPARE(manager.showFolderDialog(m_dir->path()), QString());
    KxDialogProvider::setInstance(nullptr);
}

void TestKxCalendarFiles::openPathWithFileBrowser()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    KxCalendarManager manager(nullptr, m_path);
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder"_s));

    QString message = u"earlier"_s;
    QVERIFY(manager.openPathWithFileBrowser(m_path, &message));
    QVERIFY(manager.openPathWithFileBrowser(m_dir->filePath(u"folder"_s)));
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(m_dir->path()), QUrl::fromLocalFile(m_dir->path())}));
    QCOMPARE(message, u"earlier"_s);

    QVERIFY(!manager.openPathWithFileBrowser(m_dir->filePath(u"missing"_s), &message));
    QCOMPARE(message, u"The specified path does not exist."_s);
    QCOMPARE(catcher.urls.size(), 2);
    QDesktopServices::unsetUrlHandler(u"file"_s);
}

void TestKxCalendarFiles::copyTextToClipboard()
{
    KxCalendarManager manager(nullptr, m_path);
    manager.copyTextToClipboard(u"/some/path/schedule.lvkep"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"/some/path/schedule.lvkep"_s);
}

QTEST_MAIN(TestKxCalendarFiles)
#include "tst_kxcalendarfiles.moc"
