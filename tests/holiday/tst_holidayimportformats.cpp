/*
 * Checks the holiday readers at two levels. The line tests hand single CSV and iCalendar lines to
 * parseLine() and compare the parts. The import tests write or pick a data file, set territory,
 * language and path on an importer, attach a SignalLog, call start() and wait for the end; they
 * then compare the signals with the rows that sqlite3 reads back from the holiday file. Since
 * init() clears the holiday directory before each row, a holiday file found afterwards comes from
 * that row alone.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "HolidayImportTestSupport.h"
#include "HolidayTestSupport.h"
#include "KxHolidayImportHolidaysFromFile.h"
#include "KxHolidayImportHolidaysInCsv.h"
#include "KxHolidayImportHolidaysInICalendar.h"
#include "KxHolidayImportHolidaysJP.h"

using namespace HolidayTest;
using namespace Qt::StringLiterals;
using KxHoliday::ImportHolidaysFromFile;
using KxHoliday::ImportHolidaysInCsv;
using KxHoliday::ImportHolidaysInICalendar;

namespace {

// Gives each stored holiday as "date|title" in date order, so expected lists must be written in
// date order too, whatever the order in the imported file.
QStringList rows(const QString &territoryCode, const QString &languageCode)
{
    return KxTest::sqlite3Lines(holidayFile(territoryCode),
                                QStringLiteral("SELECT date || '|' || title FROM holidays_%1_tbl ORDER BY date")
                                    .arg(languageCode));
}

// The smallest calendar that yields a holiday: one all-day event, so an import of it completes
// with a count of 1. Lines end in CRLF; detectFormat_data() derives the LF variant from a copy.
const QByteArray SmallCalendar = "BEGIN:VCALENDAR\r\n"
                                 "VERSION:2.0\r\n"
                                 "BEGIN:VEVENT\r\n"
                                 "DTSTART;VALUE=DATE:20250101\r\n"
                                 "SUMMARY:New Year's Day\r\n"
                                 "END:VEVENT\r\n"
                                 "END:VCALENDAR\r\n";

} // namespace

class TestHolidayImportFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void csvLine_data();
    void csvLine();
    void icalendarLine_data();
    void icalendarLine();

    void detectFormat_data();
    void detectFormat();

    void fileImport_data();
    void fileImport();
    void governmentListSavedToDisk();
    void federalCalendarReportsWhatItStored_data();
    void federalCalendarReportsWhatItStored();
    void readerOfAnEmptyFile();

    void deltaAndOverwrite_data();
    void deltaAndOverwrite();
    void newLanguageGetsADefaultTable();
    void foreignHolidayFileIsLeftAlone();
    void destinationWithoutCodeIsRefused_data();
    void destinationWithoutCodeIsRefused();

    void abortEndsTheJobAtOnce_data();
    void abortEndsTheJobAtOnce();

private:
    QString writeFile(const QString &name, const QByteArray &content);

    // Holiday files go below m_home and the data files to import into m_files, so clearing the
    // holiday directory leaves the input alone. QTemporaryDir removes both when the test object is
    // destroyed.
    QTemporaryDir m_home;
    QTemporaryDir m_files;
};

void TestHolidayImportFormats::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_files.isValid());
    useDataHome(m_home);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

void TestHolidayImportFormats::init()
{
    clearHolidayDir();
}

// Returns the path, or an empty string when the file cannot be opened or is not written in full.
// Truncate matters because rows of one test reuse the same name: a short file must not keep the
// tail of a longer one. Empty content is fine, as 0 bytes written equals its size.
QString TestHolidayImportFormats::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return {};
    return path;
}

void TestHolidayImportFormats::csvLine_data()
{
    QTest::addColumn<bool>("japanesePreset");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date"); // empty: the line is skipped
    QTest::addColumn<QString>("title");

    // Puts the preset flag last with a default, since most rows use the plain reader, while the
    // column order stays preset, line, date, title.
    const auto row = [](const char *name, const QString &line, const char *date, const QString &title,
                        bool preset = false) {
        QTest::newRow(name) << preset << line << QString::fromLatin1(date) << title;
    };
    row("hyphens without zeros", u"2025-1-1,元日\r\n"_s, "2025-01-01", u"元日"_s);
    row("slashes with zeros", u"2025/01/13,Coming of Age Day"_s, "2025-01-13", u"Coming of Age Day"_s);
    row("blanks around fields", u"  2025-5-5 ,  Children's Day  \n"_s, "2025-05-05", u"Children's Day"_s);
    // Just the first comma separates date from name: "2025-1-20,King, Jr., Day" splits into
    // "2025-1-20" and "King, Jr., Day".
    row("further commas belong to the name", u"2025-1-20,King, Jr., Day"_s, "2025-01-20",
        u"King, Jr., Day"_s);
    // Quotes around a field are dropped, blanks outside them are ignored, and a doubled quote
    // inside stands for one.
    row("quoted fields", u"\"2025-01-13\" , \"Say \"\"hi\"\"\""_s, "2025-01-13", u"Say \"hi\""_s);
    // The mark sits in front of the year; if it were kept, the first line of such a file would not
    // parse as a date.
    row("byte order mark", u"\uFEFF2025-1-1,New Year"_s, "2025-01-01", u"New Year"_s);
    // The year needs its four digits, whereas month and day may have one, as in the first row.
    row("short date part", u"25-1-1,Too short"_s, "", {});
    row("day that does not exist", u"2025-2-30,No day"_s, "", {});
    row("month 13", u"2025-13-01,No month"_s, "", {});
    row("no name", u"2025-1-1,"_s, "", {});
    row("empty quoted name", u"2025-1-1,\"\""_s, "", {});
    // "2025/0101" gives two pieces at the slash, and a date needs three.
    row("two pieces", u"2025/0101,Broken"_s, "", {});
    row("header line", u"国民の祝日・休日月日,国民の祝日・休日名称"_s, "", {});
    row("no comma", u"2025-01-01 New Year"_s, "", {});
    // The replacement belongs to the Japanese preset and applies to a name that equals the
    // rest-day word as a whole. The next two rows fence it in: a longer name beginning with that
    // word stays, and the plain reader replaces nothing.
    row("rest day becomes substitute holiday", u"2025/2/24,休日"_s, "2025-02-24", u"振替休日"_s, true);
    row("names compare whole", u"2025/2/24,休日出勤"_s, "2025-02-24", u"休日出勤"_s, true);
    row("no replacement without the preset", u"2025/2/24,休日"_s, "2025-02-24", u"休日"_s);
}

void TestHolidayImportFormats::csvLine()
{
    QFETCH(bool, japanesePreset);
    QFETCH(QString, line);
    QFETCH(QString, date);
    QFETCH(QString, title);

    KxHoliday::ImportHolidaysJP preset;
    ImportHolidaysInCsv plain;
    // Both objects exist and the reference binds to one of them as its base class; nothing is
    // copied, which QObject classes would not allow. The preset's replacement thus has to work
    // through the base type.
    const ImportHolidaysInCsv &reader = japanesePreset ? preset : plain;
    const auto holiday = reader.parseLine(line);
    // An invalid QDate prints as an empty string, so a skipped line matches the empty date of its
    // row. Its title is then left unchecked.
    QCOMPARE(holiday.date.toString(Qt::ISODate), date);
    if (!date.isEmpty())
        QCOMPARE(holiday.title, title);
}

void TestHolidayImportFormats::icalendarLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("parameters"); // "name=value", in name order

    // VALUE is taken out of the parameters and returned as the value type, hence the empty list
    // here.
    QTest::newRow("date value") << u"DTSTART;VALUE=DATE:20250101\r\n"_s << u"DTSTART"_s << u"DATE"_s
                                << u"20250101"_s << QStringList();
    // Names and values keep their case, yet "value" in lower case is still recognised as the value
    // type.
    QTest::newRow("lower case") << u"dtstart;value=date:20250101"_s << u"dtstart"_s << u"date"_s
                                << u"20250101"_s << QStringList();
    QTest::newRow("escapes") << u"SUMMARY:A\\, B\\; C\\: D \\\\ E"_s << u"SUMMARY"_s << QString()
                             << u"A, B; C: D \\ E"_s << QStringList();
    // The line reads a\\,b and must give a\,b: the two backslashes pair up first, and the comma
    // after them is plain. Unescaping in separate passes, backslashes first, would go on to read
    // the rest as an escaped comma and give a,b.
    QTest::newRow("escaped backslash before comma")
        << u"SUMMARY:a\\\\,b"_s << u"SUMMARY"_s << QString() << u"a\\,b"_s << QStringList();
    // Colons inside quotes do not end the name part, so the value begins after the closing quote.
    // The quotes stay in the parameter's value.
    QTest::newRow("quoted parameter with colons")
        << u"SUMMARY;LANGUAGE=en;ALTREP=\"http://example.org/x\":Memorial Day"_s << u"SUMMARY"_s << QString()
        << u"Memorial Day"_s << QStringList{u"ALTREP=\"http://example.org/x\""_s, u"LANGUAGE=en"_s};
    // "==" has no name before its equal sign and is dropped, while "X=" has a name and is kept
    // with an empty value.
    QTest::newRow("parameter of only equal signs")
        << u"SUMMARY;==;X=:Name"_s << u"SUMMARY"_s << QString() << u"Name"_s << QStringList{u"X="_s};
    // From here on the lines have no usable name and value, and the result is empty in all its
    // fields. That holds even for "SUMMARY:", where the name alone could be read.
    QTest::newRow("continuation line") << u" continued"_s << QString() << QString() << QString() << QStringList();
    QTest::newRow("no name") << u":value"_s << QString() << QString() << QString() << QStringList();
    QTest::newRow("no value") << u"SUMMARY:"_s << QString() << QString() << QString() << QStringList();
    QTest::newRow("no colon") << u"SUMMARY"_s << QString() << QString() << QString() << QStringList();
    // An escaped colon does not separate name from value, so this line counts as one without a
    // colon.
    QTest::newRow("escaped colon only") << u"SUMMARY\\:x"_s << QString() << QString() << QString()
                                        << QStringList();
}

void TestHolidayImportFormats::icalendarLine()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, valueType);
    QFETCH(QString, value);
    QFETCH(QStringList, parameters);

    const auto parsed = ImportHolidaysInICalendar::parseLine(line);
    QCOMPARE(parsed.name, name);
    QCOMPARE(parsed.valueType, valueType);
    QCOMPARE(parsed.value, value);
    QStringList actual;
    // Writes each parameter back as "name=value", the form used in the data rows.
    for (auto it = parsed.parameters.cbegin(); it != parsed.parameters.cend(); ++it)
        actual << it.key() + QLatin1Char('=') + it.value();
    QCOMPARE(actual, parameters);
}

void TestHolidayImportFormats::detectFormat_data()
{
    QTest::addColumn<QByteArray>("content");
    // 0 stands for no format found, 1 for CSV and 2 for iCalendar.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("message");

    const QString undetected = u"Unable to detect the file format."_s;
    QTest::newRow("icalendar") << SmallCalendar << 2 << QString();
    QTest::newRow("icalendar with LF") << QByteArray(SmallCalendar).replace("\r\n", "\n") << 2 << QString();
    QTest::newRow("csv after four lines of notes")
        << QByteArray("Holidays\nsource: office\n\nDate,Name\n2025-01-01,New Year\n") << 1 << QString();
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow: "\xBF2025" would be read as a single escape.
    QTest::newRow("csv with byte order mark") << QByteArray("\xEF\xBB\xBF" "2025-01-01,New Year\r\n") << 1
                                              << QString();
    // The date line can be found without decoding the file, since digits, slashes and the comma
    // are plain ASCII in Shift_JIS.
    QTest::newRow("csv in Shift_JIS") << QByteArray("\x8C\xB3\x93\xFA\r\n1955/1/1,\x8C\xB3\x93\xFA\r\n") << 1
                                      << QString();
    // The first line that fits a format settles it; a calendar header further down no longer
    // counts.
    QTest::newRow("first decides") << QByteArray("2025-01-01,x\r\nBEGIN:VCALENDAR\r\n") << 1 << QString();
    // Detection is stricter than parsing. csvLine_data() accepts quoted dates and blanks before a
    // date, but a file whose only date line looks like that is not taken for CSV.
    QTest::newRow("quoted dates") << QByteArray("\"2025-01-01\",New Year\n") << 0 << undetected;
    QTest::newRow("blank before the date") << QByteArray(" 2025-01-01,New Year\n") << 0 << undetected;
    // The calendar header must be in upper case, although lines inside an event may be in lower
    // case, as a row of fileImport_data() shows.
    QTest::newRow("lower-case header") << QByteArray("begin:vcalendar\r\n") << 0 << undetected;
    QTest::newRow("empty file") << QByteArray() << 0 << undetected;
}

void TestHolidayImportFormats::detectFormat()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);
    QFETCH(QString, message);

    ImportHolidaysFromFile importer;
    importer.setImportFilePath(writeFile(QStringLiteral("detect.txt"), content));
    // Begins with text in it to show that a successful detection clears the message instead of
    // leaving the caller's old one.
    QString reason = QStringLiteral("stale");
    QCOMPARE(importer.detectFormat(&reason), format != 0);
    QCOMPARE(importer.detectedFormat(), format);
    QCOMPARE(reason, message);
}

void TestHolidayImportFormats::fileImport_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("stored");

    const QStringList stored2 = {u"2025-01-01|New Year's Day"_s, u"2025-07-04|Independence Day"_s};
    // Of the four lines two are counted: the header has no date, and 30 February does not exist.
    // The slashed date is stored with hyphens and zeros, as 2025-07-04.
    QTest::newRow("csv")
        << QByteArray("Date,Name\r\n2025-01-01,New Year's Day\r\n2025/7/4,Independence Day\r\n2025-2-30,x\r\n")
        << QStringList{u"started"_s, u"completed 2"_s, u"finished"_s} << QString() << stored2;
    // The table holds one holiday per date: the second name of a date is
    // not stored, so it is not counted.
    QTest::newRow("csv naming a date twice")
        << QByteArray("2025-01-01,New Year's Day\r\n2025-07-04,Independence Day\r\n2025-07-04,Fourth of July\r\n")
        << QStringList{u"started"_s, u"completed 2"_s, u"finished"_s} << QString() << stored2;
    // Unfolding removes the line break and exactly one blank or tab after it. "New Ye" and "ar's
    // Day" join without a gap, while "Independence" is followed by a tab and a space, and the
    // space survives. The second event also has its name before its date, so the order inside an
    // event is free.
    QTest::newRow("icalendar with LF and folded lines")
        << QByteArray("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20250101\nSUMMARY:New Ye\n ar's Day\n"
                      "END:VEVENT\nBEGIN:VEVENT\nSUMMARY:Independence\n\t Day\nDTSTART:20250704\nEND:VEVENT\n"
                      "END:VCALENDAR\n")
        << QStringList{u"started"_s, u"completed 2"_s, u"finished"_s} << QString() << stored2;
    // Folds count octets, so one may split a character's UTF-8 bytes.
    QTest::newRow("icalendar folded inside a character")
        << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250101\r\n"
                      "SUMMARY:\xE5\x85\x83\xE6\x97\r\n \xA5\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        << QStringList{u"started"_s, u"completed 1"_s, u"finished"_s} << QString()
        << QStringList{u"2025-01-01|元日"_s};
    // Dropped in turn are an event with a time, one without a name, one with a time zone and one
    // on a day that does not exist. The next event is kept: the SUMMARY of its nested alarm must
    // not become its name, and lower-case lines count. With the New Year event that makes 2; what
    // follows END:VCALENDAR is ignored.
    QTest::newRow("icalendar skips what is no all-day holiday")
        << QByteArray("BEGIN:VCALENDAR\r\n"
                      "BEGIN:VEVENT\r\nDTSTART:20250101T090000Z\r\nSUMMARY:Meeting\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250102\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nDTSTART;TZID=America/New_York:20250103T000000\r\nSUMMARY:Zoned\r\n"
                      "END:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250230\r\nSUMMARY:No such day\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nBEGIN:VALARM\r\nSUMMARY:Alarm text\r\nEND:VALARM\r\n"
                      "dtstart;value=date:20250704\r\nsummary:Independence Day\r\nend:vevent\r\n"
                      "BEGIN:VEVENT\r\nDTSTART:20250101\r\nSUMMARY:New Year's Day\r\nEND:VEVENT\r\n"
                      "END:VCALENDAR\r\n"
                      "BEGIN:VEVENT\r\nDTSTART:20251225\r\nSUMMARY:After the end\r\nEND:VEVENT\r\n")
        << QStringList{u"started"_s, u"completed 2"_s, u"finished"_s} << QString() << stored2;
    // Both lines look enough like CSV for detection to succeed, so the job starts and fails later,
    // when no line gives a holiday.
    QTest::newRow("csv without a usable holiday")
        << QByteArray("2025-02-30,No such day\n2025-1-1,\n")
        << QStringList{u"started"_s, u"error"_s, u"finished"_s}
        << u"The specified data file contains no holidays."_s << QStringList();
    QTest::newRow("icalendar without events")
        << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n")
        << QStringList{u"started"_s, u"error"_s, u"finished"_s}
        << u"The specified data file contains no holidays."_s << QStringList();
    // Here the failure comes before the job starts, so "started" is not reported. "finished" still
    // follows the error, which lets callers rely on it as the end.
    QTest::newRow("undetected format") << QByteArray("Not a holiday list\n")
                                       << QStringList{u"error"_s, u"finished"_s}
                                       << u"Unable to detect the file format."_s << QStringList();
}

void TestHolidayImportFormats::fileImport()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, reports);
    QFETCH(QString, error);
    QFETCH(QStringList, stored);

    ImportHolidaysFromFile importer;
    importer.setTerritory(QLocale::UnitedStates);
    importer.setLanguage(QLocale::English);
    // The ending .dat tells nothing about the format, so the importer has to find it in the
    // content.
    importer.setImportFilePath(writeFile(QStringLiteral("holidays.dat"), content));
    // Attached before start(), so that signals sent during that call are caught too.
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(log.entries(), reports);
    QCOMPARE(log.error(), error);
    // An empty expected list means more than no rows: a failed import must not create the holiday
    // file at all.
    if (stored.isEmpty())
        QVERIFY(!QFile::exists(holidayFile(QStringLiteral("US"))));
    else
        QCOMPARE(rows(QStringLiteral("US"), QStringLiteral("en")), stored);
}

void TestHolidayImportFormats::governmentListSavedToDisk()
{
    // The published list is Shift_JIS; a file import reads it without being
    // told the code page.
    ImportHolidaysFromFile importer;
    importer.setTerritory(QLocale::Japan);
    importer.setLanguage(QLocale::Japanese);
    importer.setImportFilePath(KxTest::fixturePath(QStringLiteral("holidays/syukujitsu.csv")));
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed 1067"_s, u"finished"_s}));

    const Holidays expected = syukujitsuRows();
    // Guards the comparison below: if the helper read fewer rows from the fixture, the expected
    // list would be wrong rather than the import.
    QCOMPARE(expected.size(), 1067);
    QStringList expectedRows;
    for (const auto &[date, title] : expected)
        expectedRows << date + QLatin1Char('|') + title;
    // The dates come first and have equal length, so sorting the joined strings gives the same
    // order as ORDER BY date in rows().
    expectedRows.sort();
    QCOMPARE(rows(QStringLiteral("JP"), QStringLiteral("ja")), expectedRows);
}

void TestHolidayImportFormats::federalCalendarReportsWhatItStored_data()
{
    // Delta keeps the name that came first for a date, even when both come from the same file;
    // overwrite lets the later one win. Either way the date is stored and counted once.
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("title"); // of the date the calendar names twice
    QTest::newRow("delta") << false << u"Inauguration Day"_s;
    // The calendar's later event on that date names another holiday.
    QTest::newRow("overwrite") << true << u"Washington’s Birthday"_s;
}

void TestHolidayImportFormats::federalCalendarReportsWhatItStored()
{
    QFETCH(bool, overwrite);
    QFETCH(QString, title);

    // What an import of the calendar reports, or nothing when it does not
    // end.
    const auto import = [overwrite] {
        // A new importer for each call, so the second import depends on the stored file alone and
        // on nothing kept from the first run.
        ImportHolidaysFromFile importer;
        importer.setTerritory(QLocale::UnitedStates);
        importer.setLanguage(QLocale::English);
        importer.setOverwrite(overwrite);
        importer.setImportFilePath(KxTest::fixturePath(QStringLiteral("holidays/opm-federal-holidays.ics")));
        SignalLog log(&importer);
        importer.start();
        return log.waitForEnd() ? log.entries() : QStringList();
    };

    // 256 events on 255 dates: 2017-01-20 is named twice.
    QCOMPARE(import(), (QStringList{u"started"_s, u"completed 255"_s, u"finished"_s}));
    // The reported count is checked against the table itself, so a right number in the signal
    // cannot hide a wrong number of rows.
    const QString file = holidayFile(QStringLiteral("US"));
    QCOMPARE(KxTest::sqlite3(file, QStringLiteral("SELECT count(*) FROM holidays_en_tbl")).trimmed(), u"255"_s);
    QCOMPARE(KxTest::sqlite3(file, QStringLiteral("SELECT title FROM holidays_en_tbl WHERE date = '2017-01-20'"))
                 .trimmed(),
             title);

    // The same file again: delta finds every date stored already.
    QCOMPARE(import(), (QStringList{u"started"_s, u"completed %1"_s.arg(overwrite ? 255 : 0), u"finished"_s}));
}

void TestHolidayImportFormats::readerOfAnEmptyFile()
{
    ImportHolidaysInCsv reader;
    reader.setTerritory(QLocale::Japan);
    reader.setLanguage(QLocale::Japanese);
    // A reader used directly is switched to file data by this call; the tests that go through
    // ImportHolidaysFromFile mostly do without it.
    reader.setEnableFileDataImport(true);
    // detectFormat() finds no format in an empty file, so the CSV reader is run directly here to
    // reach its own message for this case.
    reader.setImportFilePath(writeFile(QStringLiteral("empty.csv"), QByteArray()));
    SignalLog log(&reader);
    reader.start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"error"_s, u"finished"_s}));
    QCOMPARE(log.error(), u"The specified data file is empty."_s);
    QVERIFY(!QFile::exists(holidayFile(QStringLiteral("JP"))));
}

void TestHolidayImportFormats::deltaAndOverwrite_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QStringList>("stored"); // date|title|sub_title|note|updated changed
    QTest::addColumn<int>("count"); // the holidays the import reports stored

    // Of three dates in the file, two are stored already. Delta adds just 2025-01-13 and reports
    // 1, leaving the other names and update times as they were.
    QTest::newRow("delta keeps stored names")
        << false
        << QStringList{u"2025-01-01|Stored New Year|sub|note|0"_s, u"2025-01-13|Coming of Age Day|||1"_s,
                       u"2025-02-11|Stored Foundation Day|||0"_s}
        << 1;
    // Overwrite reports 3, but replaces no more than the name and the update time: the "sub" and
    // "note" texts of 2025-01-01 must survive.
    QTest::newRow("overwrite replaces names and update times")
        << true
        << QStringList{u"2025-01-01|New Year's Day|sub|note|1"_s, u"2025-01-13|Coming of Age Day|||1"_s,
                       u"2025-02-11|National Foundation Day|||1"_s}
        << 3;
}

void TestHolidayImportFormats::deltaAndOverwrite()
{
    QFETCH(bool, overwrite);
    QFETCH(QStringList, stored);
    QFETCH(int, count);

    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese,
                            {{u"2025-01-01"_s, u"Stored New Year"_s}, {u"2025-02-11"_s, u"Stored Foundation Day"_s}}));
    const QString file = holidayFile(QStringLiteral("JP"));
    // Sets the update times to a fixed moment in the past, so that a later change shows without
    // knowing the time of the import. An empty result means that sqlite3 printed nothing.
    QCOMPARE(KxTest::sqlite3(file, QStringLiteral("UPDATE holidays_ja_tbl SET updated = '2000-01-01 00:00:00', "
                                                  "sub_title = 'sub', note = 'note' WHERE date = '2025-01-01';"
                                                  "UPDATE holidays_ja_tbl SET updated = '2000-01-01 00:00:00';")),
             QString());

    ImportHolidaysFromFile importer;
    importer.setTerritory(QLocale::Japan);
    importer.setLanguage(QLocale::Japanese);
    importer.setOverwrite(overwrite);
    importer.setImportFilePath(writeFile(QStringLiteral("delta.csv"),
                                         "2025-01-01,New Year's Day\n2025-01-13,Coming of Age Day\n"
                                         "2025-02-11,National Foundation Day\n"));
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    // A date whose stored name delta keeps was not imported.
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed %1"_s.arg(count), u"finished"_s}));
    // The last column is 1 where the import touched the row and 0 where the old time still stands.
    // ifnull() turns NULL into an empty string; sqlite3 puts "|" between columns, which gives
    // "2025-01-13|Coming of Age Day|||1".
    QCOMPARE(KxTest::sqlite3Lines(file, QStringLiteral("SELECT date, title, ifnull(sub_title, ''), ifnull(note, ''), "
                                                       "updated > '2000-01-01 00:00:00' FROM holidays_ja_tbl "
                                                       "ORDER BY date")),
             stored);
}

void TestHolidayImportFormats::newLanguageGetsADefaultTable()
{
    // The file for Japan exists with its Japanese table, so importing English has to add a table
    // to it rather than create a file.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    ImportHolidaysFromFile importer;
    importer.setTerritory(QLocale::Japan);
    importer.setLanguage(QLocale::English);
    importer.setImportFilePath(writeFile(QStringLiteral("en.ics"), SmallCalendar));
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"completed 1"_s, u"finished"_s}));
    // The new table is entered next to the old one, and both are marked as default: the flag holds
    // within a language, so English does not take it from Japanese.
    QCOMPARE(KxTest::sqlite3Lines(holidayFile(QStringLiteral("JP")),
                                  QStringLiteral("SELECT language_code, default_language FROM tables_tbl "
                                                 "ORDER BY language_code")),
             (QStringList{u"en|1"_s, u"ja|1"_s}));
    QCOMPARE(rows(QStringLiteral("JP"), QStringLiteral("en")), QStringList{u"2025-01-01|New Year's Day"_s});
}

void TestHolidayImportFormats::foreignHolidayFileIsLeftAlone()
{
    const QString file = holidayFile(QStringLiteral("US"));
    // A valid SQLite database under the name of the US holiday file, but with somebody else's
    // table in it.
    QCOMPARE(KxTest::sqlite3(file, QStringLiteral("CREATE TABLE accounts (id INTEGER, name TEXT);"
                                                  "INSERT INTO accounts VALUES (1, 'a');")),
             QString());
    // Taken after the table is made and before the import. Comparing checksums also catches
    // changes that a look at the tables would not show, such as a rewritten header.
    const QByteArray checksum = KxTest::fileChecksum(file);

    ImportHolidaysFromFile importer;
    importer.setTerritory(QLocale::UnitedStates);
    importer.setLanguage(QLocale::English);
    importer.setImportFilePath(writeFile(QStringLiteral("us.ics"), SmallCalendar));
    SignalLog log(&importer);
    importer.start();
    QVERIFY(log.waitForEnd());
    // Unlike a refused destination, this one is reported after "started": the job is under way
    // when the existing file turns out not to be a holiday file.
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"error"_s, u"finished"_s}));
    QVERIFY2(log.error().contains(u"not a holiday file"_s), qPrintable(log.error()));
    QCOMPARE(KxTest::fileChecksum(file), checksum);
}

void TestHolidayImportFormats::destinationWithoutCodeIsRefused_data()
{
    QTest::addColumn<bool>("fileImporter"); // else the CSV reader itself
    QTest::addColumn<QString>("territoryCode");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<QString>("error");

    const QString noTerritory =
        u"No country/region to import the holidays into is chosen, or it is not supported."_s;
    const QString noLanguage = u"No language to import the holidays into is chosen, or it is not supported."_s;
    // The territory and language codes go through QLocale in the test. Empty and unknown codes
    // both come out as AnyTerritory or AnyLanguage, so each pair of rows must end in the same
    // message.
    QTest::newRow("no territory") << true << QString() << u"ja"_s << noTerritory;
    QTest::newRow("unknown territory") << true << u"ZZ"_s << u"ja"_s << noTerritory;
    QTest::newRow("no language") << true << u"JP"_s << QString() << noLanguage;
    QTest::newRow("unknown language") << true << u"JP"_s << u"qqq"_s << noLanguage;
    QTest::newRow("reader, no territory") << false << QString() << u"ja"_s << noTerritory;
    QTest::newRow("reader, no language") << false << u"JP"_s << QString() << noLanguage;
}

// An import whose territory or language has no code (nothing chosen on the
// page, or a code Qt does not know) would make a file "holidays_.db" or a
// table "holidays__tbl" that no list shows: it is refused before anything
// is written, and no holiday file or table comes into being.
void TestHolidayImportFormats::destinationWithoutCodeIsRefused()
{
    QFETCH(bool, fileImporter);
    QFETCH(QString, territoryCode);
    QFETCH(QString, languageCode);
    QFETCH(QString, error);

    // With a valid file for Japan in place, the rows that lack a language could add a table to it,
    // and the comparison of table names would show that.
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    const QStringList filesBefore = QDir(holidayDir()).entryList(QDir::Files);
    // sqlite_master lists indexes along with tables, so a stray index would be noticed as well.
    const auto tables = [] {
        return KxTest::sqlite3Lines(holidayFile(QStringLiteral("JP")),
                                    QStringLiteral("SELECT name FROM sqlite_master ORDER BY name"));
    };
    const QStringList tablesBefore = tables();

    // Held through the base class, whose interface covers all that the test calls, so both kinds
    // run through the same steps.
    std::unique_ptr<KxHoliday::AbstractImportHolidays> importer;
    if (fileImporter)
        importer = std::make_unique<ImportHolidaysFromFile>();
    else
        importer = std::make_unique<ImportHolidaysInCsv>();
    importer->setTerritory(QLocale::codeToTerritory(territoryCode));
    // AnyLanguageCode lets QLocale accept every kind of language code it knows, so "qqq" fails for
    // being unknown and not for its length.
    importer->setLanguage(QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode));
    importer->setImportFilePath(writeFile(QStringLiteral("holidays.csv"), "2025-01-01,New Year's Day\r\n"));
    importer->setEnableFileDataImport(true);
    SignalLog log(importer.get());
    importer->start();
    QVERIFY(log.waitForEnd());
    QCOMPARE(QDir(holidayDir()).entryList(QDir::Files), filesBefore);
    QCOMPARE(tables(), tablesBefore);
    // No "started": the refusal comes before the job begins, as with an undetected format.
    QCOMPARE(log.entries(), (QStringList{u"error"_s, u"finished"_s}));
    QCOMPARE(log.error(), error);
}

void TestHolidayImportFormats::abortEndsTheJobAtOnce_data()
{
    QTest::addColumn<bool>("fileImporter");
    QTest::newRow("reader") << false;
    // The file importer hands the work to a reader, so its abort has to stop that one too, and the
    // end must still be reported once.
    QTest::newRow("file importer and its reader") << true;
}

void TestHolidayImportFormats::abortEndsTheJobAtOnce()
{
    QFETCH(bool, fileImporter);

    std::unique_ptr<KxHoliday::AbstractImportHolidays> importer;
    if (fileImporter) {
        importer = std::make_unique<ImportHolidaysFromFile>();
    } else {
        importer = std::make_unique<ImportHolidaysInICalendar>();
        importer->setEnableFileDataImport(true);
    }
    importer->setTerritory(QLocale::UnitedStates);
    importer->setLanguage(QLocale::English);
    importer->setImportFilePath(writeFile(QStringLiteral("abort.ics"), SmallCalendar));
    SignalLog log(importer.get());
    importer->start();
    // No event loop runs between start() and abort(), so the test relies on start() returning
    // before anything is stored.
    importer->abort(); // before the store runs
    QVERIFY(log.waitForEnd());
    // Leaves time for work that was already queued, which would show up as an extra entry or as a
    // holiday file.
    QTest::qWait(100);
    QCOMPARE(log.entries(), (QStringList{u"started"_s, u"aborted"_s, u"finished"_s}));
    QVERIFY(!QFile::exists(holidayFile(QStringLiteral("US"))));

    importer->abort(); // after the end: nothing more
    // An aborted importer is used up: neither a second abort nor a new start adds a signal, and
    // the log stays at three entries. Another import needs a new object.
    importer->start();
    QTest::qWait(50);
    QCOMPARE(log.entries().size(), 3);
}

// Needs no display, as it sets up a QCoreApplication; the event loop behind waitForEnd() and
// qWait() works with that.
QTEST_GUILESS_MAIN(TestHolidayImportFormats)
#include "tst_holidayimportformats.moc"
