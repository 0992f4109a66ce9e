#pragma once

#include "timeline/CutPlan.h"
#include "timeline/TimelineFiles.h"

#include <QString>

// Taking an editor's cut back into a project without a window: reads the
// project and the edit list, plans the change and, unless `dryRun`, stores
// it the way the editor's save does — each changed scene written as its
// working copy and promoted to the real file, whose previous content stays
// as ".old". A project open in a running program, or one with unsaved edits
// (working copies), is refused: the cut would be mixed with edits nobody
// has seen. Throws Failure, having changed nothing, when the list or the
// project cannot be read or the cut does not fit the project; messages name
// the list and the line or element at fault.
struct CutImportRequest
{
    QString projectFile;
    QString listFile;
    int framesPerSecond = 24;
    QChar separator = u','; // for frames without a duration of their own
    bool dryRun = false;
};

CutPlan importCut(const CutImportRequest &request);

// The clips of the edit list `path` (its format told by its extension).
// Throws Failure naming the file, and the line or element at fault.
QVector<CutClip> readCutList(const QString &path, int fps);
