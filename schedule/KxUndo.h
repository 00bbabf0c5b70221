#pragma once

#include <QObject>
#include <QUndoStack>

class QUndoCommand;

// The undo stack of one window, without a limit and without a clean state.
// Pushing a command takes ownership of it and runs its redo(); a command
// whose id equals the id of the command on top may merge into it.
class KxUndo : public QObject
{
    Q_OBJECT

public:
    explicit KxUndo(QObject *parent = nullptr);
    ~KxUndo() override;

    void push(QUndoCommand *command);
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // Empties the stack, then reports both states as false, also when the
    // stack was empty already and reported nothing itself.
    void clear();

    // 0: no limit.
    int undoLimit() const;
    // The commands on the stack and how many of them are done.
    int count() const;
    int index() const;
    const QUndoCommand *command(int index) const;

signals:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);

private:
    QUndoStack m_stack;
};
