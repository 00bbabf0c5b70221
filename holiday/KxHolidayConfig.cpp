#include "KxHolidayConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

#include "KxPaths.h"

namespace KxHoliday {

Config::Config(QObject *parent)
    : QObject(parent)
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
        if (result == m_dirPath)
            return;
        m_dirPath = result;
    }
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

} // namespace KxHoliday
