#pragma once

#include "import/CsvFrameTexts.h"

#include <QString>

// Frame texts from a CSV file into one scene of a project on disk, without a
// window: the scene grid file is read, changed and written as a save writes
// it (the previous content kept as ".old", the file replaced atomically).
// Refused while the project is open in a running program or the scene has
// unsaved edits in a working copy, since either would be overwritten later.
namespace CsvSceneImport {

struct Result
{
    QString sceneName;
    QString sceneFile; // the scene grid file written, or that would have been
    CsvFrameTexts::Plan plan;
    bool written = false; // false when the table changes nothing
};

// `sceneNumber` counts the project's scenes in display order, from 1.
// Throws Failure with nothing written.
Result run(const QString &projectFile, int sceneNumber, const QString &csvPath);

} // namespace CsvSceneImport
