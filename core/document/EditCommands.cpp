/*
 * Implements the three undo commands as thin callers back into DocumentLife: undo hands the stored
 * before state to restoreGrid, restoreFiles or restoreTree, and redo hands over the after state.
 * m_done starts true, so the redo QUndoStack runs on push does nothing; undo clears it so the next
 * redo writes again.
 */
#include "document/EditCommands.h"

#include <utility>

namespace {
// Gives restoreTree on redo the paths of the files the edit deleted, so they are removed again.
QStringList pathsOf(const QList<DocumentLife::KeptFile> &files)
{
    QStringList paths;
    for (const DocumentLife::KeptFile &file : files)
        paths << file.path;
    return paths;
}
} // namespace

GridEditCommand::GridEditCommand(DocumentLife &life, const QString &text, const QString &scenePath,
                                 QVector<QString> before, QVector<QString> after, QUndoCommand *parent)
    : QUndoCommand(text, parent), m_life(life), m_scenePath(scenePath), m_before(std::move(before)), m_after(std::move(after))
{
}

void GridEditCommand::undo()
{
    m_life.restoreGrid(m_scenePath, m_before);
    m_done = false;
}

void GridEditCommand::redo()
{
    if (m_done)
        return;
    m_life.restoreGrid(m_scenePath, m_after);
    m_done = true;
}

FileEditCommand::FileEditCommand(DocumentLife &life, QList<DocumentLife::KeptFile> before,
                                 QList<DocumentLife::KeptFile> after, QUndoCommand *parent)
    : QUndoCommand(parent), m_life(life), m_before(std::move(before)), m_after(std::move(after))
{}

void FileEditCommand::undo()
{
    m_life.restoreFiles(m_before);
    m_done = false;
}

void FileEditCommand::redo()
{
    if (m_done)
        return;
    m_life.restoreFiles(m_after);
    m_done = true;
}

TreeEditCommand::TreeEditCommand(DocumentLife &life, const QString &text, Side before, Side after,
                                 QList<DocumentLife::KeptFile> deleted, QStringList created)
    : QUndoCommand(text), m_life(life), m_before(std::move(before)), m_after(std::move(after)),
      m_deleted(std::move(deleted)), m_createdPaths(std::move(created))
{
}

void TreeEditCommand::undo()
{
    // Emptied first, since restoreTree appends each created scene file and working copy it
    // removes; the next redo writes them back.
    m_created.clear();
    m_life.restoreTree(m_before.project, m_before.selection, m_deleted, m_createdPaths, &m_created);
    m_done = false;
}

void TreeEditCommand::redo()
{
    if (m_done)
        return;
    // Writes back the created files undo removed and deletes the kept ones again; nullptr keeps
    // nothing of what is removed.
    m_life.restoreTree(m_after.project, m_after.selection, m_created, pathsOf(m_deleted), nullptr);
    m_done = true;
}
