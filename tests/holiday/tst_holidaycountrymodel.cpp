/*
 * Runs a CountryListModel and the LanguageListModel it owns against real SQLite holiday files in a
 * temporary data home. Most tests first put files in the holiday folder, because the country model
 * reads that folder while it is constructed, and then call the model and watch its signals.
 * Results are checked on two sides: the rows the models show, and the rows in the file as the
 * sqlite3 tool reads them. The tests share one data folder and the process-wide default locale, so
 * both are reset before each of them.
 */
#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "HolidayTestSupport.h"
#include "KxHolidayCountryListModel.h"
#include "KxHolidayLanguageListModel.h"

using KxHoliday::CountryListModel;
using KxHoliday::LanguageListModel;
using namespace HolidayTest;
using namespace Qt::StringLiterals;

namespace {

// Collects one role over the rows in model order, so a single list comparison checks row count,
// order and content together.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}

// Bypasses the models and reads what the file holds, one "code|default" string per language. A
// file with Japanese as default and English added gives "en|0", "ja|1", since holidays_en_tbl
// sorts before holidays_ja_tbl.
QStringList languageRows(const QString &territoryCode)
{
    return KxTest::sqlite3Lines(holidayFile(territoryCode),
                                u"SELECT language_code, default_language FROM tables_tbl ORDER BY table_name"_s);
}

} // namespace

// QtTest calls initTestCase() once, and init() before each test function and before each row of a
// data-driven one. No test may count on files or a locale left by another.
class TestHolidayCountryModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startupCreatesTheDefaultFile_data();
    void startupCreatesTheDefaultFile();
    void startupKeepsAnExistingFile();
    void rowsRolesAndLookups();
    void currentCodeSelectsLanguages();
    void addCountry();
    void addLanguage();
    void defaultLanguage();
    void deleteLanguage();
    void deleteCurrentCountry();
    void deleteCountryHeldElsewhere();
    void modelTester();

private:
    // Lives as long as the test object; the folder and the holiday files in it are removed with
    // it.
    QTemporaryDir m_home;
};

// The data home must be redirected before a test builds a model or asks for a path.
void TestHolidayCountryModel::initTestCase()
{
    QVERIFY(m_home.isValid());
    useDataHome(m_home);
}

// Some tests change the default locale, which belongs to the whole process. Setting it again here
// also covers a test that ended early on a failed check.
void TestHolidayCountryModel::init()
{
    clearHolidayDir();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

// The two German rows differ only in language and neither is announced, while the JP and US rows
// are. The signal therefore follows the territory here, not the language.
void TestHolidayCountryModel::startupCreatesTheDefaultFile_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("territoryCode");
    QTest::addColumn<QString>("languageCode");
    QTest::addColumn<bool>("announced");

    QTest::newRow("Japanese in Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << "JP" << "ja" << true;
    QTest::newRow("English in the US") << QLocale(QLocale::English, QLocale::UnitedStates) << "US" << "en" << true;
    QTest::newRow("German in Germany") << QLocale(QLocale::German, QLocale::Germany) << "DE" << "de" << false;
    QTest::newRow("English in Germany") << QLocale(QLocale::English, QLocale::Germany) << "DE" << "en" << false;
}

// The default locale has to be set before the model is built, because the model takes its current
// code from it at once. At that point the code names a territory that has no file and no row yet.
void TestHolidayCountryModel::startupCreatesTheDefaultFile()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, territoryCode);
    QFETCH(QString, languageCode);
    QFETCH(bool, announced);

    QLocale::setDefault(locale);
    CountryListModel model;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.currentCode(), territoryCode);
    // The spy must exist before the startup check, since the signal is sent during that call and a
    // later spy would miss it.
    QSignalSpy empty(&model, &CountryListModel::defaultCountryIsEmpty);
    model.verifyStartupConditions();

    QCOMPARE(column(model, CountryListModel::CodeRole), QStringList{territoryCode});
    QCOMPARE(model.currentCode(), territoryCode);
    QCOMPARE(column(*model.languageModel(), LanguageListModel::CodeRole), QStringList{languageCode});
    // The one table made for the locale's language is also the default, for example "de|1" for
    // German in Germany.
    QCOMPARE(languageRows(territoryCode), QStringList{languageCode + u"|1"_s});
    QCOMPARE(empty.count(), announced ? 1 : 0);
    // Reading the first signal of an empty spy would be out of range, so the arguments are
    // compared only when a signal is expected.
    if (announced)
        QCOMPARE(empty.at(0), (QVariantList{territoryCode, languageCode}));
}

// The file holds English while the default locale is Japanese. Startup must be content with any
// file of the territory: adding a Japanese table would change the checksum. The checksum is taken
// before the model is built, so writes by the constructor would show as well.
void TestHolidayCountryModel::startupKeepsAnExistingFile()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    const QByteArray before = KxTest::fileChecksum(holidayFile(u"JP"_s));
    CountryListModel model;
    QSignalSpy empty(&model, &CountryListModel::defaultCountryIsEmpty);
    model.verifyStartupConditions();
    QCOMPARE(empty.count(), 0);
    QCOMPARE(KxTest::fileChecksum(holidayFile(u"JP"_s)), before);
}

// The US file is made first and yet JP is row 0, so row order does not follow the order of
// creation. The names are English although the default locale is Japanese.
void TestHolidayCountryModel::rowsRolesAndLookups()
{
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    QCOMPARE(column(model, CountryListModel::CodeRole), (QStringList{u"JP"_s, u"US"_s}));
    QCOMPARE(column(model, CountryListModel::NameRole), (QStringList{u"Japan"_s, u"United States"_s}));
    QCOMPARE(column(model, CountryListModel::DisplayTextRole), (QStringList{u"Japan"_s, u"United States"_s}));
    QVERIFY(model.data(model.index(0, 0), CountryListModel::CreatedRole).toDateTime().isValid());

    QCOMPARE(model.dataFromRoleName(1, u"displayText"_s), model.data(model.index(1, 0), CountryListModel::DisplayTextRole));
    QVERIFY(!model.dataFromRoleName(0, u"nonsense"_s).isValid());
    // With two files the valid rows are 0 and 1. Rows -1 and 2 lie just outside and give an
    // invalid QVariant, as an unknown role name does.
    QVERIFY(!model.dataFromRoleName(-1, u"code"_s).isValid());
    QVERIFY(!model.dataFromRoleName(2, u"code"_s).isValid());
    QCOMPARE(model.codeToIndex(u"US"_s), 1);
    // Codes are compared with case, and -1 stands for "not found".
    QCOMPARE(model.codeToIndex(u"us"_s), -1);
    // Row 0 is JP, the territory of the default locale that init() set.
    QCOMPARE(model.getIndexFromSystemLocale(), 0);
    QVERIFY(model.countryExists(u"JP"_s));
    QCOMPARE(model.countryInfo(1).territoryCode, u"US"_s);
    // A row past the end gives an empty record, so callers can test territoryCode instead of
    // checking the range first.
    QVERIFY(model.countryInfo(2).territoryCode.isEmpty());
    // The country model is the parent and deletes the language model with itself; the pointer must
    // not be used longer than that.
    QCOMPARE(model.languageModel()->parent(), &model);
}

// Follows the language list through three files: JP with one default, US with none, and DE with
// two. The expected default index after each switch builds on the one before, so the order of the
// steps matters.
void TestHolidayCountryModel::currentCodeSelectsLanguages()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    {
        // The block ends the Database, and its connection with it, before the model reads the
        // file.
        KxHoliday::Database japan;
        japan.setTerritory(QLocale::Japan);
        QVERIFY(japan.createHolidayTable(QLocale::English, false));
    }
    QVERIFY(makeHolidayFile(QLocale::UnitedStates, QLocale::English));
    // An UPDATE prints nothing, so empty output means that it worked; a failed run returns a
    // marker text instead.
    QVERIFY(KxTest::sqlite3(holidayFile(u"US"_s), u"UPDATE tables_tbl SET default_language=0"_s).isEmpty());
    QVERIFY(makeHolidayFile(QLocale::Germany, QLocale::German));
    QVERIFY(makeHolidayFile(QLocale::Germany, QLocale::English)); // a second default

    CountryListModel model;
    LanguageListModel *languages = model.languageModel();
    QCOMPARE(column(*languages, LanguageListModel::CodeRole), (QStringList{u"en"_s, u"ja"_s}));
    // Rows are sorted by table name, which puts "en" at 0 and the default "ja" at 1.
    QCOMPARE(languages->defaultLanguageIndex(), 1);
    QCOMPARE(column(*languages, LanguageListModel::DisplayTextRole), (QStringList{u"English"_s, u"Japanese"_s}));
    QCOMPARE(languages->dataFromRoleName(1, u"nativeName"_s).toString(), u"日本語"_s);
    QCOMPARE(languages->dataFromRoleName(1, u"isDefault"_s).toBool(), true);

    QSignalSpy codeChanged(&model, &CountryListModel::currentCodeChanged);
    QSignalSpy defaultChanged(languages, &LanguageListModel::defaultLanguageIndexChanged);
    QSignalSpy reset(languages, &LanguageListModel::dataReset);
    // Setting the code by property name goes through the meta-object system, the path a QML
    // binding takes, and has to work like the direct setter used below.
    model.setProperty("currentCode", u"US"_s);
    QCOMPARE(column(*languages, LanguageListModel::CodeRole), QStringList{u"en"_s});
    QCOMPARE(reset.count(), 1);
    // No row is the default: the previous default row is kept.
    QCOMPARE(defaultChanged.count(), 0);
    // US has a single row, so the kept index 1 lies past the end of the list now shown.
    QCOMPARE(languages->property("defaultIndex").toLongLong(), 1);
    model.setCurrentCode(u"US"_s);
    QCOMPARE(codeChanged.count(), 2); // also when the code did not change

    // With two default rows the first in table-name order wins.
    model.setCurrentCode(u"DE"_s);
    QCOMPARE(column(*languages, LanguageListModel::CodeRole), (QStringList{u"de"_s, u"en"_s}));
    QCOMPARE(languages->defaultLanguageIndex(), 0);

    // A territory without a file leaves the languages as they were.
    model.setCurrentCode(u"FR"_s);
    QCOMPARE(column(*languages, LanguageListModel::CodeRole), (QStringList{u"de"_s, u"en"_s}));

    // The switch to DE moved the index from 1 to 0 and was recorded. Clearing the spy leaves just
    // the two calls below to be counted.
    defaultChanged.clear();
    languages->setProperty("defaultIndex", 0);
    languages->setDefaultLanguageIndex(0);
    QCOMPARE(defaultChanged.count(), 2); // also when the value did not change
}

// No startup check runs here, so the folder stays empty until addCountry() makes a file. The
// message starts as "stale" to show that a refusal overwrites it and that a success empties it.
void TestHolidayCountryModel::addCountry()
{
    CountryListModel model;
    QString message = u"stale"_s;
    QVERIFY(!model.addCountry(u"XX"_s, &message));
    QCOMPARE(message, u"This country/region is not supported. (code: XX)"_s);
    QVERIFY(QDir(holidayDir()).entryList(QDir::Files).isEmpty());

    QSignalSpy codeChanged(&model, &CountryListModel::currentCodeChanged);
    QVERIFY(model.addCountry(u"US"_s, &message));
    QVERIFY(message.isEmpty());
    QCOMPARE(model.currentCode(), u"US"_s);
    QCOMPARE(codeChanged.count(), 1);
    // The new file's table is the default locale's language.
    QCOMPARE(languageRows(u"US"_s), QStringList{u"ja|1"_s});
    QCOMPARE(column(*model.languageModel(), LanguageListModel::CodeRole), QStringList{u"ja"_s});
}

// Adding a language also selects it: currentIndexChanged carries the row of that language in the
// sorted list. "en" lands at row 0, which moves the default "ja" from row 0 to row 1.
void TestHolidayCountryModel::addLanguage()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    LanguageListModel *languages = model.languageModel();
    QSignalSpy current(languages, &LanguageListModel::currentIndexChanged);
    QString message;
    QVERIFY(!model.addLanguage(u"qqq"_s, &message));
    QCOMPARE(message, u"This language is not supported. (code: qqq)"_s);

    QVERIFY(model.addLanguage(u"en"_s, &message));
    QCOMPARE(languageRows(u"JP"_s), (QStringList{u"en|0"_s, u"ja|1"_s}));
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toLongLong(), 0);
    QCOMPARE(languages->defaultLanguageIndex(), 1);

    // A language the file has already keeps its row and is selected.
    QVERIFY(model.addLanguage(u"ja"_s, &message));
    QCOMPARE(languageRows(u"JP"_s), (QStringList{u"en|0"_s, u"ja|1"_s}));
    QCOMPARE(current.count(), 2);
    QCOMPARE(current.at(1).at(0).toLongLong(), 1);

    // The model accepts the unsupported code here, and the refusal comes from addLanguage(). "en"
    // itself is valid, so the message names the territory.
    model.setCurrentCode(u"XX"_s);
    QVERIFY(!model.addLanguage(u"en"_s, &message));
    QCOMPARE(message, u"This country/region is not supported. (code: XX)"_s);
}

// Making "en" the default must also take the flag from "ja", so that one default remains. The spy
// starts after addLanguage(), which keeps the index change of that call out of the count.
void TestHolidayCountryModel::defaultLanguage()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    QString message;
    QVERIFY(model.addLanguage(u"en"_s, &message));
    QSignalSpy defaultChanged(model.languageModel(), &LanguageListModel::defaultLanguageIndexChanged);
    QVERIFY(model.setDegaultLanguage(u"en"_s, &message));
    QCOMPARE(languageRows(u"JP"_s), (QStringList{u"en|1"_s, u"ja|0"_s}));
    QCOMPARE(model.languageModel()->defaultLanguageIndex(), 0);
    QCOMPARE(defaultChanged.count(), 1);
    QVERIFY(!model.setDegaultLanguage(u"qqq"_s, &message));
    QCOMPARE(message, u"This language is not supported. (code: qqq)"_s);
}

void TestHolidayCountryModel::deleteLanguage()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    QString message;
    QVERIFY(model.addLanguage(u"en"_s, &message));
    QVERIFY(model.deleteLanguage(u"en"_s, &message));
    QCOMPARE(column(*model.languageModel(), LanguageListModel::CodeRole), QStringList{u"ja"_s});

    // German is a supported language that this file lacks, so the refusal comes from deleting the
    // table and not from the code check. Only the start of the message is compared.
    QVERIFY(!model.deleteLanguage(u"de"_s, &message));
    QVERIFY2(message.startsWith(u"Unable to delete the language. Failed to delete the table \"holidays_de_tbl\"."_s),
             qPrintable(message));
}

// The default locale is German while the one file is Japan's. Deleting the current country thus
// has to fall back to a territory that has no row.
void TestHolidayCountryModel::deleteCurrentCountry()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    model.setCurrentCode(u"JP"_s);
    QSignalSpy codeChanged(&model, &CountryListModel::currentCodeChanged);
    QString message;
    QVERIFY(!model.deleteCountry(u"XX"_s, &message));
    QCOMPARE(message, u"The specified code \"XX\" is not supported."_s);

    QVERIFY(model.deleteCountry(u"JP"_s, &message));
    QVERIFY(!QFile::exists(holidayFile(u"JP"_s)));
    QCOMPARE(model.rowCount(), 0);
    // The default locale's territory, although it has no file; the language
    // model keeps what it showed.
    QCOMPARE(model.currentCode(), u"DE"_s);
    QCOMPARE(codeChanged.count(), 1);
    QCOMPARE(column(*model.languageModel(), LanguageListModel::CodeRole), QStringList{u"ja"_s});

    // The code is valid but its file is already gone, so this time the failure comes from removing
    // the file.
    QVERIFY(!model.deleteCountry(u"JP"_s, &message));
    QVERIFY2(message.startsWith(u"Unable to delete the country/region file."_s), qPrintable(message));
}

// A second thread holds the file open while the model tries to delete it. The deletion must be
// refused and the row must stay.
void TestHolidayCountryModel::deleteCountryHeldElsewhere()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    CountryListModel model;
    QSemaphore opened;
    QSemaphore release;
    QScopedPointer<QThread> worker(QThread::create([&] {
        // The Database is made inside the thread because a Qt SQL connection may be used only by
        // the thread that created it.
        KxHoliday::Database database;
        database.setTerritory(QLocale::Japan);
        (void)database.openDatabase();
        opened.release();
        release.acquire();
    }));
    worker->start();
    // Waits until the worker has made its open call; without this the deletion could run first and
    // succeed.
    opened.acquire();
    QString message;
    QVERIFY(!model.deleteCountry(u"JP"_s, &message));
    QVERIFY2(message.startsWith(u"Unable to delete the country/region file. The holiday file is in use"_s),
             qPrintable(message));
    QCOMPARE(model.rowCount(), 1);
    // The worker sleeps until this release, so it has to come before the wait.
    release.release();
    QVERIFY(worker->wait(10000));
}

// The testers are attached before the first change and check both models for consistency whenever
// rows are inserted, removed or reset. JP is made current before US is deleted, which covers
// removing a country that is not the current one.
void TestHolidayCountryModel::modelTester()
{
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::Japanese));
    QVERIFY(makeHolidayFile(QLocale::Japan, QLocale::English));
    CountryListModel model;
    QAbstractItemModelTester countries(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester languages(model.languageModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QString message;
    QVERIFY(model.addCountry(u"US"_s, &message));
    QVERIFY(model.addLanguage(u"fr"_s, &message));
    QVERIFY(model.deleteLanguage(u"fr"_s, &message));
    model.setCurrentCode(u"JP"_s);
    QVERIFY(model.deleteCountry(u"US"_s, &message));
}

QTEST_GUILESS_MAIN(TestHolidayCountryModel)
#include "tst_holidaycountrymodel.moc"
