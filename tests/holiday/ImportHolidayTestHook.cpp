// Gives the settings window's document what the settings window gives it
// (`appConfig`, `configManager`) over a data folder of the run's own, with
// holiday files made before the first holiday page asks for the facade, and
// the two web sources served from a loopback server with the shared
// fixture files. `importFixture` looks into the files, writes files to
// import, holds and releases downloads and installs the Japanese catalogue.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>

#include "HolidayImportTestSupport.h"
#include "HolidayTestSupport.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxConfigManager.h"
#include "KxHolidayConfig.h"
#include "KxQuickTest.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray JapanPath = "/chosei/shukujitsu/syukujitsu.csv";
const QByteArray UnitedStatesPath = "/policy-data-oversight/pay-leave/federal-holidays/holidays.ics";

QTemporaryDir &dataHome()
{
    static QTemporaryDir dir;
    return dir;
}

QTemporaryDir &importFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray fixture(const QString &name)
{
    QFile file(KxTest::fixturePath(u"holidays/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

HolidayTest::LoopbackHttpServer &server()
{
    static HolidayTest::LoopbackHttpServer server;
    return server;
}

class ImportFixture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Japan with an empty Japanese table, the United States with empty
    // English (the default) and Spanish ones, Germany with a German one of
    // two holidays and Sweden without any. No import starts by itself: the
    // default locale's territory has its file.
    static bool makeFiles()
    {
        using namespace HolidayTest;
        clearHolidayDir();
        KxHoliday::Database unitedStates;
        unitedStates.setLanguage(QLocale::English);
        unitedStates.setTerritory(QLocale::UnitedStates);
        KxHoliday::Database sweden;
        sweden.setLanguage(QLocale::Swedish);
        sweden.setTerritory(QLocale::Sweden);
        return makeHolidayFile(QLocale::Japan, QLocale::Japanese)
               && unitedStates.verifyDatabase() && unitedStates.createHolidayTable(QLocale::Spanish, false)
               && makeHolidayFile(QLocale::Germany, QLocale::German,
                                  {{u"2025-01-01"_s, u"Neujahr"_s}, {u"2025-12-25"_s, u"Weihnachten"_s}})
               && sweden.verifyDatabase() && sweden.deleteHolidayTable(QLocale::Swedish);
    }

    Q_INVOKABLE QString sql(const QString &territoryCode, const QString &statement) const
    {
        return KxTest::sqlite3(HolidayTest::holidayFile(territoryCode), statement + u";"_s).trimmed();
    }

    Q_INVOKABLE QString writeFile(const QString &name, const QString &content) const
    {
        const QString path = importFolder().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(content.toUtf8());
        return path;
    }

    Q_INVOKABLE QString folder() const { return importFolder().path(); }

    Q_INVOKABLE QString fixtureFile(const QString &name) const
    {
        return KxTest::fixturePath(u"holidays/"_s + name);
    }

    // Every download waits until released.
    Q_INVOKABLE void holdDownloads(bool hold) const { serve(hold); }
    Q_INVOKABLE void releaseDownloads() const { server().releaseHeld(); }
    // Refused connections.
    Q_INVOKABLE void failDownloads(bool fail) const { useSources(fail ? closedPortUrl() : QString()); }
    Q_INVOKABLE int requestCount() const { return int(server().requests().size()); }

    Q_INVOKABLE bool useJapanese(bool japanese)
    {
        if (!japanese) {
            QCoreApplication::removeTranslator(&m_translator);
            return true;
        }
        return m_translator.load(u":/LumivartaKep_ja.qm"_s) && QCoreApplication::installTranslator(&m_translator);
    }

    static void serve(bool hold)
    {
        using HolidayTest::HttpAnswer;
        server().answer(JapanPath, HttpAnswer{200, "text/csv", fixture(u"syukujitsu.csv"_s), false, hold});
        server().answer(UnitedStatesPath,
                        HttpAnswer{200, "text/calendar", fixture(u"opm-federal-holidays.ics"_s), false, hold});
    }

    // The loopback server's two lists, or both sources at `base`.
    static void useSources(const QString &base)
    {
        KxHoliday::Config *config = KxHoliday::Config::instance();
        config->setWebSourceUrl(QLocale::Japan,
                                base.isEmpty() ? server().url(JapanPath) : base + QString::fromLatin1(JapanPath));
        config->setWebSourceUrl(QLocale::UnitedStates, base.isEmpty() ? server().url(UnitedStatesPath)
                                                                       : base + QString::fromLatin1(UnitedStatesPath));
    }

    // A loopback port that was free a moment ago and has no listener now.
    static QString closedPortUrl()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return u"http://127.0.0.1:9"_s;
        return u"http://127.0.0.1:%1"_s.arg(probe.serverPort());
    }

private:
    QTranslator m_translator;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    static KxConfig *const config = [] {
        qputenv("XDG_DATA_HOME", dataHome().path().toLocal8Bit());
        KxClock::setFixedDateTime(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        KxConfig::instance()->read();
        return KxConfig::instance();
    }();
    ImportFixture::serve(false);
    ImportFixture::useSources(QString());
    if (!ImportFixture::makeFiles())
        qWarning("the holiday files of the test could not be made");
    QJSEngine::setObjectOwnership(config, QJSEngine::CppOwnership);
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(u"appConfig"_s, config);
    context->setContextProperty(u"configManager"_s, new KxConfigManager(engine));
    context->setContextProperty(u"importFixture"_s, new ImportFixture(engine));
});

} // namespace

#include "ImportHolidayTestHook.moc"
