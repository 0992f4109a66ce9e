/*
 * Adds a new scene after the selection. When a part or nothing is selected it first creates a part
 * and an episode; when an episode is selected it creates a following episode. The scene gets a
 * clock-stamped file name that no scene node in the tree and no file in the frames folder uses.
 * Each node added is selected in turn, so the new scene ends up selected. The run state is
 * switched to working-copy mode with tree and grid changes flagged, and the outcome enables saving
 * and, unless the tree was empty, sets a caption and request 2.
 */
#include "TreeAdd.h"

#include "ProjectTree.h"
#include "SceneTitle.h"
#include "document/SceneFileName.h"
#include "document/SceneFileStamp.h"
#include "shell/RunState.h"

#include <QFileInfo>

namespace {

bool nameTaken(const ProjectTree &tree, const QString &framesFolder, const QString &name)
{
    // Only scene nodes count, and their file names must match exactly.
    for (const TreeNode *node : tree.nodesInOrder())
        if (node->level() == TreeNode::Scene && node->file == name)
            return true;
    // Without a frames folder only the tree is checked.
    if (framesFolder.isEmpty())
        return false;
    const QString path = SceneFileName::pathIn(framesFolder, name);
    // A name is taken if either the scene file or its working copy exists on disk.
    return QFileInfo::exists(path) || QFileInfo::exists(SceneFileName::workingCopyOf(path));
}

QString numbered(const QString &prefix, int number)
{
    return prefix + QString::number(number);
}

} // namespace

QString NewSceneFileName(const ProjectTree &tree, const QString &framesFolder, const LocalClock &clock)
{
    QDateTime time = clock();
    for (;;) {
        const QString name = QLatin1String("frame-") + SceneFileStamp(time) + QLatin1String(".rka");
        if (!nameTaken(tree, framesFolder, name))
            return name;
        // Each taken name moves the stamped time one millisecond later and tries again.
        time = time.addMSecs(1);
    }
}

TreeCommandOutcome TreeAdd(ProjectTree &tree, RunState &state, const LocalClock &clock)
{
    state.WorkingCopyMode = true;
    state.TreeChanged = true;
    state.GridChanged = true;
    TreeCommandOutcome outcome;
    outcome.enableSave = true;

    const bool wasEmpty = tree.isEmpty();
    TreeNode *selected = tree.selected();
    // -1 stands for no selection and leads to the branch that adds a part at the end.
    const int level = selected ? selected->level() : -1;

    // Makes the node, selects it and hands it on to be the next one's parent.
    const auto add = [&tree](TreeNode *parent, int row, const QString &name) {
        TreeNode *node = tree.insertNode(parent, row, name);
        tree.setSelected(node);
        return node;
    };

    TreeNode *episode = nullptr;
    int sceneRow = 0;
    // A scene in a freshly made episode is numbered 1 and goes to row 0.
    QString sceneName = numbered(state.ScenePrefix, 1);
    if (level == TreeNode::Scene) {
        episode = selected->parent();
        sceneRow = selected->row() + 1;
        // A scene after row r is numbered r + 2: after the third scene (row 2) it becomes prefix 4
        // at row 3.
        sceneName = numbered(state.ScenePrefix, selected->row() + 2);
    } else if (level == TreeNode::Episode) {
        episode = add(selected->parent(), selected->row() + 1,
                      numbered(state.EpisodePrefix, selected->row() + 2));
    } else {
        // A new part goes right after a selected part, or at the end otherwise. Its number is
        // always the part count plus one, whatever its position.
        const int partRow = level == TreeNode::Part ? selected->row() + 1 : tree.partCount();
        TreeNode *part = add(nullptr, partRow, numbered(state.PartPrefix, tree.partCount() + 1));
        episode = add(part, 0, numbered(state.EpisodePrefix, 1));
    }

    // The file name is chosen before the scene node exists, so the check only sees earlier scenes.
    const QString file = NewSceneFileName(tree, state.FramesFolderPath, clock);
    TreeNode *scene = tree.insertNode(episode, sceneRow, sceneName);
    tree.setSceneFile(scene, file);
    tree.setSelected(scene);
    state.SceneFileName = file;

    // When the tree was empty, no caption or request is set, leaving the outcome with enableSave
    // only.
    if (!wasEmpty) {
        state.SceneTitle = SceneTitle(scene);
        outcome.caption = SceneCaption(state.SceneTitle, state.SceneFileName);
        outcome.request = 2;
    }
    return outcome;
}
