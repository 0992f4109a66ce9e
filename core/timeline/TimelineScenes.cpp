/*
 * Gathers the scenes an export covers, numbers each by part, episode and scene from the project
 * tree, reads their frame texts, and flattens them into a timeline with one clip per frame.
 * placeScenes pairs the collected scenes with tree nodes. readTimelineScenes reports unreadable
 * scenes as problems, while readAllTimelineScenes asks no questions and lets read failures throw.
 */
#include "timeline/TimelineScenes.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "formats/SceneFileReader.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "output/ScenePlan.h"

#include <QDir>
#include <QFileInfo>

namespace {

FrameAddress addressOf(const TreeNode *scene)
{
    const TreeNode *episode = scene->parent();
    const TreeNode *part = episode ? episode->parent() : nullptr;
    // Numbers are 1-based rows under each parent, and 0 where a level is missing; the frame stays
    // 0 until buildTimeline sets it. E.g. scene row 2, episode row 0, part row 1 gives {2, 1, 3,
    // 0}.
    return {part ? part->row() + 1 : 0, episode ? episode->row() + 1 : 0, scene->row() + 1, 0};
}

// The scenes collected for a scope are a subsequence of the tree's scene
// nodes in the same order; walking both together gives each its address.
QVector<TimelineScene> placeScenes(const ProjectTree &tree, const QVector<ExportScene> &collected,
                                   const QString &framesFolder)
{
    QVector<TimelineScene> placed;
    qsizetype next = 0;
    for (const TreeNode *node : tree.nodesInOrder()) {
        if (next >= collected.size())
            break;
        if (node->level() != TreeNode::Scene || node->file.isEmpty())
            continue;
        const ExportScene &scene = collected.at(next);
        // A node is paired only when its path agrees with the next collected scene; otherwise the
        // walk moves on and that scene waits for a later node.
        if (scene.path != ProjectLayout::pathIn(framesFolder, node->file))
            continue;
        placed.append({scene, addressOf(node), {}});
        ++next;
    }
    return placed;
}

class NoDialogs : public Dialogs
{
public:
    void showMessage(const QString &) override {}
    // Every question is answered Cancel and messages are dropped, so no call on these dialogs
    // waits for a user.
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::Cancel; }
};

} // namespace

TimelineScenes readTimelineScenes(const ProjectTree &tree, ExportScope scope, const QString &framesFolder,
                                  Dialogs &dialogs)
{
    TimelineScenes result;
    for (TimelineScene &scene : placeScenes(tree, collectExportScenes(tree, scope, framesFolder, dialogs), framesFolder)) {
        // A scene whose file does not exist is left out without a problem being noted.
        if (!QFileInfo(scene.scene.path).isFile())
            continue;
        try {
            scene.frames = SceneFileReader::readFile(scene.scene.path).frames();
            result.scenes.append(scene);
        } catch (...) {
            result.problems.append(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(scene.scene.path), currentErrorText()));
        }
    }
    return result;
}

QVector<TimelineScene> readAllTimelineScenes(const ProjectTree &tree, const QString &framesFolder,
                                             SceneVersion version)
{
    NoDialogs none; // the whole project asks nothing
    QVector<TimelineScene> scenes;
    for (TimelineScene &scene : placeScenes(tree, collectExportScenes(tree, ExportScope::All, framesFolder, none),
                                              framesFolder)) {
        QString path = scene.scene.path;
        // AsEdited reads the working copy when one exists, and the scene file otherwise.
        if (version == SceneVersion::AsEdited && QFileInfo(ProjectLayout::workingCopyOf(path)).isFile())
            path = ProjectLayout::workingCopyOf(path);
        if (!QFileInfo(path).isFile())
            continue;
        scene.frames = SceneFileReader::readFile(path).frames();
        scenes.append(scene);
    }
    return scenes;
}

Timeline buildTimeline(const QVector<TimelineScene> &scenes, int framesPerSecond, const QString &mediaFolder,
                       const QString &name)
{
    Timeline timeline;
    timeline.name = name;
    timeline.framesPerSecond = framesPerSecond;
    const QDir media(mediaFolder);
    for (const TimelineScene &scene : scenes) {
        for (int i = 0; i < scene.frames.size(); ++i) {
            FrameAddress address = scene.address;
            // Frame numbers are 1-based within the scene. The clips are appended scene by scene
            // and frame by frame, which is the order exportTimeline walks when writing the images.
            address.frame = i + 1;
            const QString &cell = scene.frames.at(i);
            timeline.clips.append({address, ClipName::of(address),
                                   media.absoluteFilePath(ClipName::imageFileOf(address)),
                                   frameImages(cell, framesPerSecond), FrameCell::parse(cell).text});
        }
    }
    return timeline;
}
