/*
 * Adds a new scene to the project tree, making a part and episode around it when the selection
 * asks for them, and gives it a free grid file name. NewSceneFileName stamps a name and tests it
 * with nameTaken against the tree's scenes and the frames folder; TreeAdd places nodes by the
 * selected node's level.
 */
#include "edits/TreeAdd.h"

#include "model/ProjectTree.h"
#include "model/SceneTitle.h"
#include "base/ProjectLayout.h"
#include "model/SceneFileStamp.h"

#include <QFileInfo>

namespace {

bool nameTaken(const ProjectTree &tree, const QString &framesFolder, const QString &name)
{
    // Only scene nodes hold grid file names; without a frames folder only the tree is checked.
    for (const TreeNode *node : tree.nodesInOrder())
        if (node->level() == TreeNode::Scene && node->file == name)
            return true;
    if (framesFolder.isEmpty())
        return false;
    const QString path = ProjectLayout::pathIn(framesFolder, name);
    return QFileInfo::exists(path) || QFileInfo::exists(ProjectLayout::workingCopyOf(path));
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
        // Each clash moves the stamp one millisecond on, until a name that no scene or file uses
        // comes up.
        time = time.addMSecs(1);
    }
}

TreeCommandOutcome TreeAdd(ProjectTree &tree, const NamePrefixes &prefixes, const QString &framesFolder,
                           const LocalClock &clock)
{
    TreeCommandOutcome outcome;
    outcome.unsavedEdits = true;
    outcome.treeChanged = true;
    outcome.gridChanged = true;

    const bool wasEmpty = tree.isEmpty();
    TreeNode *selected = tree.selected();
    const int level = selected ? selected->level() : -1;

    // Makes the node, selects it and hands it on to be the next one's parent.
    const auto add = [&tree](TreeNode *parent, int row, const QString &name) {
        TreeNode *node = tree.insertNode(parent, row, name);
        tree.setSelected(node);
        return node;
    };

    TreeNode *episode = nullptr;
    int sceneRow = 0;
    QString sceneName = numbered(prefixes.scene, 1);
    if (level == TreeNode::Scene) {
        episode = selected->parent();
        sceneRow = selected->row() + 1;
        // The new scene goes one row below the selected one, so its number is that row + 2: a
        // selection at row 0 gives row 1 and prefix + "2".
        sceneName = numbered(prefixes.scene, selected->row() + 2);
    } else if (level == TreeNode::Episode) {
        episode = add(selected->parent(), selected->row() + 1,
                      numbered(prefixes.episode, selected->row() + 2));
    } else {
        // A selected part gets the new part right after it; with no selection the part is appended
        // after all parts, numbered partCount + 1.
        const int partRow = level == TreeNode::Part ? selected->row() + 1 : tree.partCount();
        TreeNode *part = add(nullptr, partRow, numbered(prefixes.part, tree.partCount() + 1));
        episode = add(part, 0, numbered(prefixes.episode, 1));
    }

    const QString file = NewSceneFileName(tree, framesFolder, clock);
    TreeNode *scene = tree.insertNode(episode, sceneRow, sceneName);
    tree.setSceneFile(scene, file);
    tree.setSelected(scene);
    outcome.sceneFileName = file;

    if (!wasEmpty) {
        outcome.sceneTitle = SceneTitle(scene);
        outcome.caption = SceneCaption(outcome.sceneTitle, file);
        outcome.request = SceneRequest::NewGrid;
    }
    return outcome;
}
