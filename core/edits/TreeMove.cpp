/*
 * Moves a dragged tree node, with its subtree, relative to a drop target: TreeMove checks that the
 * drag is allowed, chooses a placement from the two nodes' levels, and hands the node to
 * moveBefore or moveToEnd, which both end in ProjectTree::moveNode.
 */
#include "edits/TreeMove.h"

#include "model/ProjectTree.h"
#include "base/Dialogs.h"

#include <QCoreApplication>

namespace {

// Puts `node` right before `anchor`, among the anchor's siblings. The
// anchor's row is taken after `node` has left its place.
void moveBefore(ProjectTree &tree, TreeNode *node, TreeNode *anchor)
{
    if (node == anchor)
        return;
    int row = anchor->row();
    // Within the same parent, leaving the old place shifts later siblings up by one: moving row 1
    // before the node at row 4 inserts it at row 3.
    if (node->parent() == anchor->parent() && node->row() < row)
        --row;
    // Parts are moved with a null parent, since they hang from no node.
    tree.moveNode(node, anchor->level() == TreeNode::Part ? nullptr : anchor->parent(), row);
}

void moveToEnd(ProjectTree &tree, TreeNode *node, TreeNode *parent)
{
    tree.moveNode(node, parent, parent->childCount());
}

} // namespace

TreeCommandOutcome TreeMove(ProjectTree &tree, Dialogs &dialogs, TreeNode *dragged, TreeNode *target)
{
    TreeCommandOutcome outcome;
    if (!dragged || dragged == target)
        return outcome;
    // Parts hang from no node; an episode or a scene must leave a sibling behind.
    if (dragged->level() != TreeNode::Part && dragged->parent()->childCount() < 2) {
        dialogs.showMessage(QCoreApplication::translate(
            "TreeMove", "Нельзя удалить/переместить единственный кадр\rдобавьте пустой кадр для перемещения"));
        return outcome;
    }
    // The only-child check comes before this one, so a drop on empty space still shows the message
    // for an only child.
    if (!target)
        return outcome;

    outcome.unsavedEdits = true;
    outcome.treeChanged = true;

    const int from = dragged->level();
    const int to = target->level();
    if (from == TreeNode::Scene && to == TreeNode::Episode)
        moveToEnd(tree, dragged, target);
    else if (from == TreeNode::Scene && to == TreeNode::Scene)
        moveBefore(tree, dragged, target);
    else if (from == TreeNode::Episode && to == TreeNode::Scene)
        moveBefore(tree, dragged, target->parent());
    else if (from == TreeNode::Episode && to == TreeNode::Episode)
        moveBefore(tree, dragged, target);
    else if (from == TreeNode::Episode && to == TreeNode::Part)
        moveToEnd(tree, dragged, target);
    else if (from == TreeNode::Part && to == TreeNode::Part)
        moveBefore(tree, dragged, target);
    return outcome;
}
