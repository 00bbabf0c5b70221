/*
 * Checks that a KxCalendarManager reads a schedule file into its date, weekday, holiday and
 * default containers and that saving changes just the rows it should. Tests load fixtureRows()
 * through reset(), edit entries in memory, save, and then look at the file itself through SQLite
 * queries and checksums. An entry's id links the two sides: -1 means it has no row yet, and
 * another value names the row that a save updates. Several tests rely on the fixture's ids ending
 * at 12, so that the first inserted row gets 13.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxExecutableInfo.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;

namespace {

const QDate Today(2024, 5, 15);
// Weekday, holiday and default entries are stored under fixed dates in July 2006. This one is a
// Monday and the next a Sunday, so the date itself tells the weekday.
const QDate Monday(2006, 7, 10);
const QDate Sunday(2006, 7, 16);
const QDate HolidaySlot(2006, 7, 2);
const QDate DefaultSlot(2006, 7, 1);

// The extra column of a trigger row. loadsEveryKind() expects this one to load as TRG_Shutdown,
// with no path involved.
const QString Shutdown = u"{\"executableInfo\":[{\"arguments\":\"\",\"description\":\"\",\"innerFunction\":true,"
                         "\"multiple\":false,\"name\":\"Shutdown\",\"path\":\"\",\"type\":1,"
                         "\"workingDirectory\":\"\"}]}"_s;
// A trigger that runs a program; its path, arguments and "multiple" flag are compared after
// loading.
const QString Script = u"{\"executableInfo\":[{\"arguments\":\"-v now\",\"description\":\"nightly\","
                       "\"innerFunction\":false,\"multiple\":true,\"name\":\"Report\",\"path\":\"/opt/report\","
                       "\"type\":127,\"workingDirectory\":\"/var/tmp\"}]}"_s;

// Timed, all-day and trigger entries in all four kinds, and one row far
// outside the loaded dates.
QList<ScheduleRow> fixtureRows()
{
    // Columns run id, date, kind of slot, name, start, end, entry type, url, extra. Times are
    // minutes after midnight: 540 is 09:00, 660.5 is 11:00:30 and 1440 the end of the day. A start
    // and end of -1 mark the all-day entry of a slot, and triggers have equal start and end.
    return {
        {1, u"2024-05-15"_s, 1, u"morning"_s, 540, 600, 1, u"/data/morning"_s},
        {2, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/data/wednesday"_s},
        {3, u"2024-05-15"_s, 1, u"off"_s, 720, 720, 2, QString(), Shutdown},
        {4, u"2024-05-16"_s, 1, u"whole day"_s, 0, 1440, 1, u"/data/day"_s},
        {5, u"2006-07-10"_s, 8, u"work"_s, 480, 1020, 1, u"/data/work"_s},
        {6, u"2006-07-10"_s, 8, u"report"_s, 1080, 1080, 2, QString(), Script},
        {7, u"2006-07-16"_s, 8, QString(), -1, -1, 1, u"/data/sunday"_s},
        {8, u"2006-07-02"_s, 16, QString(), -1, -1, 1, u"/data/holiday"_s},
        {9, u"2006-07-02"_s, 16, u"parade"_s, 600, 660.5, 1, u"/data/parade"_s},
        {10, u"2006-07-01"_s, 32, QString(), -1, -1, 1, u"/data/default"_s},
        {11, u"2006-07-01"_s, 32, u"night"_s, 1380, 1380, 2, QString(), Shutdown},
        {12, u"2020-01-01"_s, 1, u"long ago"_s, 60, 120, 1, u"/data/old"_s},
    };
}

// The entry table of fixtureRows() with start and end that may be NULL, as a
// file written by another program may have them; every other table and
// index as the program creates them, so that opening the file adds nothing.
QString relaxedSchemaSql()
{
    // The replacements match the column text exactly. If the schema's wording changes they do
    // nothing, and rows with NULL times can no longer be inserted.
    QString sql = KxTest::scheduleSchemaSql();
    sql.replace(u"\"start_time\" REAL NOT NULL DEFAULT 0"_s, u"\"start_time\" REAL"_s);
    sql.replace(u"\"end_time\" REAL NOT NULL DEFAULT -1"_s, u"\"end_time\" REAL"_s);
    return sql;
}

// An entry row with start and end given as SQL literals.
QString rowSql(qint64 id, const QString &date, int kind, const QString &name, const QString &start,
               const QString &end)
{
    // Start and end go in as they are, so a caller chooses the stored type: "'11:00'" is text,
    // "660" a number and "NULL" no value. The name is placed between quotes without escaping and
    // must hold no apostrophe. The fixed updatetime later tells rows that a save left alone from
    // rows it wrote.
    return u"INSERT INTO schedule_tbl (id, version, updatetime, user, date, date_type, name, start_time, "
           "end_time, type, url, extra) VALUES (%1, '3.0.0.0', '2020-01-01 00:00:00', '', '%2', %3, '%4', %5, %6, "
           "1, '/data/%4', NULL);"_s.arg(QString::number(id), date, QString::number(kind), name, start, end);
}

// The stored form of one row, its column types included.
QString storedRow(const QString &path, qint64 id)
{
    // quote() keeps text, numbers and NULL apart, which plain output would not. With updatetime
    // included, even a rewrite with equal values shows up as a difference.
    return KxTest::sqlite3(path, u"SELECT id, date, date_type, name, quote(start_time), quote(end_time), url, "
                                 "updatetime FROM schedule_tbl WHERE id = %1"_s.arg(id))
        .trimmed();
}

// A url entry for a calendar date that has no row yet. The url follows from the name: "lunch"
// gives "/data/lunch".
KxTimeInfo timed(const QDate &date, double from, double to, const QString &name)
{
    KxTimeInfo entry(date, from, to, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(name);
    entry.setUrl(u"/data/"_s + name);
    return entry;
}

} // namespace

// Loading a window's schedule file into its four containers and writing it
// back as one transaction.
class TestKxCalendarSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsEveryKind();
    void saveWithoutEditsRewritesOnlyTheTime();
    void editsBecomeInsertsUpdatesAndDeletes();
    void lockedFileFailsAndStaysUnchanged();
    void failedSaveTakesBackIdsAndLeavesTheFile();
    void rowsThatCouldNotBeLoadedSurviveTheNextSave();
    void editsOfSlotsLeavingTheIndexAreSaved();
    void rowsNotShownSurviveASave_data();
    void rowsNotShownSurviveASave();
    void rowsNotShownAreToldAndCopied_data();
    void rowsNotShownAreToldAndCopied();
    void savingIntoAnEmptiedFile_data();
    void savingIntoAnEmptiedFile();

private:
    KxCalendarManager *openWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QObject> m_window;
    QString m_path;
};

void TestKxCalendarSave::init()
{
    // Settings and clock are set before a window exists, since the first weekday and the current
    // date decide which dates it shows.
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"fixture.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(m_path, fixtureRows()));
}

void TestKxCalendarSave::cleanup()
{
    // The window is destroyed before its database connections are dropped, and the folder is
    // removed after both.
    m_window.reset();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
    m_dir.reset();
}

KxCalendarManager *TestKxCalendarSave::openWindow()
{
    // Assigning a new owner destroys the former window, so pointers to its manager, slots and
    // entries are dead after a second call.
    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, m_path, m_window.get());
    manager->reset();
    return manager;
}

void TestKxCalendarSave::loadsEveryKind()
{
    KxCalendarManager *manager = openWindow();
    QCOMPARE(manager->lastLoadError(), QString());

    const KxDateInfo *wednesday = KxTest::slotOf(manager, Today, KxDefs::DIT_Date);
    // The all-day row 2 isn't among the timed entries; it is the slot's default entry and is
    // checked by its url.
    QCOMPARE(KxTest::entryNames(wednesday), QStringList({u"morning"_s, u"off"_s}));
    QCOMPARE(wednesday->defaultTimeInfoUrl(), u"/data/wednesday"_s);
    const KxTimeInfo *off = wednesday->timeModel()->getTimeInfo(qsizetype(1));
    QCOMPARE(off->type(), KxDefs::TIT_Trigger);
    QCOMPARE(off->fromTimeToMinutes(), 720.0);
    QCOMPARE(off->executableInfo().first().type(), KxDefs::TRG_Shutdown);
    QCOMPARE(wednesday->scheduleType(), KxDefs::SCT_Date);

    const KxDateInfo *thursday = KxTest::slotOf(manager, Today.addDays(1), KxDefs::DIT_Date);
    // An end of 1440 has to stay the end of the same day and not wrap round to 0.
    QCOMPARE(thursday->timeModel()->getTimeInfo(qsizetype(0))->toTimeToMinutes(), 1440.0);

    const KxDateInfo *monday = KxTest::slotOf(manager, Monday, KxDefs::DIT_DayOfWeek);
    QCOMPARE(KxTest::entryNames(monday), QStringList({u"work"_s, u"report"_s}));
    const KxExecutableInfo report = monday->timeModel()->getTimeInfo(qsizetype(1))->executableInfo().first();
    QCOMPARE(report.path(), u"/opt/report"_s);
    QCOMPARE(report.arguments(), u"-v now"_s);
    QVERIFY(report.multiple());
    QCOMPARE(KxTest::slotOf(manager, Sunday, KxDefs::DIT_DayOfWeek)->defaultTimeInfoUrl(), u"/data/sunday"_s);

    const KxDateInfo *holiday = KxTest::slotOf(manager, HolidaySlot, KxDefs::DIT_Holiday);
    QCOMPARE(holiday->defaultTimeInfoUrl(), u"/data/holiday"_s);
    // Half minutes survive, so times must not be rounded to whole minutes on the way in.
    QCOMPARE(holiday->timeModel()->getTimeInfo(qsizetype(0))->toTimeToMinutes(), 660.5);

    const KxDateInfo *defaults = KxTest::slotOf(manager, DefaultSlot, KxDefs::DIT_Default);
    QCOMPARE(defaults->defaultTimeInfoUrl(), u"/data/default"_s);
    QCOMPARE(KxTest::entryNames(defaults), QStringList({u"night"_s}));

    // A blank date takes the governing slot: its weekday, else the default.
    QCOMPARE(KxTest::slotOf(manager, QDate(2024, 5, 13), KxDefs::DIT_Date)->scheduleType(),
             KxDefs::SCT_DayOfWeek);
    // 2024-05-13 is a Monday and finds the weekday rows 5 and 6. 2024-05-14 is a Tuesday, for
    // which the fixture has no row, so the default slot governs it.
    QCOMPARE(KxTest::slotOf(manager, QDate(2024, 5, 14), KxDefs::DIT_Date)->scheduleType(), KxDefs::SCT_Default);
}

void TestKxCalendarSave::saveWithoutEditsRewritesOnlyTheTime()
{
    // The update time is left out of the snapshot because a save rewrites it even for entries that
    // weren't edited.
    const QStringList before = KxTest::scheduleRowsWithoutTime(m_path);
    KxCalendarManager *manager = openWindow();
    QVERIFY2(manager->getCalendarModel()->saveAll(), qPrintable(manager->getCalendarModel()->lastError()));
    QCOMPARE(manager->getCalendarModel()->lastError(), QString());
    QCOMPARE(KxTest::scheduleRowsWithoutTime(m_path), before);
    // Every loaded row carries the time of the save; the row no slot loaded
    // is left alone.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT DISTINCT updatetime FROM schedule_tbl WHERE id <> 12"_s),
             QStringList({u"2024-05-15 12:00:00"_s}));
    // Row 12 lies before the dates the window shows. A save that replaced the whole table would
    // lose it or give it a new time.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT updatetime FROM schedule_tbl WHERE id = 12"_s).trimmed(),
             u"2020-01-01 00:00:00"_s);
    QCOMPARE(KxTest::sqlite3(m_path, u"PRAGMA integrity_check"_s).trimmed(), u"ok"_s);
}

void TestKxCalendarSave::editsBecomeInsertsUpdatesAndDeletes()
{
    KxCalendarManager *manager = openWindow();
    KxDateInfo *wednesday = KxTest::slotOf(manager, Today, KxDefs::DIT_Date);
    wednesday->timeModel()->getTimeInfo(qsizetype(0))->setName(u"early"_s);
    // Deletes row 3, the trigger behind "morning"; the all-day row 2 isn't counted by this index.
    QVERIFY(wednesday->timeModel()->removeTimeInfoAt(1));
    QVERIFY(KxTest::slotOf(manager, QDate(2024, 5, 17), KxDefs::DIT_Date)
                ->addTimeInfo(timed(QDate(2024, 5, 17), 780, 840, u"lunch"_s)));
    // Takes away row 7, the one entry of the Sunday slot.
    KxTest::slotOf(manager, Sunday, KxDefs::DIT_DayOfWeek)->removeDefaultTimeInfo();
    KxTest::slotOf(manager, DefaultSlot, KxDefs::DIT_Default)->setDefaultTimeInfoUrl(u"/data/elsewhere"_s);
    // Removes the timed row 9 but leaves the all-day row 8, which has its own removal call.
    KxTest::slotOf(manager, HolidaySlot, KxDefs::DIT_Holiday)->removeAllTimeInfo();

    QVERIFY(manager->getCalendarModel()->saveAll());
    // Ids 3, 7 and 9 are gone, rows 1 and 10 keep their ids with new content, and the added entry
    // comes in as 13.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, date, date_type, name, url FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"1|2024-05-15|1|early|/data/morning"_s, u"2|2024-05-15|1||/data/wednesday"_s,
                          u"4|2024-05-16|1|whole day|/data/day"_s, u"5|2006-07-10|8|work|/data/work"_s,
                          u"6|2006-07-10|8|report|"_s, u"8|2006-07-02|16||/data/holiday"_s,
                          u"10|2006-07-01|32||/data/elsewhere"_s, u"11|2006-07-01|32|night|"_s,
                          u"12|2020-01-01|1|long ago|/data/old"_s, u"13|2024-05-17|1|lunch|/data/lunch"_s}));
    // The new row's id is handed back to the entry in memory, so the next save updates the row and
    // doesn't insert it again.
    QCOMPARE(KxTest::slotOf(manager, QDate(2024, 5, 17), KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->id(),
             13);

    // The window opened again shows what was saved.
    manager = openWindow();
    // Yesterday's pointers would be stale here, so slots are looked up again from the new manager.
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)), QStringList({u"early"_s}));
    QVERIFY(!KxTest::slotOf(manager, Sunday, KxDefs::DIT_DayOfWeek)->defaultTimeInfo());
}

void TestKxCalendarSave::lockedFileFailsAndStaysUnchanged()
{
    // A short wait makes the save give up on the locked file quickly.
    KxTest::setLockWait(m_path, 300);
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxTimeInfo *added = nullptr;
    KxDateInfo *friday = KxTest::slotOf(manager, QDate(2024, 5, 17), KxDefs::DIT_Date);
    QVERIFY(friday->addTimeInfo(timed(QDate(2024, 5, 17), 60, 120, u"new"_s)));
    // addTimeInfo() was given a temporary, so the entry kept by the slot is fetched here to watch
    // its id through both saves.
    added = friday->timeModel()->getTimeInfo(qsizetype(0));
    // The added entry isn't in the file yet, so the same checksum must still hold after the failed
    // save.
    const QByteArray checksum = KxTest::fileChecksum(m_path);

    KxTest::FileLock lock;
    QVERIFY(lock.lock(m_path));
    QVERIFY(!model->saveAll());
    QVERIFY2(model->lastError().startsWith(u"An error occurred while saving the schedule.\n"_s),
             qPrintable(model->lastError()));
    QVERIFY(model->lastError().contains(u"locked"_s));
    // With an id set although no row was written, the next save would try to update a row that
    // doesn't exist.
    QCOMPARE(added->id(), -1);
    lock.release();
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);

    // The entry wasn't touched again, so this shows that a failed save keeps it pending.
    QVERIFY2(model->saveAll(), qPrintable(model->lastError()));
    QCOMPARE(model->lastError(), QString());
    // The failed attempt used up no id.
    QCOMPARE(added->id(), 13);
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name FROM schedule_tbl WHERE id = 13"_s).trimmed(), u"new"_s);
}

void TestKxCalendarSave::failedSaveTakesBackIdsAndLeavesTheFile()
{
    // The file refuses one update, in the last container saved.
    KxTest::sqlite3(m_path, u"CREATE TRIGGER refuse BEFORE UPDATE ON schedule_tbl WHEN NEW.name = 'boom' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);
    // Opened after the trigger is in place. It stops just an update that sets the name "boom", so
    // loading, inserts and other updates go through.
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    KxDateInfo *friday = KxTest::slotOf(manager, QDate(2024, 5, 17), KxDefs::DIT_Date);
    QVERIFY(friday->addTimeInfo(timed(QDate(2024, 5, 17), 60, 120, u"new"_s)));
    // Friday now has two entries without a row, one timed and one all-day. Both are inserted
    // before the refused update, which makes them the ones whose ids have to be taken back.
    KxTimeInfo *allDay = friday->createDefaultTimeInfo(u"/data/friday"_s, false);
    KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"changed"_s);
    KxTimeInfo *night = KxTest::slotOf(manager, DefaultSlot, KxDefs::DIT_Default)->timeModel()->getTimeInfo(qsizetype(0));
    // The default container is saved last, so the failure comes when the edits of the date
    // container have already been sent to the database.
    night->setName(u"boom"_s);
    const QByteArray checksum = KxTest::fileChecksum(m_path);

    QVERIFY(!model->saveAll());
    QVERIFY(model->lastError().contains(u"refused"_s));
    // Nothing of the earlier containers landed, and no entry keeps an id of
    // a row that the rollback took away.
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);
    // Left at 13 or 14, these ids would turn the next save into updates of rows that aren't there.
    QCOMPARE(friday->timeModel()->getTimeInfo(qsizetype(0))->id(), -1);
    QCOMPARE(allDay->id(), -1);

    // With this name the trigger lets the update pass, and the other pending edits have to follow
    // without being made again.
    night->setName(u"night"_s);
    QVERIFY(model->saveAll());
    // The all-day entry gets 13 and the timed one 14, so a slot's all-day entry is inserted first.
    // Both numbers are free again after the rollback.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, name, url FROM schedule_tbl WHERE id IN (1, 13, 14) ORDER BY id"_s),
             QStringList({u"1|changed|/data/morning"_s, u"13||/data/friday"_s, u"14|new|/data/new"_s}));
}

void TestKxCalendarSave::rowsThatCouldNotBeLoadedSurviveTheNextSave()
{
    KxTest::setLockWait(m_path, 200);
    KxTest::FileLock lock;
    // Locked before the window loads, so it is the reading that fails here, not the save.
    QVERIFY(lock.lock(m_path));
    m_window = std::make_unique<QObject>();
    // openWindow() isn't used because it calls reset() at once, and the spy has to be connected
    // before the load fails.
    auto *manager = new KxCalendarManager(nullptr, m_path, m_window.get());
    QSignalSpy failures(manager, &KxCalendarManager::openingScheduleFailed);
    manager->reset();
    lock.release();

    QCOMPARE(failures.count(), 1);
    QVERIFY(manager->lastLoadError().contains(u"locked"_s));
    KxDateInfo *wednesday = KxTest::slotOf(manager, Today, KxDefs::DIT_Date);
    QVERIFY(wednesday->isBlankSchedule());
    // The slot looks blank although the file has three rows for this date. The flag sets it apart
    // from a slot that is really empty, whose missing entries a save could take for deletions.
    QVERIFY(wednesday->storedRowsUnread());
    QVERIFY(wednesday->addTimeInfo(timed(Today, 0, 60, u"added"_s)));

    QVERIFY2(manager->getCalendarModel()->saveAll(), qPrintable(manager->getCalendarModel()->lastError()));
    // The 12 stored rows plus the added one.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id FROM schedule_tbl ORDER BY id"_s).size(),
             fixtureRows().size() + 1);
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name FROM schedule_tbl WHERE id = 13"_s).trimmed(), u"added"_s);
}

void TestKxCalendarSave::editsOfSlotsLeavingTheIndexAreSaved()
{
    KxCalendarManager *manager = openWindow(); // Sunday first: 2023-04-30 is shown
    // This is a Sunday, the day before 2023-05-01. With weeks starting on Sunday it opens the
    // first week shown; with weeks starting on Monday it drops out.
    KxDateInfo *edge = KxTest::slotOf(manager, QDate(2023, 4, 30), KxDefs::DIT_Date);
    QVERIFY(edge);
    // The edit sits in memory alone when its slot leaves the index below.
    QVERIFY(edge->addTimeInfo(timed(QDate(2023, 4, 30), 60, 120, u"edge"_s)));

    KxConfig::instance()->setFirstDayOfWeek(Qt::Monday, false);
    // The container is rebuilt some time after the setting changes, hence the wait.
    QTRY_COMPARE(manager->getDateInfoContainer(KxDefs::DIT_Date)->firstDate(), QDate(2023, 5, 1));
    QVERIFY(!KxTest::slotOf(manager, QDate(2023, 4, 30), KxDefs::DIT_Date));

    QVERIFY(manager->getCalendarModel()->saveAll());
    // The slot can no longer be reached through the manager, yet its unsaved entry has to end up
    // in the file.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name FROM schedule_tbl WHERE date = '2023-04-30'"_s).trimmed(),
             u"edge"_s);
}

void TestKxCalendarSave::rowsNotShownSurviveASave_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("row");
    // Each lies in a slot the window loads and shows, beside an entry of
    // that slot that is shown and edited (row 1 on 2024-05-15, 09:00 to
    // 10:00, with the all-day row 2).
    QTest::newRow("start and end stored as text")
        << qint64(30) << rowSql(30, u"2024-05-15"_s, 1, u"as text"_s, u"'11:00'"_s, u"'12:00'"_s);
    // Takes the relaxed table; the program's own schema refuses NULL in these columns.
    QTest::newRow("start and end NULL") << qint64(30) << rowSql(30, u"2024-05-15"_s, 1, u"null"_s, u"NULL"_s, u"NULL"_s);
    // 660 is 11:00, and -1 stands for no end, so this is neither a timed entry nor an all-day one.
    QTest::newRow("a start without an end") << qint64(30) << rowSql(30, u"2024-05-15"_s, 1, u"no end"_s, u"660"_s, u"-1"_s);
    QTest::newRow("overlapping a shown entry")
        << qint64(30) << rowSql(30, u"2024-05-15"_s, 1, u"overlap"_s, u"550"_s, u"590"_s);
    // The slot has room for one all-day entry, and row 2 is expected to stay the one shown
    // although this row has the lower id.
    QTest::newRow("an all-day row beside the shown one")
        << qint64(0) << rowSql(0, u"2024-05-15"_s, 1, u"first all-day"_s, u"-1"_s, u"-1"_s);
    // Checks a container other than the one for dates, with text that can't be read as a time at
    // all.
    QTest::newRow("a weekday slot's row") << qint64(30) << rowSql(30, u"2006-07-10"_s, 8, u"text"_s, u"'x'"_s, u"'y'"_s);
}

void TestKxCalendarSave::rowsNotShownSurviveASave()
{
    QFETCH(qint64, id);
    QFETCH(QString, row);
    // init() wrote the file with the strict schema, so its tables are dropped and built again
    // before the rows go back in.
    QVERIFY(KxTest::sqlite3(m_path, u"DROP TABLE schedule_tbl; DROP TABLE info_tbl; DROP TABLE holidays_tbl;"_s
                                        + relaxedSchemaSql())
            != u"<sqlite3 failed>"_s);
    QString sql;
    for (const ScheduleRow &each : fixtureRows())
        sql += each.sql();
    QVERIFY(KxTest::sqlite3(m_path, sql + row) != u"<sqlite3 failed>"_s);
    const QString before = storedRow(m_path, id);
    // Without this, a row that was never inserted would compare as equal later, empty against
    // empty.
    QVERIFY(!before.isEmpty());

    KxCalendarManager *manager = openWindow();
    KxDateInfo *wednesday = KxTest::slotOf(manager, Today, KxDefs::DIT_Date);
    // The odd row shows up neither as an entry nor as a replacement for one that is shown.
    QCOMPARE(KxTest::entryNames(wednesday), QStringList({u"morning"_s, u"off"_s}));
    QCOMPARE(wednesday->defaultTimeInfoUrl(), u"/data/wednesday"_s);
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Monday, KxDefs::DIT_DayOfWeek)),
             QStringList({u"work"_s, u"report"_s}));
    // Edits in the slots that hold the row, and a save of everything.
    wednesday->timeModel()->getTimeInfo(qsizetype(0))->setName(u"early"_s);
    wednesday->setDefaultTimeInfoUrl(u"/data/elsewhere"_s);
    KxTest::slotOf(manager, Monday, KxDefs::DIT_DayOfWeek)->timeModel()->getTimeInfo(qsizetype(0))->setName(u"job"_s);
    // A save that rewrote a slot by deleting all rows of its date would lose the odd row here.
    QVERIFY2(manager->saveAll(), qPrintable(manager->lastSaveError()));

    QCOMPARE(storedRow(m_path, id), before);
    // The edits beside the odd row did land, so the unchanged row isn't due to a save that did
    // nothing.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT name, url FROM schedule_tbl WHERE id IN (1, 2, 5) ORDER BY id"_s),
             u"early|/data/morning\n|/data/elsewhere\njob|/data/work\n"_s);
    // Removing every shown entry of the slot still leaves the row.
    wednesday->removeAllTimeInfo();
    // The slot now has no entry left in memory, the case in which clearing by date would be most
    // tempting.
    wednesday->removeDefaultTimeInfo();
    QVERIFY2(manager->saveAll(), qPrintable(manager->lastSaveError()));
    QCOMPARE(storedRow(m_path, id), before);
    // Rows 1 to 3 are the shown rows of that date; the test row has id 0 or 30 and isn't part of
    // the count.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT count(*) FROM schedule_tbl WHERE id IN (1, 2, 3)"_s).trimmed(), u"0"_s);
}

void TestKxCalendarSave::rowsNotShownAreToldAndCopied_data()
{
    // False opens the window straight on the file with the odd rows; true opens the ordinary
    // fixture first and then switches the window to that file.
    QTest::addColumn<bool>("openedInTheWindow");
    QTest::newRow("the window's first load") << false;
    QTest::newRow("Open... in a window") << true;
}

void TestKxCalendarSave::rowsNotShownAreToldAndCopied()
{
    QFETCH(bool, openedInTheWindow);
    // A separate file that sqlite3 creates from nothing, so no tables have to be dropped first.
    const QString unshown = m_dir->filePath(u"unshown.lvkep"_s);
    QString sql = relaxedSchemaSql();
    for (const ScheduleRow &each : fixtureRows())
        sql += each.sql();
    // Eight rows with eight ways to have no entry: bad times, overlap, a second all-day row, a
    // kind of 128, and a date written without leading zeros.
    sql += rowSql(30, u"2024-05-15"_s, 1, u"as text"_s, u"'11:00'"_s, u"'12:00'"_s)
           + rowSql(31, u"2024-05-16"_s, 1, u"null"_s, u"NULL"_s, u"NULL"_s)
           + rowSql(32, u"2024-05-16"_s, 1, u"no end"_s, u"700"_s, u"-1"_s)
           + rowSql(33, u"2024-05-15"_s, 1, u"overlap"_s, u"550"_s, u"590"_s)
           + rowSql(0, u"2024-05-15"_s, 1, u"first all-day"_s, u"-1"_s, u"-1"_s)
           + rowSql(34, u"2006-07-10"_s, 8, u"monday text"_s, u"'x'"_s, u"'y'"_s)
           + rowSql(35, u"2024-05-20"_s, 128, u"user kind"_s, u"0"_s, u"30"_s)
           + rowSql(36, u"2024-5-1"_s, 1, u"odd date"_s, u"0"_s, u"30"_s);
    QVERIFY(KxTest::sqlite3(unshown, sql) != u"<sqlite3 failed>"_s);
    // The rows no entry stands for: the eight above and one years back.
    const QString notShown = u"SELECT date, date_type, name, quote(start_time), quote(end_time), updatetime "
                             "FROM schedule_tbl WHERE %1 ORDER BY date, date_type, name"_s;
    // The ids 0, 12 and 30 to 36 make nine rows. The query doesn't return ids, because the copy is
    // compared by content.
    const QStringList rowsBefore = KxTest::sqlite3Lines(unshown, notShown.arg(u"id IN (0, 12) OR id >= 30"_s));
    QCOMPARE(rowsBefore.size(), 9);
    const QByteArray checksum = KxTest::fileChecksum(unshown);

    m_window = std::make_unique<QObject>();
    auto *manager = new KxCalendarManager(nullptr, openedInTheWindow ? m_path : unshown, m_window.get());
    // Connected before reset(), as the first load may already raise the notice.
    QSignalSpy dialogs(manager, &KxCalendarManager::requestToOpenDialog);
    manager->reset();
    if (openedInTheWindow) {
        // A file whose only row outside the shown dates lies years away has
        // nothing to tell.
        QTRY_VERIFY(!manager->isBusy());
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(manager->changeScheduleUrlForOpen(unshown));
    }
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.at(0).at(0).toString(), u"Entries Not Shown"_s);
    QCOMPARE(dialogs.at(0).at(3).toString(), u"info"_s);
    // The notice repeats text from the file, such as the odd date, so it must not be read as
    // markup.
    QCOMPARE(dialogs.at(0).at(5).toInt(), int(Qt::PlainText));
    const QString notice = dialogs.at(0).at(1).toString();
    // Eight rows on five lines, since each date is named once: three rows lie on 2024-05-15, two
    // on 2024-05-16 and one on each of the others. Row 12 isn't counted, being merely outside the
    // dates shown.
    QVERIFY2(notice.startsWith(u"The schedule file holds 8 entries that cannot be shown here, on these dates:\n"
                               "2024-05-15\n2024-05-16\n2024-5-1\nMonday (day of the week)\n"
                               "2024-05-20 (of a schedule type this program does not know)\n\n"_s),
             qPrintable(notice));
    QCOMPARE(KxTest::entryNames(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)), QStringList({u"morning"_s, u"off"_s}));
    // Loading the file and telling about it must not write to it.
    QCOMPARE(KxTest::fileChecksum(unshown), checksum);

    // A copy of the schedule holds them as the file does; only the NULL
    // times, which the copy's table refuses, take its defaults.
    const QString copy = m_dir->filePath(u"copy.lvkep"_s);
    // Saving under a new name also has to carry over the rows that no entry in memory stands for.
    QVERIFY2(manager->changeScheduleUrlForSaveAs(copy), qPrintable(manager->lastSaveError()));
    QStringList copied = rowsBefore;
    // Row 31 alone has this pattern; its start becomes 0.0 and its end -1.0.
    copied.replaceInStrings(u"|null|NULL|NULL|"_s, u"|null|0.0|-1.0|"_s);
    // The shown entries get the time of the save, so the old updatetime picks out exactly the rows
    // that were carried over.
    QCOMPARE(KxTest::sqlite3Lines(copy, notShown.arg(u"updatetime = '2020-01-01 00:00:00'"_s)), copied);
    // 12 - 1 + 9 = 20: row 12 is in both the fixture and the list of nine and must be counted
    // once.
    QCOMPARE(KxTest::sqlite3(copy, u"SELECT count(*) FROM schedule_tbl"_s).trimmed(),
             QString::number(fixtureRows().size() - 1 + rowsBefore.size()));
    // Window and connections are closed first, so the last checksum also covers anything written
    // to the file on closing.
    m_window.reset();
    KxTest::dropConnections();
    QCOMPARE(KxTest::fileChecksum(unshown), checksum);
}

void TestKxCalendarSave::savingIntoAnEmptiedFile_data()
{
    // True lets saveAll() empty the table itself; false empties it in a separate step before an
    // ordinary save.
    QTest::addColumn<bool>("clearInTheSave");
    QTest::newRow("cleared inside the save") << true;
    QTest::newRow("cleared before, ids forgotten") << false;
}

void TestKxCalendarSave::savingIntoAnEmptiedFile()
{
    QFETCH(bool, clearInTheSave);
    KxCalendarManager *manager = openWindow();
    KxCalendarModel *model = manager->getCalendarModel();
    const QString other = m_dir->filePath(u"copy.lvkep"_s);
    // The copy starts out with the same twelve rows and ids, so leftovers would be noticed in the
    // count below.
    QVERIFY(QFile::copy(m_path, other));
    // From here on the model saves into the copy, while the entries in memory still carry the ids
    // they got from the first file.
    manager->setScheduleUrl(other);
    QCOMPARE(model->scheduleUrl(), other);
    QVERIFY(model->checkTable());
    if (clearInTheSave) {
        QVERIFY(model->saveAll(true));
    } else {
        QVERIFY(model->clearTableData());
        // With their old ids the entries would be saved as updates of rows that were just deleted;
        // set back to -1 they are inserted.
        model->resetScheduleAllIds();
        QCOMPARE(KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->defaultTimeInfo()->id(), -1);
        QVERIFY(model->saveAll());
    }
    // Every loaded entry is there under a new id; the row that no slot
    // loaded went with the emptied table.
    const QStringList rows = KxTest::sqlite3Lines(other, u"SELECT date, date_type, name, url FROM schedule_tbl "
                                                         "ORDER BY date, date_type, start_time, name"_s);
    // Eleven of the twelve fixture rows, since row 12 was never in memory and can't be written
    // back.
    QCOMPARE(rows.size(), fixtureRows().size() - 1);
    QVERIFY(!rows.contains(u"2020-01-01|1|long ago|/data/old"_s));
    // Follows the id from memory back to its row, which shows that each side means the same entry
    // and not just that the number of rows is right.
    const qint64 allDayId = KxTest::slotOf(manager, Today, KxDefs::DIT_Date)->defaultTimeInfo()->id();
    QCOMPARE(KxTest::sqlite3(other, u"SELECT url FROM schedule_tbl WHERE id = %1"_s.arg(allDayId)).trimmed(),
             u"/data/wednesday"_s);
    // The file the window came from is as it was.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id FROM schedule_tbl"_s).size(), fixtureRows().size());
}

QTEST_MAIN(TestKxCalendarSave)
#include "tst_kxcalendarsave.moc"
