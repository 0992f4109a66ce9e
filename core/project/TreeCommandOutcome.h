#pragma once

#include <QString>

// What the scene tree window still has to do after a tree command ran. The
// commands change the tree and the run state themselves; showing things and
// talking to the main window stay with the window.
struct TreeCommandOutcome
{
    // Unsaved edits exist now: enable the save button.
    bool enableSave = false;
    // When not 0: put it into SceneEditorRequest and call ItWasMade.
    int request = 0;
    // Handle the tree's selection like a click on it (after a deletion).
    bool clickSelection = false;
    // The window's new caption; empty leaves it alone.
    QString caption;
};
