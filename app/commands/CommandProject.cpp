/*
 * Checks that the path is a file, loads it into the tree by its absolute path, and selects the
 * node with the given index when that index is not negative. It returns the folder that holds the
 * project file, and each failure throws Failure with its own message.
 */
#include "commands/CommandProject.h"

#include "base/Failure.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"

#include <QFileInfo>

QString loadCommandProject(const QString &path, int node, ProjectTree &tree)
{
    const QFileInfo projectFile(path);
    if (!projectFile.isFile())
        throw Failure(QStringLiteral("no such file: %1").arg(path));
    if (!ProjectFile::loadFile(projectFile.absoluteFilePath(), tree).typeOk)
        throw Failure(ProjectFile::wrongTypeMessage());
    if (node >= 0) {
        TreeNode *selected = tree.nodeAt(node);
        if (!selected)
            throw Failure(QStringLiteral("no node %1 in the project (it has %2)").arg(node).arg(tree.nodeCount()));
        tree.setSelected(selected);
    }
    return projectFile.absolutePath();
}
