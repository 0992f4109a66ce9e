#pragma once

#include <QString>

class Dialogs;

// The paths of the open project, as the main window holds them. Folder paths
// end with "/".
struct ProjectPaths
{
    QString projectFile;
    QString projectFolder;
    QString projectName; // the project file's name without extension
};

// Makes sure the project lies in a folder of its own name and that the
// sub-folders "images/", "images/tub/", "backup/" and "frames/" exist.
//
// A project counts as already in its own folder when its name occurs anywhere
// in the folder path (a plain substring test, so "a" in "/data/" counts).
// Otherwise the paths are moved into a new folder named after the project and
// that folder is created (one level; an existing folder makes it fail). No
// file is moved: the next save writes the project file at its new path.
//
// Returns whether the folder and all four sub-folders are in place; when not,
// tells the user through `dialogs`. The paths stay changed either way.
bool CreateProjectFolders(ProjectPaths &paths, Dialogs &dialogs);
