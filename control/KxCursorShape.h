#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// The application's override-cursor stack for QML (singleton KxCursorShape).
// The stack is application-wide: what one engine pushes, any engine may pop.
class KxCursorShape : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KxCursorShape(QObject *parent = nullptr);

    // Pushes `shape` unless the current override cursor already has it
    // (no override cursor counts as the arrow).
    Q_INVOKABLE void setShape(Qt::CursorShape shape);
    // Pops the top override cursor; nothing happens with an empty stack.
    Q_INVOKABLE void restoreShape();

    Qt::CursorShape shape() const;
};

} // namespace QuilvaneControl
