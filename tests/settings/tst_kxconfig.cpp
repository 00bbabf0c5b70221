/*
 * Runs KxConfig against real SQLite files and checks the outcome from outside, by querying the
 * file with sqlite3 or comparing checksums, as well as through the object's own getters. Each test
 * function and data row gets a new home folder: init() points the environment at it before the
 * first KxConfig::instance(), since the file's place follows from these variables. A typical test
 * reads, changes values, stores, then calls freshStore() to act as the next program start. The
 * theme tests also depend on the application palette, which outlives the store and is put back by
 * cleanup().
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "KxClock.h"
#include "KxConfig.h"
#include "KxTestSupport.h"
#include "MacUtils.h"

using namespace Qt::StringLiterals;

namespace {

// The clock is pinned to this moment, so the time stamps in stored rows can be compared as exact
// text.
const QDateTime PinnedNow(QDate(2024, 5, 3), QTime(10, 20, 30));
const QString PinnedNowText = u"2024-05-03 10:20:30"_s;

// Listed in the order of the query's "order by name", where capitals sort before small letters.
// The last entry is the index SQLite makes by itself for the UNIQUE url; it has no SQL text, so
// nothing follows the bar.
const QStringList FreshSchema = {
    u"Common_TBL|CREATE TABLE \"Common_TBL\" (\"id\" INTEGER PRIMARY KEY,\"version\" TEXT ,"
    "\"updatetime\" TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',\"user\" TEXT ,\"theme\" TEXT ,"
    "\"extra\" TEXT )"_s,
    u"Window_IDX|CREATE INDEX \"Window_IDX\" ON \"Window_TBL\" ( \"url\" )"_s,
    u"Window_TBL|CREATE TABLE \"Window_TBL\" (\"id\" INTEGER PRIMARY KEY,\"url\" TEXT NOT NULL UNIQUE,"
    "\"version\" TEXT NOT NULL,\"updatetime\" TEXT NOT NULL DEFAULT '0000-00-00 00:00:00',"
    "\"left\" REAL NOT NULL,\"top\" REAL NOT NULL,\"width\" REAL NOT NULL,\"height\" REAL NOT NULL,"
    "\"state\" INTEGER NOT NULL DEFAULT 0,\"extra\" TEXT )"_s,
    u"sqlite_autoindex_Window_TBL_1|"_s,
};

// What a window with untouched settings stores. It is compared as text, so the order of the keys
// and the absence of spaces count too.
const QString DefaultWindowExtra = u"{\"MainViewHorizontalFlickEnabled\":true,\"MonthViewCollapsed\":false,"
                                   "\"MonthViewWidth\":200,\"SideViewCollapsed\":0,\"SideViewPosition\":0,"
                                   "\"SideViewWidth\":200,\"ViewType\":1}"_s;

// Judges by contrast instead of fixed colours: text lighter than its background means dark. With
// darkPalette() below, 0xf0 on 0x20 gives about 0.94 against 0.13, so the answer is true.
bool paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightnessF() > palette.color(QPalette::Window).lightnessF();
}

// Whether the application palette is the platform's own, which follows the
// system, rather than one the application set for itself.
bool followsPlatformPalette()
{
    return QGuiApplication::palette().resolveMask() == 0;
}

// Plays the part of a system that has turned dark. It sets just the two roles that paletteIsDark()
// compares, each for all colour groups.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    return palette;
}

// Only the url is set; size, position and view options keep the defaults of the class, such as
// 1280 by 768.
KxConfig::WindowConfigPtr newWindow(const QString &url)
{
    auto config = KxConfig::WindowConfigPtr::create();
    config->setUrl(url);
    return config;
}

// Records the theme signals in the order they come.
void recordThemeSignals(KxConfig *config, QStringList *log)
{
    // The lambdas keep the bare pointer to the log, so the log has to outlive the store. With
    // config as the context object, the connections end when it is destroyed.
    QObject::connect(config, &KxConfig::themeChanged, config, [log](const QString &theme) {
        log->append(u"themeChanged "_s + theme);
    });
    QObject::connect(config, &KxConfig::isDarkThemeChanged, config, [log](bool dark) {
        log->append(dark ? u"isDarkThemeChanged true"_s : u"isDarkThemeChanged false"_s);
    });
}

} // namespace

class TestKxConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshFileHasTheSchemaAndDefaultRow();
    void storedJsonTexts();
    void roundTripsAcrossRuns();
    void windowInsertedEarlierInTheRunIsUpdated();
    void windowRowKnownOnlyByUrlIsUpdated();
    void updateThatChangesNoRowFails();
    void commonExtraIsRead_data();
    void commonExtraIsRead();
    void windowRowsLoad();
    void propertyWritesStoreAtOnce_data();
    void propertyWritesStoreAtOnce();
    void nothingToStore();
    void addWindowConfigCarriesRowId();
    void refusesFilesThatAreNotSettings_data();
    void refusesFilesThatAreNotSettings();
    void settingsFileThatCannotBeMadeIsToldAndLeftOut_data();
    void settingsFileThatCannotBeMadeIsToldAndLeftOut();
    void windowRowThatCannotBeWrittenFails();
    void paths();
    void playerProgram();

    void themeSwitchOrderAndStore();
    void sameThemeDoesNothing();
    void themeTexts_data();
    void themeTexts();
    void systemThemeFollowsTheSystem();
    void emptyThemeIsNeverDark();

private:
    // Acts as a restart of the program: the old instance is gone, so pointers to it taken earlier
    // must not be used again. The new one has read nothing yet, which lets a test attach spies or
    // add windows before read().
    KxConfig *freshStore()
    {
        KxConfig::destroyInstance();
        return KxConfig::instance();
    }
    QString dataFolder() const { return m_home->path() + u"/share/com.quilvane.Lumivarta"_s; }
    QString settingsPath() const { return dataFolder() + u"/SchedulerConfig.db"_s; }
    // Looks at the file from outside the store, so what it returns was really written. Columns
    // come separated by bars and each row ends in a newline, which the expected texts include.
    QString sql(const QString &statement) const { return KxTest::sqlite3(settingsPath(), statement); }

    // Held by pointer so that init() can make a new folder for each run and cleanup() can delete
    // it.
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_log;
};

void TestKxConfig::initTestCase()
{
    // The tests take the platform's palette to be light, for example when "System" is expected to
    // give false. Checking it here stops the run early on a platform where that does not hold.
    QVERIFY(followsPlatformPalette());
    QVERIFY(!paletteIsDark());
}

void TestKxConfig::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("HOME", QFile::encodeName(m_home->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->path() + u"/share"_s));
    // Dropped after the environment is set, so the next instance() builds its paths from the new
    // folder.
    KxConfig::destroyInstance();
    KxClock::setFixedDateTime(PinnedNow);
    m_log.clear();
}

// Also runs after a failed or skipped test, so a player variable set halfway through
// playerProgram() does not leak into the next one.
void TestKxConfig::cleanup()
{
    qunsetenv(KxConfig::LUMIVARTA_PATH_ENV);
    // Goes before the palette reset, because a store with the theme "System" reacts to palette
    // changes; none should be listening by then.
    KxConfig::destroyInstance();
    KxClock::setFixedDateTime({});
    MacUtils::resetAppDarkMode();
    m_home.reset();
}

void TestKxConfig::freshFileHasTheSchemaAndDefaultRow()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(QFileInfo(dataFolder()).isDir()); // made by the constructor
    QCOMPARE(config->filePath(), settingsPath());
    // Making the instance creates the folder alone. The file comes into being with read().
    QVERIFY(!QFile::exists(settingsPath()));

    QVERIFY(config->read());
    QCOMPARE(sql(u"select name, sql from sqlite_master order by name"_s).split(u'\n', Qt::SkipEmptyParts),
             FreshSchema);
    // The quoted '' and the type "text" tell an empty text from NULL, which would look the same in
    // plain output.
    QCOMPARE(sql(u"select id, version, updatetime, user, theme, quote(extra), typeof(extra) from Common_TBL"_s),
             u"1|3.0.0.0|2024-05-03 10:20:30|unknown|Dark|''|text\n"_s);
    QCOMPARE(sql(u"select count(*) from Window_TBL"_s), u"0\n"_s);

    QCOMPARE(config->theme(), u"Dark"_s);
    QVERIFY(config->isDarkTheme());
    QVERIFY(paletteIsDark()); // the stored "Dark" turned the application dark
    QCOMPARE(config->user(), u"unknown"_s);
    QCOMPARE(config->version(), u"3.0.0.0"_s);
    QCOMPARE(config->updateTime(), PinnedNow);
    // The new row has an empty extra column, so this day and the import flag are the defaults of
    // the class.
    QCOMPARE(config->firstDayOfWeek(), Qt::Sunday);
    QVERIFY(config->autoImportHolidays());

    // A second start finds everything in place and changes nothing.
    const QByteArray before = KxTest::fileChecksum(settingsPath());
    QVERIFY(freshStore()->read());
    QCOMPARE(KxTest::fileChecksum(settingsPath()), before);
}

void TestKxConfig::storedJsonTexts()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    QVERIFY(config->store());

    // The extra column of the common row is stored as a blob, hence the cast to read it; the
    // window row below keeps its own as text. Sunday is written as 7, its value in Qt::DayOfWeek.
    QCOMPARE(sql(u"select version, updatetime, user, theme, typeof(extra), cast(extra as text) from Common_TBL"_s),
             u"3.0.0.0|2024-05-03 10:20:30|unknown|Dark|blob|{\"AutoImportHolidays\":true,\"FirstDayOfWeek\":7}\n"_s);
    QCOMPARE(sql(u"select id, url, version, updatetime, left, top, width, height, state, typeof(extra), extra "
                 "from Window_TBL"_s),
             u"1|/data/a.lvkep|3.0.0.0|2024-05-03 10:20:30|0.0|0.0|1280.0|768.0|0|text|"_s
                 + DefaultWindowExtra + u"\n"_s);
}

void TestKxConfig::roundTripsAcrossRuns()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    // With false as the second argument the setters change memory only, so one store() below
    // writes all three values together.
    config->setFirstDayOfWeek(Qt::Wednesday, false);
    config->setAutoImportHolidays(false, false);
    config->setTheme(u"Light"_s, false);

    const auto first = newWindow(u"/data/first.lvkep"_s);
    first->setLeft(10);
    first->setTop(20);
    config->addWindowConfig(first);
    QVERIFY(config->store());

    // Change everything, add a second window and store again in the same run:
    // the first window's row takes an UPDATE this time.
    config->setFirstDayOfWeek(Qt::Monday, false);
    config->setTheme(u"System"_s, false);
    // Negative and fractional numbers make sure that a position left of the screen, or a half
    // pixel, comes back from the REAL columns unrounded.
    first->setLeft(-35.5);
    first->setTop(64.25);
    first->setWidth(1440);
    first->setHeight(900.5);
    first->setState(Qt::WindowMaximized);
    first->setViewType(KxDefs::View_Day);
    first->setMonthViewCollapsed(true);
    first->setMonthViewWidth(222.5);
    first->setSideViewWidth(345);
    first->setSideViewCollapsed(1);
    first->setSideViewPosition(2);
    first->setMainViewHorizontalFlickEnabled(false);
    const auto second = newWindow(u"/data/Second.lvkep"_s);
    second->setViewType(KxDefs::View_Month);
    config->addWindowConfig(second);
    QVERIFY(config->store());
    second->setWidth(1000);
    // Stores this one window. The width of 1000 was set after the last store(), so it reaches the
    // file through this call alone.
    QVERIFY(config->storeWindow(second->url()));

    // The old store is destroyed here, but first and second live on through their shared pointers
    // and serve as the expected values.
    KxConfig *reread = freshStore();
    QVERIFY(reread->read());
    QCOMPARE(reread->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(reread->autoImportHolidays(), false);
    QCOMPARE(reread->theme(), u"System"_s);
    QCOMPARE(sql(u"select count(*) from Window_TBL"_s), u"2\n"_s);

    for (const auto &written : {first, second}) {
        const auto loaded = reread->windowConfig(written->url());
        QVERIFY2(loaded, qPrintable(written->url()));
        // A different object shows that the values were loaded from the file and not kept from the
        // earlier run.
        QVERIFY(loaded != written);
        QCOMPARE(loaded->internalId(), written->internalId());
        QCOMPARE(loaded->left(), written->left());
        QCOMPARE(loaded->top(), written->top());
        QCOMPARE(loaded->width(), written->width());
        QCOMPARE(loaded->height(), written->height());
        QCOMPARE(loaded->state(), written->state());
        QCOMPARE(loaded->extra(), written->extra());
    }
    QCOMPARE(reread->windowConfig(first->url())->viewType(), KxDefs::View_Day);
    QCOMPARE(reread->windowConfig(first->url())->sideViewCollapsed(), 1.0);
    QVERIFY(!reread->windowConfig(u"/data/second.lvkep"_s)); // paths compare with case
}

void TestKxConfig::windowInsertedEarlierInTheRunIsUpdated()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    const auto window = newWindow(u"/data/w.lvkep"_s);
    config->addWindowConfig(window);

    // No row exists yet, so this call inserts one and the object takes over its id. The next store
    // relies on that id to find the row.
    QVERIFY(config->storeWindow(window->url()));
    const QString rowId = sql(u"select id from Window_TBL where url='/data/w.lvkep'"_s).trimmed();
    QCOMPARE(QString::number(window->internalId()), rowId);

    window->setWidth(1111);
    window->setSideViewPosition(2);
    QVERIFY(config->storeWindow(window->url()));
    QCOMPARE(sql(u"select id, width, json_extract(extra, '$.SideViewPosition') from Window_TBL"_s),
             rowId + u"|1111.0|2\n"_s);

    // Storing all windows has to follow the same path as storing one: the count stays 1 and only
    // the height changes.
    window->setHeight(555);
    QVERIFY(config->storeWindows());
    QCOMPARE(sql(u"select count(*), max(height) from Window_TBL"_s), u"1|555.0\n"_s);
}

void TestKxConfig::windowRowKnownOnlyByUrlIsUpdated()
{
    QVERIFY(KxConfig::instance()->read());
    // Id 41 is far from the 1 a first insert would get, so finding it in the object later shows
    // that it came from this row.
    sql(u"insert into Window_TBL (id, url, version, left, top, width, height, extra) "
        "values (41, '/data/old.lvkep', '3.0.0.0', 1, 2, 3, 4, '')"_s);

    // Only the common row is read, so the window settings below have no id.
    KxConfig *config = freshStore();
    QVERIFY(config->readCommon());
    const auto window = newWindow(u"/data/old.lvkep"_s);
    window->setWidth(777);
    config->addWindowConfig(window);
    // The row has to be found by its url. A plain insert would break the UNIQUE constraint on that
    // column, and the window's settings would not be saved.
    QVERIFY(config->storeWindow(window->url()));
    QCOMPARE(window->internalId(), qsizetype(41));
    QCOMPARE(sql(u"select id, width from Window_TBL"_s), u"41|777.0\n"_s);
}

void TestKxConfig::updateThatChangesNoRowFails()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    const auto window = newWindow(u"/data/w.lvkep"_s);
    config->addWindowConfig(window);
    QVERIFY(config->storeWindows());

    // A file whose rows refuse changes: the statement runs but touches nothing.
    sql(u"create trigger keep before update on Window_TBL begin select raise(ignore); end"_s);
    window->setWidth(640);
    QVERIFY(!config->storeWindow(window->url()));
    QVERIFY(!config->lastError().isEmpty());
    QVERIFY(!config->storeWindows());
    // Still the default width from the first store, so the 640 was lost and the failures reported
    // above are true.
    QCOMPARE(sql(u"select width from Window_TBL"_s), u"1280.0\n"_s);
}

void TestKxConfig::commonExtraIsRead_data()
{
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<Qt::DayOfWeek>("firstDay");
    QTest::addColumn<bool>("autoImport");
    // Names the signals that reading the row should raise. Values equal to the defaults raise
    // none, so the rows that fall back to Sunday and true expect an empty list.
    QTest::addColumn<QStringList>("emitted");

    const QStringList none;
    const QStringList day{u"firstDayOfWeekChanged"_s};
    const QStringList import{u"autoImportHolidaysChanged"_s};

    QTest::newRow("empty text") << u"''"_s << Qt::Sunday << true << none;
    QTest::newRow("null") << u"null"_s << Qt::Sunday << true << none;
    QTest::newRow("Monday only") << u"cast('{\"FirstDayOfWeek\":1}' as blob)"_s << Qt::Monday << true << day;
    QTest::newRow("both keys") << u"cast('{\"AutoImportHolidays\":false,\"FirstDayOfWeek\":3}' as blob)"_s
                               << Qt::Wednesday << false << day + import;
    // The column may hold text instead of the blob that store() writes, and must be read all the
    // same.
    QTest::newRow("written as text") << u"'{\"AutoImportHolidays\":false}'"_s << Qt::Sunday << false << import;
    QTest::newRow("not JSON") << u"x'00ff7b'"_s << Qt::Sunday << true << none;
    QTest::newRow("not an object") << u"'[1]'"_s << Qt::Sunday << true << none;
    // Qt::DayOfWeek runs from 1 to 7, so 9 is dropped and Sunday stays, without a signal.
    QTest::newRow("day out of range") << u"'{\"FirstDayOfWeek\":9}'"_s << Qt::Sunday << true << none;
    QTest::newRow("day not a number") << u"'{\"FirstDayOfWeek\":\"Mon\"}'"_s << Qt::Sunday << true << none;
    // An unknown key is passed over and does not keep the known one beside it from being read.
    QTest::newRow("unknown keys") << u"'{\"Zoom\":2,\"FirstDayOfWeek\":6}'"_s << Qt::Saturday << true << day;
}

void TestKxConfig::commonExtraIsRead()
{
    QFETCH(QString, extraSql);
    QFETCH(Qt::DayOfWeek, firstDay);
    QFETCH(bool, autoImport);
    QFETCH(QStringList, emitted);

    QVERIFY(KxConfig::instance()->read());
    // The text goes into the statement as an SQL expression, which lets a row choose the storage
    // type as well as the value: a quoted text, a cast to blob or null.
    sql(u"update Common_TBL set extra = "_s + extraSql);

    KxConfig *config = freshStore();
    // Both spies are attached before read(), since loading is what raises the signals.
    QSignalSpy daySpy(config, &KxConfig::firstDayOfWeekChanged);
    QSignalSpy importSpy(config, &KxConfig::autoImportHolidaysChanged);
    QVERIFY(config->read());
    QCOMPARE(config->firstDayOfWeek(), firstDay);
    QCOMPARE(config->autoImportHolidays(), autoImport);
    // The expected list holds a name once or not at all, so this compares with 1 or 0.
    QCOMPARE(daySpy.count(), int(emitted.count(u"firstDayOfWeekChanged"_s)));
    QCOMPARE(importSpy.count(), int(emitted.count(u"autoImportHolidaysChanged"_s)));
    if (!daySpy.isEmpty())
        QCOMPARE(daySpy.first().first().value<Qt::DayOfWeek>(), firstDay);
}

void TestKxConfig::windowRowsLoad()
{
    QVERIFY(KxConfig::instance()->read());
    // Row 3 is sound, with a boolean where a number is usual. Row 4 has an empty url. Row 5 has a
    // word in a numeric column, which SQLite keeps as text because it does not convert, and an
    // extra text that is no JSON.
    sql(u"insert into Window_TBL (id, url, version, left, top, width, height, state, extra) values "
        "(3, '/data/a.lvkep', '3.0.0.0', 5, 6, 700, 500, 2, '{\"ViewType\":0,\"SideViewCollapsed\":true}'),"
        "(4, '', '3.0.0.0', 1, 1, 1, 1, 0, ''),"
        "(5, '/data/b.lvkep', '3.0.0.0', 'left', 7, 800, 600, 0, 'not json')"_s);

    KxConfig *config = freshStore();
    // A window set up before the rows are read keeps its object; the row fills it.
    const auto existing = newWindow(u"/data/b.lvkep"_s);
    existing->setLeft(99);
    config->addWindowConfig(existing);
    QVERIFY(config->read());

    const auto a = config->windowConfig(u"/data/a.lvkep"_s);
    QVERIFY(a);
    QCOMPARE(a->internalId(), qsizetype(3));
    QCOMPARE(a->left(), 5.0);
    QCOMPARE(a->height(), 500.0);
    QCOMPARE(a->state(), 2);
    QCOMPARE(a->viewType(), KxDefs::View_Day);
    // The stored true is taken as 1. The width in the next line is absent from the JSON and so
    // keeps its default of 200.
    QCOMPARE(a->sideViewCollapsed(), 1.0);
    QCOMPARE(a->sideViewWidth(), 200.0);

    // The row with the empty url is left out instead of being filed under an empty key.
    QVERIFY(!config->windowConfig(QString()));
    QCOMPARE(config->windowConfig(u"/data/b.lvkep"_s), existing);
    QCOMPARE(existing->internalId(), qsizetype(5));
    QCOMPARE(existing->left(), 99.0); // "left" does not convert to a number
    QCOMPARE(existing->top(), 7.0);
    QCOMPARE(existing->extra(), DefaultWindowExtra);
}

void TestKxConfig::propertyWritesStoreAtOnce_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // The theme and the extra text as the file should hold them after the write. The values the
    // row does not change are there too, because the common row is written as a whole.
    QTest::addColumn<QString>("commonRow");

    QTest::newRow("firstDayOfWeek") << u"firstDayOfWeek"_s << QVariant::fromValue(Qt::Monday)
                                    << u"Dark|{\"AutoImportHolidays\":true,\"FirstDayOfWeek\":1}"_s;
    QTest::newRow("autoImportHolidays") << u"autoImportHolidays"_s << QVariant(false)
                                        << u"Dark|{\"AutoImportHolidays\":false,\"FirstDayOfWeek\":7}"_s;
    QTest::newRow("theme") << u"theme"_s << QVariant(u"Light"_s)
                           << u"Light|{\"AutoImportHolidays\":true,\"FirstDayOfWeek\":7}"_s;
}

void TestKxConfig::propertyWritesStoreAtOnce()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, commonRow);

    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    // Left unstored on purpose: its row appears in the file only if a property write stores the
    // windows along with the common settings.
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    const QByteArray name = property.toLatin1();
    // Looked up by name so that one test body serves all three properties, each with its own
    // notify signal.
    const QMetaProperty meta = config->metaObject()->property(config->metaObject()->indexOfProperty(name));
    QSignalSpy spy(config, meta.notifySignal());

    // The value it already has: nothing emitted, nothing written.
    const QByteArray untouched = KxTest::fileChecksum(settingsPath());
    QVERIFY(config->setProperty(name, config->property(name)));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(KxTest::fileChecksum(settingsPath()), untouched);

    QVERIFY(config->setProperty(name, value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(config->property(name), value);
    QCOMPARE(sql(u"select theme, cast(extra as text) from Common_TBL"_s), commonRow + u"\n"_s);
    // The window added at the start is now in the file, so writing one property stores everything
    // that is pending.
    QCOMPARE(sql(u"select url from Window_TBL"_s), u"/data/a.lvkep\n"_s);

    // The native setter with store false changes the value only.
    const QByteArray stored = KxTest::fileChecksum(settingsPath());
    config->setFirstDayOfWeek(Qt::Friday, false);
    config->setAutoImportHolidays(!config->autoImportHolidays(), false);
    config->setTheme(u"System"_s, false);
    QCOMPARE(KxTest::fileChecksum(settingsPath()), stored);
}

void TestKxConfig::nothingToStore()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    const QByteArray before = KxTest::fileChecksum(settingsPath());
    QVERIFY(config->storeWindows());
    // Having no windows at all counts as success above, but naming one that was never added is a
    // failure.
    QVERIFY(!config->storeWindow(u"/data/unknown.lvkep"_s));
    QCOMPARE(KxTest::fileChecksum(settingsPath()), before);
    QVERIFY(!config->windowConfig(u"/data/unknown.lvkep"_s));
}

void TestKxConfig::addWindowConfigCarriesRowId()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    const auto original = newWindow(u"/data/a.lvkep"_s);
    config->addWindowConfig(original);
    QVERIFY(config->store());
    QVERIFY(original->internalId() >= 0);

    const auto replacement = newWindow(u"/data/a.lvkep"_s);
    replacement->setTop(321);
    config->addWindowConfig(replacement);
    // The new object replaces the old one under the same url and takes over its row id. Without
    // the id it would count as not yet stored, though its row exists.
    QCOMPARE(replacement->internalId(), original->internalId());
    QCOMPARE(config->windowConfig(u"/data/a.lvkep"_s), replacement);
    QVERIFY(config->store());
    // One row, and its top is the replacement's 321: the store updated the row and added no second
    // one.
    QCOMPARE(sql(u"select count(*), max(top) from Window_TBL"_s), u"1|321.0\n"_s);
}

void TestKxConfig::refusesFilesThatAreNotSettings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("SQLite file of another program") << u"foreign"_s;
    QTest::newRow("not an SQLite file") << u"garbage"_s;
}

void TestKxConfig::refusesFilesThatAreNotSettings()
{
    QFETCH(QString, kind);

    QVERIFY(QDir().mkpath(dataFolder()));
    if (kind == u"foreign"_s) {
        // Running sqlite3 on the path creates the file, which is why the folder is made
        // beforehand. The result is a valid database without the tables of the settings.
        sql(u"create table notes (id integer primary key, body text); insert into notes (body) values ('keep me')"_s);
    } else {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Repeated 200 times, the 48 bytes make 9600, well past the 100-byte header of an SQLite
        // file, so it is refused for what it holds and not for being short. The file is closed at
        // the end of this block, before the checksum is taken.
        file.write(QByteArray("These are not the settings you are looking for.\n").repeated(200));
    }
    const QByteArray before = KxTest::fileChecksum(settingsPath());

    KxConfig *config = KxConfig::instance();
    QSignalSpy themeSpy(config, &KxConfig::themeChanged);
    QVERIFY(!config->read());
    QVERIFY(!config->lastError().isEmpty());
    if (kind == u"foreign"_s)
        QCOMPARE(config->lastError(), u"The settings file holds data of another kind and has been left unchanged."_s);
    // A refused file gives no values, so the theme stays empty and nobody is told of a change.
    QCOMPARE(config->theme(), QString());
    QCOMPARE(themeSpy.count(), 0);

    // Changes made during the run are not written into it either.
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    // Passing true asks for a write at once, so this call is an attempt on the file just like the
    // two below.
    config->setFirstDayOfWeek(Qt::Monday, true);
    QVERIFY(!config->store());
    QVERIFY(!config->storeWindow(u"/data/a.lvkep"_s));
    QCOMPARE(KxTest::fileChecksum(settingsPath()), before);
}

void TestKxConfig::settingsFileThatCannotBeMadeIsToldAndLeftOut_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("a folder where the file should be") << true;
    QTest::newRow("every write fails, as on a full disk") << false;
}

void TestKxConfig::settingsFileThatCannotBeMadeIsToldAndLeftOut()
{
    QFETCH(bool, folderInTheWay);
    QVERIFY(!QFileInfo::exists(settingsPath()));
    if (folderInTheWay)
        QVERIFY(QDir().mkpath(settingsPath()));
    KxConfig *config = KxConfig::instance();
    {
        // Optional because only one of the two rows needs the limit. It ends with this block, so
        // the later failures to store cannot come from it.
        std::optional<KxTest::FileSizeLimit> full;
        if (!folderInTheWay) {
            full.emplace(1);
            QVERIFY(full->isSet());
        }
        QVERIFY(!config->read());
    }
    const QString failure = config->readFailure();
    QVERIFY2(failure.contains(folderInTheWay ? u"Cannot open the database"_s : u"disk I/O error"_s),
             qPrintable(failure));
    // Told once.
    QCOMPARE(config->takeReadFailure(), failure);
    // Taking the message hands it out a single time, while readFailure() keeps it for the rest of
    // the run.
    QCOMPARE(config->takeReadFailure(), QString());
    QCOMPARE(config->readFailure(), failure);
    // No file is left that a later start would take for its settings, and
    // none is made by the stores of the run.
    QCOMPARE(QFileInfo(settingsPath()).isDir(), folderInTheWay);
    // False for the full disk case: a half-made file has to be removed again, or the next start
    // would find it and take it for settings.
    QCOMPARE(QFileInfo::exists(settingsPath()), folderInTheWay);
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    config->setFirstDayOfWeek(Qt::Monday, true);
    QVERIFY(!config->storeWindow(u"/data/a.lvkep"_s));
    // After a failed read the store does not try to write; it answers with the failure of that
    // read.
    QCOMPARE(config->lastError(), failure);
    QVERIFY(!config->store());
    QCOMPARE(QFileInfo::exists(settingsPath()), folderInTheWay);
}

void TestKxConfig::windowRowThatCannotBeWrittenFails()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    const QByteArray before = KxTest::fileChecksum(settingsPath());
    {
        KxTest::FileSizeLimit full(1);
        QVERIFY(full.isSet());
        QVERIFY(!config->storeWindow(u"/data/a.lvkep"_s));
    }
    QVERIFY2(config->lastError().contains(u"disk I/O error"_s), qPrintable(config->lastError()));
    // A failed write leaves the file byte for byte as it was.
    QCOMPARE(KxTest::fileChecksum(settingsPath()), before);
    // Unlike a failed read, a failed write does not close the store for good: the same call works
    // once there is room.
    QVERIFY(config->storeWindow(u"/data/a.lvkep"_s));
    QCOMPARE(sql(u"SELECT url FROM Window_TBL"_s), u"/data/a.lvkep\n"_s);
}

void TestKxConfig::paths()
{
    QCOMPARE(KxConfig::configDirectoryPath(), dataFolder());

    // Takes the whole home folder away, so the checks below can tell functions that only name a
    // path from those that also create it.
    QDir(m_home->path()).removeRecursively();
    QVERIFY(!QFileInfo::exists(dataFolder()));
    QCOMPARE(KxConfig::configDirectoryPath(), dataFolder());
    QVERIFY(!QFileInfo::exists(dataFolder())); // only named, not made

    QCOMPARE(KxConfig::getDefaultScheduleFilePath(), dataFolder() + u"/schedule.lvkep"_s);
    // Asking for the default schedule file does make its folder, though configDirectoryPath() did
    // not.
    QVERIFY(QFileInfo(dataFolder()).isDir());
    QCOMPARE(KxConfig::getDefaultScheduleFilePathAsNative(), QDir::toNativeSeparators(dataFolder() + u"/schedule.lvkep"_s));

    // The expectations below hold only where no such bundle is installed, since the program looks
    // beyond the test's home folder.
    if (QFileInfo::exists(u"/Applications/Lumivarta.app"_s))
        QSKIP("this machine has a player bundle in /Applications");
    QCOMPARE(KxConfig::getLumivartaAppPath(), QString());
    const QString bundle = m_home->path() + u"/Lumivarta.app"_s;
    QVERIFY(QDir().mkpath(bundle + u"/Contents"_s));
    QCOMPARE(KxConfig::getLumivartaAppPath(), bundle);
}

// Checks the order of the three sources: the environment variable first, then the stored setting,
// then the bundle in the home folder.
void TestKxConfig::playerProgram()
{
    if (QFileInfo::exists(u"/Applications/Lumivarta.app"_s))
        QSKIP("this machine has a player bundle in /Applications");
    const QString bundle = m_home->path() + u"/Lumivarta.app"_s;
    QVERIFY(QDir().mkpath(bundle));
    const QString chosen = m_home->path() + u"/chosen-player"_s;
    const QString fromEnvironment = m_home->path() + u"/environment-player"_s;
    for (const QString &path : {chosen, fromEnvironment}) {
        QFile file(path);
        // Opening for writing is enough to create an empty file; the look-up finds it although it
        // is no program.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // The setting goes ahead of the bundle, is stored and read back.
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    QSignalSpy changed(config, &KxConfig::lumivartaPathChanged);
    config->setLumivartaPath(chosen, true);
    config->setLumivartaPath(chosen, true);
    // The second call passes the value already set and must stay silent.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(KxConfig::getLumivartaAppPath(), chosen);
    config = freshStore();
    QVERIFY(config->read());
    QCOMPARE(config->lumivartaPath(), chosen);

    // The environment goes ahead of both; a named program that is missing is
    // not found, whatever else exists.
    qputenv(KxConfig::LUMIVARTA_PATH_ENV, QFile::encodeName(fromEnvironment));
    QCOMPARE(KxConfig::getLumivartaAppPath(), fromEnvironment);
    qputenv(KxConfig::LUMIVARTA_PATH_ENV, QFile::encodeName(m_home->path() + u"/missing"_s));
    QCOMPARE(KxConfig::getLumivartaAppPath(), QString());
    qunsetenv(KxConfig::LUMIVARTA_PATH_ENV);

    // An empty path means no choice was made, so the look-up falls back to the bundle. It is
    // stored like any other value and therefore clears the earlier choice for the next start too.
    config->setLumivartaPath(QString(), true);
    QCOMPARE(KxConfig::getLumivartaAppPath(), bundle);
    config = freshStore();
    QVERIFY(config->read());
    QCOMPARE(config->lumivartaPath(), QString());
}

void TestKxConfig::themeSwitchOrderAndStore()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    // Leaves the dark appearance that read() applied, so that setting "Dark" below is a real
    // change. The signals are recorded only from then on.
    config->setTheme(u"Light"_s, false);
    QVERIFY(!paletteIsDark());
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    recordThemeSignals(config, &m_log);

    QVERIFY(config->setProperty("theme", u"Dark"_s));
    // The theme text is announced first and the dark flag after it, once each.
    QCOMPARE(m_log, (QStringList{u"themeChanged Dark"_s, u"isDarkThemeChanged true"_s}));
    QVERIFY(config->isDarkTheme());
    QVERIFY(paletteIsDark());
    QCOMPARE(sql(u"select theme from Common_TBL"_s), u"Dark\n"_s);
    QCOMPARE(sql(u"select url from Window_TBL"_s), u"/data/a.lvkep\n"_s);

    // Leaving a switched appearance for the system's: the palette change this
    // causes does not announce itself a second time.
    m_log.clear();
    config->setTheme(u"System"_s, false);
    QCOMPARE(m_log, (QStringList{u"themeChanged System"_s, u"isDarkThemeChanged false"_s}));
    QVERIFY(followsPlatformPalette());
}

void TestKxConfig::sameThemeDoesNothing()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    config->addWindowConfig(newWindow(u"/data/a.lvkep"_s));
    recordThemeSignals(config, &m_log);
    const QByteArray before = KxTest::fileChecksum(settingsPath());

    QVERIFY(config->setProperty("theme", u"Dark"_s));
    // The window added above is still unstored, yet the unchanged checksum shows that setting the
    // same theme does not start a store either.
    QCOMPARE(m_log, QStringList());
    QCOMPARE(KxTest::fileChecksum(settingsPath()), before);
}

void TestKxConfig::themeTexts_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("dark");
    // Tells whether the palette is left to the platform. "Light" and "System" both give a light
    // look here, and only this column tells them apart.
    QTest::addColumn<bool>("followsSystem");

    QTest::newRow("Dark") << u"Dark"_s << true << false;
    QTest::newRow("dark") << u"dark"_s << true << false;
    QTest::newRow("Light") << u"Light"_s << false << false;
    QTest::newRow("LIGHT") << u"LIGHT"_s << false << false;
    QTest::newRow("System on a light system") << u"System"_s << false << true;
    QTest::newRow("system on a light system") << u"system"_s << false << true;
    // A text that is neither dark nor light in any case of letters is treated like "System", but
    // theme() still returns it as stored.
    QTest::newRow("unknown text") << u"Sepia"_s << false << true;
}

void TestKxConfig::themeTexts()
{
    QFETCH(QString, theme);
    QFETCH(bool, dark);
    QFETCH(bool, followsSystem);

    // The stored text is applied when the file is read.
    QVERIFY(KxConfig::instance()->read());
    sql(u"update Common_TBL set theme='%1'"_s.arg(theme));
    KxConfig *config = freshStore();
    // Attached before read(), which has to announce the flag exactly once, also when it is false.
    QSignalSpy darkSpy(config, &KxConfig::isDarkThemeChanged);
    QVERIFY(config->read());
    QCOMPARE(config->theme(), theme);
    QCOMPARE(config->isDarkTheme(), dark);
    QCOMPARE(darkSpy.count(), 1);
    QCOMPARE(darkSpy.first().first().toBool(), dark);
    QCOMPARE(paletteIsDark(), dark);
    QCOMPARE(followsPlatformPalette(), followsSystem);
}

void TestKxConfig::systemThemeFollowsTheSystem()
{
    KxConfig *config = KxConfig::instance();
    QVERIFY(config->read());
    // Reading the new file applied "Dark", so this sets a light starting point before the spy is
    // attached.
    config->setTheme(u"Light"_s, false);

    // Choosing "System" on a light system still announces the (unchanged) value.
    QSignalSpy darkSpy(config, &KxConfig::isDarkThemeChanged);
    config->setTheme(u"System"_s, false);
    QCOMPARE(darkSpy.count(), 1);
    QCOMPARE(darkSpy.takeFirst().first().toBool(), false);

    // The system turns dark, and back.
    QGuiApplication::setPalette(darkPalette());
    QCOMPARE(darkSpy.count(), 1);
    QCOMPARE(darkSpy.takeFirst().first().toBool(), true);
    QVERIFY(config->isDarkTheme());
    // An empty palette sets no role, which brings the platform's light colours back.
    QGuiApplication::setPalette(QPalette());
    QCOMPARE(darkSpy.count(), 1);
    QCOMPARE(darkSpy.takeFirst().first().toBool(), false);

    // With a theme of its own the application ignores the system's change.
    config->setTheme(u"Light"_s, false);
    // Forgets whatever the switch to "Light" announced, so the count below is about the palette
    // change alone.
    darkSpy.clear();
    QGuiApplication::setPalette(darkPalette());
    QCOMPARE(darkSpy.count(), 0);
    QVERIFY(!config->isDarkTheme());
}

void TestKxConfig::emptyThemeIsNeverDark()
{
    // Set before the store exists, so the false below cannot come from a light palette: without a
    // theme the flag does not look at the system.
    QGuiApplication::setPalette(darkPalette());
    KxConfig *config = KxConfig::instance(); // not read: the theme stays empty
    QCOMPARE(config->theme(), QString());
    QVERIFY(!config->isDarkTheme());
    QVERIFY(paletteIsDark()); // the appearance is left as the system has it
}

QTEST_MAIN(TestKxConfig)
#include "tst_kxconfig.moc"
