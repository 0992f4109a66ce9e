#pragma once

#include "output/ExportScope.h"
#include "timeline/Timeline.h"

#include <QStringList>
#include <QVector>

class Dialogs;
class ProjectTree;

// A scene as an edit list sees it: where it sits in the tree and its frames.
struct TimelineScene
{
    ExportScene scene;       // its scene grid file and title
    FrameAddress address;    // part, episode and scene; frame is 0
    QVector<QString> frames; // every cell, row × 3 + column, empty ones too
};

struct TimelineScenes
{
    QVector<TimelineScene> scenes;
    QStringList problems; // scene files that could not be read
};

// The scenes `scope` covers, in tree order, read from their files. A scene
// whose file is missing is left out (it has no frames); one that cannot be
// read is left out and noted. The scope's questions go to `dialogs`.
TimelineScenes readTimelineScenes(const ProjectTree &tree, ExportScope scope, const QString &framesFolder,
                                  Dialogs &dialogs);

// Which file of a scene is read: the saved one, or the working copy "~…"
// where there is one (the scene as the open program shows it).
enum class SceneVersion { Saved, AsEdited };

// Every scene of the project; a scene file that cannot be read throws
// Failure, since a cut matched against part of the project could be
// mistaken for the whole. `TimelineScene::scene.path` stays the scene's own
// file whichever version is read.
QVector<TimelineScene> readAllTimelineScenes(const ProjectTree &tree, const QString &framesFolder,
                                             SceneVersion version = SceneVersion::Saved);

// One clip per frame, every cell of every scene as the frame sequence has
// it (an empty cell or a frame without duration lasts one video frame), the
// still image of each named in `mediaFolder`.
Timeline buildTimeline(const QVector<TimelineScene> &scenes, int framesPerSecond, const QString &mediaFolder,
                       const QString &name);
