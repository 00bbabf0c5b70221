// Gives the settings documents what the settings window gives them, over a
// settings store in a data folder of the run's own: `appConfig` and
// `configManager`, plus `testSettings` to set the store up, to read the
// settings file back through the sqlite3 tool and to open controllers as
// the main windows do.

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include "KxCalendarManager.h"
#include "KxConfig.h"
#include "KxConfigManager.h"
#include "KxQuickTest.h"

namespace {

QTemporaryDir &dataHome()
{
    static QTemporaryDir dir;
    return dir;
}

class TestSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The common settings as the test wants them, written to the file.
    Q_INVOKABLE void restore(const QString &theme, int firstDay, bool autoImport)
    {
        KxConfig *config = KxConfig::instance();
        config->setTheme(theme, true);
        config->setFirstDayOfWeek(Qt::DayOfWeek(firstDay), true);
        config->setAutoImportHolidays(autoImport, true);
    }

    // A column of the common row, read by another program.
    Q_INVOKABLE QString stored(const QString &column) const
    {
        if (column != QLatin1String("theme") && column != QLatin1String("extra"))
            return QStringLiteral("<unknown column>");
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-batch"), KxConfig::instance()->filePath(),
                      QStringLiteral("SELECT CAST(%1 AS TEXT) FROM Common_TBL WHERE id=1;").arg(column)});
        if (!sqlite.waitForFinished(10000) || sqlite.exitCode() != 0)
            return QStringLiteral("<sqlite3 failed>");
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }

    // A controller as a main window makes one; it follows the store's first
    // day of the week.
    Q_INVOKABLE QObject *openController()
    {
        const QString path = dataHome().filePath(QStringLiteral("window%1.lvkep").arg(m_controllers.size()));
        auto *controller = new KxCalendarManager(nullptr, path, this);
        QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
        m_controllers.append(controller);
        return controller;
    }

    Q_INVOKABLE void closeControllers()
    {
        qDeleteAll(m_controllers);
        m_controllers.clear();
    }

    Q_INVOKABLE QString defaultPath() const { return KxConfig::getDefaultScheduleFilePathAsNative(); }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }

private:
    QList<QPointer<KxCalendarManager>> m_controllers;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    static KxConfig *const config = [] {
        qputenv("XDG_DATA_HOME", dataHome().path().toLocal8Bit());
        // As at the program's start: the settings file comes into being.
        KxConfig::instance()->read();
        return KxConfig::instance();
    }();
    QJSEngine::setObjectOwnership(config, QJSEngine::CppOwnership);
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("appConfig"), config);
    context->setContextProperty(QStringLiteral("configManager"), new KxConfigManager(engine));
    context->setContextProperty(QStringLiteral("testSettings"), new TestSettings(engine));
});

} // namespace

#include "SettingsTestHook.moc"
