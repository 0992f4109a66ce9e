/*
 * Sums the timeline's length, maps the command-line format words and list file extensions to edit
 * list formats, and formats frame counts as timecode.
 */
#include "timeline/Timeline.h"

#include <QFileInfo>

qint64 Timeline::totalFrames() const
{
    qint64 total = 0;
    for (const TimelineClip &clip : clips)
        total += clip.frames;
    return total;
}

bool parseTimelineFormat(const QString &word, TimelineFormat &format)
{
    // Words match exactly and case-sensitively; on no match `format` is left untouched and false
    // is returned.
    if (word == QLatin1String("edl"))
        format = TimelineFormat::Edl;
    else if (word == QLatin1String("otio"))
        format = TimelineFormat::Otio;
    else if (word == QLatin1String("fcpxml"))
        format = TimelineFormat::Xmeml;
    else if (word == QLatin1String("mlt"))
        format = TimelineFormat::Mlt;
    else
        return false;
    return true;
}

bool timelineFormatOfFile(const QString &path, TimelineFormat &format)
{
    // Only the suffix after the last dot is taken, lowercased, so both "Cut.EDL" and "a.b.otio"
    // are recognised.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("edl"))
        format = TimelineFormat::Edl;
    else if (suffix == QLatin1String("otio"))
        format = TimelineFormat::Otio;
    else if (suffix == QLatin1String("xml"))
        format = TimelineFormat::Xmeml;
    else if (suffix == QLatin1String("mlt"))
        format = TimelineFormat::Mlt;
    else
        return false;
    return true;
}

QString formatTimecode(qint64 frames, int framesPerSecond)
{
    // A rate below 1 counts as 1; 1000 frames at 24 give 41 seconds and 16 frames, "00:00:41:16".
    const qint64 fps = std::max(1, framesPerSecond);
    const qint64 f = frames % fps;
    const qint64 seconds = frames / fps;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(f, 2, 10, QLatin1Char('0'));
}
