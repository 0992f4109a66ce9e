#pragma once

#include "timeline/Timeline.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// A clip as an edit list gives it back: its name and how long it lasts.
struct CutClip
{
    QString name;
    qint64 frames = 0;
    QString where; // "line 12", for messages
};

// The writers and readers of the four edit list formats. A writer gives the
// whole file; a reader checks the whole file and throws Failure naming the
// line (or the element and its line) of the first fault: malformed text, a
// frame rate other than `framesPerSecond`, drop-frame timecode, a clip of
// no length. Readers take the clips of the first video track, in order, and
// skip gaps, transitions and audio. Each runs in time linear in its input;
// inputs over MaxBytes are refused before they are parsed.
namespace TimelineFiles {

constexpr qint64 MaxBytes = 64 * 1024 * 1024;
constexpr int MaxClips = 1000000;

QByteArray write(const Timeline &timeline, TimelineFormat format);
QVector<CutClip> read(const QByteArray &bytes, TimelineFormat format, int framesPerSecond);

// CMX 3600 edit decision list.
QByteArray writeEdl(const Timeline &timeline);
QVector<CutClip> readEdl(const QByteArray &bytes, int framesPerSecond);
// OpenTimelineIO JSON.
QByteArray writeOtio(const Timeline &timeline);
QVector<CutClip> readOtio(const QByteArray &bytes, int framesPerSecond);
// Final Cut Pro 7 XML interchange (xmeml version 5).
QByteArray writeXmeml(const Timeline &timeline);
QVector<CutClip> readXmeml(const QByteArray &bytes, int framesPerSecond);
// MLT XML.
QByteArray writeMlt(const Timeline &timeline);
QVector<CutClip> readMlt(const QByteArray &bytes, int framesPerSecond);

// A "file://" address of an absolute path, each byte outside the unreserved
// set percent-encoded.
QString fileUrl(const QString &absolutePath);

} // namespace TimelineFiles
