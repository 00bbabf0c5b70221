/*
 * Drives the holiday list model over real SQLite files and compares its rows, its signals and the
 * stored tables with what is expected. Before each test init() writes the same three-row Japanese
 * table; tests that need other rows clear the folder and write their own. Signal spies record what
 * a view would be told, while a separate sqlite3 helper reads or changes the file, so a write is
 * checked without going through the model again. The data folder and the default locale are set
 * once and shared by the whole run.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "HolidayTestSupport.h"
#include "KxClock.h"
#include "KxHolidayListModel.h"

using KxHoliday::HolidayListModel;
using namespace HolidayTest;
using namespace Qt::StringLiterals;

namespace {

// Stored out of order on purpose: by date New Year is row 0, Foundation Day row 1 and Showa Day
// row 2. The row numbers used throughout the tests rest on that order, not on the order of this
// list.
const Holidays ThreeHolidays = {
    {u"2025-04-29"_s, u"Showa Day"_s}, {u"2025-01-01"_s, u"New Year"_s}, {u"2025-02-11"_s, u"Foundation Day"_s}};

// Row n holds 2030-01-01 plus n days, so a row number and a day offset are the same thing until
// rows are deleted. A count of 7 ends at 2030-01-07, and a count of 0 gives an empty list.
Holidays consecutiveDays(int count)
{
    Holidays rows;
    for (int day = 0; day < count; ++day) {
        // addDays() carries over month ends: day 31 becomes 2030-02-01. ISO text also sorts as the
        // dates do, which keeps row and offset equal.
        const QString date = QDate(2030, 1, 1).addDays(day).toString(Qt::ISODate);
        rows.append({date, u"Day "_s + date});
    }
    return rows;
}

// Asks each row for its selected role, as a view would, instead of the model's own count. The rows
// come out ascending, whatever order they were selected in.
QList<int> selectedRows(const HolidayListModel &model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row, 0), HolidayListModel::SelectedRole).toBool())
            rows << row;
    }
    return rows;
}

// Rows reported changed in the `selected` role, as "first-last" ranges.
QStringList reportedRanges(const QSignalSpy &spy)
{
    // The spy must watch dataChanged: its arguments are the first index, the last index and the
    // list of changed roles.
    QStringList ranges;
    for (const QList<QVariant> &arguments : spy) {
        const auto roles = arguments.at(2).value<QList<int>>();
        // Only an exact match counts. A change that names further roles, or an empty list, which
        // in Qt means all roles, is left out and would show up as a missing range.
        if (roles == QList<int>{HolidayListModel::SelectedRole}) {
            ranges << u"%1-%2"_s.arg(arguments.at(0).toModelIndex().row()).arg(arguments.at(1).toModelIndex().row());
        }
    }
    return ranges;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and each row of its data table. The temporary folder lives as long as the test object
// and is removed with it.
class TestHolidayListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsInDateOrder();
    void dateLookups_data();
    void dateLookups();
    void missingTableReadsAsEmpty();
    void addHoliday();
    void addHolidayFailures();
    void updateTitle();
    void selection();
    void selectAllAndClear();
    void selectNearToday();
    void deleteHolidaysInOneTransaction();
    void failedDeletionChangesNothing();
    void localDateString_data();
    void localDateString();

private:
    // The language comes first, then the territory. This pair is the one whose table init()
    // writes.
    void open(HolidayListModel &model) { model.setLocale(QLocale::Japanese, QLocale::Japan); }

    QTemporaryDir m_home;
};

void TestHolidayListModel::initTestCase()
{
    QVERIFY(m_home.isValid());
    useDataHome(m_home);
    // A model that has had no setLocale() call is expected to stand for this locale;
    // rowsInDateOrder() checks that.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestHolidayListModel::init()
{
    // The folder is emptied first, so files or extra rows left by the test before cannot shift the
    // row numbers.
    clearHolidayDir();
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, ThreeHolidays));
}

void TestHolidayListModel::cleanup()
{
    // selectNearToday() fixes the clock. Qt Test calls cleanup() even when a test stops halfway,
    // so a fixed day is not carried into the next test by a failure.
    KxClock::setFixedDateTime({});
}

void TestHolidayListModel::rowsInDateOrder()
{
    HolidayListModel model;
    QVERIFY(model.matchesLocale(QLocale::English, QLocale::UnitedStates));
    // Only the Japan file exists at this point, so a model standing for the United States has
    // nothing to show and reads as empty.
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy lengthChanged(&model, &HolidayListModel::lengthChanged);
    open(model);
    QVERIFY(model.matchesLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(lengthChanged.count(), 1);
    // From here on the tester checks the model's consistency each time it signals a change, and
    // reports a breach as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.property("length").toLongLong(), 3);
    QCOMPARE(model.columnCount(), 2);
    const QModelIndex second = model.index(1, 0);
    QCOMPARE(model.data(second, HolidayListModel::DateRole).toString(), u"2025-02-11"_s);
    QCOMPARE(model.data(second, HolidayListModel::TitleRole).toString(), u"Foundation Day"_s);
    QCOMPARE(model.data(second, HolidayListModel::SubTitleRole).toString(), QString());
    // The value depends on when init() wrote the row, so only its format is checked.
    QVERIFY(QDateTime::fromString(model.data(second, HolidayListModel::UpdateTimeRole).toString(),
                                  u"yyyy-MM-dd HH:mm:ss"_s)
                .isValid());
    QCOMPARE(model.data(second, HolidayListModel::SelectedRole).toBool(), false);
    QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
    QCOMPARE(model.roleNames().value(HolidayListModel::SubTitleRole), QByteArray("sub_title"));

    // Not cached: a row stored behind the model's back shows at once.
    QVERIFY(KxTest::sqlite3(holidayFile(u"JP"_s),
                            u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('2024-12-31', 'Eve')"_s).isEmpty());
    // 2024-12-31 sorts before the three stored dates, so the new row becomes row 0 and pushes the
    // others down by one. No reload() was needed for either answer.
    QCOMPARE(model.length(), 4);
    QCOMPARE(model.data(model.index(0, 0), HolidayListModel::TitleRole).toString(), u"Eve"_s);
}

void TestHolidayListModel::dateLookups_data()
{
    QTest::addColumn<QString>("date");
    // The expected row counts from 0 in date order, with -1 for no such row.
    QTest::addColumn<qlonglong>("row");

    QTest::newRow("first") << "2025-01-01" << qlonglong(0);
    QTest::newRow("middle") << "2025-02-11" << qlonglong(1);
    QTest::newRow("last") << "2025-04-29" << qlonglong(2);
    QTest::newRow("not stored") << "2025-03-01" << qlonglong(-1);
    QTest::newRow("text date") << "Tue Feb 11 2025" << qlonglong(1);
    // A text that cannot be read as a date and a date that is not stored both give -1, so the
    // result alone does not tell them apart.
    QTest::newRow("unreadable") << "11/02/2025" << qlonglong(-1);
    QTest::newRow("no such day") << "2025-02-30" << qlonglong(-1);
}

void TestHolidayListModel::dateLookups()
{
    QFETCH(QString, date);
    QFETCH(qlonglong, row);
    HolidayListModel model;
    open(model);
    QCOMPARE(model.getDateIndex(date), row);
    // Row 0 is a hit as well: the "first" case fails here if existence is ever judged by a row
    // greater than 0.
    QCOMPARE(model.dateExists(date), row >= 0);
}

void TestHolidayListModel::missingTableReadsAsEmpty()
{
    HolidayListModel model;
    // The Japan file is there, but init() gave it a Japanese table only. What is missing is thus
    // the table inside an existing file, not the file.
    model.setLocale(QLocale::German, QLocale::Japan);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.getDateIndex(u"2025-01-01"_s), -1);
    QVERIFY(!model.dateExists(u"2025-01-01"_s));
    QVERIFY(!model.data(model.index(0, 0), HolidayListModel::DateRole).isValid());
    QSignalSpy selected(&model, &HolidayListModel::holidaySelected);
    // With no row to choose, nothing may be announced: a listener would otherwise get a date and a
    // row that do not exist.
    model.selectNearToday();
    QCOMPARE(selected.count(), 0);
}

void TestHolidayListModel::addHoliday()
{
    HolidayListModel model;
    open(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The selection starts on row 0, so the later check shows it moving to the added holiday
    // instead of staying or growing.
    model.setSelected(0, true);
    QSignalSpy added(&model, &HolidayListModel::holidayAdded);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy lengthChanged(&model, &HolidayListModel::lengthChanged);

    // The text left in the variable shows that a success empties the message, so a caller may
    // reuse one variable for several calls.
    QString message = u"stale"_s;
    QVERIFY(model.addHoliday(QDate(2025, 3, 20), u"Vernal Equinox"_s, &message));
    QVERIFY(message.isEmpty());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(lengthChanged.count(), 1);
    QCOMPARE(model.length(), 4);
    QCOMPARE(added.count(), 1);
    // 2025-03-20 falls between 2025-02-11 and 2025-04-29, which makes it row 2 of four.
    QCOMPARE(added.at(0), (QVariantList{u"2025-03-20"_s, qlonglong(2)}));
    QCOMPARE(selectedRows(model), QList<int>{2});
    QCOMPARE(model.selectionCount(), 1);

    // The form QML calls, without a message.
    bool ok = false;
    // A call by name finds only signatures known to the meta-object. The two-argument form must
    // exist there too, which a direct C++ call with a default argument would not show.
    QVERIFY(QMetaObject::invokeMethod(&model, "addHoliday", Q_RETURN_ARG(bool, ok), Q_ARG(QDate, QDate(2025, 5, 3)),
                                      Q_ARG(QString, u"Constitution Day"_s)));
    QVERIFY(ok);
    QCOMPARE(model.length(), 5);
}

void TestHolidayListModel::addHolidayFailures()
{
    HolidayListModel model;
    open(model);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QString message;
    // The date is already stored, so the database's own UNIQUE complaint has to reach the message
    // behind the fixed opening words.
    QVERIFY(!model.addHoliday(QDate(2025, 1, 1), u"Again"_s, &message));
    QVERIFY2(message.startsWith(u"Unable to add new holiday. "_s) && message.contains(u"UNIQUE"_s), qPrintable(message));
    // The same variable still holds the first failure's text, so this also shows that a new
    // failure replaces it.
    QVERIFY(!model.addHoliday(QDate(), u"Nothing"_s, &message));
    QCOMPARE(message, u"The specified date is not valid."_s);
    // A refused holiday must not reset the model: a reset makes views drop their scroll position
    // and current row for nothing.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.length(), 3);

    // A folder where the United States file should be: it cannot be opened.
    QVERIFY(QDir().mkpath(holidayFile(u"US"_s)));
    // SQLite cannot open a folder as a database, so this fails before any table is looked at and
    // brings a message of its own.
    HolidayListModel broken;
    broken.setLocale(QLocale::English, QLocale::UnitedStates);
    QVERIFY(!broken.addHoliday(QDate(2025, 7, 4), u"Independence Day"_s, &message));
    QCOMPARE(message, u"Unable to open the holiday file."_s);
}

void TestHolidayListModel::updateTitle()
{
    HolidayListModel model;
    open(model);
    const QString path = holidayFile(u"JP"_s);
    // All the columns named here must stay as they are when the title changes, the update time
    // included. They are read before the change and compared afterwards.
    const QStringList before = KxTest::sqlite3Lines(path, u"SELECT id, date, sub_title, note, updated FROM holidays_ja_tbl ORDER BY date"_s);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateTitle(1, u"National Foundation Day"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    // Only the title role is named, so a view need not read the other roles of that row again.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{HolidayListModel::TitleRole});
    QCOMPARE(model.data(model.index(1, 0), HolidayListModel::TitleRole).toString(), u"National Foundation Day"_s);
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT title FROM holidays_ja_tbl ORDER BY date"_s),
             (QStringList{u"New Year"_s, u"National Foundation Day"_s, u"Showa Day"_s}));
    QCOMPARE(KxTest::sqlite3Lines(path, u"SELECT id, date, sub_title, note, updated FROM holidays_ja_tbl ORDER BY date"_s),
             before);

    // Row 7 is past the three stored rows. The call must leave without a signal, so the count
    // stays at the 1 from before.
    model.updateTitle(7, u"Nothing"_s);
    QCOMPARE(changed.count(), 1);
}

void TestHolidayListModel::selection()
{
    // The three rows from init() are too few for the ranges below; seven days give rows 0 to 6.
    clearHolidayDir();
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, consecutiveDays(7)));
    HolidayListModel model;
    open(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &HolidayListModel::selectionCountChanged);

    // Shift before anything was selected starts from row 0.
    model.toggleSelected(2, Qt::ShiftModifier);
    QCOMPARE(selectedRows(model), (QList<int>{0, 1, 2}));

    // Selecting with setSelected() replaces the whole selection. It also sets the anchor, the row
    // from which later Shift ranges start.
    model.setSelected(2, true);
    QCOMPARE(selectedRows(model), QList<int>{2});
    // The Shift range was reported in one piece as 0-2. The single selection that followed
    // reported rows 0, 1 and 2 one at a time.
    QCOMPARE(reportedRanges(changed), (QStringList{u"0-2"_s, u"0-0"_s, u"1-1"_s, u"2-2"_s}));

    changed.clear();
    model.toggleSelected(5, Qt::ShiftModifier);
    QCOMPARE(selectedRows(model), (QList<int>{2, 3, 4, 5}));
    // The old selection, row 2, is reported first and then the new range from the anchor at 2 to
    // row 5, so row 2 is named twice.
    QCOMPARE(reportedRanges(changed), (QStringList{u"2-2"_s, u"2-5"_s}));
    model.toggleSelected(0, Qt::ShiftModifier); // the anchor stays at 2
    QCOMPARE(selectedRows(model), (QList<int>{0, 1, 2}));
    // Control adds one row without clearing the others, and moves the anchor to that row.
    model.toggleSelected(3, Qt::ControlModifier);
    QCOMPARE(selectedRows(model), (QList<int>{0, 1, 2, 3}));
    model.toggleSelected(5, Qt::ShiftModifier); // from the new anchor 3
    QCOMPARE(selectedRows(model), (QList<int>{3, 4, 5}));
    // Control on a row that is already selected takes it out, which leaves a gap between 3 and 5.
    model.toggleSelected(4, Qt::ControlModifier);
    QCOMPARE(selectedRows(model), (QList<int>{3, 5}));
    QCOMPARE(model.property("selectionCount").value<qsizetype>(), 2);
    QCOMPARE(counts.last().at(0).value<qsizetype>(), 2);

    // A modifier other than Shift or Control must do nothing at all; even a repeated count signal
    // would be a failure.
    const qsizetype emitted = counts.count();
    model.toggleSelected(1, Qt::AltModifier);
    QCOMPARE(counts.count(), emitted);
    QCOMPARE(selectedRows(model), (QList<int>{3, 5}));

    model.setSelected(5, false);
    QCOMPARE(selectedRows(model), QList<int>{3});
    // Row -1 clears the selection although the flag says true, so -1 can be passed on to mean no
    // row.
    model.setSelected(-1, true);
    QCOMPARE(selectedRows(model), QList<int>{});
    QCOMPARE(counts.last().at(0).value<qsizetype>(), 0);

    // The anchor outlives a reset; a shorter table then gets a range of its
    // own rows only.
    model.setSelected(6, true);
    // The anchor is at row 6 and the deletion leaves the three days up to 2030-01-03, rows 0 to 2.
    // A Shift click on row 1 asks for 1 to 6, which has to be cut to rows 1 and 2, in the count as
    // well.
    KxTest::sqlite3(holidayFile(u"JP"_s), u"DELETE FROM holidays_ja_tbl WHERE date > '2030-01-03';"_s);
    model.reload();
    model.toggleSelected(1, Qt::ShiftModifier);
    QCOMPARE(selectedRows(model), (QList<int>{1, 2}));
    QCOMPARE(model.property("selectionCount").value<qsizetype>(), 2);
}

void TestHolidayListModel::selectAllAndClear()
{
    HolidayListModel model;
    open(model);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &HolidayListModel::selectionCountChanged);

    model.setSelectedAll(false); // nothing selected: only the count
    QCOMPARE(changed.count(), 0);
    QCOMPARE(counts.count(), 1);

    model.setSelectedAll(true);
    QCOMPARE(selectedRows(model), (QList<int>{0, 1, 2}));
    QCOMPARE(reportedRanges(changed), QStringList{u"0-2"_s});
    QCOMPARE(counts.last().at(0).value<qsizetype>(), 3);

    changed.clear();
    // Row 1 is selected alone and row 2 joins it through Control. The two are neighbours, so
    // clearing them is expected as the one range 1-2 and not as two reports.
    model.setSelected(1, true);
    model.toggleSelected(2, Qt::ControlModifier);
    // Cleared again so that the reports of making the selection do not mix with those of removing
    // it.
    changed.clear();
    model.setSelectedAll(false);
    QCOMPARE(reportedRanges(changed), QStringList{u"1-2"_s});
    QCOMPARE(model.selectionCount(), 0);

    model.setSelectedAll(true);
    model.clearSelections();
    QCOMPARE(model.selectionCount(), 0);
    model.setSelectedAll(true);
    // Rows may have moved in a newly read table, so a reload drops the selection and announces a
    // count of 0.
    model.reload();
    QCOMPARE(model.selectionCount(), 0);
    QCOMPARE(counts.last().at(0).value<qsizetype>(), 0);
}

void TestHolidayListModel::selectNearToday()
{
    HolidayListModel model;
    open(model);
    QSignalSpy selected(&model, &HolidayListModel::holidaySelected);
    // From 1 February the nearest holiday that is not past is 11 February, row 1. New Year, row 0,
    // is already over.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 2, 1), QTime(12, 0)));
    model.selectNearToday();
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0), (QVariantList{u"2025-02-11"_s, qlonglong(1)}));
    QCOMPARE(selectedRows(model), QList<int>{1});

    // The time is one minute before midnight to show that only the day counts, not the hour.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 4, 29), QTime(23, 59)));
    model.selectNearToday(); // today itself counts
    QCOMPARE(selected.at(1), (QVariantList{u"2025-04-29"_s, qlonglong(2)}));

    // Every stored holiday is past now. No signal comes, and the selection made by the call before
    // stays on row 2.
    KxClock::setFixedDateTime(QDateTime(QDate(2025, 4, 30), QTime(0, 0)));
    model.selectNearToday();
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selectedRows(model), QList<int>{2});
}

// 250 rows take three statements of at most 100 dates each.
void TestHolidayListModel::deleteHolidaysInOneTransaction()
{
    clearHolidayDir();
    // Rows 5 to 254 are selected, which is 250 of 260. Rows 0 to 4 and 255 to 259 remain, so row 5
    // holds the day with offset 255 afterwards.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, consecutiveDays(260)));
    HolidayListModel model;
    open(model);
    // Control is needed here: setSelected() would replace the selection on each turn and leave one
    // row.
    for (int row = 5; row < 255; ++row)
        model.toggleSelected(row, Qt::ControlModifier);
    QCOMPARE(model.selectionCount(), 250);
    QSignalSpy failed(&model, &HolidayListModel::deletionFailed);
    QSignalSpy counts(&model, &HolidayListModel::selectionCountChanged);
    model.deleteHolidays();
    QCOMPARE(failed.count(), 0);
    QCOMPARE(model.length(), 10);
    QCOMPARE(model.selectionCount(), 0);
    QCOMPARE(counts.last().at(0).value<qsizetype>(), 0);
    QCOMPARE(model.data(model.index(5, 0), HolidayListModel::DateRole).toString(),
             QDate(2030, 1, 1).addDays(255).toString(Qt::ISODate));
}

void TestHolidayListModel::failedDeletionChangesNothing()
{
    clearHolidayDir();
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese, consecutiveDays(250)));
    // The trigger refuses the day with offset 240. With 100 dates to a statement it falls among
    // offsets 200 to 249, so two statements have already deleted their rows when the third fails,
    // and those rows must come back.
    const QString path = holidayFile(u"JP"_s);
    // The third statement hits this row.
    QVERIFY(KxTest::sqlite3(path, u"CREATE TRIGGER keep BEFORE DELETE ON holidays_ja_tbl WHEN OLD.date = '%1' "
                                  "BEGIN SELECT RAISE(ABORT, 'row is kept'); END;"_s
                                      .arg(QDate(2030, 1, 1).addDays(240).toString(Qt::ISODate)))
                .isEmpty());
    HolidayListModel model;
    open(model);
    model.setSelectedAll(true);
    // Taken just before the deletion. Equal checksums afterwards show that the file is the same
    // byte for byte, not merely that it has as many rows.
    const QByteArray before = KxTest::fileChecksum(path);
    QSignalSpy failed(&model, &HolidayListModel::deletionFailed);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.deleteHolidays();
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().contains(u"row is kept"_s), qPrintable(failed.at(0).at(0).toString()));
    // The rows are as they were, so there is no reset, and the selection is kept for the user to
    // act on again.
    QCOMPARE(reset.count(), 0);
    QCOMPARE(model.length(), 250);
    QCOMPARE(model.selectionCount(), 250);
    QCOMPARE(KxTest::fileChecksum(path), before);
}

void TestHolidayListModel::localDateString_data()
{
    // Language and territory travel as plain numbers and are cast back to their enums in
    // localDateString().
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("territory");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("expected");

    // Japanese names the weekday once: Qt's long format holds it already.
    QTest::newRow("Japanese in Japan") << int(QLocale::Japanese) << int(QLocale::Japan) << "2025-01-01"
                                       << u"2025年1月1日水曜日"_s;
    QTest::newRow("English in the US") << int(QLocale::English) << int(QLocale::UnitedStates) << "2025-01-01"
                                       << "Wednesday, January 1, 2025";
    // A date written with slashes is not in ISO form and gives an empty text, not an error or the
    // input itself.
    QTest::newRow("unreadable") << int(QLocale::Japanese) << int(QLocale::Japan) << "2025/01/01" << "";
}

void TestHolidayListModel::localDateString()
{
    QFETCH(int, language);
    QFETCH(int, territory);
    QFETCH(QString, date);
    QFETCH(QString, expected);
    HolidayListModel model;
    model.setLocale(QLocale::Language(language), QLocale::Territory(territory));
    QCOMPARE(model.localDateString(date), expected);
}

// No window is shown, so a core application is enough and the test runs without a display. The
// class is declared in a source file, so its generated meta-object code has to be included at the
// end.
QTEST_GUILESS_MAIN(TestHolidayListModel)
#include "tst_holidaylistmodel.moc"
