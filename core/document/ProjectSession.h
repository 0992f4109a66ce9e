#pragma once

#include "document/DocumentLife.h"
#include "document/RunState.h"
#include "model/FrameBuffer.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include <QObject>

class QUndoStack;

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

private:
    RunState m_state;
    SceneGrid m_grid;
    ProjectTree m_tree;
    FrameBuffer m_buffer;
    DocumentLife m_life;
};
