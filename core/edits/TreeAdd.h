#pragma once

#include "edits/TreeCommandOutcome.h"
#include "model/NamePrefixes.h"

#include <QDateTime>
#include <functional>

class ProjectTree;
class TreeNode;

// The local time now; passed in so new file names are reproducible.
using LocalClock = std::function<QDateTime()>;

// The name for a new scene grid file: "frame-" + SceneFileStamp + ".rka".
// The stamp only has millisecond resolution, so when the name is already
// taken (by a scene of `tree` or by a file or working copy in
// `framesFolder`) the time is stepped on by one millisecond until it is free.
// A name that two scenes share would make one scene's grid overwrite, and its
// deletion remove, the other's.
QString NewSceneFileName(const ProjectTree &tree, const QString &framesFolder, const LocalClock &clock);

// The add button. Adds after the selected node, by its level:
//   scene   - one scene after it, ScenePrefix + (its row + 2);
//   episode - one episode after it, EpisodePrefix + (row + 2), holding ScenePrefix + "1";
//   part    - one part after it, PartPrefix + (number of parts + 1), holding
//             EpisodePrefix + "1" holding ScenePrefix + "1";
//   nothing - the same part, appended at the end.
// Existing names are never changed. Each new node is selected as it is made,
// so the new scene ends selected. The outcome reports unsaved edits, the tree
// and the grid changed, and the new scene's grid file name.
//
// When the tree had nodes before, the outcome also carries the new scene's
// title and caption and asks for a new grid. Adding to an empty tree makes
// no request: the new-project command calls it that way and sets up the
// grid itself.
TreeCommandOutcome TreeAdd(ProjectTree &tree, const NamePrefixes &prefixes, const QString &framesFolder,
                           const LocalClock &clock);
