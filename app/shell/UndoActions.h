#pragma once

class QAction;
class QUndoStack;

// Keeps an undo and a redo action in step with an undo stack: "Отменить"
// and "Повторить" followed by the name of the edit they would take back or
// make again, disabled when there is none. What a trigger does is the
// caller's to connect (the frame editor is committed first).
namespace UndoActions {
void follow(QAction &undo, QAction &redo, const QUndoStack &stack);
} // namespace UndoActions
