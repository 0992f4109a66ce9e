#pragma once

#include "timeline/ClipName.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

struct CutClip;
struct TimelineScene;
class SceneGrid;

// An editor's cut taken back as a change of the storyboard, made in three
// steps so that the program can show it, and the window apply it as one
// edit: read the edit list (TimelineFiles), plan the change against the
// scenes as they are (planCut), apply the plan to each scene's grid
// (applyCut).

// A frame that gets another duration; `frame` counts from 0 in the scene as
// it was.
struct FrameRetime
{
    int frame = 0;
    QString before; // the duration text it had ("" for none)
    QString after;
};

// What changes in one scene.
struct SceneCut
{
    QString path;  // the scene grid file
    QString title;
    FrameAddress address;
    int frameCount = 0;  // cells the scene had when planned
    QVector<int> order;  // new position → frame index as it was
    QVector<FrameRetime> retimes;

    bool reordered() const;
};

struct CutPlan
{
    QVector<SceneCut> scenes; // only scenes that change
    // Frames of the scenes the cut holds that the editor left out; they are
    // kept where they are.
    QStringList dropped;
    // Clips whose names match no frame (titles, music, black), with where
    // they are in the list.
    QStringList unmatched;
    qsizetype matched = 0;

    bool changesNothing() const { return scenes.isEmpty(); }
};

// Matches the clips to the frames by their names. A matched frame takes the
// clip's length, written as seconds and film frames at `framesPerSecond`
// with the separator the frame's duration already has (`separator` when it
// has none); a frame whose length stays the same keeps its text as it was.
// The frames of a scene that the cut holds take the cut's order among
// themselves; left-out frames keep their places. Throws Failure, naming the
// clip and where it is, when a clip names a frame the project does not
// have, when two clips name one frame, or when a clip lasts longer than a
// duration can say.
CutPlan planCut(const QVector<CutClip> &clips, const QVector<TimelineScene> &scenes, int framesPerSecond,
                QChar separator);

// Applies one scene's part of the plan to its grid. Throws Failure, leaving
// the grid alone, when the grid no longer has the frames the plan was made for.
void applyCut(const SceneCut &cut, SceneGrid &grid);

// What the plan changes, a line each, for the user.
QStringList describeCut(const CutPlan &plan);

// "S,FF": `frames` video frames as whole seconds and film frames.
QString durationOfFrames(qint64 frames, int framesPerSecond, QChar separator);
