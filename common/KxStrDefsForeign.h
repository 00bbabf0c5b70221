#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "KxStrDefs.h"

// Publishes the native KxStrDefs to QML as it is, so the strings have one
// definition only: the constants that native code reads.
struct KxStrDefsForeign
{
    Q_GADGET
    QML_FOREIGN(KxStrDefs)
    QML_NAMED_ELEMENT(KxStrDefs)
};
