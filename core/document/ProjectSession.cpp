/*
 * Runs grid range operations for the session's open scene and passes on their results as signals,
 * an undo entry and a message.
 */
#include "document/ProjectSession.h"

#include "base/Dialogs.h"
#include "edits/FrameRangeOps.h"

// m_life is declared after m_state, m_grid and m_tree, so those members exist before it takes
// references to them.
ProjectSession::ProjectSession(Dialogs &dialogs, FileDialogs &files, DocumentLifeHooks hooks, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_grid(SceneGrid::RowsPerPage),
      m_life(m_state, m_grid, m_tree, dialogs, files, std::move(hooks))
{
}

void ProjectSession::editFrameRange(const QString &what,
                                    const std::function<RangeOpResult(SceneGrid &, FrameBuffer &)> &operation)
{
    // If the operation throws, the exception passes through before any signal is sent or anything
    // is recorded.
    const RangeOpResult result = operation(m_grid, m_buffer);
    if (result.currentFrame)
        Q_EMIT currentFrameMoved(*result.currentFrame);
    if (result.to)
        Q_EMIT rangeEndMoved(*result.to);
    if (result.rowsChanged)
        Q_EMIT gridRowsChanged();
    // The undo entry comes after all the signals, so the views have already followed the change.
    if (result.save)
        m_life.noteGridEdited(what);
    if (!result.message.isEmpty())
        m_dialogs.showMessage(result.message);
}
