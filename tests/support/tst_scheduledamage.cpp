/*
 * Feeds small SQLite files with known contents to the damage checks and compares what they report
 * with what each row expects. Qt Test calls each _data function before the test of the same name,
 * which then runs once per row. A row carries SQL text; the test has the sqlite3 tool run it on a
 * file in a shared temporary folder, then hands that file or its folder to the check. An empty
 * expectation means that no damage may be reported.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "KxScheduleDamage.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

// The damage checks that the random-input test runs on the files a program
// run leaves: each fault this project once wrote is found, a sound file
// passes.
class TestScheduleDamage : public QObject
{
    Q_OBJECT

private slots:
    void scheduleFile_data();
    void scheduleFile();
    void holidayFolder_data();
    void holidayFolder();

private:
    // Shared by the rows of both tests, which name their files and folders after the row. "sound"
    // occurs in both without a clash: one makes sound.lvkep, the other a folder called sound.
    QTemporaryDir m_dir;
};

void TestScheduleDamage::scheduleFile_data()
{
    // The SQL that fills a new schedule file.
    QTest::addColumn<QString>("sql");
    // What the one damage found begins with; empty for none.
    QTest::addColumn<QString>("found");

    const auto entries = [](const QList<KxTest::ScheduleRow> &rows) {
        QString sql;
        for (const KxTest::ScheduleRow &row : rows)
            sql += row.sql();
        return sql;
    };
    // One entry whose other columns stay the same, so that a row differs from a sound entry in its
    // times or kinds alone.
    const auto entry = [&](double start, double end, int type = 1, int slotKind = 1) {
        return entries({{1, u"2025-01-06"_s, slotKind, u"a"_s, start, end, type, u"/a"_s}});
    };
    // The territory goes in as SQL text, quotes included: 'US' for a value, a bare NULL for none.
    const QString info = u"INSERT INTO info_tbl (version, updatetime, user, territory_code, language_code, info) "
                         "VALUES ('3.0.0.0', '2025-01-01 00:00:00', 'unknown', %1, 'C', '{}');"_s;
    const QString holiday = u"INSERT INTO holidays_tbl (updatetime, date, name, territory_code, language_code) "
                            "VALUES ('2025-01-01 00:00:00', '2025-01-01', 'New Year', 'US', 'en');"_s;
    // Holds the limits that must still pass: times are minutes of the day from 0 to 1440, -1 for
    // both means all day, and a trigger (type 2) starts and ends at the same minute. The two
    // all-day entries may stand together because their dates and slot kinds differ.
    const QString sound = entries({
        {1, u"2025-01-06"_s, 1, u"all day"_s, -1, -1, 1, u"/a"_s},
        {2, u"2025-01-06"_s, 1, u"morning"_s, 0, 60, 1, u"/b"_s},
        {3, u"2025-01-06"_s, 1, u"evening"_s, 1380, 1440, 1, u"/c"_s},
        {4, u"2025-01-06"_s, 1, u"trigger"_s, 1439, 1439, 2, QString()},
        {5, u"2006-07-10"_s, 8, u"Monday"_s, -1, -1, 1, u"/d"_s},
        {6, u"2006-07-02"_s, 16, u"holiday"_s, 600.5, 660, 1, u"/e"_s},
        {7, u"2006-07-01"_s, 32, u"default"_s, 0, 1440, 1, u"/f"_s},
    });
    QTest::newRow("sound") << sound + info.arg(u"NULL"_s) + info.arg(u"'US'"_s) + holiday << QString();
    // A locale without a territory stores it as NULL, which "= NULL" never
    // found again: each save added a row.
    QTest::newRow("information row without territory twice")
        << info.arg(u"NULL"_s).repeated(2) << u"more than one information row"_s;
    QTest::newRow("information row twice") << info.arg(u"'US'"_s).repeated(2) << u"more than one information row"_s;
    QTest::newRow("holiday row twice") << holiday.repeated(2) << u"more than one holiday row"_s;
    // Same date and same slot kind; different ids and names do not make the pair acceptable.
    QTest::newRow("two all-day entries")
        << entries({{1, u"2025-01-06"_s, 1, u"a"_s, -1, -1, 1, u"/a"_s},
                    {2, u"2025-01-06"_s, 1, u"b"_s, -1, -1, 1, u"/b"_s}})
        << u"more than one all-day entry"_s;
    // Most of these rows lie just past something that passes above: an end of 1441 instead of
    // 1440, or -1 for both times on a trigger instead of an all-day entry.
    const QString noTime = u"an entry of no kind or time of its own"_s;
    QTest::newRow("end at the start") << entry(600, 600) << noTime;
    QTest::newRow("end before the start") << entry(600, 540) << noTime;
    QTest::newRow("start before the day") << entry(-61, 60) << noTime;
    QTest::newRow("end after the day") << entry(1380, 1441) << noTime;
    QTest::newRow("trigger before the day") << entry(-1, -1, 2) << noTime;
    QTest::newRow("trigger with an end of its own") << entry(600, 660, 2) << noTime;
    QTest::newRow("unknown kind") << entry(600, 660, 3) << noTime;
    QTest::newRow("unknown slot kind") << entry(600, 660, 1, 2) << noTime;
}

void TestScheduleDamage::scheduleFile()
{
    QFETCH(QString, sql);
    QFETCH(QString, found);

    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, {}));
    // The helper reports failure through its return text. Unchecked, a refused insert would leave
    // a file without the fault that the row is about.
    QVERIFY(KxTest::sqlite3(path, sql) != u"<sqlite3 failed>"_s);
    // Exactly one report is required, so a fault reported twice, or a second one beside it, fails
    // the row too. Only the beginning of the text is compared.
    const QStringList damage = KxTest::scheduleFileDamage(path);
    if (found.isEmpty())
        QVERIFY2(damage.isEmpty(), qPrintable(damage.join(u"; "_s)));
    else
        QVERIFY2(damage.size() == 1 && damage.first().startsWith(found), qPrintable(damage.join(u"; "_s)));
}

void TestScheduleDamage::holidayFolder_data()
{
    // Holiday files by the code in their name, each with the SQL that
    // fills it.
    QTest::addColumn<QStringList>("codes");
    // Runs parallel to codes: the SQL at index i fills the file named after the code at index i,
    // so both lists need the same length.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("found");

    const QString file = u"CREATE TABLE info_tbl (territory_code TEXT PRIMARY KEY, territory_name TEXT, note TEXT, "
                         "created DATETIME);"_s;
    const QString row = u"INSERT INTO info_tbl (territory_code, territory_name, note) VALUES ('%1', 'x', '');"_s;
    QTest::newRow("sound") << QStringList{u"JP"_s, u"US"_s}
                           << QStringList{file + row.arg(u"JP"_s), file + row.arg(u"US"_s)} << QString();
    // Opening the holiday file of a locale without a territory created it.
    QTest::newRow("empty territory") << QStringList{u""_s} << QStringList{file + row.arg(QString())}
                                     << u"holidays_.db: a holiday file for an empty territory"_s;
    QTest::newRow("another territory's row") << QStringList{u"JP"_s} << QStringList{file + row.arg(u"US"_s)}
                                             << u"holidays_JP.db: information rows of ('US'), not of JP alone"_s;
    QTest::newRow("no information row") << QStringList{u"JP"_s} << QStringList{file}
                                        << u"holidays_JP.db: information rows of (), not of JP alone"_s;
    // The primary key would refuse the second JP row and make sqlite3 fail, so it is cut from a
    // copy of the table's SQL.
    QTest::newRow("two information rows")
        << QStringList{u"JP"_s}
        << QStringList{QString(file).replace(u" PRIMARY KEY"_s, QString()) + row.arg(u"JP"_s).repeated(2)}
        << u"holidays_JP.db: information rows of ('JP', 'JP'), not of JP alone"_s;
}

void TestScheduleDamage::holidayFolder()
{
    QFETCH(QStringList, codes);
    QFETCH(QStringList, sql);
    QFETCH(QString, found);

    // A folder for each row keeps the files of other rows out of the check. It must exist first,
    // since sqlite3 creates a missing file but not its folder.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    for (qsizetype i = 0; i < codes.size(); ++i)
        QVERIFY(KxTest::sqlite3(QDir(folder).filePath(u"holidays_%1.db"_s.arg(codes.at(i))), sql.at(i))
                != u"<sqlite3 failed>"_s);
    const QStringList damage = KxTest::holidayFolderDamage(folder);
    // The whole list is compared, texts in full. No damage has to become an empty list, as a list
    // holding one empty string would not equal it.
    QCOMPARE(damage, found.isEmpty() ? QStringList() : QStringList{found});
}

QTEST_MAIN(TestScheduleDamage)
#include "tst_scheduledamage.moc"
