/*
 * Builds a project tree in memory through ProjectTree, then writes its scene grid files and its
 * project file with the program's own writers. All paths sit under an absolute folder that ends in
 * "/", with scenes in its "frames/" subfolder.
 */
#include "SmallProject.h"

#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"

#include <QDir>

SmallProject::SmallProject(const QString &projectFolder)
    : folder(QDir(projectFolder).absolutePath() + QLatin1Char('/')), frames(folder + QStringLiteral("frames/"))
{
    // mkpath also creates the project folder itself; its result is not checked.
    QDir().mkpath(frames);
}

TreeNode *SmallProject::part(const QString &name)
{
    // A null parent makes the node top-level.
    return tree.appendNode(nullptr, name);
}

TreeNode *SmallProject::episode(TreeNode *part, const QString &name)
{
    return tree.appendNode(part, name);
}

TreeNode *SmallProject::scene(TreeNode *episode, const QString &name, const QString &file, const QStringList &cells)
{
    TreeNode *node = sceneWithoutFile(episode, name, file);
    if (!file.isEmpty()) {
        // There are at least RowsPerPage rows, else enough rows of three cells: 7 cells give (7 +
        // 2) / 3 = 3 rows.
        SceneGrid grid(std::max(SceneGrid::RowsPerPage, int((cells.size() + 2) / 3)));
        for (int i = 0; i < cells.size(); ++i)
            grid.setCell(i, cells[i]);
        // `file` is taken relative to the frames folder.
        SceneGridFile::write(grid, frames + file);
    }
    return node;
}

TreeNode *SmallProject::sceneWithoutFile(TreeNode *episode, const QString &name, const QString &file)
{
    TreeNode *node = tree.appendNode(episode, name);
    tree.setSceneFile(node, file);
    return node;
}

QString SmallProject::save()
{
    // A project file lives in the folder named like it.
    const QString path = folder + QDir(folder).dirName() + QStringLiteral(".rka");
    ProjectFile::save(tree, path, folder);
    return path;
}

QString SmallProject::frame(const QString &duration, const QString &text)
{
    // The empty middle argument leaves the frame without a picture.
    return FrameCell::format(text, QString(), duration);
}
