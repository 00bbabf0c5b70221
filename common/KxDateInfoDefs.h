#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::DateInfoTypes (kinds of schedule slot, as bit values).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxDateInfoDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DateInfoDefs)
    QML_SINGLETON

public:
    enum DateInfoTypes : int {
        DIT_Unknown = 0,
        DIT_Date = 1,
        DIT_DayOfWeek = 8,
        DIT_Holiday = 16,
        DIT_Default = 32,
        DIT_UserDefined = 128,
        DIT_All = 185,
    };
    Q_ENUM(DateInfoTypes)

    explicit KxDateInfoDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
