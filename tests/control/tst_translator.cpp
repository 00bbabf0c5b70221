/*
 * Checks a catalogue loader from outside, through the folders and translators it reports and
 * through the text QCoreApplication then returns. Translators are installed application-wide, so
 * the tests share that state: a test that loads must unload, or remove the translators by hand,
 * before the next one expects plain source text. The fixture folders hold small catalogues whose
 * translations name their origin, which lets a lookup show which file answered it.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "KxControlUtils.h"
#include "Translator.h"

using QuilvaneCommon::Translator;
using namespace Qt::StringLiterals;

namespace {

const QString mixedDir = QStringLiteral(KX_TRANSLATOR_FIXTURES "/mixed");
const QString secondDir = QStringLiteral(KX_TRANSLATOR_FIXTURES "/second");

// QCoreApplication returns the source text when no installed translator knows it, so
// translated("app") giving "app" means that nothing is translating that family.
QString translated(const char *family)
{
    return QCoreApplication::translate("Fixture", family);
}

// "<folder name>/<file name>" of every catalogue the loader created, in
// creation order; "-" for a translator that found no catalogue.
QStringList loadedFiles(const Translator &loader)
{
    QStringList files;
    for (const QTranslator *translator : loader.translators()) {
        // Only the last folder name is kept, so expectations such as "mixed/app_ja.qm" do not
        // depend on where the fixtures lie on disk.
        const QFileInfo file(translator->filePath());
        files.append(translator->filePath().isEmpty()
                         ? QStringLiteral("-")
                         : file.dir().dirName() + QLatin1Char('/') + file.fileName());
    }
    return files;
}

} // namespace

// The translation loader: catalogue families found by file name in the
// standard and the caller's folders, one translator per family and folder.
class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void standardFolders();
    void loadsTheCataloguesOfTheLocale_data();
    void loadsTheCataloguesOfTheLocale();
    void laterFolderIsConsultedFirst();
    void everyLoadAddsUntilUnload();
    void destructionLeavesTranslatorsInstalled();
    void libraryCatalogueTranslatesTheUtilitiesMessages();
};

void TestTranslator::standardFolders()
{
    const Translator loader;
    const QString appDir = QCoreApplication::applicationDirPath();
    QDir parent(appDir);
    QVERIFY(parent.cdUp());
    // The list expected below has no entry for a Resources folder, so its absence beside the
    // application's folder is checked first.
    QVERIFY(!parent.exists(QStringLiteral("Resources")));
    QCOMPARE(loader.standardDirs(),
             (QStringList{appDir + QStringLiteral("/translations"),
                          parent.absolutePath() + QStringLiteral("/translations"),
                          QStringLiteral(":/translations")}));
    QCOMPARE(loader.locale(), QLocale());
}

void TestTranslator::loadsTheCataloguesOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("files");        // sorted; the library's own catalogue included
    QTest::addColumn<QStringList>("translations"); // of app, tool, readme, unnamed

    QTest::newRow("ja_JP")
        << QStringLiteral("ja_JP") << true
        << QStringList{u"mixed/app_ja.qm"_s, u"mixed/tool_ja.qm"_s, u"translations/QuilvaneControl_ja.qm"_s}
        << QStringList{u"app ja"_s, u"tool ja"_s, u"readme"_s, u"unnamed"_s};
    // Three families still give three translators, but only app has a German file. The two "-"
    // entries come first because '-' sorts before 'm', and tool falls back to its source text.
    QTest::newRow("de_DE")
        << QStringLiteral("de_DE") << true
        << QStringList{u"-"_s, u"-"_s, u"mixed/app_de.qm"_s}
        << QStringList{u"app de"_s, u"tool"_s, u"readme"_s, u"unnamed"_s};
    // One translator per family all the same, none installed.
    QTest::newRow("en_US")
        << QStringLiteral("en_US") << false
        << QStringList{u"-"_s, u"-"_s, u"-"_s}
        << QStringList{u"app"_s, u"tool"_s, u"readme"_s, u"unnamed"_s};
}

void TestTranslator::loadsTheCataloguesOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, result);
    QFETCH(QStringList, files);
    QFETCH(QStringList, translations);

    Translator loader;
    QCOMPARE(loader.load(QLocale(locale), {mixedDir}), result);
    QCOMPARE(loader.locale(), QLocale(locale));
    QCOMPARE(loader.extraDirs(), QStringList{mixedDir});
    QStringList created = loadedFiles(loader);
    // Creation order across families is not part of this check, so both sides are compared sorted.
    created.sort();
    QCOMPARE(created, files);
    QCOMPARE((QStringList{translated("app"), translated("tool"), translated("readme"), translated("unnamed")}),
             translations);
    // The loader's destructor would leave the translators installed, and the next row would then
    // see this row's translations.
    loader.unload();
    QCOMPARE(translated("app"), QStringLiteral("app"));
}

void TestTranslator::laterFolderIsConsultedFirst()
{
    Translator loader;
    QVERIFY(loader.load(QLocale(QStringLiteral("ja_JP")), {mixedDir, secondDir}));
    QCOMPARE(loadedFiles(loader).count(u"mixed/app_ja.qm"_s), 1);
    QCOMPARE(loadedFiles(loader).count(u"second/app_ja.qm"_s), 1);
    // Qt asks the most recently installed translator first, so the app text from the second folder
    // hides the one from mixed. The second folder leaves tool unanswered, and the lookup goes on
    // to the earlier translator.
    QCOMPARE(translated("app"), QStringLiteral("second app ja"));
    QCOMPARE(translated("tool"), QStringLiteral("tool ja"));
    loader.unload();
}

void TestTranslator::everyLoadAddsUntilUnload()
{
    Translator loader;
    QVERIFY(loader.load(QLocale(QStringLiteral("ja_JP")), {mixedDir}));
    // By the ja_JP row above this is 3 (app, tool and the library's own), so the second load
    // should bring the total to 5.
    const int firstCount = loader.translators().size();
    QVERIFY(loader.load(QLocale(QStringLiteral("ja_JP")), {secondDir}));
    QCOMPARE(loader.extraDirs(), QStringList{secondDir}); // replaced, not added
    // The second load found the library's catalogue and the second folder's app family.
    QCOMPARE(loader.translators().size(), firstCount + 2);

    // A QPointer turns null when its object is deleted, so this list can tell deletion from mere
    // removal out of the loader's list.
    QList<QPointer<QTranslator>> created;
    for (QTranslator *translator : loader.translators())
        created.append(translator);
    loader.unload();
    QVERIFY(loader.translators().isEmpty());
    for (const QPointer<QTranslator> &translator : std::as_const(created))
        QVERIFY(!translator);
    QCOMPARE(translated("app"), QStringLiteral("app"));
    QCOMPARE(translated("tool"), QStringLiteral("tool"));

    // Setting the locale or the folders loads nothing.
    loader.setLocale(QLocale(QStringLiteral("de_DE")));
    loader.setExtraDirs({mixedDir});
    QVERIFY(loader.translators().isEmpty());
    QCOMPARE(translated("app"), QStringLiteral("app"));
}

void TestTranslator::destructionLeavesTranslatorsInstalled()
{
    // Plain pointers are copied out of the inner scope because the translators outlive the loader.
    // From then on the test has to remove and delete them itself, or "app ja" would leak into
    // later tests.
    QList<QTranslator *> translators;
    {
        Translator loader;
        QVERIFY(loader.load(QLocale(QStringLiteral("ja_JP")), {mixedDir}));
        translators = loader.translators();
    }
    QCOMPARE(translated("app"), QStringLiteral("app ja"));
    for (QTranslator *translator : std::as_const(translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestTranslator::libraryCatalogueTranslatesTheUtilitiesMessages()
{
    QuilvaneControl::KxUtils utils;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone"));
    // Opening for writing creates the file, so the path exists and isDirectory() fails for its
    // kind rather than for being missing.
    QFile file(dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    Translator loader;
    // With no extra folders, the library's catalogue can only come from the standard ones.
    QVERIFY(loader.load(QLocale(QStringLiteral("ja_JP")), {}));
    QVERIFY(!utils.isDirectory(missing));
    QCOMPARE(utils.lastError(), u"指定されたパスは存在しません。"_s);
    QVERIFY(!utils.isDirectory(file.fileName()));
    QCOMPARE(utils.lastError(), u"指定されたパスはディレクトリではありません。"_s);
    QVERIFY(!utils.isFile(dir.path()));
    QCOMPARE(utils.lastError(), u"指定されたパスはファイルではありません。"_s);
    loader.unload();

    // The same missing path now yields the English source text, so the message follows the
    // translators installed at the time and is not fixed by the earlier Japanese calls.
    QVERIFY(!utils.isFile(missing));
    QCOMPARE(utils.lastError(), QStringLiteral("The path specified does not exist."));
}

// Creates a QCoreApplication before the tests run, which applicationDirPath() and installing
// translators rely on; no GUI is needed.
QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
