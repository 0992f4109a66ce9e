#pragma once

#include <QString>

// What the scene tree window asks of the main window. The numbers are the
// codes the two windows have always exchanged.
enum class SceneRequest {
    None = 0,
    LoadGrid = 1,    // show the grid of the selected scene
    NewGrid = 2,     // make and save an empty grid for the new scene
    Save = 3,        // the explicit save
    ScriptOnly = 4,  // a part or episode was chosen: only the script view follows
    CommitPanel = 5, // the frame editor's pending edit goes into the grid
};

// What a tree command changed, and what is still to be done about it. The
// commands change only the tree; DocumentLife::runTreeCommand carries out
// the rest.
struct TreeCommandOutcome
{
    // Unsaved edits exist now: writes go to working copies, the save button
    // is enabled.
    bool unsavedEdits = false;
    // The tree, or the open grid, differs from its real file now.
    bool treeChanged = false;
    bool gridChanged = false;
    // The scene the grid is to show from now on (after an add).
    QString sceneFileName;
    QString sceneTitle;
    // Passed on to the main window when not None.
    SceneRequest request = SceneRequest::None;
    // Handle the tree's selection like a click on it (after a deletion).
    bool clickSelection = false;
    // The scene tree window's new caption; empty leaves it alone.
    QString caption;
};
