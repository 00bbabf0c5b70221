/*
 * Runs the helper that fills the unfinished language names of a Qt translation file and compares
 * the written file with the one it read, character by character. The calls have an order: a
 * translation file and a name list are read, then the names are applied, then the result is
 * written, and a step taken too early must report false. Each test works in a temporary folder of
 * its own.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "KxHolidayLocaleTranslator.h"

using namespace Qt::StringLiterals;
using KxHoliday::LocaleTranslator;

namespace {

// Holds one case of each kind: German and Welsh are empty and unfinished, French is finished, and
// Greek is unfinished but written as a self-closing element. The second context has an unfinished
// text that merely begins with a language's name.
const QByteArray Catalogue = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KxHoliday::LocaleListModel</name>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語（既存）</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Greek</source>
        <translation type="unfinished"/>
    </message>
</context>
<context>
    <name>Other</name>
    <message>
        <source>German &amp; more</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
)";

// Opening for writing empties a file that already exists. Comparing the written size makes a
// partial write count as a failure too.
bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that cannot be opened and an empty file both come back as an empty array.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The developer's helper that fills unfinished language names of a
// translation file from a list of codes and names.
class TestHolidayLocaleTranslator : public QObject
{
    Q_OBJECT

private slots:
    void fillsOnlyUnfinishedLanguageNames();
    void refusesWhatIsNotATranslationFile();
};

void TestHolidayLocaleTranslator::fillsOnlyUnfinishedLanguageNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ts = dir.filePath(u"catalogue.ts"_s);
    const QString list = dir.filePath(u"languages.txt"_s);
    QVERIFY(write(ts, Catalogue));
    // Beside the comment and the blank line, the list has a name for French, which is already
    // finished, and a code that is no language. Welsh is not listed at all.
    QVERIFY(write(list, "# code, tab, name\nde\tドイツ語\nfr\tフランス語\nel\tギリシャ語\n\nxx\t不明\n"));

    LocaleTranslator translator;
    QVERIFY(!translator.applyLanguage()); // nothing read yet
    QVERIFY(translator.readTS(ts));
    QVERIFY(translator.readLanguageFile(list));
    QVERIFY(translator.applyLanguage());
    // German and Greek are the two that are both unfinished and listed. French is not counted
    // although the list names it.
    QCOMPARE(translator.appliedCount(), 2);
    QVERIFY(translator.writeTS(ts));

    const QString written = QString::fromUtf8(read(ts));
    // Only the filled translations differ from the file that was read: a
    // finished translation, a name the list lacks and a text that is no
    // language's name stay as they were.
    QCOMPARE(written, QString::fromUtf8(Catalogue)
                          .replace(u"<source>German</source>\n        <translation type=\"unfinished\"></translation>"_s,
                                   u"<source>German</source>\n        <translation>ドイツ語</translation>"_s)
                          .replace(u"<source>Greek</source>\n        <translation type=\"unfinished\"/>"_s,
                                   u"<source>Greek</source>\n        <translation>ギリシャ語</translation>"_s));
}

void TestHolidayLocaleTranslator::refusesWhatIsNotATranslationFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString other = dir.filePath(u"other.xml"_s);
    // This is well-formed XML, so the refusal has to come from its root element and not from a
    // parsing error.
    QVERIFY(write(other, "<html><body>no</body></html>"));
    LocaleTranslator translator;
    QVERIFY(!translator.readTS(other));
    QVERIFY(!translator.readTS(dir.filePath(u"missing.ts"_s)));
    // After two failed reads there is nothing to write. The call must fail before it creates the
    // file, or an empty file would be left behind.
    QVERIFY(!translator.writeTS(dir.filePath(u"out.ts"_s)));
    QVERIFY(!QFile::exists(dir.filePath(u"out.ts"_s)));
}

QTEST_GUILESS_MAIN(TestHolidayLocaleTranslator)
#include "tst_holidaylocaletranslator.moc"
