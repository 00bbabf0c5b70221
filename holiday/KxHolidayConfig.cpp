/*
 * Hands out the folder that holds the holiday files and the addresses of the two web sources.
 * `instance` builds the single object on first request. The folder path stays empty until
 * `setDirPath` is called or `dataDirPath` fills it in, while both addresses are settled in the
 * constructor. One mutex guards the path and the addresses, and each accessor returns a copy taken
 * under it, so worker threads may call them at any time.
 */
#include "KxHolidayConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

#include "KxPaths.h"

namespace KxHoliday {

Config::Config(QObject *parent)
    : QObject(parent)
    , m_japanSourceUrl(startingWebSourceUrl(QLocale::Japan))
    , m_unitedStatesSourceUrl(startingWebSourceUrl(QLocale::UnitedStates))
{
}

Config *Config::instance()
{
    // Deliberately leaked: holiday files are reached until the process ends,
    // from any thread, and a static object's destructor could run after
    // QCoreApplication is gone.
    static Config *const config = [] {
        auto *created = new Config;
        // Whichever thread asks first, signals belong to the main thread.
        if (QCoreApplication::instance())
            created->moveToThread(QCoreApplication::instance()->thread());
        return created;
    }();
    return config;
}

QString Config::dirPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_dirPath;
}

void Config::setDirPath(const QString &path)
{
    QString result = path;
    if (result.isEmpty()) {
        result = KxPaths::applicationDataDirectory();
        QDir().mkpath(result);
    }
    {
        QMutexLocker locker(&m_mutex);
        // Setting the same folder again ends here, so two threads that both find the path empty in
        // `dataDirPath` cause one signal when they resolve the same folder.
        if (result == m_dirPath)
            return;
        m_dirPath = result;
    }
    // Emitted after the lock is released: the mutex is not recursive, and a directly connected
    // slot that calls `dirPath` would otherwise deadlock.
    emit dirPathChanged(result);
}

QString Config::dataDirPath()
{
    QString path = dirPath();
    if (path.isEmpty()) {
        setDirPath(QString());
        path = dirPath();
    }
    return QDir(path).absoluteFilePath(QString::fromLatin1(DATA_DIR_NAME));
}

QString Config::defaultWebSourceUrl(QLocale::Territory territory)
{
    switch (territory) {
    case QLocale::Japan:
        return QStringLiteral("https://www8.cao.go.jp/chosei/shukujitsu/syukujitsu.csv");
    case QLocale::UnitedStates:
        return QStringLiteral("https://www.opm.gov/policy-data-oversight/pay-leave/federal-holidays/holidays.ics");
    default:
        return {};
    }
}

QString Config::startingWebSourceUrl(QLocale::Territory territory)
{
    const char *variable = territory == QLocale::Japan          ? JAPAN_SOURCE_ENV
                           : territory == QLocale::UnitedStates ? UNITED_STATES_SOURCE_ENV
                                                                : nullptr;
    if (!variable)
        return {};
    // Trimming makes a variable that holds only spaces count as unset, so the public address is
    // used.
    const QString fromEnvironment = qEnvironmentVariable(variable).trimmed();
    return fromEnvironment.isEmpty() ? defaultWebSourceUrl(territory) : fromEnvironment;
}

QString Config::webSourceUrl(QLocale::Territory territory) const
{
    QMutexLocker locker(&m_mutex);
    switch (territory) {
    case QLocale::Japan:
        return m_japanSourceUrl;
    case QLocale::UnitedStates:
        return m_unitedStatesSourceUrl;
    default:
        return {};
    }
}

void Config::setWebSourceUrl(QLocale::Territory territory, const QString &url)
{
    // Worked out before locking because it touches no member; an empty `url` reads the environment
    // again.
    const QString result = url.isEmpty() ? startingWebSourceUrl(territory) : url;
    QMutexLocker locker(&m_mutex);
    // Stays null for any other territory, and then nothing is stored.
    QString *stored = territory == QLocale::Japan          ? &m_japanSourceUrl
                      : territory == QLocale::UnitedStates ? &m_unitedStatesSourceUrl
                                                           : nullptr;
    if (stored)
        *stored = result;
}

QString Config::systemRegionNote(const QLocale &system)
{
    if (system.territory() != QLocale::AnyTerritory)
        return {};
    return tr("Holidays follow the region of the system locale (LANG / LC_ALL). The current system locale has no "
              "region, so no holidays apply to schedules.");
}

} // namespace KxHoliday
