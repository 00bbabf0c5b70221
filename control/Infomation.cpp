/*
 * Supplies a fixed name, available without creating an object.
 */
#include "Infomation.h"

namespace QuilvaneControl {

Infomation::Infomation(QObject *parent)
    : QObject(parent)
{
}

QString Infomation::name()
{
    return QStringLiteral("Quilvane.Control");
}

} // namespace QuilvaneControl
