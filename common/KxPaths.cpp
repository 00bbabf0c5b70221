/*
 * Works out folder paths from the platform's standard locations.
 */
#include "KxPaths.h"

#include <QDir>
#include <QStandardPaths>

QString KxPaths::applicationDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/com.quilvane.Lumivarta");
}

QString KxPaths::defaultDataFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The empty path is ruled out first because QDir takes it for the current folder.
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}
