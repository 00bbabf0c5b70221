#include "KxUndo.h"

KxUndo::KxUndo(QObject *parent)
    : QUndoStack(parent)
{
}
