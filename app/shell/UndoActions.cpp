/*
 * Mirrors a QUndoStack's undo and redo state onto two actions. follow copies the current captions
 * and enabled flags once, then connects the stack's change signals so that later pushes, undos and
 * redos keep both actions current. Each caption goes through a translated one-sentence helper that
 * falls back to the bare verb when the stack names no edit.
 */
#include "shell/UndoActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>

namespace {
// The verb and the edit's name make one sentence, so a language can put
// them in its own order.
QString undoText(const QString &edit)
{
    return edit.isEmpty() ? QCoreApplication::translate("UndoActions", "Отменить")
                          : QCoreApplication::translate("UndoActions", "Отменить %1").arg(edit);
}

QString redoText(const QString &edit)
{
    return edit.isEmpty() ? QCoreApplication::translate("UndoActions", "Повторить")
                          : QCoreApplication::translate("UndoActions", "Повторить %1").arg(edit);
}
} // namespace

void UndoActions::follow(QAction &undo, QAction &redo, const QUndoStack &stack)
{
    // These values are set by hand because the stack only signals changes, so actions attached to
    // a stack that already holds edits would show stale state until the next change.
    undo.setText(undoText(stack.undoText()));
    redo.setText(redoText(stack.redoText()));
    undo.setEnabled(stack.canUndo());
    redo.setEnabled(stack.canRedo());
    QAction *u = &undo;
    QAction *r = &redo;
    // The action is the context object, so Qt drops each connection when that action is destroyed.
    QObject::connect(&stack, &QUndoStack::canUndoChanged, u, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::canRedoChanged, r, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::undoTextChanged, u, [u](const QString &text) { u->setText(undoText(text)); });
    QObject::connect(&stack, &QUndoStack::redoTextChanged, r, [r](const QString &text) { r->setText(redoText(text)); });
}
