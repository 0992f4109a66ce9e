/*
 * Builds an ordinary project folder from a Screenplay in a dot-prefixed temporary sibling, then
 * renames it into place. write() first checks the target name, that the target is absent and that
 * its parent exists, before anything is created. It then walks parts, episodes and scenes in
 * order, adding a tree node for each and a scene grid file per scene through writeScene(), and
 * saves the project file last. Made counts what was written and gives the user summary().
 */
#include "import/ScreenplayProject.h"

#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneFileStamp.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "base/Failure.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ScreenplayProject {

QString Made::summary() const
{
    // The counts always appear; the frameless-scene note is added only when there is at least one.
    QString text = QCoreApplication::translate("ScreenplayProject", "Проект %1: частей %2, эпизодов %3, сцен %4, кадров %5")
                       .arg(projectFile)
                       .arg(parts)
                       .arg(episodes)
                       .arg(scenes)
                       .arg(frames);
    if (scenesWithoutFrames > 0)
        text += QCoreApplication::translate("ScreenplayProject", "; сцен без кадров: %1").arg(scenesWithoutFrames);
    return text;
}

namespace {

void writeScene(const ScreenplayScene &scene, const QString &path)
{
    // Each frame's text becomes one cell, with the cell's other two fields empty.
    QVector<QString> cells;
    cells.reserve(scene.frames.size());
    for (const QString &text : scene.frames)
        cells.append(FrameCell::format(text, QString(), QString()));
    SceneGrid grid;
    grid.setCells(std::move(cells));
    // Short scenes are padded to a full page of rows, so a scene of one frame, or of none, still
    // opens with RowsPerPage rows; longer scenes keep exactly the rows their cells need.
    if (grid.rowCount() < SceneGrid::RowsPerPage)
        grid.setRowCount(SceneGrid::RowsPerPage);
    SceneGridFile::write(grid, path);
}

} // namespace

Made write(const Screenplay &play, const QString &folder, const QDateTime &now, const std::atomic<bool> *cancel,
           const std::function<void(int, int)> &progressed)
{
    const QFileInfo target(folder);
    const QString name = target.fileName();
    // All checks run before any folder is made, so a refused target leaves the disk untouched.
    if (!ProjectLayout::isBareFileName(name))
        throw Failure(QCoreApplication::translate("ScreenplayProject", "%1: неподходящее имя папки проекта").arg(folder));
    // QFileInfo::exists follows symlinks, so a dangling link reports false and is caught only by
    // isSymLink.
    if (target.exists() || target.isSymLink())
        throw Failure(QCoreApplication::translate("ScreenplayProject", "%1: такая папка уже есть, выберите новую").arg(folder));
    const QString parent = target.absolutePath();
    if (!QFileInfo(parent).isDir())
        throw Failure(QCoreApplication::translate("ScreenplayProject", "%1: нет такой папки").arg(parent));

    // The scratch folder sits in the same parent, so the final step is a rename within one folder
    // rather than a copy. QTemporaryDir replaces the XXXXXX with unique characters and removes the
    // folder when it goes out of scope.
    QTemporaryDir scratch(parent + QStringLiteral("/.") + name + QStringLiteral("-XXXXXX"));
    if (!scratch.isValid())
        throw Failure(parent + QStringLiteral(": ") + scratch.errorString());
    // A temporary folder is private to its maker; the project is not.
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString building = scratch.path() + u'/';
    for (const QString &sub : ProjectLayout::subFolders())
        if (!QDir().mkpath(building + sub))
            throw Failure(QCoreApplication::translate("ScreenplayProject", "%1: не удалось создать папку").arg(building + sub));

    Made made;
    ProjectTree tree;
    tree.setWorkInfo(play.info);
    const QString frames = ProjectLayout::framesFolder(building);
    // This counts across all episodes and parts, so the third scene written overall is named from
    // now plus 2 ms.
    qint64 sceneNumber = 0;
    for (const ScreenplayPart &part : play.parts) {
        TreeNode *partNode = tree.appendNode(nullptr, part.name);
        ++made.parts;
        for (const ScreenplayEpisode &episode : part.episodes) {
            TreeNode *episodeNode = tree.appendNode(partNode, episode.name);
            ++made.episodes;
            for (const ScreenplayScene &scene : episode.scenes) {
                // Checked before each scene. The default Made returned has an empty projectFile
                // and zero counts.
                if (cancel && cancel->load())
                    return Made(); // the scratch folder goes with `scratch`
                // One millisecond apart: the names stay in the program's
                // form and never meet, however fast they are written.
                const QString file = QLatin1String("frame-") + SceneFileStamp(now.addMSecs(sceneNumber++))
                                     + QLatin1String(".rka");
                writeScene(scene, frames + file);
                TreeNode *sceneNode = tree.appendNode(episodeNode, scene.name);
                tree.setSceneFile(sceneNode, file);
                // The first scene written becomes the selected one; later scenes leave the
                // selection alone.
                if (!tree.selected())
                    tree.setSelected(sceneNode);
                ++made.scenes;
                made.frames += int(scene.frames.size());
                if (scene.frames.isEmpty())
                    ++made.scenesWithoutFrames;
                if (progressed)
                    progressed(made.scenes, play.sceneCount());
            }
        }
    }
    const QString finalFolder = target.absoluteFilePath();
    const QString projectFileName = name + QLatin1String(".rka");
    // The file is written inside the scratch folder, while the final folder's path is what it is
    // given alongside.
    ProjectFile::save(tree, building + projectFileName, finalFolder + u'/');

    // This fails if something took the name after the checks; the throw then lets scratch delete
    // the unfinished folder.
    if (!QDir().rename(scratch.path(), finalFolder))
        throw Failure(QCoreApplication::translate("ScreenplayProject", "%1: не удалось создать папку проекта (она появилась во время импорта?)").arg(finalFolder));
    // Turned off only after a successful rename; turning it off earlier would leave the scratch
    // folder behind when the rename fails.
    scratch.setAutoRemove(false);
    made.projectFile = finalFolder + u'/' + projectFileName;
    return made;
}

} // namespace ScreenplayProject
