/*
 * Saves one slot's entries to a temporary schedule file and compares the rows left there with what
 * the slot held. A typical test writes starting rows through the fixture, loads them with
 * loadSlot, edits the entries through KxTimeModel or KxDateInfo, saves, and then queries the file
 * through the fixture instead of through the model. Ids tie entries to rows, so most expectations
 * turn on which ids survive, change or are handed out. The database connection is named after the
 * file path; cleanup relies on that name and has to close the connection before the directory
 * goes.
 */
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KxDataInfo.h"
#include "KxDateInfo.h"
#include "KxExecutableInfo.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

using namespace Qt::StringLiterals;
using KxTest::ScheduleRow;

namespace {

// Must name the same day as the date built into timed() below, since rows and entries are expected
// to meet in one slot.
const QString Day = u"2024-05-15"_s;
// valueEncodings compares the stored text character by character, so the compact form and the
// alphabetical order of the keys matter here.
const QString ProgramJson =
    u"{\"executableInfo\":[{\"arguments\":\"-x\",\"description\":\"\",\"innerFunction\":false,"
    "\"multiple\":false,\"name\":\"Tool\",\"path\":\"/usr/bin/tool\",\"type\":127,"
    "\"workingDirectory\":\"/tmp\"}]}"_s;

// Times are minutes since midnight, so 540 is 9:00. The url follows from the name: "late" gives
// "/data/late".
KxTimeInfo timed(double from, double to, const QString &name)
{
    KxTimeInfo entry(QDate(2024, 5, 15), from, to, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(name);
    entry.setUrl(u"/data/"_s + name);
    return entry;
}

} // namespace

// Writing one slot's rows: inserts, updates by id, removal of rows no entry
// claims, and what a failed or partial save must leave behind.
class TestKxSlotSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void updatesInsertsAndDeletes();
    void emptySlots_data();
    void emptySlots();
    void valueEncodings();
    void touchesOnlyItsOwnKind();
    void resetIdsInsertsEverythingAgain();
    void failedSaveLeavesFileAndIds();
    void idsNotStoredForThisSlotAreInserted_data();
    void idsNotStoredForThisSlotAreInserted();
    void unreadRowsAreNotDeleted();
    void reloadGivesTheStoredEntries();

private:
    // A slot of `kind` on `date`, loaded from the file.
    std::unique_ptr<KxDateInfo> loadSlot(const QDate &date, KxDefs::DateInfoTypes kind);
    QSqlDatabase db() { return KxDataInfo::database(m_path); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestKxSlotSave::init()
{
    // QtTest calls init before each test function and each data row, so ids start from a known
    // file every time.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(u"slot.lvkep"_s);
}

void TestKxSlotSave::cleanup()
{
    // A test can end before it opens a connection, in which case there is nothing to remove.
    if (QSqlDatabase::contains(m_path)) {
        // The false keeps the lookup from opening the connection again. The handle is a temporary
        // that is gone at the end of the statement, so removeDatabase finds no copy still in use.
        QSqlDatabase::database(m_path, false).close();
        QSqlDatabase::removeDatabase(m_path);
    }
    m_dir.reset();
}

std::unique_ptr<KxDateInfo> TestKxSlotSave::loadSlot(const QDate &date, KxDefs::DateInfoTypes kind)
{
    auto slot = std::make_unique<KxDateInfo>(date);
    // Set before reading because the kind decides which rows belong to the slot: one date can
    // carry rows of several kinds, as touchesOnlyItsOwnKind shows.
    slot->setType(kind);
    QSqlDatabase database = db();
    if (!database.isOpen())
        database.open();
    // A failed read comes back as a null pointer, which is why callers verify the slot before
    // using it.
    if (!slot->timeModel()->reassignData(date, database))
        return nullptr;
    return slot;
}

void TestKxSlotSave::updatesInsertsAndDeletes()
{
    QVERIFY(KxTest::writeScheduleFile(m_path, {{5, Day, 1, u"a"_s, 60, 120, 1, u"/a"_s},
                                               {6, Day, 1, u"b"_s, 180, 240, 1, u"/b"_s},
                                               {7, Day, 1, u"c"_s, 300, 360, 1, u"/c"_s}}));
    auto slot = loadSlot(QDate(2024, 5, 15), KxDefs::DIT_Date);
    QVERIFY(slot);
    KxTimeModel *model = slot->timeModel();
    QCOMPARE(model->timeList().size(), 3);
    // Removing "b" moves "c" from index 2 to 1, so the rename on the next line reaches "c" and its
    // row 7 must be updated in place.
    QVERIFY(model->removeTimeInfoAt(1));
    model->getTimeInfo(qsizetype(1))->setName(u"c2"_s);
    QVERIFY(model->addTimeInfo(timed(600, 660, u"d"_s), false));

    QSqlDatabase database = db();
    QVERIFY(model->saveToDatabase(database));
    const KxTimeInfo *added = model->getTimeInfo(qsizetype(2));
    // The save writes the new row's id back into the entry. Its exact value is left open, apart
    // from lying above the ids already stored, and is then used to build the expected line.
    QVERIFY(added->id() > 7);
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, name, start_time FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"5|a|60.0"_s, u"7|c2|300.0"_s, u"%1|d|600.0"_s.arg(added->id())}));
}

void TestKxSlotSave::emptySlots_data()
{
    QTest::addColumn<QList<ScheduleRow>>("rows");
    QTest::addColumn<QStringList>("remaining");
    // A row of the following day. It has to survive both cases, which shows that an empty slot
    // clears its own rows and not the table.
    const ScheduleRow other{9, u"2024-05-16"_s, 1, u"other"_s, 0, 60, 1, u""_s};
    QTest::newRow("every entry removed")
        << QList<ScheduleRow>{{1, Day, 1, u"a"_s, 0, 60, 1, u""_s}, {2, Day, 1, u""_s, -1, -1, 1, u"/all"_s}, other}
        << QStringList{u"9"_s};
    QTest::newRow("nothing stored, nothing held") << QList<ScheduleRow>{other} << QStringList{u"9"_s};
}

void TestKxSlotSave::emptySlots()
{
    QFETCH(QList<ScheduleRow>, rows);
    QFETCH(QStringList, remaining);
    QVERIFY(KxTest::writeScheduleFile(m_path, rows));
    auto slot = loadSlot(QDate(2024, 5, 15), KxDefs::DIT_Date);
    QVERIFY(slot);
    // The all-day entry is kept apart from the timed list, so emptying the slot takes two steps.
    // Both rows 1 and 2 must then disappear on saving.
    slot->timeModel()->clearTimeInfo();
    slot->removeDefaultTimeInfo();
    QSqlDatabase database = db();
    QVERIFY(slot->timeModel()->saveToDatabase(database));
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id FROM schedule_tbl ORDER BY id"_s), remaining);
}

void TestKxSlotSave::valueEncodings()
{
    QVERIFY(KxTest::writeScheduleFile(m_path, {}));
    // No kind is set on this slot, and its rows are expected with date_type 1, the calendar date
    // kind.
    KxDateInfo slot(QDate(2024, 5, 15));
    slot.createDefaultTimeInfo(u"/all day"_s, false);
    // Start and end are both noon, 720 minutes; a trigger marks a moment and needs no length.
    KxTimeInfo trigger(QDate(2024, 5, 15), 720.0, 720.0, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    trigger.setName(u"run"_s);
    trigger.setExtra(ProgramJson);
    QVERIFY(slot.addTimeInfo(timed(540, 1440, u"late"_s)));
    QVERIFY(slot.timeModel()->addTimeInfo(trigger, true));

    QSqlDatabase database = db();
    QVERIFY(slot.timeModel()->saveToDatabase(database));
    // The all-day entry is written first, with -1 for both times; a trigger
    // keeps its programs as a BLOB, a timed entry without programs NULL; the
    // end of the day is stored as 1440.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT version, user, date, date_type, name, start_time, end_time, "
                                          "type, url, typeof(extra) FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"3.0.0.0||2024-05-15|1||-1.0|-1.0|1|/all day|null"_s,
                          u"3.0.0.0||2024-05-15|1|late|540.0|1440.0|1|/data/late|null"_s,
                          u"3.0.0.0||2024-05-15|1|run|720.0|720.0|2||blob"_s}));
    // The cast makes the BLOB printable, and trimmed() drops the line end of the query output
    // before the exact comparison.
    QCOMPARE(KxTest::sqlite3(m_path, u"SELECT CAST(extra AS TEXT) FROM schedule_tbl WHERE type = 2"_s).trimmed(),
             ProgramJson);
    // Freshly inserted entries must learn their row ids, or the next save would insert them a
    // second time.
    QVERIFY(slot.defaultTimeInfo()->id() >= 0);
    for (const KxTimeInfo *entry : slot.timeModel()->timeList())
        QVERIFY(entry->id() >= 0);
}

void TestKxSlotSave::touchesOnlyItsOwnKind()
{
    // A weekday slot's reference date may also be a calendar date.
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, u"2006-07-10"_s, 1, u"date row"_s, 0, 60, 1, u""_s},
                                               {2, u"2006-07-10"_s, 8, u"monday"_s, 0, 60, 1, u""_s}}));
    auto slot = loadSlot(QDate(2006, 7, 10), KxDefs::DIT_DayOfWeek);
    QVERIFY(slot);
    QCOMPARE(slot->timeModel()->timeList().size(), 1);
    slot->timeModel()->clearTimeInfo();
    // timed() builds this entry for 2024-05-15 as a calendar date, yet the row is expected with
    // 2006-07-10 and date_type 8. The slot's own date and kind decide what is written.
    QVERIFY(slot->addTimeInfo(timed(120, 180, u"new"_s)));
    QSqlDatabase database = db();
    QVERIFY(slot->timeModel()->saveToDatabase(database));
    // The weekday row 2 is gone and its replacement has id 3, while row 1 on the same date is left
    // alone because its kind differs.
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, date, date_type, name FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"1|2006-07-10|1|date row"_s, u"3|2006-07-10|8|new"_s}));
}

void TestKxSlotSave::resetIdsInsertsEverythingAgain()
{
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, Day, 1, u"a"_s, 0, 60, 1, u""_s},
                                               {2, Day, 1, u"b"_s, 60, 120, 1, u""_s}}));
    auto slot = loadSlot(QDate(2024, 5, 15), KxDefs::DIT_Date);
    QVERIFY(slot);
    // Without ids the entries no longer claim rows 1 and 2. The save therefore removes those rows
    // and inserts the same content as 3 and 4.
    slot->timeModel()->resetTimeInfoAllIds();
    QSqlDatabase database = db();
    QVERIFY(slot->timeModel()->saveToDatabase(database));
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, name FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"3|a"_s, u"4|b"_s}));
}

void TestKxSlotSave::failedSaveLeavesFileAndIds()
{
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, Day, 1, u"a"_s, 0, 60, 1, u""_s},
                                               {2, Day, 1, u"b"_s, 60, 120, 1, u""_s},
                                               {3, Day, 1, u"c"_s, 120, 180, 1, u""_s}}));
    // The file itself refuses the second update.
    KxTest::sqlite3(m_path, u"CREATE TRIGGER refuse BEFORE UPDATE ON schedule_tbl WHEN NEW.name = 'boom' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s);
    auto slot = loadSlot(QDate(2024, 5, 15), KxDefs::DIT_Date);
    QVERIFY(slot);
    KxTimeModel *model = slot->timeModel();
    // The pointer is kept so that the id can be read again after the failed save.
    KxTimeInfo *allDay = slot->createDefaultTimeInfo(u"/new all day"_s, false); // inserted first
    model->getTimeInfo(qsizetype(1))->setName(u"boom"_s);
    QVERIFY(model->removeTimeInfoAt(2));
    // Taken after the edits, which have so far changed memory alone; the file still holds all
    // three original rows.
    const QStringList before = KxTest::scheduleRowsWithoutTime(m_path);
    const QByteArray checksum = KxTest::fileChecksum(m_path);

    QSqlDatabase database = db();
    QVERIFY(!model->saveToDatabase(database));
    QCOMPARE(KxTest::scheduleRowsWithoutTime(m_path), before);
    // The id the rolled-back insert handed out is taken back: its row is gone.
    QCOMPARE(allDay->id(), -1);
    QCOMPARE(model->getTimeInfo(qsizetype(0))->id(), 1);
    // Compares the file as a whole and so also catches changes that the row listing above would
    // not show.
    QCOMPARE(KxTest::fileChecksum(m_path), checksum);

    // Once the file accepts it, the same slot saves whole.
    model->getTimeInfo(qsizetype(1))->setName(u"b2"_s);
    // The edits outlived the failure: "c" is still removed, so row 3 goes now, and the all-day
    // entry gets id 4.
    QVERIFY(model->saveToDatabase(database));
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT id, name, url FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"1|a|"_s, u"2|b2|"_s, u"4||/new all day"_s}));
}

void TestKxSlotSave::idsNotStoredForThisSlotAreInserted_data()
{
    QTest::addColumn<qint64>("staleId");
    // An update by id alone would overwrite the neighbour's row 9 in the first case and match no
    // row in the second, losing the entry. Both must end as inserts.
    QTest::newRow("id of another slot's row") << qint64(9);
    QTest::newRow("id of no row") << qint64(40);
}

void TestKxSlotSave::idsNotStoredForThisSlotAreInserted()
{
    QFETCH(qint64, staleId);
    QVERIFY(KxTest::writeScheduleFile(m_path, {{9, u"2024-05-16"_s, 1, u"neighbour"_s, 0, 60, 1, u""_s}}));
    KxDateInfo slot(QDate(2024, 5, 15));
    KxTimeInfo copied = timed(60, 120, u"copied"_s);
    copied.setId(staleId);
    QVERIFY(slot.addTimeInfo(copied));
    // The all-day entry carries the same stale id as the copied one, so neither may be taken for
    // the other's row.
    slot.createDefaultTimeInfo(u"/all"_s, false)->setId(staleId);

    QSqlDatabase database = db();
    QVERIFY(slot.timeModel()->saveToDatabase(database));
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT date, name, url FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"2024-05-16|neighbour|"_s, u"2024-05-15||/all"_s, u"2024-05-15|copied|/data/copied"_s}));
}

void TestKxSlotSave::unreadRowsAreNotDeleted()
{
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, Day, 1, u"kept"_s, 0, 60, 1, u""_s}}));
    KxDateInfo slot(QDate(2024, 5, 15));
    // The slot was not loaded from the file, so row 1 has no entry to claim it. The flag tells the
    // save not to read that as a removal.
    slot.setStoredRowsUnread(true);
    QVERIFY(slot.addTimeInfo(timed(120, 180, u"added"_s)));
    QSqlDatabase database = db();
    QVERIFY(slot.timeModel()->saveToDatabase(database));
    QCOMPARE(KxTest::sqlite3Lines(m_path, u"SELECT name FROM schedule_tbl ORDER BY id"_s),
             QStringList({u"kept"_s, u"added"_s}));
}

void TestKxSlotSave::reloadGivesTheStoredEntries()
{
    // File order is b, all-day, a, t with starts 60, -1, 0 and 30. The timed entries must come out
    // as a, t, b, and the all-day row must not be among them.
    QVERIFY(KxTest::writeScheduleFile(m_path, {{1, Day, 1, u"b"_s, 60, 120, 1, u"/b"_s},
                                               {2, Day, 1, u""_s, -1, -1, 1, u"/all"_s},
                                               {3, Day, 1, u"a"_s, 0, 60, 1, u"/a"_s},
                                               {4, Day, 1, u"t"_s, 30, 30, 2, u""_s, ProgramJson}}));
    auto slot = loadSlot(QDate(2024, 5, 15), KxDefs::DIT_Date);
    QVERIFY(slot);
    QVERIFY(slot->defaultTimeInfo());
    QCOMPARE(slot->defaultTimeInfoUrl(), u"/all"_s);
    // Rows come in file order and take their places by start.
    QStringList names;
    for (const KxTimeInfo *entry : slot->timeModel()->timeList())
        names.append(entry->name());
    QCOMPARE(names, QStringList({u"a"_s, u"t"_s, u"b"_s}));
    // Index 1 is the trigger because its start, 30, falls between 0 and 60.
    const KxTimeInfo *trigger = slot->timeModel()->getTimeInfo(qsizetype(1));
    QCOMPARE(trigger->type(), KxDefs::TIT_Trigger);
    QCOMPARE(trigger->executableInfo().size(), 1);
    QCOMPARE(trigger->executableInfo().first().path(), u"/usr/bin/tool"_s);

    // An invalid date empties the slot's entries and answers false.
    QSqlDatabase database = db();
    // The slot still holds three timed entries at this point, so the size check below proves that
    // they were dropped and not merely that the read was refused.
    QVERIFY(!slot->timeModel()->reassignData(QDate(), database));
    QCOMPARE(slot->timeModel()->timeList().size(), 0);
}

QTEST_GUILESS_MAIN(TestKxSlotSave)
#include "tst_kxslotsave.moc"
