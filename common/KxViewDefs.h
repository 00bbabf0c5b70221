#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::ViewTypes (kinds of main view).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxViewDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewDefs)
    QML_SINGLETON

public:
    enum ViewTypes : int {
        View_Day = 0,
        View_Week = 1,
        View_Month = 2,
        View_Year = 3,
    };
    Q_ENUM(ViewTypes)

    explicit KxViewDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
