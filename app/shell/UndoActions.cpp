#include "shell/UndoActions.h"

#include <QAction>
#include <QUndoStack>

namespace {
QString named(const QString &verb, const QString &edit)
{
    return edit.isEmpty() ? verb : verb + QLatin1Char(' ') + edit;
}
} // namespace

void UndoActions::follow(QAction &undo, QAction &redo, const QUndoStack &stack)
{
    const QString undoVerb = QStringLiteral("Отменить");
    const QString redoVerb = QStringLiteral("Повторить");
    undo.setText(named(undoVerb, stack.undoText()));
    redo.setText(named(redoVerb, stack.redoText()));
    undo.setEnabled(stack.canUndo());
    redo.setEnabled(stack.canRedo());
    QAction *u = &undo;
    QAction *r = &redo;
    QObject::connect(&stack, &QUndoStack::canUndoChanged, u, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::canRedoChanged, r, &QAction::setEnabled);
    QObject::connect(&stack, &QUndoStack::undoTextChanged, u,
                     [u, undoVerb](const QString &text) { u->setText(named(undoVerb, text)); });
    QObject::connect(&stack, &QUndoStack::redoTextChanged, r,
                     [r, redoVerb](const QString &text) { r->setText(named(redoVerb, text)); });
}
