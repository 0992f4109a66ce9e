#pragma once

#include "edits/TreeCommandOutcome.h"

class Dialogs;
class ProjectTree;
class TreeNode;

// A drop of the dragged (selected) node on `target`, the node under the
// pointer or nullptr. Nothing happens without a dragged node or when it is
// dropped on itself. The only scene of an episode and the only episode of a
// part stay where they are, with the message "Нельзя удалить/переместить
// единственный кадр\rдобавьте пустой кадр для перемещения". Otherwise, with a
// target, the outcome reports unsaved edits and a changed tree, and the node moves with
// its subtree by the first matching row:
//
//   scene   on episode: becomes its last scene
//   scene   on scene:   goes before it, in its episode
//   episode on scene:   goes before the scene's episode
//   episode on episode: goes before it, in its part
//   episode on part:    becomes its last episode
//   part    on part:    goes before it
//
// Other pairs move nothing (the outcome is the same). No file is
// touched and no grid is opened.
TreeCommandOutcome TreeMove(ProjectTree &tree, Dialogs &dialogs, TreeNode *dragged, TreeNode *target);
