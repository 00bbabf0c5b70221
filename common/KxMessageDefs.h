#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::MessageType (kinds of status message, as bit values).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxMessageDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MessageDefs)
    QML_SINGLETON

public:
    enum MessageType : int {
        MSG_Unknown = 0,
        MSG_Critical = 1,
        MSG_Warning = 2,
        MSG_Notice = 4,
        MSG_Info = 8,
        MSG_Question = 16,
        MSG_Strong = 32,
    };
    Q_ENUM(MessageType)

    explicit KxMessageDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
