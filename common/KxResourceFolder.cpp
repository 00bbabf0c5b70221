/*
 * Derives the other paths from path(), which is worked out anew on each call.
 */
#include "KxResourceFolder.h"

#include <QCoreApplication>
#include <QDir>

QString KxResourceFolder::path()
{
    const QString configured = qEnvironmentVariable(EnvironmentVariable);
    // An unset and an empty variable both fall through; a relative value is resolved against the
    // current working directory.
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir(configured).absolutePath());
#ifdef Q_OS_MACOS
    const QString relative = QStringLiteral("../Resources");
#else
    const QString relative = QStringLiteral("../share/lumivarta-scheduler");
#endif
    // A program in /opt/x/bin gets /opt/x/share/lumivarta-scheduler, whatever the working
    // directory.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative));
}

QString KxResourceFolder::filePath(const QString &relative)
{
    return QDir::cleanPath(path() + QLatin1Char('/') + relative);
}

QString KxResourceFolder::translationsPath()
{
    return filePath(QString::fromLatin1(TranslationsFolderName));
}

QString KxResourceFolder::licensePath()
{
    return filePath(QString::fromLatin1(LicenseFolderName));
}
