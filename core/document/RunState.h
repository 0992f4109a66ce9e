#pragma once

#include "edits/TreeCommandOutcome.h"
#include "model/NamePrefixes.h"

#include <QString>

// The state of one run of the editor: which project is open, which scene is
// shown and what must still be saved. One object, owned by the main window
// and handed to the code that works on it.
struct RunState
{
    QString ProjectFilePath;   // the open project file
    QString ProjectFolderPath; // its folder, ending in "/"
    QString ProjectName;       // the project file's name without extension
    QString FramesFolderPath;  // the frames folder, ending in "/"
    QString SceneFileName;     // bare file name of the scene grid shown
    QString SceneTitle;        // title of the scene shown

    // Words for new parts, episodes and scenes (from the settings).
    NamePrefixes prefixes;

    bool WorkingCopyMode = false; // unsaved edits exist; writes go to "~" copies
    bool RecoveryAsked = false;   // the recovery question was put for this opening
    bool CancelRequested = false; // long operations stop when they see it
    bool ProjectWorkingCopyFound = false;

    int SelectedFrameIndex = -1;  // frame last chosen in the grid or script

    // The file name the open dialog holds: the project last opened or saved.
    QString OpenDialogFileName;

    // Takes in what a tree command reports it changed, but for the modified
    // flags, which the grid and the tree keep (DocumentLife::takeTreeOutcome).
    void apply(const TreeCommandOutcome &outcome)
    {
        WorkingCopyMode = WorkingCopyMode || outcome.unsavedEdits;
        if (!outcome.sceneFileName.isEmpty())
            SceneFileName = outcome.sceneFileName;
        if (!outcome.sceneTitle.isEmpty())
            SceneTitle = outcome.sceneTitle;
    }
};
