#include "KxUndo.h"

KxUndo::KxUndo(QObject *parent)
    : QObject(parent)
{
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &KxUndo::canUndoChanged);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &KxUndo::canRedoChanged);
}

KxUndo::~KxUndo()
{
    // The commands reach the controller while they are deleted only through
    // guarded pointers, but a listener of the stack's signals must not hear
    // a half-destroyed owner.
    m_stack.disconnect(this);
}

void KxUndo::push(QUndoCommand *command)
{
    if (command)
        m_stack.push(command);
}

void KxUndo::undo()
{
    m_stack.undo();
}

void KxUndo::redo()
{
    m_stack.redo();
}

bool KxUndo::canUndo() const
{
    return m_stack.canUndo();
}

bool KxUndo::canRedo() const
{
    return m_stack.canRedo();
}

void KxUndo::clear()
{
    m_stack.clear();
    emit canUndoChanged(false);
    emit canRedoChanged(false);
}

int KxUndo::undoLimit() const
{
    return m_stack.undoLimit();
}

int KxUndo::count() const
{
    return m_stack.count();
}

int KxUndo::index() const
{
    return m_stack.index();
}

const QUndoCommand *KxUndo::command(int index) const
{
    return m_stack.command(index);
}
