#pragma once

#include <QUndoStack>

// The undo stack of one window, without a limit. Pushing a command takes
// ownership of it and runs its redo().
class KxUndo : public QUndoStack
{
    Q_OBJECT

public:
    explicit KxUndo(QObject *parent = nullptr);
};
