// What the scene tree window asks of the main window, and the tree click.

#include "document/DocumentLife.h"

#include "base/Guard.h"
#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "document/RunState.h"

#include <QUndoStack>

namespace {
// Notes whether the tree changed while it lives, so a command that was
// refused or answered "Нет" writes nothing and marks nothing.
class TreeEditWatch
{
public:
    explicit TreeEditWatch(ProjectTree &tree)
        : m_structure(QObject::connect(&tree, &ProjectTree::structureChanged, [this] { edited = true; })),
          m_node(QObject::connect(&tree, &ProjectTree::nodeChanged, [this] { edited = true; }))
    {
    }
    ~TreeEditWatch()
    {
        QObject::disconnect(m_structure);
        QObject::disconnect(m_node);
    }
    TreeEditWatch(const TreeEditWatch &) = delete;
    TreeEditWatch &operator=(const TreeEditWatch &) = delete;

    bool edited = false;

private:
    QMetaObject::Connection m_structure;
    QMetaObject::Connection m_node;
};
} // namespace

bool DocumentLife::runTreeCommand(const QString &failurePrefix, const QString &what, bool mayDeleteScenes,
                                  const std::function<TreeCommandOutcome()> &command)
{
    TreeCommandOutcome outcome;
    bool edited = false;
    beginTreeEdit(mayDeleteScenes);
    {
        TreeEditWatch watch(m_tree);
        runGuarded(m_dialogs, failurePrefix, [&] { outcome = command(); });
        edited = watch.edited;
    }
    takeTreeOutcome(outcome);
    if (!outcome.caption.isEmpty())
        Q_EMIT sceneWindowCaptionChanged(outcome.caption);
    if (edited)
        noteTreeEdited(what);
    else
        cancelTreeEdit();
    if (outcome.request != SceneRequest::None)
        handleSceneRequest(outcome.request);
    if (outcome.clickSelection)
        openSelectedNode();
    return outcome.unsavedEdits || edited;
}

void DocumentLife::handleSceneRequest(SceneRequest request)
{
    switch (request) {
    case SceneRequest::None:
        return;
    case SceneRequest::LoadGrid:
        loadGrid();
        break;
    case SceneRequest::NewGrid:
        newGrid();
        break;
    case SceneRequest::Save:
        save();
        break;
    case SceneRequest::CommitPanel:
        if (m_hooks.commitPanel)
            m_hooks.commitPanel();
        break;
    case SceneRequest::ScriptOnly:
        break;
    }
    if (const TreeNode *selected = m_tree.selected())
        Q_EMIT scriptAnchorRequested(QString::number(m_tree.absoluteIndex(selected)));
}

void DocumentLife::openSelectedNode()
{
    // The pending frame edit goes into the grid before anything else changes.
    if (!m_state.sceneFileName().isEmpty())
        handleSceneRequest(SceneRequest::CommitPanel);
    const TreeNode *node = m_tree.selected();
    if (!node)
        return;
    m_state.nodeTitled(SceneTitle(node));
    if (node->level() == TreeNode::Scene && node->hasFileRecord) {
        // The selection is stored in the project file; coming back to the
        // scene shown (a tab change) changes nothing there.
        const bool switched = m_sceneOpenedOnce && node->file != m_state.sceneFileName();
        m_sceneOpenedOnce = true;
        if (switched)
            sceneSwitched();
        m_state.sceneChosen(node->file);
        Q_EMIT sceneWindowCaptionChanged(SceneCaption(m_state.sceneTitle(), m_state.sceneFileName()));
        handleSceneRequest(SceneRequest::LoadGrid);
    } else {
        Q_EMIT sceneWindowCaptionChanged(m_state.sceneTitle());
        handleSceneRequest(SceneRequest::ScriptOnly);
    }
}

void DocumentLife::sceneSwitched()
{
    // The scene a project opens on, and the one an undo shows its edit in,
    // are no choice of the user's.
    if (m_loadingTree || m_replaying)
        return;
    // The choice reaches the project file at the save, and its working copy
    // with the next edit of the tree.
    m_undo->resetClean();
}
