#pragma once

#include "output/ExportProgress.h"
#include "output/OutputStyle.h"
#include "timeline/Timeline.h"

struct TimelineScene;

// What a timeline export is asked to do.
struct TimelineRequest
{
    QString projectFolder; // where the frame pictures are looked for
    QString out;           // the edit list file
    QString mediaFolder;   // where the still images go; made when missing
    TimelineFormat format = TimelineFormat::Edl;
    OutputStyle style;     // the frame rate and the text of the stills
    QString name;          // the sequence's name
};

// Writes a still image per frame into the media folder — the frame as the
// frame sequence draws it, without the running caption, as PNG — and then
// the edit list naming them. Every file is written whole or not at all, the
// list last, so a stopped or failed run leaves no list pointing at missing
// images. `written` counts the images; the list is written only when all
// are.
ExportOutcome exportTimeline(const QVector<TimelineScene> &scenes, const TimelineRequest &request,
                             ExportProgress &progress);

// The media folder used when none is given: beside the list, named after it
// ("cut.edl" → "cut_media").
QString defaultMediaFolder(const QString &listPath);
