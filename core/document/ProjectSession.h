#pragma once

#include "document/DocumentLife.h"
#include "document/RunState.h"
#include "model/FrameBuffer.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include <QObject>
#include <functional>

class QUndoStack;
struct RangeOpResult;

// One open project and everything that belongs to it: the run state, the
// project tree, the open scene's grid, the frame buffer and the document
// life with its undo stack. The windows are handed the session and read and
// edit the project through it; the main window only assembles it.
class ProjectSession : public QObject
{
    Q_OBJECT
public:
    ProjectSession(Dialogs &dialogs, FileDialogs &files, DocumentLifeHooks hooks = {}, QObject *parent = nullptr);

    RunState &state() { return m_state; }
    SceneGrid &grid() { return m_grid; }
    ProjectTree &tree() { return m_tree; }
    FrameBuffer &frameBuffer() { return m_buffer; }
    DocumentLife &life() { return m_life; }
    QUndoStack &undoStack() const { return m_life.undoStack(); }

    // A grid menu operation (FrameRangeOps) on the open scene's grid and the
    // frame buffer, carried through completely: the current frame and the
    // range's new end are announced, then the changed row count, then the
    // edit goes on the stack as `what` with the scene's working copy written
    // (for the operations that save), and the operation's message is shown
    // last. The operation throws before it touches the grid; nothing else
    // happens then.
    void editFrameRange(const QString &what, const std::function<RangeOpResult(SceneGrid &, FrameBuffer &)> &operation);

Q_SIGNALS:
    // A range operation moved the current frame (row = frame / 3, column =
    // frame % 3; it may lie past the grid's end).
    void currentFrameMoved(int frame);
    // A range operation moved the range's last frame ("по").
    void rangeEndMoved(int to);
    // A range operation changed the grid's row count: paging follows.
    void gridRowsChanged();

private:
    Dialogs &m_dialogs;
    RunState m_state;
    SceneGrid m_grid;
    ProjectTree m_tree;
    FrameBuffer m_buffer;
    DocumentLife m_life;
};
