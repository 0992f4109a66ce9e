// What the scene tree window asks of the main window, the tree click, and the
// add command a new project starts with.

#include "DocumentLife.h"

#include "SceneFileStamp.h"
#include "project/ProjectTree.h"
#include "shell/RunState.h"

QString DocumentLife::titleOf(const TreeNode *node)
{
    if (!node)
        return QString();
    // A part has no grandparent and an episode no grandparent that is a
    // node, so their titles start with the joining space.
    const int level = node->level();
    QString title;
    if (level >= TreeNode::Scene)
        title = node->parent()->parent()->name;
    if (level >= TreeNode::Episode)
        title += u' ' + node->parent()->name;
    return title + u' ' + node->name;
}

void DocumentLife::ItWasMade(int code)
{
    m_state.SceneEditorRequest = code;
    if (code == 0)
        return;
    switch (code) {
    case 1:
        LoadGrid();
        break;
    case 2:
        NewGrid();
        break;
    case 3:
        actSave();
        break;
    case 5:
        if (m_hooks.commitPanel)
            m_hooks.commitPanel();
        break;
    default:
        break;
    }
    if (const TreeNode *selected = m_tree.selected())
        Q_EMIT scriptAnchorRequested(QString::number(m_tree.absoluteIndex(selected)));
    m_state.SceneEditorRequest = 0;
}

void DocumentLife::TreeView1Click()
{
    // The pending frame edit goes into the grid before anything else changes.
    if (!m_state.SceneFileName.isEmpty())
        ItWasMade(5);
    const TreeNode *node = m_tree.selected();
    if (!node)
        return;
    m_state.SceneTitle = titleOf(node);
    if (node->level() == TreeNode::Scene && node->hasFileRecord) {
        // The selection is stored in the project file.
        if (m_sceneOpenedOnce) {
            m_state.WorkingCopyMode = true;
            m_state.TreeChanged = true;
        }
        m_sceneOpenedOnce = true;
        m_state.SceneFileName = node->file;
        Q_EMIT sceneWindowCaptionChanged(m_state.SceneTitle + QStringLiteral(" [ ") + m_state.SceneFileName
                                         + QStringLiteral(" ]"));
        ItWasMade(1);
    } else {
        Q_EMIT sceneWindowCaptionChanged(m_state.SceneTitle);
        ItWasMade(4);
    }
}

void DocumentLife::AddToEmptyTree()
{
    m_state.WorkingCopyMode = true;
    m_state.TreeChanged = true;
    m_state.GridChanged = true;
    TreeNode *part = m_tree.appendNode(nullptr, m_state.PartPrefix + QString::number(m_tree.partCount() + 1));
    m_tree.setSelected(part);
    TreeNode *episode = m_tree.appendNode(part, m_state.EpisodePrefix + QLatin1Char('1'));
    m_tree.setSelected(episode);
    TreeNode *scene = m_tree.appendNode(episode, m_state.ScenePrefix + QLatin1Char('1'));
    const QString file = QStringLiteral("frame-") + SceneFileStamp(now()) + QStringLiteral(".rka");
    m_tree.setSceneFile(scene, file);
    m_tree.setSelected(scene);
    m_state.SceneFileName = file;
}
