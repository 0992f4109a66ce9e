/*
 * Imports frame texts from a CSV file into one scene's grid file. run() checks the project file,
 * takes the project lock, loads the project tree and finds the numbered scene. It then resolves
 * and checks the scene's grid file path and refuses if a working copy exists, all before the CSV
 * is read. The grid file is loaded if it exists, CsvFrameTexts plans the change, and only a
 * non-empty plan is applied and written through saveKeepingOld.
 */
#include "import/CsvSceneImport.h"

#include "import/CsvTable.h"
#include "document/ProjectLock.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace CsvSceneImport {

namespace {

// Every node is scanned, so count ends as the total number of scenes for the error message. A
// number of 0 or less, or above the total, returns null: with 5 scenes and number 7 it returns
// null with count 5.
TreeNode *sceneAt(const ProjectTree &tree, int number, int &count)
{
    TreeNode *found = nullptr;
    count = 0;
    for (TreeNode *node : tree.nodesInOrder())
        if (node->level() == TreeNode::Scene && ++count == number)
            found = node;
    return found;
}

// As a save leaves it: the previous content beside the file as ".old", the
// file itself replaced in one step.
void saveKeepingOld(const SceneGrid &grid, const QString &path)
{
    // Both the file and its ".old" are checked with requireNoLink before anything is removed or
    // copied.
    ProjectLayout::requireNoLink(path);
    // A scene with no grid file yet has nothing to keep, so no ".old" is made.
    if (QFileInfo::exists(path)) {
        const QString old = ProjectLayout::oldOf(path);
        ProjectLayout::requireNoLink(old);
        // The previous ".old" is removed first because QFile::copy does not overwrite an existing
        // file.
        if (QFileInfo::exists(old) && !QFile::remove(old))
            throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: не удалось удалить").arg(old));
        if (!QFile::copy(path, old))
            throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: не удалось сохранить прежнюю версию").arg(old));
    }
    SceneGridFile::write(grid, path);
}

} // namespace

Result run(const QString &projectFile, int sceneNumber, const QString &csvPath)
{
    const FileKind kind = fileKind(projectFile);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(projectFile, kind, QCoreApplication::translate("CsvSceneImport", "%1: нет такого файла").arg(projectFile)));
    ProjectLock lock(projectFile);
    // Only HeldElsewhere refuses the import; the message names the holding process.
    if (lock.acquire() == ProjectLock::Result::HeldElsewhere)
        throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: проект открыт в программе (процесс %2): импортируйте тексты в её окне или закройте проект")
                          .arg(projectFile, QString::number(lock.holder().pid)));
    ProjectTree tree;
    if (!ProjectFile::loadFile(projectFile, tree).typeOk)
        throw Failure(projectFile + QStringLiteral(": ") + ProjectFile::wrongTypeMessage());

    int count = 0;
    const TreeNode *scene = sceneAt(tree, sceneNumber, count);
    if (!scene)
        throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: нет сцены %2, в проекте сцен: %3").arg(projectFile).arg(sceneNumber).arg(count));
    const QString projectFolder = QFileInfo(projectFile).absolutePath();
    const QString path = ProjectLayout::pathIn(ProjectLayout::framesFolder(projectFolder), scene->file);
    // pathIn returns empty for a scene file name it does not accept; requireInside then keeps the
    // resolved path within the project folder.
    if (path.isEmpty())
        throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: у сцены «%2» неподходящее имя файла «%3»")
                          .arg(projectFile, scene->name, scene->file));
    ProjectLayout::requireInside(projectFolder, path);
    const QString workingCopy = ProjectLayout::workingCopyOf(path);
    if (QFileInfo::exists(workingCopy))
        throw Failure(QCoreApplication::translate("CsvSceneImport", "%1: у сцены есть несохранённые изменения; откройте проект и сохраните их или откажитесь от них")
                          .arg(workingCopy));

    Result result;
    result.sceneName = scene->name;
    result.sceneFile = path;
    SceneGrid grid;
    // A scene without a grid file is imported into an empty grid, and saveKeepingOld creates the
    // file.
    if (QFileInfo::exists(path))
        SceneGridFile::load(XmlConfig::load(path), grid);
    const CsvTable table = CsvTable::readFile(csvPath);
    result.plan = CsvFrameTexts::plan(table, grid, csvPath);
    // A plan with no changes and no new rows writes nothing and leaves written false.
    if (result.plan.isEmpty())
        return result;
    // Only the in-memory grid changes here; the file is written by saveKeepingOld.
    CsvFrameTexts::apply(result.plan, grid);
    saveKeepingOld(grid, path);
    result.written = true;
    return result;
}

} // namespace CsvSceneImport
