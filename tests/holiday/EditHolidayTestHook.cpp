// Gives the settings window's document what the settings window gives it
// (`appConfig`, `configManager`) over a data folder of the run's own, with
// holiday files made before the first holiday page asks for the facade, and
// `holidayFixture` to look into those files and change them behind the
// page's back.

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "HolidayTestSupport.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxConfigManager.h"
#include "KxQuickTest.h"

using namespace Qt::StringLiterals;

namespace {

QTemporaryDir &dataHome()
{
    static QTemporaryDir dir;
    return dir;
}

const HolidayTest::Holidays &japaneseRows()
{
    static const HolidayTest::Holidays rows{
        {u"2025-01-01"_s, u"元日"_s},          {u"2025-01-13"_s, u"成人の日"_s},
        {u"2025-02-11"_s, u"建国記念の日"_s},  {u"2025-02-23"_s, u"天皇誕生日"_s},
        {u"2025-02-24"_s, u"休日"_s},          {u"2025-03-20"_s, u"春分の日"_s},
        {u"2025-04-29"_s, u"昭和の日"_s},      {u"2025-05-03"_s, u"憲法記念日"_s},
    };
    return rows;
}

class HolidayFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Japan: a Japanese table (the default) with eight holidays and an
    // English one with two. The United States: an English table with three,
    // and a registered language Qt does not know. Sweden: a file without
    // any language table.
    static bool makeFiles()
    {
        using namespace HolidayTest;
        clearHolidayDir();
        KxHoliday::Database japan;
        japan.setLanguage(QLocale::Japanese);
        japan.setTerritory(QLocale::Japan);
        if (!japan.verifyDatabase() || !insertHolidays(japan, japaneseRows())
            || !japan.createHolidayTable(QLocale::English, false))
            return false;
        japan.setLanguage(QLocale::English);
        if (!insertHolidays(japan, {{u"2025-01-01"_s, u"New Year's Day"_s}, {u"2025-02-11"_s, u"Foundation Day"_s}}))
            return false;
        if (!makeHolidayFile(QLocale::UnitedStates, QLocale::English,
                             {{u"2025-01-01"_s, u"New Year's Day"_s},
                              {u"2025-05-26"_s, u"Memorial Day"_s},
                              {u"2025-07-04"_s, u"Independence Day"_s}}))
            return false;
        KxTest::sqlite3(holidayFile(u"US"_s),
                        u"INSERT INTO tables_tbl (table_name, language_code, language_name, native_name, "
                        "default_language) VALUES ('holidays_zz_tbl', 'zz', 'Unknown', 'Unknown', 0);"_s);
        KxHoliday::Database sweden;
        sweden.setLanguage(QLocale::Swedish);
        sweden.setTerritory(QLocale::Sweden);
        return sweden.verifyDatabase() && sweden.deleteHolidayTable(QLocale::Swedish);
    }

    // Output of the sqlite3 tool on a territory's file, one line per row.
    Q_INVOKABLE QString sql(const QString &territoryCode, const QString &statement) const
    {
        return KxTest::sqlite3(HolidayTest::holidayFile(territoryCode), statement + u";"_s).trimmed();
    }

    // Without creating the file, which sqlite3 would do.
    Q_INVOKABLE bool fileExists(const QString &territoryCode) const
    {
        return QFileInfo::exists(HolidayTest::holidayFile(territoryCode));
    }

    Q_INVOKABLE QString title(const QString &territoryCode, const QString &languageCode, const QString &date) const
    {
        return sql(territoryCode, u"SELECT title FROM holidays_%1_tbl WHERE date='%2'"_s.arg(languageCode, date));
    }

    // The Japanese table as it was made.
    Q_INVOKABLE void restoreJapaneseTable() const
    {
        QStringList statements{u"DELETE FROM holidays_ja_tbl"_s};
        for (const auto &[date, title] : japaneseRows())
            statements << u"INSERT INTO holidays_ja_tbl (date, title) VALUES ('%1', '%2')"_s.arg(date, title);
        sql(u"JP"_s, statements.join(u";"_s));
    }
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    static KxConfig *const config = [] {
        qputenv("XDG_DATA_HOME", dataHome().path().toLocal8Bit());
        KxClock::setFixedDateTime(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        KxConfig::instance()->read();
        return KxConfig::instance();
    }();
    // Each test file has an engine, and so a facade, of its own: its files
    // are made afresh before its first page.
    if (!HolidayFixture::makeFiles())
        qWarning("the holiday files of the test could not be made");
    QJSEngine::setObjectOwnership(config, QJSEngine::CppOwnership);
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(u"appConfig"_s, config);
    context->setContextProperty(u"configManager"_s, new KxConfigManager(engine));
    context->setContextProperty(u"holidayFixture"_s, new HolidayFixture(engine));
});

} // namespace

#include "EditHolidayTestHook.moc"
