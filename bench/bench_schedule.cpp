// What a user waits for with a large schedule, each case beside a bare Qt SQL
// baseline doing the same work on the same data in the same run:
//
//   open      the controller's reset (four containers, every slot and entry)
//             vs one SELECT of every row into plain structs
//   save      a save without edits, and one after about 5% of the entries
//             changed, vs every row written by one prepared INSERT in one
//             transaction, then VACUUM
//   look-up   the entry in force at a random minute, per call, vs one
//             prepared indexed SELECT on an open connection
//   import    the Japanese national-holiday CSV into a new holiday file vs
//             decoding, parsing, creating the file and its table and
//             inserting in one transaction
//
// The schedule is generated: two years of date slots holding `entries`
// entries (timed entries and triggers with a program) plus weekday, holiday
// and default entries. Each case runs `rounds` rounds, project and baseline
// taking turns at going first; it prints the medians, the median of the
// per-round ratios and the peak resident memory while each side ran. Runs in
// a throw-away data folder.
//
//   bench_schedule [entries] [rounds] [look-ups per round]

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

#include "KxBenchSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxClock.h"
#include "KxDataInfo.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxHolidayDatabase.h"
#include "KxHolidayImportHolidaysInCsv.h"
#include "KxScheduleGenerator.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

using KxBench::fail;
using KxBench::Row;
using KxBench::RowColumns;

// The resident-set peak since the last reset; the kernel lets a process
// reset it, so each side of a case gets its own figure.
void resetPeak()
{
    // The reset counts for the whole process, so it has to come right before the side being
    // measured. Memory still resident at that moment is the floor of the next figure.
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the peak is not reset and later figures cover everything since
    // the last reset that worked.
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

long peakKiB()
{
    // VmHWM is the figure the reset acts on, so it is read first. The helper's figure is used only
    // when the file or the line is not there.
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return KxBench::peakResidentKiB();
    for (const QByteArray &line : file.readAll().split('\n')) {
        // For a line such as "VmHWM:   51200 kB", mid(6) drops the label, trimming drops the
        // padding, and the first field gives 51200.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return KxBench::peakResidentKiB();
}

double median(QList<double> values)
{
    // The list is a copy, so sorting leaves the caller's values in round order.
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // Seven values give the one at index 3, four give the mean of those at indexes 1 and 2, and an
    // empty list gives 0.
    return n == 0 ? 0 : (n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2);
}

// One case: each side prepares what it needs, times only its work and
// returns the time in the case's unit.
struct Case
{
    QString name;
    QString unit;
    // Both functions return only a time. A failure goes into a flag they capture, which the round
    // loop checks after both have run.
    std::function<double()> project;
    std::function<double()> bare;
};

QString figure(double value)
{
    // Small figures keep two decimals and larger ones a single decimal: 3.14159 prints as 3.14 and
    // 12.34 as 12.3.
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

QSqlDatabase bareConnection(const QString &name, const QString &path)
{
    // The name stays registered until removeDatabase is called. Callers keep the connection and
    // its queries in an inner block, because Qt wants them destroyed before the name is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // The result is not looked at here. In writeAll and bareImport a failed open shows as a
    // transaction that cannot begin.
    db.open();
    return db;
}

bool writeAll(const QString &path, const std::vector<Row> &rows)
{
    bool ok = false;
    {
        QSqlDatabase db = bareConnection(QStringLiteral("bare-write"), path);
        // One transaction round the delete and all inserts means one commit. Without it SQLite
        // would commit every row by itself, and the baseline would mostly time the disk.
        ok = db.transaction();
        QSqlQuery remove(db);
        // The old rows go first, so the table ends up holding exactly the rows passed in.
        ok = ok && remove.exec(QStringLiteral("DELETE FROM schedule_tbl"));
        QSqlQuery insert(db);
        // Version, time and user are constants. The eight placeholders stand for RowColumns, so
        // its order and the bind positions 0 to 7 below must change together.
        ok = ok && insert.prepare(QStringLiteral("INSERT INTO schedule_tbl (version, updatetime, user, %1) VALUES "
                                                 "('3.0.0.0', '2024-01-01 00:00:00', '', ?, ?, ?, ?, ?, ?, ?, ?)")
                                      .arg(RowColumns));
        for (const Row &row : rows) {
            // Once a step has failed, no further row is tried and the commit below is skipped.
            if (!ok)
                break;
            insert.bindValue(0, row.date);
            insert.bindValue(1, row.dateType);
            insert.bindValue(2, row.name);
            insert.bindValue(3, row.start);
            insert.bindValue(4, row.end);
            insert.bindValue(5, row.type);
            insert.bindValue(6, row.url);
            insert.bindValue(7, row.extra);
            ok = insert.exec();
        }
        insert.finish();
        ok = ok && db.commit();
        // SQLite refuses VACUUM inside a transaction, so it comes after the commit. Its result
        // does not count towards the return value.
        QSqlQuery vacuum(db);
        vacuum.exec(QStringLiteral("VACUUM"));
    }
    // The block above has ended, so no connection or query still uses the name, and the next call
    // can register it again.
    QSqlDatabase::removeDatabase(QStringLiteral("bare-write"));
    return ok;
}

// About 5% of the entries change: in every third slot with three entries or
// more, two are renamed, the last one removed and one added at 23:40.
void editWindow(KxCalendarManager *manager, int round)
{
    const QList<KxDateInfo *> dates = manager->getDateInfoContainer(KxDefs::DIT_Date)->dateList(true);
    for (qsizetype i = 0; i < dates.size(); i += 3) {
        KxTimeModel *timeModel = dates.at(i)->timeModel();
        // With three entries the two renamed ones and the removed one are different. In a shorter
        // list the removal would take away an entry just renamed.
        if (timeModel->timeList().size() < 3)
            continue;
        // The round number makes the name differ from the one the round before gave, so each save
        // meets a real change.
        timeModel->getTimeInfo(qsizetype(0))->setName(QStringLiteral("renamed %1").arg(round));
        timeModel->getTimeInfo(qsizetype(1))->setName(QStringLiteral("renamed %1").arg(round));
        timeModel->removeTimeInfoAt(timeModel->timeList().size() - 1);
        // Times are minutes of the day: 1420 is 23 * 60 + 40, and 1439 is 23:59.
        KxTimeInfo entry(dates.at(i)->date(), 1420.0, 1439.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
        dates.at(i)->addTimeInfo(entry);
    }
}

void editRows(std::vector<Row> &rows, int round)
{
    std::vector<Row> edited;
    edited.reserve(rows.size());
    // In each block of 40 rows one is renamed, one dropped and one doubled, so the count hardly
    // moves: 80 rows stay 80. The changes build up over the rounds, as they do in the window's
    // schedule.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row row = rows.at(i);
        if (i % 40 == 0) {
            row.name = QStringLiteral("renamed %1").arg(round);
        } else if (i % 40 == 1) {
            continue;
        } else if (i % 40 == 2) {
            // The original goes in here and the changed row at the end of the loop body, so the
            // copy at 23:40 keeps the date and the other columns.
            edited.push_back(row);
            row.start = 1420;
            row.end = 1439;
        }
        edited.push_back(row);
    }
    rows.swap(edited);
}

struct Holiday
{
    // In ISO form, such as 2024-01-01, which is what goes into the table's date column.
    QString date;
    QString title;
};

bool bareImport(const QString &csvPath, const QString &path)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // CP932 is the Windows code page for Japanese. The bytes must be decoded before the text is
    // split or the titles compared as text.
    QStringDecoder decoder("CP932");
    const QString text = decoder.decode(file.readAll());
    std::vector<Holiday> holidays;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // The pattern takes months and days without leading zeros, so 2024/1/8 is stored as
        // 2024-01-08. A line whose first field is no date, such as a heading, is passed over.
        const QDate date = QDate::fromString(line.section(QLatin1Char(','), 0, 0), QStringLiteral("yyyy/M/d"));
        if (date.isValid())
            holidays.push_back({date.toString(Qt::ISODate), line.section(QLatin1Char(','), 1)});
    }
    bool ok = false;
    {
        QSqlDatabase db = bareConnection(QStringLiteral("bare-import"), path);
        // Creating the table and index belongs to the same transaction as the rows, so a new file
        // costs one commit.
        ok = db.transaction();
        QSqlQuery create(db);
        ok = ok && create.exec(QStringLiteral("CREATE TABLE holidays (id INTEGER PRIMARY KEY, date TEXT UNIQUE, title TEXT)"));
        ok = ok && create.exec(QStringLiteral("CREATE INDEX holidays_idx ON holidays (date)"));
        QSqlQuery insert(db);
        // The date column is unique, so a second line for the same date is skipped without an
        // error and the first title stays.
        ok = ok && insert.prepare(QStringLiteral("INSERT OR IGNORE INTO holidays (date, title) VALUES (?, ?)"));
        for (const Holiday &holiday : holidays) {
            if (!ok)
                break;
            insert.bindValue(0, holiday.date);
            insert.bindValue(1, holiday.title);
            ok = insert.exec();
        }
        insert.finish();
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare-import"));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen while the application object is built, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The folder is deleted with this object at the end of main, and every file the run makes lies
    // in it.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const auto argument = [&](int index, int fallback) {
        // An argument that is zero, negative or not a number becomes 1. A missing one takes the
        // fallback.
        return argc > index ? qMax(1, QString::fromLocal8Bit(argv[index]).toInt()) : fallback;
    };
    const int entries = argument(1, 20000);
    const int rounds = argument(2, 7);
    const int lookUps = argument(3, 2000);

    const QDate today = KxClock::currentDate();
    const QDate first = today.addYears(-1);
    const QDate last = today.addYears(1);
    const QString path = home.filePath(QStringLiteral("bench.lvkep"));
    const QString barePath = home.filePath(QStringLiteral("bare.lvkep"));
    QString error;
    if (!KxBench::generateSchedule(path, first, last, entries, &error))
        return fail(out, QStringLiteral("generate"), error);
    // Copied before any window opens the schedule, so both sides start from the same rows and then
    // write to files of their own.
    QFile::copy(path, barePath);
    // daysTo leaves out the first day, hence the + 1: a span of 730 days is printed as 731.
    out << "schedule: " << entries << " date entries over " << first.daysTo(last) + 1
        << " days, plus 90 weekday, holiday and default entries; " << rounds << " rounds" << Qt::endl;

    // The window whose saves are timed; the open case makes windows of its own.
    auto *window = new KxCalendarManager(nullptr, path);
    window->reset();
    if (!window->lastLoadError().isEmpty())
        return fail(out, QStringLiteral("load"), window->lastLoadError());
    qsizetype loaded = 0;
    for (const KxDateInfo *slot : window->getDateInfoContainer(KxDefs::DIT_Date)->dateList(false))
        loaded += slot->timeInfoCount();
    out << "date entries loaded by a window: " << loaded << Qt::endl;
    // This is the bare side's counterpart of the window's loaded schedule. The save cases write it
    // and editRows changes it.
    std::vector<Row> bareRows = KxBench::readRows(barePath);

    // Random minutes over the schedule's dates and a week either side.
    QList<QDateTime> minutes;
    // A fixed seed gives the same sequence of draws in each run, and both sides go through the
    // same list.
    QRandomGenerator random(23);
    for (int i = 0; i < lookUps; ++i) {
        // With 730 days between the dates, bounded(745) gives 0 to 744. Less 7, that is day -7 to
        // day 737, a week past the last date.
        const QDate date = first.addDays(random.bounded(int(first.daysTo(last)) + 15) - 7);
        minutes.append(QDateTime(date, QTime::fromMSecsSinceStartOfDay(random.bounded(1440) * 60000)));
    }

    QElapsedTimer timer;
    const auto elapsedMs = [&timer] { return timer.nsecsElapsed() / 1e6; };
    // Each side has its own counter because they take turns at going first. Both still reach the
    // same number within a round.
    int editRound = 0;
    int bareEditRound = 0;
    bool failed = false;
    const QString csv = QStringLiteral(KX_FIXTURES_DIR "/holidays/syukujitsu.csv");
    const QString csvCopy = home.filePath(QStringLiteral("syukujitsu.csv"));
    QFile::copy(csv, csvCopy);

    // The order matters, because each case runs all its rounds before the next begins. Open and
    // the plain save see the generated schedule, while the look-ups run on files the edit case has
    // already changed. The functions refer to main's locals, so the list must not outlive them.
    const QList<Case> cases = {
        {QStringLiteral("open (controller reset, four containers)"), QStringLiteral("ms"),
         [&] {
             auto *manager = new KxCalendarManager(nullptr, path);
             // Construction and deletion of the manager stay outside the measured time; only the
             // reset counts.
             timer.start();
             manager->reset();
             const double ms = elapsedMs();
             failed |= !manager->lastLoadError().isEmpty();
             delete manager;
             return ms;
         },
         [&] {
             timer.start();
             const std::vector<Row> rows = KxBench::readRows(barePath);
             const double ms = elapsedMs();
             // The file was last written from bareRows or is still the original copy, so another
             // count means that the read failed.
             failed |= rows.size() != bareRows.size();
             return ms;
         }},
        {QStringLiteral("save, no edits"), QStringLiteral("ms"),
         [&] {
             timer.start();
             failed |= !window->getCalendarModel()->saveAll();
             return elapsedMs();
         },
         [&] {
             timer.start();
             failed |= !writeAll(barePath, bareRows);
             return elapsedMs();
         }},
        {QStringLiteral("save after ~5% edits"), QStringLiteral("ms"),
         [&] {
             // The edits are made before the timer starts, so only the save is measured.
             editWindow(window, ++editRound);
             timer.start();
             failed |= !window->getCalendarModel()->saveAll();
             return elapsedMs();
         },
         [&] {
             editRows(bareRows, ++bareEditRound);
             timer.start();
             failed |= !writeAll(barePath, bareRows);
             return elapsedMs();
         }},
        {QStringLiteral("look-up of the entry in force, per call"), QStringLiteral("us"),
         [&] {
             const QLocale locale(QLocale::Japanese, QLocale::Japan);
             timer.start();
             for (const QDateTime &minute : std::as_const(minutes)) {
                 KxDataInfo::ErrorInfo info;
                 KxDataInfo::getTimeInfoBySpecifyTime(minute, path, locale, true, &info);
                 // Only a reported error fails the case. Whether an entry was found is not
                 // checked.
                 failed |= info.hasError;
             }
             // Milliseconds for the whole list become microseconds per call: 50 ms over 2000
             // minutes is 25 us.
             return elapsedMs() * 1000 / minutes.size();
         },
         [&] {
             double us = 0;
             {
                 QSqlDatabase db = bareConnection(QStringLiteral("bare-lookup"), barePath);
                 QSqlQuery query(db);
                 query.setForwardOnly(true);
                 // Opening and preparing happen before the timer starts, so each measured look-up
                 // is binding, running and reading the first row.
                 query.prepare(QStringLiteral("SELECT %1 FROM schedule_tbl WHERE date = ? AND date_type = 1 "
                                              "AND type = 1 AND start_time <= ? AND end_time > ? "
                                              "ORDER BY end_time DESC")
                                   .arg(RowColumns));
                 timer.start();
                 for (const QDateTime &minute : std::as_const(minutes)) {
                     // The columns hold minutes of the day, so 23:40 becomes 1420. The end is
                     // exclusive: an entry from 600 to 660 matches minute 600 but not 660.
                     const double m = minute.time().msecsSinceStartOfDay() / 60000.0;
                     query.bindValue(0, minute.date().toString(QStringLiteral("yyyy-MM-dd")));
                     query.bindValue(1, m);
                     query.bindValue(2, m);
                     if (query.exec() && query.next()) {
                         // The row is copied into the struct though nobody uses it, so that
                         // reading the columns is part of the time.
                         const Row row = KxBench::rowOf(query);
                         Q_UNUSED(row)
                     }
                     query.finish();
                 }
                 us = elapsedMs() * 1000 / minutes.size();
             }
             QSqlDatabase::removeDatabase(QStringLiteral("bare-lookup"));
             return us;
         }},
        {QStringLiteral("Japanese CSV into a new holiday file"), QStringLiteral("ms"),
         [&] {
             // Without this the second round would import into the file the first one left.
             QFile::remove(KxHoliday::Database::getDatabaseFilePath(QLocale::Japan));
             KxHoliday::ImportHolidaysInCsv importer;
             importer.setTerritory(QLocale::Japan);
             importer.setLanguage(QLocale::Japanese);
             importer.setImportFilePath(csvCopy);
             importer.setEnableFileDataImport(true);
             QEventLoop loop;
             QObject::connect(&importer, &KxHoliday::AbstractImportHolidays::finished, &loop, &QEventLoop::quit);
             QObject::connect(&importer, &KxHoliday::AbstractImportHolidays::errorOccurred, &loop,
                              [&](const QString &message) { error = message; });
             timer.start();
             importer.start();
             // The import may finish inside start(). The quit signal would then have come before
             // the loop ran, and exec() would wait for one that never comes.
             if (!importer.hasFinished())
                 loop.exec();
             const double ms = elapsedMs();
             // An import that handled no data counts as failed, so an empty run cannot pass for a
             // fast one.
             failed |= importer.processedDataCount() == 0;
             return ms;
         },
         [&] {
             const QString file = home.filePath(QStringLiteral("bare-holidays.db"));
             QFile::remove(file);
             timer.start();
             failed |= !bareImport(csvCopy, file);
             return elapsedMs();
         }},
    };

    out << "case | project (median) | bare (median) | ratio of medians | median of paired ratios | "
           "peak RSS project / bare"
        << Qt::endl;
    for (const Case &c : cases) {
        QList<double> project;
        QList<double> bare;
        QList<double> ratios;
        long projectPeak = 0;
        long barePeak = 0;
        for (int round = 0; round < rounds; ++round) {
            double p = 0;
            double b = 0;
            // The peak is reset before each run and the highest over the rounds is kept, so one
            // side's allocations do not raise the other's peak, apart from what is still resident.
            const auto runProject = [&] {
                resetPeak();
                p = c.project();
                projectPeak = qMax(projectPeak, peakKiB());
            };
            const auto runBare = [&] {
                resetPeak();
                b = c.bare();
                barePeak = qMax(barePeak, peakKiB());
            };
            // Even rounds start with the project and odd ones with the baseline, so neither side
            // always profits from caches the other has warmed.
            if (round % 2 == 0) {
                runProject();
                runBare();
            } else {
                runBare();
                runProject();
            }
            if (failed)
                return fail(out, c.name, error.isEmpty() ? QStringLiteral("a step failed") : error);
            project.append(p);
            bare.append(b);
            // The two times come from the same round, so a slow spell of the machine touches both
            // and largely cancels out. A baseline time of zero gives 0 instead of a division by
            // zero.
            ratios.append(b > 0 ? p / b : 0);
        }
        const double pm = median(project);
        const double bm = median(bare);
        // The two ratios can differ. Project times 10, 20, 30 against 10, 10, 30 give medians 20
        // and 10, so 2.00x, while the paired ratios 1, 2, 1 have the median 1.00x.
        out << c.name << " | " << figure(pm) << ' ' << c.unit << " | " << figure(bm) << ' ' << c.unit << " | "
            << QString::number(bm > 0 ? pm / bm : 0, 'f', 2) << "x | " << QString::number(median(ratios), 'f', 2)
            << "x | " << projectPeak / 1024 << " / " << barePeak / 1024 << " MiB" << Qt::endl;
    }
    delete window;
    out << "peak resident memory of the run: " << KxBench::peakResidentKiB() / 1024 << " MiB" << Qt::endl;
    return 0;
}
