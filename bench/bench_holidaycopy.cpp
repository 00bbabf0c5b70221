// Copies the Japanese national-holiday list (1,067 rows of syukujitsu.csv)
// from the Japanese to the English table of the same holiday file, the case
// where reading and writing one file over two connections used to wait on
// SQLite's lock for every row. Prints the time of each step and the peak
// resident memory. Runs in a throw-away data folder.
//
//   bench_holidaycopy [rounds]

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>

#include "KxBenchSupport.h"
#include "KxHolidayDatabase.h"

using KxHoliday::Database;

namespace {

using KxBench::fail;
using KxBench::peakResidentKiB;

// Returns pairs of ISO date and title in file order. A file that can't be opened gives an empty
// list instead of an error, which shows up as a count of 0 in the first line printed.
QList<QPair<QString, QString>> nationalHolidays()
{
    QList<QPair<QString, QString>> rows;
    QFile file(QStringLiteral(KX_FIXTURES_DIR "/holidays/syukujitsu.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QStringDecoder decoder("CP932");
    // Skipping empty parts drops the piece after the last line end; mid(1) below then passes over
    // the first line.
    const QStringList lines = QString(decoder.decode(file.readAll())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        // Single M and d accept months and days without a leading zero: 1955/1/1 is stored as
        // 1955-01-01.
        const QDate date = QDate::fromString(line.section(QLatin1Char(','), 0, 0), QStringLiteral("yyyy/M/d"));
        // Section 1 without an end runs to the end of the line, so a title keeps any commas of its
        // own.
        if (date.isValid())
            rows.append({date.toString(Qt::ISODate), line.section(QLatin1Char(','), 1)});
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Text that is no number converts to 0 and is raised to 1, so the mean below never divides by
    // zero.
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    QTemporaryDir home;
    // Set before the first use of Database, so that path lookups see the temporary folder.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());

    const auto rows = nationalHolidays();
    out << "national holidays read: " << rows.size() << Qt::endl;

    QElapsedTimer timer;
    double bestMs = -1;
    double totalMs = 0;
    for (int round = 0; round < rounds; ++round) {
        // Starts each round without the rows copied by the round before.
        QFile::remove(Database::getDatabaseFilePath(QLocale::Japan));
        {
            // The block ends the lifetime of both preparing objects before the timer starts.
            Database japanese;
            japanese.setLanguage(QLocale::Japanese);
            japanese.setTerritory(QLocale::Japan);
            if (!japanese.verifyDatabase() || !japanese.openDatabase())
                return fail(out, QStringLiteral("prepare"), japanese.lastError());
            QSqlDatabase db = japanese.db();
            // One transaction for all inserts; otherwise SQLite would commit each row separately.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO holidays_ja_tbl (date, title) VALUES (?, ?)"));
            for (const auto &[date, title] : rows) {
                insert.addBindValue(date);
                insert.addBindValue(title);
                insert.exec();
            }
            insert.finish();
            db.commit();
            Database english;
            english.setLanguage(QLocale::English);
            english.setTerritory(QLocale::Japan);
            if (!english.createHolidayTable(QLocale::English, false))
                return fail(out, QStringLiteral("prepare"), english.lastError());
        }

        // Built before the timer starts, so its construction isn't measured.
        Database database;
        qint64 read = 0;
        qint64 copied = 0;
        timer.start();
        const bool ok = database.copyHolidays(QLocale::Japan, QLocale::Japanese, QLocale::Japan, QLocale::English,
                                              false, &read, &copied);
        // Taken before the check and the printing, to keep both out of the time.
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!ok)
            return fail(out, QStringLiteral("copy"), database.lastError());
        out << "round " << round + 1 << ": read " << read << ", copied " << copied << " in "
            << QString::number(ms, 'f', 1) << " ms" << Qt::endl;
        totalMs += ms;
        // The negative start value marks that no round has been timed yet.
        bestMs = bestMs < 0 ? ms : qMin(bestMs, ms);
    }
    out << "copy JP/ja -> JP/en: best " << QString::number(bestMs, 'f', 1) << " ms, mean "
        << QString::number(totalMs / rounds, 'f', 1) << " ms over " << rounds << " rounds" << Qt::endl;
    // Covers the whole process, so reading the list and the untimed inserts count too.
    out << "peak resident memory: " << peakResidentKiB() << " KiB" << Qt::endl;
    return 0;
}
