/*
 * Runs argument lists through KxCommandLine::parse() and compares the locale name and the paths it
 * returns, one table row per case. A separate slot calls parseCommandLine() twice and reads the
 * static record _cmdArgs after each call.
 */
#include <QTest>

#include "KxCommandLine.h"

using namespace Qt::StringLiterals;

// The locale switch and the schedule-file paths of the command line.
class TestKxCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseCommandLineFillsTheProcessRecord();
};

void TestKxCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("paths");

    QTest::newRow("nothing") << QStringList{} << QString() << QStringList{};
    QTest::newRow("switch in any case") << QStringList{u"-LC"_s, u"ja_JP"_s} << u"ja_JP"_s << QStringList{};
    QTest::newRow("long switch") << QStringList{u"--Locale"_s, u"de_DE"_s} << u"de_DE"_s << QStringList{};
    // The switch takes the next argument whatever it looks like: "-x" becomes neither the locale,
    // which stays empty, nor a path.
    QTest::newRow("a value like an option is consumed")
        << QStringList{u"--locale"_s, u"-x"_s, u"a.lvkep"_s} << QString() << QStringList{u"a.lvkep"_s};
    QTest::newRow("the last switch wins")
        << QStringList{u"-lc"_s, u"ja_JP"_s, u"-lc"_s, u"en_US"_s} << u"en_US"_s << QStringList{};
    // The switch without a value does not turn into a path either.
    QTest::newRow("a switch at the end sets nothing")
        << QStringList{u"a.lvkep"_s, u"-lc"_s} << QString() << QStringList{u"a.lvkep"_s};
    QTest::newRow("paths around the switch keep their order")
        << QStringList{u"b.lvkep"_s, u"-lc"_s, u"ja"_s, u"c.lvkep"_s} << u"ja"_s
        << QStringList{u"b.lvkep"_s, u"c.lvkep"_s};
    QTest::newRow("double quotes") << QStringList{u"\"/tmp/a b.lvkep\""_s} << QString()
                                   << QStringList{u"/tmp/a b.lvkep"_s};
    // The two quotes need not match to count as a pair.
    QTest::newRow("single then double quote") << QStringList{u"'/tmp/x.lvkep\""_s} << QString()
                                              << QStringList{u"/tmp/x.lvkep"_s};
    // One quote comes off each end, so ""a"" keeps its inner pair and gives "a".
    QTest::newRow("only one pair comes off") << QStringList{u"\"\"a\"\""_s} << QString() << QStringList{u"\"a\""_s};
    // The result is a list with one empty path, not an empty list.
    QTest::newRow("one quote is an empty path") << QStringList{u"\""_s} << QString() << QStringList{QString()};
    QTest::newRow("an unknown option is a path") << QStringList{u"-x"_s} << QString() << QStringList{u"-x"_s};
}

void TestKxCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(QStringList, paths);

    // The rows leave out the program's own name, which comes first in a real argument list and
    // must not show up among the paths.
    arguments.prepend(u"/opt/lumivarta/bin/LumivartaScheduler"_s);
    const KxCommandLine::Arguments parsed = KxCommandLine::parse(arguments);
    QCOMPARE(parsed.localeName, locale);
    QCOMPARE(parsed.paths, paths);
}

void TestKxCommandLine::parseCommandLineFillsTheProcessRecord()
{
    KxCommandLine::parseCommandLine({u"program"_s, u"-lc"_s, u"ja_JP"_s, u"a.lvkep"_s});
    QCOMPARE(KxCommandLine::_cmdArgs.localeName, u"ja_JP"_s);
    QCOMPARE(KxCommandLine::_cmdArgs.paths, QList<QString>{u"a.lvkep"_s});
    // A second call without arguments has to empty the record, or the locale and path of the first
    // would remain.
    KxCommandLine::parseCommandLine({u"program"_s});
    QVERIFY(KxCommandLine::_cmdArgs.localeName.isEmpty());
    QVERIFY(KxCommandLine::_cmdArgs.paths.isEmpty());
}

// Parsing needs no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestKxCommandLine)
#include "tst_kxcommandline.moc"
