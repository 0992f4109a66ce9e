// What the scene tree window asks of the main window, and the tree click.

#include "DocumentLife.h"

#include "project/ProjectTree.h"
#include "project/SceneTitle.h"
#include "shell/RunState.h"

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
    m_state.SceneTitle = SceneTitle(node);
    if (node->level() == TreeNode::Scene && node->hasFileRecord) {
        // The selection is stored in the project file.
        if (m_sceneOpenedOnce) {
            m_state.WorkingCopyMode = true;
            m_state.TreeChanged = true;
        }
        m_sceneOpenedOnce = true;
        m_state.SceneFileName = node->file;
        Q_EMIT sceneWindowCaptionChanged(SceneCaption(m_state.SceneTitle, m_state.SceneFileName));
        ItWasMade(1);
    } else {
        Q_EMIT sceneWindowCaptionChanged(m_state.SceneTitle);
        ItWasMade(4);
    }
}
