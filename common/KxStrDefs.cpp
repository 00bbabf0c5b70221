/*
 * Holds just the constructor, as the strings are constants in the header.
 */
#include "KxStrDefs.h"

KxStrDefs::KxStrDefs(QObject *parent)
    : QObject(parent)
{
}
