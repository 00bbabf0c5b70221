/*
 * Reads, pushes and pops Qt's override cursor. The object stores no shape itself, so shape() asks
 * the application each time.
 */
#include "KxCursorShape.h"

#include <QCursor>
#include <QGuiApplication>

namespace QuilvaneControl {

KxCursorShape::KxCursorShape(QObject *parent)
    : QObject(parent)
{
}

Qt::CursorShape KxCursorShape::shape() const
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

void KxCursorShape::setShape(Qt::CursorShape shape)
{
    // Asking for the same shape twice pushes one entry, so one restoreShape() undoes both.
    if (this->shape() == shape)
        return;
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void KxCursorShape::restoreShape()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace QuilvaneControl
