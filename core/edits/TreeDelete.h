#pragma once

#include "edits/TreeCommandOutcome.h"

#include <QString>

class Dialogs;
class ProjectTree;

// The delete button, on the selected node. Reports unsaved edits before it
// asks (so the save button is enabled whatever the answer), continues only on
// "Да", and refuses to delete the only part, the only episode of a part or
// the only scene of an episode.
//
// A deleted scene takes its grid file and that file's "~" working copy with
// it, but only when its name is a bare file name inside `framesFolder` and
// no remaining scene names the same file: whatever the project file says,
// nothing outside the frames folder is ever removed. A scene without a file
// there gets the caption "почему-то нет файла, для удаления"; that is no
// error. Pictures are kept.
//
// Afterwards the node displayed just before the deleted one is selected (the
// new first part when the first part went) and the outcome asks for a click
// on it; the tree and the grid count as changed.
TreeCommandOutcome TreeDelete(ProjectTree &tree, const QString &framesFolder, Dialogs &dialogs);
