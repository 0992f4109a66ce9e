#include "document/ProjectSession.h"

ProjectSession::ProjectSession(Dialogs &dialogs, FileDialogs &files, DocumentLifeHooks hooks, QObject *parent)
    : QObject(parent), m_grid(SceneGrid::RowsPerPage), m_life(m_state, m_grid, m_tree, dialogs, files, std::move(hooks))
{
}
