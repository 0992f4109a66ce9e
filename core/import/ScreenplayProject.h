#pragma once

#include "import/Screenplay.h"

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>

// Turns a screenplay into an ordinary project folder: the project file, one
// scene grid file per scene (each frame's text with an empty duration, as
// many rows as its frames need and never fewer than a new scene's three) and
// the usual sub-folders, all written by the program's own writers. The
// folder is built as a hidden temporary sibling and renamed into place at
// the end, so it appears complete or not at all.
namespace ScreenplayProject {

struct Made
{
    QString projectFile; // empty when the writing was stopped
    int parts = 0;
    int episodes = 0;
    int scenes = 0;
    int frames = 0;
    int scenesWithoutFrames = 0;

    // What was made, for the user.
    QString summary() const;
};

// `folder` must not exist yet; its parent must. The project is named after
// the folder. Scene files are named from `now`, one millisecond apart.
// Throws Failure, leaving nothing behind. `progressed`, when given, hears
// the count of scene files written of all of them after each one. Once
// `cancel` is set, the next scene stops the writing: nothing is left behind
// and the result names no project file.
Made write(const Screenplay &play, const QString &folder, const QDateTime &now,
           const std::atomic<bool> *cancel = nullptr, const std::function<void(int, int)> &progressed = {});

} // namespace ScreenplayProject
