#pragma once

#include "timeline/ClipName.h"

#include <QString>
#include <QVector>

// One storyboard frame as a clip of an edit list: a still image held for the
// frame's duration.
struct TimelineClip
{
    FrameAddress address;
    QString name;      // ClipName::of(address)
    QString imagePath; // absolute path of the still image
    qint64 frames = 1; // video frames, at least 1
    QString text;      // the frame's text, for a marker or a clip comment
};

// The whole cut, in order, at a whole frame rate.
struct Timeline
{
    QString name;
    int framesPerSecond = 24;
    int width = 1169;  // the still images' size
    int height = 826;
    QVector<TimelineClip> clips;

    qint64 totalFrames() const;
};

// The edit list formats.
enum class TimelineFormat { Edl, Otio, Xmeml, Mlt };

// By the command-line word: edl, otio, fcpxml (Final Cut Pro 7 XML), mlt.
bool parseTimelineFormat(const QString &word, TimelineFormat &format);
// By a file's extension: .edl, .otio, .xml (Final Cut Pro 7 XML), .mlt.
bool timelineFormatOfFile(const QString &path, TimelineFormat &format);

// "00:01:02:03" at `framesPerSecond`; the hours grow past two digits when
// they must.
QString formatTimecode(qint64 frames, int framesPerSecond);
