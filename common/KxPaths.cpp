#include "KxPaths.h"

#include <QStandardPaths>

QString KxPaths::applicationDataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/com.quilvane.Lumivarta");
}
