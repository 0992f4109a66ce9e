// The undo stack: what every edit records, and how an undo or a redo puts
// the grid, the tree and the scene files back.

#include "document/DocumentLife.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/EditCommands.h"
#include "document/RunState.h"
#include "formats/ProjectFile.h"
#include "formats/XmlConfig.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <utility>

namespace {
// Marks the writes of an undo or a redo: they replay edits, they are none.
class Replaying
{
public:
    explicit Replaying(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Replaying() { m_flag = false; }
    Replaying(const Replaying &) = delete;
    Replaying &operator=(const Replaying &) = delete;

private:
    bool &m_flag;
};

void collectScenes(const TreeNode *node, QList<const TreeNode *> &out)
{
    if (node->level() == TreeNode::Scene)
        out << node;
    for (int i = 0; i < node->childCount(); ++i)
        collectScenes(node->child(i), out);
}

QString undoFailure()
{
    return QCoreApplication::translate("DocumentLife", "Сбой при отмене: \r");
}

QString redoFailure()
{
    return QCoreApplication::translate("DocumentLife", "Сбой при повторе: \r");
}
} // namespace

QByteArray DocumentLife::treeBytes() const
{
    return ProjectFile::toConfig(m_tree, m_state.projectFolder()).serialize();
}

void DocumentLife::keepGridAsCommitted()
{
    m_committedScene = m_gridPath;
    m_committedCells = m_grid.cells();
}

int DocumentLife::selectedIndex() const
{
    const TreeNode *selected = m_tree.selected();
    return selected ? m_tree.absoluteIndex(selected) : -1;
}

void DocumentLife::recordGridEdit(const QString &what)
{
    // Edits of a grid that holds no scene, or of one the stack has not seen
    // loaded, have nothing to go back to.
    if (m_replaying || m_gridPath.isEmpty() || m_committedScene != m_gridPath) {
        keepGridAsCommitted();
        return;
    }
    if (m_grid.cells() == m_committedCells)
        return;
    QVector<QString> before = m_committedCells;
    keepGridAsCommitted();
    m_undo->push(new GridEditCommand(*this, what.isEmpty() ? tr("правку кадров") : what, m_gridPath,
                                     std::move(before), m_committedCells));
}

void DocumentLife::beginTreeEdit(bool mayDeleteScenes)
{
    m_treeEditOpen = true;
    m_treeEditFiles.clear();
    m_treeEditScenes.clear();
    m_treeBefore = m_tree.isEmpty() ? QByteArray() : treeBytes();
    m_selectionBefore = selectedIndex();
    // The scenes there are now: a scene file named only afterwards was made
    // by the edit, and goes when it is undone.
    for (const TreeNode *node : m_tree.nodesInOrder())
        if (node->level() == TreeNode::Scene)
            m_treeEditScenes << node->file;
    if (!mayDeleteScenes)
        return;
    runGuarded(m_dialogs, undoFailure(), [&] {
        // The grid's own edits reach its working copy first, so a deleted
        // scene comes back with them.
        recordUnnotedGridEdit();
        const TreeNode *selected = m_tree.selected();
        if (!selected || m_state.framesFolder().isEmpty())
            return;
        QList<const TreeNode *> scenes;
        collectScenes(selected, scenes);
        for (const TreeNode *scene : scenes) {
            const QString real = ProjectLayout::pathIn(m_state.framesFolder(), scene->file);
            if (real.isEmpty())
                continue;
            for (const QString &path : {real, ProjectLayout::workingCopyOf(real)})
                if (QFileInfo(path).isFile())
                    m_treeEditFiles.append({path, WorkingCopies::readAll(path)});
        }
    });
}

void DocumentLife::cancelTreeEdit()
{
    m_treeEditOpen = false;
    m_treeEditFiles.clear();
    m_treeEditScenes.clear();
    m_treeBefore.clear();
}

void DocumentLife::recordTreeEdit(const QString &what)
{
    // An edit nobody announced has nothing to go back to.
    if (!m_treeEditOpen || m_replaying) {
        cancelTreeEdit();
        return;
    }
    const TreeEditCommand::Side before{m_treeBefore, m_selectionBefore};
    QList<KeptFile> deleted;
    for (const KeptFile &file : std::as_const(m_treeEditFiles))
        if (!QFileInfo::exists(file.path))
            deleted << file;
    QStringList created;
    if (!m_treeEditScenes.isEmpty() && !m_state.framesFolder().isEmpty()) {
        for (const TreeNode *node : m_tree.nodesInOrder()) {
            if (node->level() != TreeNode::Scene || node->file.isEmpty() || m_treeEditScenes.contains(node->file))
                continue;
            const QString real = ProjectLayout::pathIn(m_state.framesFolder(), node->file);
            if (!real.isEmpty())
                created << real;
        }
    }
    cancelTreeEdit();
    const TreeEditCommand::Side after{m_tree.isEmpty() ? QByteArray() : treeBytes(), selectedIndex()};
    if (before.project.isEmpty() || after.project.isEmpty())
        return;
    if (before.project == after.project && deleted.isEmpty())
        return;
    m_undo->push(new TreeEditCommand(*this, what.isEmpty() ? tr("правку эпизодов и сцен") : what, before,
                                     after, std::move(deleted), std::move(created)));
}

DocumentLife::KeptFile DocumentLife::keepFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {path, QByteArray(), false};
    return {path, WorkingCopies::readAll(path), true};
}

bool DocumentLife::noteFilesEdited(const QString &what, const QList<KeptFile> &before, const QList<KeptFile> &after,
                                   const std::function<bool()> &gridEdit)
{
    if (m_replaying)
        return gridEdit ? gridEdit() : true;
    // The files and the cell naming them go back together.
    m_undo->beginMacro(what);
    m_undo->push(new FileEditCommand(*this, before, after));
    const bool result = gridEdit ? gridEdit() : true;
    m_undo->endMacro();
    return result;
}

void DocumentLife::restoreFiles(const QList<KeptFile> &files)
{
    runGuarded(m_dialogs, undoFailure(), [&] {
        for (const KeptFile &kept : files) {
            if (kept.present) {
                WorkingCopies::writeAtomic(kept.path, kept.bytes);
            } else if (QFileInfo(kept.path).isFile()) {
                QFile file(kept.path);
                if (!file.remove())
                    throw Failure(kept.path + QLatin1String(": ") + file.errorString());
            }
        }
    });
    Q_EMIT filesRestored();
}

void DocumentLife::undo()
{
    runGuarded(m_dialogs, undoFailure(), [&] {
        // What the user typed into the frame editor becomes an edit of its own first.
        commitPanel();
        recordUnnotedGridEdit();
        m_undo->undo();
    });
}

void DocumentLife::redo()
{
    runGuarded(m_dialogs, redoFailure(), [&] {
        commitPanel();
        recordUnnotedGridEdit();
        m_undo->redo();
    });
}

void DocumentLife::showScene(const QString &scenePath)
{
    if (m_gridPath == scenePath)
        return;
    const QString name = QFileInfo(scenePath).fileName();
    for (TreeNode *node : m_tree.nodesInOrder()) {
        if (node->level() == TreeNode::Scene && node->file == name) {
            m_tree.setSelected(node);
            openSelectedNode();
            return;
        }
    }
}

void DocumentLife::setSceneCells(const QString &scenePath, const QVector<QString> &cells)
{
    Replaying replaying(m_replaying);
    // An edit of another scene is made where the user can see it.
    showScene(scenePath);
    if (m_gridPath != scenePath)
        throw Failure(tr("сцена не открывается: %1").arg(QDir::toNativeSeparators(scenePath)));
    m_grid.setCells(cells);
    if (!writeGridCopy())
        throw Failure(tr("сцена не записана: %1").arg(QDir::toNativeSeparators(scenePath)));
    keepGridAsCommitted();
}

void DocumentLife::restoreGrid(const QString &scenePath, const QVector<QString> &cells)
{
    runGuarded(m_dialogs, undoFailure(), [&] { setSceneCells(scenePath, cells); });
    Q_EMIT gridRestored();
}

bool DocumentLife::editScenes(const QString &what, const QVector<SceneCells> &changes)
{
    if (changes.isEmpty())
        return true;
    const QString shownBefore = m_gridPath;
    qsizetype set = 0;
    const bool done = runGuarded(m_dialogs, tr("Сбой при правке сцен: \r"), [&] {
        commitPanel();
        recordUnnotedGridEdit();
        for (; set < changes.size(); ++set)
            setSceneCells(changes.at(set).scenePath, changes.at(set).after);
        if (!shownBefore.isEmpty())
            showScene(shownBefore);
    });
    if (!done) {
        // Best effort: what was set goes back, the scene that failed too when
        // it did open; a second failure is reported by its own guard.
        runGuarded(m_dialogs, undoFailure(), [&] {
            if (set < changes.size() && m_gridPath == changes.at(set).scenePath)
                ++set;
            while (set > 0) {
                --set;
                setSceneCells(changes.at(set).scenePath, changes.at(set).before);
            }
            if (!shownBefore.isEmpty())
                showScene(shownBefore);
        });
        Q_EMIT gridRestored();
        return false;
    }
    auto *edit = new QUndoCommand(what);
    for (const SceneCells &change : changes)
        new GridEditCommand(*this, what, change.scenePath, change.before, change.after, edit);
    m_undo->push(edit); // the children were made already: their first redo does nothing
    Q_EMIT gridRestored();
    return true;
}

void DocumentLife::restoreTree(const QByteArray &projectBytes, int selection, const QList<KeptFile> &files,
                               const QStringList &removePaths, QList<KeptFile> *removed)
{
    runGuarded(m_dialogs, undoFailure(), [&] {
        {
            Replaying replaying(m_replaying);
            recordUnnotedGridEdit();
            for (const QString &real : removePaths) {
                for (const QString &path : {real, ProjectLayout::workingCopyOf(real)}) {
                    if (!QFileInfo(path).isFile())
                        continue;
                    if (removed)
                        removed->append({path, WorkingCopies::readAll(path)});
                    QFile file(path);
                    if (!file.remove())
                        throw Failure(path + QLatin1String(": ") + file.errorString());
                }
            }
            for (const KeptFile &file : files)
                WorkingCopies::writeAtomic(file.path, file.bytes);
            ProjectFile::load(XmlConfig::parse(projectBytes), m_tree);
            if (TreeNode *node = m_tree.nodeAt(selection))
                m_tree.setSelected(node);
            writeTreeCopy();
            // The grid must not keep a scene that is gone; the selected
            // node shows as after a click.
            takeTreeOutcome(TreeCommandOutcome());
            openSelectedNode();
        }
        Q_EMIT gridRestored();
    });
}
