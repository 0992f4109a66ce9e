// Saving: the working-copy writes of every edit, and the explicit save that
// turns what is in memory and in the working copies into the real files.

#include "document/DocumentLife.h"

#include "base/ProjectLayout.h"
#include "document/FileMessages.h"
#include "formats/SceneFileReader.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "base/Dialogs.h"
#include "base/Guard.h"
#include "model/SceneTitle.h"
#include "document/RunState.h"

#include <QUndoStack>

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(folder);
}
} // namespace

QString DocumentLife::heldScenePath() const
{
    // The grid is only ever written as the scene it was loaded from, and only
    // into the open project's frames folder: after a refused load it still
    // shows the previous scene, which must not be stored under another name.
    if (m_gridPath.isEmpty() || m_state.framesFolder().isEmpty())
        return QString();
    if (cleanFolder(QFileInfo(m_gridPath).path()) != cleanFolder(m_state.framesFolder()))
        return QString();
    return m_gridPath;
}

bool DocumentLife::sameContentOnDisk(const QString &path) const
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        const SceneFileReader::Scene scene = SceneFileReader::readFile(path);
        return scene.rows == m_grid.rowCount() && scene.frames() == m_grid.cells();
    } catch (...) {
        return false; // an unreadable file is replaced
    }
}

bool DocumentLife::save()
{
    bool saved = false;
    runGuarded(m_dialogs, QStringLiteral("SaveExecute error: "), [&] {
        closePanels();
        // All or nothing: every file of the save is written before any is
        // renamed, so a save that fails (a full disk) leaves the project's
        // files as they were, and the edits still count as unsaved.
        m_copies.beginBatch();
        saved = storeProject() && runGuarded(m_dialogs, tr("Сбой при сохранении кадра: \r"), [&] {
                    m_copies.commitBatch();
                });
        m_copies.discardBatch();
        // The working copy the caption named is the real file now.
        if (saved && !m_gridPath.isEmpty() && m_captionFile == ProjectLayout::workingCopyOf(m_gridPath))
            setSceneCaption(m_gridPath);
        if (saved)
            m_undo->setClean();
        Q_EMIT projectSaved(m_state.projectFile());
    });
    return saved;
}

bool DocumentLife::storeProject()
{
    // The scenes first, then the tree that names them.
    if (!runGuarded(m_dialogs, tr("Сбой при сохранении кадра: \r"), [&] { storeScenes(); }))
        return false;
    return runGuarded(m_dialogs, tr("Сбой при сохранении эпизодов: \r"), [&] { storeTree(); });
}

bool DocumentLife::writeGridCopy()
{
    return runGuarded(m_dialogs, tr("Сбой при сохранении кадра: \r"), [&] {
        const QString real = heldScenePath();
        if (!real.isEmpty())
            m_copies.writeRotating(ProjectLayout::workingCopyOf(real), SceneGridFile::toConfig(m_grid).serialize());
    });
}

bool DocumentLife::writeTreeCopy()
{
    return runGuarded(m_dialogs, tr("Сбой при сохранении эпизодов: \r"), [&] {
        const QString real = m_state.projectFile();
        if (real.isEmpty() || m_tree.isEmpty())
            return;
        WorkingCopies::writeAtomic(ProjectLayout::workingCopyOf(real), treeBytes());
        recentFile(real);
    });
}

void DocumentLife::recordUnnotedGridEdit()
{
    if (m_gridPath.isEmpty() || m_committedScene != m_gridPath || m_grid.cells() == m_committedCells)
        return;
    recordGridEdit(QString());
    m_copies.writeRotating(ProjectLayout::workingCopyOf(m_gridPath), SceneGridFile::toConfig(m_grid).serialize());
}

void DocumentLife::storeScenes()
{
    const QString frames = m_state.framesFolder();
    if (frames.isEmpty())
        return;
    const QString held = heldScenePath();

    // Scenes edited earlier: their working copies become the real files. A
    // working copy no scene of the tree names belongs to a scene deleted
    // before it was ever saved: promoting it would leave an orphan scene
    // file, so it goes (an undo of the deletion keeps its bytes in memory).
    // An empty tree names nothing it could be checked against.
    QSet<QString> named;
    for (const TreeNode *node : m_tree.nodesInOrder())
        if (node->level() == TreeNode::Scene)
            named.insert(node->file);
    for (const QString &copy : WorkingCopies::listIn(frames)) {
        const QString real = QDir(frames).filePath(copy.mid(1));
        if (real == held)
            continue;
        if (m_tree.isEmpty() || named.contains(copy.mid(1)))
            m_copies.promote(real);
        else
            m_copies.remove(QDir(frames).filePath(copy));
    }
    // Once saved, no working copy is left, and their previous generations
    // with them.
    for (const QString &old : WorkingCopies::oldCopiesIn(frames))
        m_copies.remove(QDir(frames).filePath(old));

    // The open scene is stored as it is in memory, whatever its working copy
    // holds, so an edit that never reached the working copy is kept too. An
    // unchanged scene is not rewritten.
    if (!held.isEmpty()) {
        if (!sameContentOnDisk(held))
            m_copies.replaceKeepingOld(held, SceneGridFile::toConfig(m_grid).serialize());
        m_copies.remove(ProjectLayout::workingCopyOf(held));
        keepGridAsCommitted();
    }
}

void DocumentLife::storeTree()
{
    if (m_state.projectFile().isEmpty())
        return;
    const QString real = m_state.projectFile();
    // The tree in memory is what the user sees; its working copy may be
    // older (an undo replaying a scene's edit moves the selection unwritten).
    if (!m_tree.isEmpty()) {
        m_copies.replaceKeepingOld(real, treeBytes());
        m_copies.remove(ProjectLayout::workingCopyOf(real));
        const QString folder = QFileInfo(real).path();
        for (const QString &old : WorkingCopies::oldCopiesIn(folder))
            m_copies.remove(QDir(folder).filePath(old));
    }
    recentFile(real);
}

bool DocumentLife::noteGridEdited(const QString &what)
{
    if (!gridEditable()) {
        // Nothing on disk could hold it; saying so beats an edit that
        // silently vanishes at the next opening.
        keepGridAsCommitted();
        m_dialogs.showMessage(FileMessages::noSceneToEdit());
        return false;
    }
    recordGridEdit(what);
    return writeGridCopy();
}

bool DocumentLife::noteTreeEdited(const QString &what)
{
    recordTreeEdit(what);
    return writeTreeCopy();
}

bool DocumentLife::hasUnsavedChanges() const
{
    return !m_undo->isClean();
}

void DocumentLife::takeTreeOutcome(const TreeCommandOutcome &outcome)
{
    m_state.treeCommandDone(outcome);

    // The scene the grid holds was deleted (its file with it): the grid
    // must not keep it, or the next edit would bring the file back as an
    // orphan working copy and the next save as an orphan scene.
    if (m_gridPath.isEmpty())
        return;
    const QString shown = QFileInfo(m_gridPath).fileName();
    for (const TreeNode *node : m_tree.nodesInOrder())
        if (node->level() == TreeNode::Scene && node->file == shown)
            return;
    keepGridAsCommitted();
    if (m_state.sceneFileName() == shown)
        m_state.sceneClosed();
    showNoScene(QString());
}

bool DocumentLife::deleteWorkingCopies(const QString &subFolder)
{
    return deleteWorkingCopiesIn(m_state.projectFolder(), subFolder);
}

bool DocumentLife::deleteWorkingCopiesIn(const QString &projectFolder, const QString &subFolder)
{
    // Declining to save drops the edits in memory as well: they must not be
    // written back as a working copy later.
    keepGridAsCommitted();
    if (projectFolder.isEmpty())
        return true;
    const QString folder = QDir::cleanPath(projectFolder) + QLatin1Char('/');
    const bool scenes = m_copies.removeAllIn(folder + subFolder + QLatin1Char('/'));
    const bool project = m_copies.removeAllIn(folder);
    return scenes && project;
}
