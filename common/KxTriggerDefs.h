#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::TriggerTypes (kinds of trigger program).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxTriggerDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KxTriggerDefs)
    QML_SINGLETON

public:
    enum TriggerTypes : int {
        TRG_Undefined = 0,
        TRG_Shutdown = 1,
        TRG_Restart = 2,
        TRG_Hibernate = 3,
        TRG_Suspend = 4,
        TRG_UserDefined = 127,
    };
    Q_ENUM(TriggerTypes)

    explicit KxTriggerDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
