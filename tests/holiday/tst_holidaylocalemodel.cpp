/*
 * Checks the model that lists Qt's territories or languages, along with the tables of translatable
 * names behind it and the type-ahead search over its rows. Tests find rows by enum value through
 * rowOf(), so apart from the first row they do not depend on fixed positions. The expected counts
 * belong to one release of Qt's locale data and change with it. The only state outside a single
 * model is the installed translator, which the catalogue test puts in and takes out again.
 */
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include "KxHolidayLocaleListModel.h"
#include "KxHolidayLocaleNames.h"

using KxHoliday::LocaleListModel;
using namespace Qt::StringLiterals;

namespace {

// Finds the row by the enum value in its data role and returns -1 if the list has none. The value
// is an int because territories and languages come from two enums.
int rowOf(const LocaleListModel &model, int value)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row, 0), LocaleListModel::DataRole).toInt() == value)
            return row;
    }
    return -1;
}

} // namespace

class TestHolidayLocaleModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsAsQtGivesThem();
    void roles_data();
    void roles();
    void outsideRowsAndRoles();
    void nameTables();
    void typeAhead_data();
    void typeAhead();
    void japaneseCatalogue();
    void modelTester();
};

// Qt 6.4.2's locale data: 251 territories besides AnyTerritory, 273
// languages besides AnyLanguage and C.
void TestHolidayLocaleModel::rowsAsQtGivesThem()
{
    LocaleListModel model;
    // A new model lists the territories without a setType() call; the tests that do not set a type
    // rely on that.
    QCOMPARE(model.type(), LocaleListModel::Countries);
    QCOMPARE(model.count(), 251);
    QCOMPARE(model.rowCount(), 251);
    // The first row is Afghanistan because AnyTerritory, which is no real territory, is left out
    // of the list.
    QCOMPARE(model.data(model.index(0, 0), LocaleListModel::DataRole).toInt(), int(QLocale::Afghanistan));
    // Rows ascend by enum value. The type-ahead cases depend on this order when they speak of the
    // next and the last match.
    QVERIFY(std::is_sorted(model.countries().cbegin(), model.countries().cend()));

    model.setType(LocaleListModel::Languages);
    // The same object changes over to the languages, so its counts must follow the type at once.
    QCOMPARE(model.count(), 273);
    QCOMPARE(model.property("count").toInt(), 273);
    QVERIFY(!model.languages().contains(QLocale::C));
    QVERIFY(!model.languages().contains(QLocale::AnyLanguage));
    QVERIFY(std::is_sorted(model.languages().cbegin(), model.languages().cend()));
}

void TestHolidayLocaleModel::roles_data()
{
    // 0 stands for the territories and 1 for the languages; roles() casts the number back to the
    // enum.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("code");

    QTest::newRow("Japan") << 0 << int(QLocale::Japan) << "Japan" << "Japan" << "JP";
    QTest::newRow("United States") << 0 << int(QLocale::UnitedStates) << "United States" << "United States" << "US";
    // Qt's English name and the table's differ here.
    QTest::newRow("Ivory Coast") << 0 << int(QLocale::IvoryCoast) << "Ivory Coast" << u"Cote d’Ivoire"_s << "CI";
    // This code is three digits and has to stay a text: read as a number it would lose its zeros
    // and become 1.
    QTest::newRow("world") << 0 << int(QLocale::World) << "World" << "world" << "001";
    QTest::newRow("English") << 1 << int(QLocale::English) << "English" << "English" << "en";
    QTest::newRow("Japanese") << 1 << int(QLocale::Japanese) << "Japanese" << "Japanese" << "ja";
    QTest::newRow("Yakut, three-letter code") << 1 << int(QLocale::Sakha) << "Sakha" << "Yakut" << "sah";
}

void TestHolidayLocaleModel::roles()
{
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, displayName);
    QFETCH(QString, code);

    LocaleListModel model;
    model.setType(LocaleListModel::Types(type));
    const int row = rowOf(model, value);
    // Stops here if the list has no such row. Otherwise the checks below would compare the empty
    // values of an invalid index and hide the real cause.
    QVERIFY(row >= 0);
    const QModelIndex index = model.index(row, 0);
    QCOMPARE(model.data(index, LocaleListModel::NameRole).toString(), name);
    QCOMPARE(model.data(index, LocaleListModel::DisplayNameRole).toString(), displayName);
    QCOMPARE(model.data(index, LocaleListModel::CodeRole).toString(), code);
    QCOMPARE(model.roleNames().value(LocaleListModel::DisplayNameRole), QByteArray("displayName"));
}

void TestHolidayLocaleModel::outsideRowsAndRoles()
{
    LocaleListModel model;
    const QModelIndex first = model.index(0, 0);
    // The model answers its own roles only. A view that asks for the usual display text gets no
    // value, so delegates must use the named roles.
    QVERIFY(!model.data(first, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(first, LocaleListModel::CodeRole + 1).isValid());
    QVERIFY(!model.index(model.count(), 0).isValid());
    QVERIFY(!model.data(model.index(-1, 0), LocaleListModel::NameRole).isValid());
    QCOMPARE(model.columnCount(), 1);
    // Rows of a flat list have no children; a count other than 0 would make the list look like a
    // tree.
    QCOMPARE(model.rowCount(first), 0);
}

void TestHolidayLocaleModel::nameTables()
{
    const auto countries = LocaleListModel::countryNames();
    // One more than the 251 rows of the model: the table also names AnyTerritory, as "Default".
    QCOMPARE(countries.size(), 252);
    QCOMPARE(countries.value(QLocale::AnyTerritory), u"Default"_s);
    QCOMPARE(countries.value(QLocale::World), u"world"_s);
    QCOMPARE(countries.value(QLocale::Japan), u"Japan"_s);
    QCOMPARE(countries.value(QLocale::UnitedStates), u"United States"_s);
    // value() returns an empty text both for a missing key and for an empty name, so contains() is
    // what shows that these numbers have no entry.
    for (const int missing : {9, 14, 31, 52, 79, 87, 105, 177, 217, 237})
        QVERIFY2(!countries.contains(QLocale::Territory(missing)), qPrintable(QString::number(missing)));

    const auto languages = LocaleListModel::languageNames();
    // The table names more languages than the 273 that the model lists: it holds "C" and also
    // numbers that this Qt has no enumerator for.
    QCOMPARE(languages.size(), 295);
    QCOMPARE(languages.value(QLocale::C), u"C"_s);
    QCOMPARE(languages.value(QLocale::English), u"English"_s);
    QCOMPARE(languages.value(QLocale::Japanese), u"Japanese"_s);
    QCOMPARE(languages.value(QLocale::Language(136)), u"K'iche'"_s);
    // Enumerators that Qt 6.4 does not have yet.
    QCOMPARE(languages.value(QLocale::Language(330)), u"Haryanvi"_s);
    QCOMPARE(languages.value(QLocale::Language(346)), u"Swampy Cree"_s);
    // A QMap keeps its keys sorted, so the last key is the highest number in the table.
    QCOMPARE(languages.lastKey(), QLocale::Language(346));
}

void TestHolidayLocaleModel::typeAhead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fromValue"); // -1: row 0
    QTest::addColumn<int>("expectedValue"); // -1: no row

    const int countries = LocaleListModel::Countries;
    // The search begins after the given row and ignores case. From Afghanistan, "J" leads to
    // Jamaica; the same key again leads to Japan, and from Jordan, the last match, round to
    // Jamaica.
    QTest::newRow("from a row that does not match") << countries << "J" << int(QLocale::Afghanistan) << int(QLocale::Jamaica);
    QTest::newRow("next match") << countries << "j" << int(QLocale::Jamaica) << int(QLocale::Japan);
    QTest::newRow("last match wraps") << countries << "J" << int(QLocale::Jordan) << int(QLocale::Jamaica);
    QTest::newRow("only match stays") << countries << "Japa" << int(QLocale::Japan) << int(QLocale::Japan);
    QTest::newRow("no match") << countries << "Qz" << int(QLocale::Japan) << -1;
    // Row 0 is Afghanistan and matches "A" itself. The search still starts behind it, so the first
    // answer is the second match.
    QTest::newRow("row 0 matches: second match") << countries << "A" << -1 << int(QLocale::AlandIslands);
    // Each name begins with the empty text, so an empty search steps to the next row and from the
    // last row back to row 0.
    QTest::newRow("empty text: next row") << countries << "" << int(QLocale::Afghanistan) << int(QLocale::AlandIslands);
    QTest::newRow("empty text wraps") << countries << "" << int(QLocale::Zimbabwe) << int(QLocale::Afghanistan);
    QTest::newRow("languages by English name")
        << int(LocaleListModel::Languages) << "jA" << int(QLocale::English) << int(QLocale::Japanese);
}

void TestHolidayLocaleModel::typeAhead()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(int, fromValue);
    QFETCH(int, expectedValue);

    LocaleListModel model;
    model.setType(LocaleListModel::Types(type));
    // rowOf() is not asked for -1, which here means that no match is expected.
    const int expected = expectedValue < 0 ? -1 : rowOf(model, expectedValue);
    if (fromValue < 0) {
        QCOMPARE(model.getIndexStartsWith(typed), expected);
        // Starts at -2 because -1 is a real answer. If the call by name ran without storing a
        // result, the comparison below would fail in the "row 0" case.
        int viaMetaObject = -2;
        QVERIFY(QMetaObject::invokeMethod(&model, "getIndexStartsWith", Q_RETURN_ARG(int, viaMetaObject),
                                          Q_ARG(QString, typed)));
        QCOMPARE(viaMetaObject, expected);
    } else {
        QCOMPARE(model.getIndexStartsWith(typed, rowOf(model, fromValue)), expected);
    }
}

void TestHolidayLocaleModel::japaneseCatalogue()
{
    LocaleListModel model;
    // The index is taken before the translator goes in and is used with both languages, so a
    // change of names must not move the rows.
    const QModelIndex japan = model.index(rowOf(model, QLocale::Japan), 0);
    // Kept from the time before the Japanese names, to show below that typing still searches the
    // English ones.
    const int typeAheadBefore = model.getIndexStartsWith(u"J"_s);

    QTranslator translator;
    QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(model.data(japan, LocaleListModel::DisplayNameRole).toString(), u"日本"_s);
    QCOMPARE(LocaleListModel::languageNames().value(QLocale::Japanese), u"日本語"_s);
    QCOMPARE(LocaleListModel::countryNames().value(QLocale::UnitedStates), u"アメリカ合衆国"_s);
    QCOMPARE(model.getIndexStartsWith(u"J"_s), typeAheadBefore);

    // Every name has its Japanese form; only the language "C" reads the same.
    QStringList untranslated;
    // Fetched once while the catalogue is installed, then compared with the English source texts.
    // A name that reads the same in both counts as untranslated.
    const auto countries = LocaleListModel::countryNames();
    for (const auto &entry : KxHoliday::LocaleNames::Territories) {
        if (countries.value(QLocale::Territory(entry.value)) == QString::fromUtf8(entry.text))
            untranslated << QString::fromUtf8(entry.text);
    }
    const auto languages = LocaleListModel::languageNames();
    for (const auto &entry : KxHoliday::LocaleNames::Languages) {
        if (languages.value(QLocale::Language(entry.value)) == QString::fromUtf8(entry.text))
            untranslated << QString::fromUtf8(entry.text);
    }
    // Territories are collected first and languages second, so a failure prints all the names that
    // lack a translation, in table order.
    QCOMPARE(untranslated, QStringList{u"C"_s});

    // The tables are built anew on each call: removing the catalogue shows
    // the English names at once.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(model.data(japan, LocaleListModel::DisplayNameRole).toString(), u"Japan"_s);
}

void TestHolidayLocaleModel::modelTester()
{
    // Each type gets a model of its own, and the tester is created after setType(), so it examines
    // the rows of that type. It checks the model once as it is created.
    for (const auto type : {LocaleListModel::Countries, LocaleListModel::Languages}) {
        LocaleListModel model;
        model.setType(type);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
}

// The names and rows need no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestHolidayLocaleModel)
#include "tst_holidaylocalemodel.moc"
