/*
 * Reads an edit list from disk with format and size checks, and drives the windowless cut import.
 * The import locks the project, refuses working copies, loads the tree and its scenes, plans with
 * planCut, then applies the plan and stores each changed scene. Parser and planner failures are
 * rethrown with the list's path in front, so every message names the file. Each scene is
 * serialised before any file is written, and a dry run returns right after planning without
 * acquiring the lock.
 */
#include "timeline/CutImport.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/ProjectLock.h"
#include "document/WorkingCopies.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "timeline/TimelineFiles.h"
#include "timeline/TimelineScenes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QVector<CutClip> readCutList(const QString &path, int fps)
{
    const QString shown = QDir::toNativeSeparators(path);
    TimelineFormat format;
    // The format is told by the file name alone, so this check comes before the file's existence
    // is checked.
    if (!timelineFormatOfFile(path, format))
        throw Failure(QStringLiteral("%1: not an edit list (.edl, .otio, .xml or .mlt)").arg(shown));
    const QFileInfo info(path);
    if (!info.isFile())
        throw Failure(QStringLiteral("no such file: %1").arg(shown));
    // Checked before reading, so a huge file costs nothing.
    if (info.size() > TimelineFiles::MaxBytes)
        throw Failure(QStringLiteral("%1: %2 MB, more than an edit list of any film (at most %3 MB)")
                          .arg(shown)
                          .arg(info.size() / (1024 * 1024))
                          .arg(TimelineFiles::MaxBytes / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("%1: %2").arg(shown, file.errorString()));
    // Parser failures carry only the line or element at fault; the path is put in front here.
    try {
        return TimelineFiles::read(file.readAll(), format, fps);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("%1, %2").arg(shown, failure.text()));
    }
}

CutPlan importCut(const CutImportRequest &request)
{
    const QFileInfo projectFile(request.projectFile);
    if (!projectFile.isFile())
        throw Failure(QStringLiteral("no such file: %1").arg(QDir::toNativeSeparators(request.projectFile)));
    const QString projectPath = projectFile.absoluteFilePath();
    const QString projectFolder = projectFile.absolutePath();
    const QString framesFolder = ProjectLayout::framesFolder(projectFolder);

    // The lock object is made even for a dry run, but it is acquired only for a real import.
    ProjectLock lock(projectPath);
    if (!request.dryRun) {
        // Only HeldElsewhere stops the import; any other result of acquire lets it go on.
        if (lock.acquire() == ProjectLock::Result::HeldElsewhere)
            throw Failure(QStringLiteral("the project is open in %1 (process %2); close it there first")
                              .arg(lock.holder().program)
                              .arg(lock.holder().pid));
        // Working copies are looked for in both the frames folder and the project folder, and one
        // in either refuses the import.
        if (WorkingCopies::anyIn(framesFolder) || WorkingCopies::anyIn(projectFolder))
            throw Failure(QStringLiteral("the project has unsaved edits (working copies \"~…\"); open it, save or "
                                         "discard them, then take the cut back"));
    }

    ProjectTree tree;
    // Only a wrong file type is refused here; otherwise the tree is used as loaded.
    if (!ProjectFile::loadFile(projectPath, tree).typeOk)
        throw Failure(ProjectFile::wrongTypeMessage());
    const QVector<CutClip> clips = readCutList(request.listFile, request.framesPerSecond);
    const QVector<TimelineScene> scenes = readAllTimelineScenes(tree, framesFolder);
    CutPlan plan;
    try {
        // planCut's messages name the clip and its line or element; the list's path is added in
        // front.
        plan = planCut(clips, scenes, request.framesPerSecond, request.separator);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("%1, %2").arg(QDir::toNativeSeparators(request.listFile), failure.text()));
    }
    if (request.dryRun)
        return plan;

    // Every scene is changed in memory and serialised before the first file
    // is touched, so a scene that no longer fits stops the import whole.
    QVector<QPair<QString, QByteArray>> writes;
    for (const SceneCut &cut : plan.scenes) {
        SceneGrid grid;
        // applyCut throws when a grid's frame count differs from the plan's, and that stops this
        // loop before the first write.
        SceneGridFile::load(XmlConfig::load(cut.path), grid);
        applyCut(cut, grid);
        writes.append({cut.path, SceneGridFile::toConfig(grid).serialize()});
    }
    WorkingCopies copies;
    for (const auto &write : writes) {
        // Each scene is written as its working copy and then promoted, in the order the plan lists
        // the scenes.
        copies.writeRotating(ProjectLayout::workingCopyOf(write.first), write.second);
        copies.promote(write.first);
    }
    return plan;
}
