#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::ScheduleTypes (which slot kind governs a date).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxScheduleDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ScheduleDefs)
    QML_SINGLETON

public:
    enum ScheduleTypes : int {
        SCT_Unknown = 0,
        SCT_Blank = 1,
        SCT_Date = 2,
        SCT_DayOfWeek = 3,
        SCT_Holiday = 4,
        SCT_Default = 5,
        SCT_UserDefined = 6,
    };
    Q_ENUM(ScheduleTypes)

    explicit KxScheduleDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
