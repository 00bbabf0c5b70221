#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::TimeInfoTypes (kinds of schedule entry).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxTimeInfoDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KxTimeInfoDefs)
    QML_SINGLETON

public:
    enum TimeInfoTypes : int {
        TIT_Unknown = 0,
        TIT_Url = 1,
        TIT_Trigger = 2,
        TIT_Info = 3,
    };
    Q_ENUM(TimeInfoTypes)

    explicit KxTimeInfoDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
