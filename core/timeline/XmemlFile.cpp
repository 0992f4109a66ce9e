// Final Cut Pro 7 XML interchange (xmeml version 5), which the common editing
// programs still import and export: one sequence, one video track, a
// clipitem per frame with its still image as the clip's file, the frame's
// text as the clip's master comment and as a marker at its first frame.

#include "timeline/TimelineFiles.h"

#include "timeline/XmlReading.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

namespace TimelineFiles {

namespace {

// The rate is always an integer timebase with ntsc FALSE. readXmeml refuses ntsc TRUE and any
// timebase other than the storyboard's rate, so a file written at that same rate passes its own
// checks.
void writeRate(QXmlStreamWriter &xml, int fps)
{
    xml.writeStartElement(QStringLiteral("rate"));
    xml.writeTextElement(QStringLiteral("timebase"), QString::number(fps));
    xml.writeTextElement(QStringLiteral("ntsc"), QStringLiteral("FALSE"));
    xml.writeEndElement();
}

// The same characteristics go both into the sequence's format and into each clip's file media, so
// every still matches the sequence frame size, with square pixels.
void writeSize(QXmlStreamWriter &xml, const Timeline &timeline)
{
    xml.writeStartElement(QStringLiteral("samplecharacteristics"));
    writeRate(xml, timeline.framesPerSecond);
    xml.writeTextElement(QStringLiteral("width"), QString::number(timeline.width));
    xml.writeTextElement(QStringLiteral("height"), QString::number(timeline.height));
    xml.writeTextElement(QStringLiteral("pixelaspectratio"), QStringLiteral("square"));
    xml.writeEndElement();
}

// "file://localhost/…": the form these files have always used.
QString pathUrl(const QString &path)
{
    QString url = fileUrl(path);
    if (url.startsWith(QLatin1String("file:///")))
        url.insert(7, QLatin1String("localhost"));
    return url;
}

// Gathered while one clipitem is read. A value of -1 means the field was not given, which is also
// what a clipitem written beside a transition holds for start and end. `line` is where the
// clipitem opened; it is quoted in faults and in the clip's source.
struct ClipFields
{
    QString name;
    QString fileName;
    qint64 start = -1, end = -1, in = -1, out = -1;
    bool disabled = false;
    qint64 line = 0;
};

} // namespace

// The document is built in memory, with one clipitem and one file element per clip. Two clips that
// show the same image still get separate file ids.
QByteArray writeXmeml(const Timeline &timeline)
{
    const int fps = timeline.framesPerSecond;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE xmeml>"));
    xml.writeStartElement(QStringLiteral("xmeml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("5"));
    xml.writeStartElement(QStringLiteral("sequence"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("sequence-1"));
    // xmlText turns control characters into blanks, so the writer never emits text that XML 1.0
    // cannot carry.
    xml.writeTextElement(QStringLiteral("name"), xmlText(timeline.name));
    xml.writeTextElement(QStringLiteral("duration"), QString::number(timeline.totalFrames()));
    writeRate(xml, fps);
    xml.writeStartElement(QStringLiteral("timecode"));
    writeRate(xml, fps);
    // The sequence timecode starts 3600 × fps frames in, one hour of frames: 86400 at 24 frames
    // per second.
    xml.writeTextElement(QStringLiteral("string"), formatTimecode(qint64(3600) * fps, fps));
    xml.writeTextElement(QStringLiteral("frame"), QString::number(qint64(3600) * fps));
    xml.writeTextElement(QStringLiteral("displayformat"), QStringLiteral("NDF"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("media"));
    xml.writeStartElement(QStringLiteral("video"));
    xml.writeStartElement(QStringLiteral("format"));
    writeSize(xml, timeline);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("track"));
    // This is the running position on the sequence. Each clip covers [start, start + frames), so
    // clips of 3 and 5 frames sit at 0–3 and 3–8.
    qint64 start = 0;
    int n = 0;
    for (const TimelineClip &clip : timeline.clips) {
        ++n;
        xml.writeStartElement(QStringLiteral("clipitem"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("clipitem-%1").arg(n));
        xml.writeTextElement(QStringLiteral("name"), xmlText(clip.name));
        xml.writeTextElement(QStringLiteral("enabled"), QStringLiteral("TRUE"));
        xml.writeTextElement(QStringLiteral("duration"), QString::number(clip.frames));
        writeRate(xml, fps);
        xml.writeTextElement(QStringLiteral("start"), QString::number(start));
        xml.writeTextElement(QStringLiteral("end"), QString::number(start + clip.frames));
        // A still has no source time of its own, so the source range is 0 to the clip's length.
        xml.writeTextElement(QStringLiteral("in"), QString::number(0));
        xml.writeTextElement(QStringLiteral("out"), QString::number(clip.frames));
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("file-%1").arg(n));
        // Only the file name goes here; pathurl carries the full location.
        xml.writeTextElement(QStringLiteral("name"), QFileInfo(clip.imagePath).fileName());
        xml.writeTextElement(QStringLiteral("pathurl"), pathUrl(clip.imagePath));
        writeRate(xml, fps);
        xml.writeTextElement(QStringLiteral("duration"), QString::number(clip.frames));
        xml.writeStartElement(QStringLiteral("media"));
        xml.writeStartElement(QStringLiteral("video"));
        writeSize(xml, timeline);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement(); // file
        // A clip with empty text gets neither comments nor a marker.
        if (!clip.text.isEmpty()) {
            xml.writeStartElement(QStringLiteral("comments"));
            xml.writeTextElement(QStringLiteral("mastercomment1"), xmlText(clip.text));
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("marker"));
            xml.writeTextElement(QStringLiteral("name"), xmlText(clip.name));
            xml.writeTextElement(QStringLiteral("comment"), xmlText(clip.text));
            xml.writeTextElement(QStringLiteral("in"), QString::number(0));
            // The marker has in 0 and out -1: a single point at the clip's first frame, not a
            // range.
            xml.writeTextElement(QStringLiteral("out"), QString::number(-1));
            xml.writeEndElement();
        }
        xml.writeEndElement(); // clipitem
        // The position advances only after the clip is written, so the next clip's start equals
        // this one's end.
        start += clip.frames;
    }
    xml.writeEndElement(); // track
    xml.writeEndElement(); // video
    xml.writeEndElement(); // media
    xml.writeEndElement(); // sequence
    xml.writeEndElement(); // xmeml
    xml.writeEndDocument();
    return bytes;
}

// The XML is read as a stream. Only the first sequence is read, and only clipitems of its first
// video track count, because later tracks raise `videoTracks` past 1. Audio tracks are never
// counted. Enabled clips are returned in file order, each with its length in frames.
QVector<CutClip> readXmeml(const QByteArray &bytes, int fps)
{
    XmlWalk walk(bytes);
    QVector<CutClip> clips;
    int sequenceDepth = 0; // depth of the sequence being read; 0 outside
    bool sequenceDone = false;
    int videoTracks = 0;
    ClipFields clip;
    bool rootSeen = false;
    const auto rel = [&](int from) { return walk.pathBelow(from); };
    // A rate is checked when it ends, NTSC first: 29.97 is written as
    // timebase 30 with ntsc TRUE, and should be called what it is.
    QString timebase, ntsc;
    // The rate is checked when its element ends. The pending values are then reset, so one rate's
    // timebase never carries into the next. A rate with no timebase element has only its ntsc flag
    // checked.
    const auto checkRate = [&]() {
        if (ntsc.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            walk.fault(QStringLiteral("NTSC timing (29.97 or 23.976 frames per second); the storyboard runs at %1 "
                                      "whole frames per second")
                           .arg(fps));
        qint64 base = 0;
        // At 24 frames per second, timebase 25 faults, and so does "24.0", which is not a whole
        // number.
        if (!timebase.isNull() && (!parseWholeNumber(timebase, base) || base != fps))
            walk.fault(QStringLiteral("timebase %1, but the storyboard runs at %2 frames per second")
                           .arg(timebase.trimmed())
                           .arg(fps));
        timebase = QString();
        ntsc.clear();
    };
    for (XmlWalk::Event e = walk.next(); e != XmlWalk::Event::Done; e = walk.next()) {
        // The first event is always the root element's start, so any other root name faults. A
        // document with no elements falls through to the check after the loop.
        if (!rootSeen) {
            if (walk.name() != QLatin1String("xmeml"))
                walk.fault(QStringLiteral("not a Final Cut Pro XML file"));
            rootSeen = true;
        }
        if (e == XmlWalk::Event::Start) {
            // `sequenceDepth` is the sequence's own depth: 2 for xmeml/sequence. pathBelow(2) then
            // gives paths such as "media/video/track". A sequence nested inside it does not reset
            // this depth.
            if (sequenceDepth == 0 && !sequenceDone && walk.name() == QLatin1String("sequence"))
                sequenceDepth = walk.depth();
            // Anything outside the first sequence is skipped, and so is everything after it.
            if (sequenceDepth == 0)
                continue;
            const QStringView at = rel(sequenceDepth);
            if (at == QLatin1String("media/video/track"))
                ++videoTracks;
            else if (videoTracks == 1 && at == QLatin1String("media/video/track/clipitem")) {
                // The fields are reset at each clipitem's start, so values from the previous clip
                // cannot leak into the next.
                clip = ClipFields();
                clip.line = walk.line();
            }
            continue;
        }
        if (sequenceDepth == 0)
            continue;
        // The end of the sequence itself, after which `sequenceDone` keeps any later sequence
        // unread.
        if (walk.depth() == sequenceDepth) {
            sequenceDepth = 0;
            sequenceDone = true;
            continue;
        }
        const QStringView at = rel(sequenceDepth);
        // Only a rate placed directly under the sequence, or directly under a clipitem, is
        // checked. Rates inside timecode or file are ignored. name() is still the ending element
        // here, because the walk pops only on the next call.
        if (at == QLatin1String("rate/timebase") || at == QLatin1String("rate/ntsc")) {
            (walk.name() == QLatin1String("ntsc") ? ntsc : timebase) = walk.text();
            continue;
        }
        if (at == QLatin1String("rate")) {
            checkRate();
            continue;
        }
        // Clipitem fields are read only while the first video track is the only one seen.
        if (videoTracks != 1 || !at.startsWith(QLatin1String("media/video/track/clipitem")))
            continue;
        // sizeof counts the literal's closing zero: 26 characters plus 1 is 27. That is the offset
        // just past the "/", so ".../clipitem/file/name" yields "file/name". The clipitem's own
        // end, 26 characters long, yields an empty field.
        constexpr qsizetype clipitem = sizeof("media/video/track/clipitem"); // with the "/" after it
        const QStringView field = at.size() > clipitem ? at.sliced(clipitem) : QStringView();
        if (field == QLatin1String("rate/timebase") || field == QLatin1String("rate/ntsc"))
            (walk.name() == QLatin1String("ntsc") ? ntsc : timebase) = walk.text();
        else if (field == QLatin1String("rate"))
            checkRate();
        else if (field == QLatin1String("name"))
            clip.name = walk.text().trimmed();
        else if (field == QLatin1String("file/name"))
            clip.fileName = walk.text().trimmed();
        else if (field == QLatin1String("enabled"))
            clip.disabled = walk.text().trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
        else if (field == QLatin1String("start") || field == QLatin1String("end") || field == QLatin1String("in")
                 || field == QLatin1String("out")) {
            // A negative number parses, so a written -1 reads back as "not given".
            qint64 v = 0;
            if (!parseWholeNumber(walk.text(), v))
                walk.fault(QStringLiteral("\"%1\" is not a frame number").arg(walk.text().trimmed().left(40)));
            (field == QLatin1String("start") ? clip.start
             : field == QLatin1String("end") ? clip.end
             : field == QLatin1String("in")  ? clip.in
                                             : clip.out) = v;
        } else if (field.isEmpty()) {
            // The clipitem ends: its length on the sequence, or its source
            // length where a transition hides the sequence position (-1).
            qint64 frames = clip.start >= 0 && clip.end >= 0 ? clip.end - clip.start : clip.out - clip.in;
            // A clip with neither a sequence position nor a source in-point has no usable length,
            // even if out alone is positive.
            if (clip.in < 0 && clip.start < 0)
                frames = 0;
            if (frames < 1)
                walk.fault(QStringLiteral("the clipitem starting at line %1 has no length").arg(clip.line));
            // The limit is checked before the disabled test. A disabled clip ending once the list
            // is full therefore faults too.
            if (clips.size() >= MaxClips)
                walk.fault(QStringLiteral("more than %1 clips").arg(MaxClips));
            // A disabled clip is still checked for length but is left out. An unnamed clip takes
            // its file's name.
            if (!clip.disabled)
                clips.append({clip.name.isEmpty() ? clip.fileName : clip.name, frames,
                              QStringLiteral("clipitem at line %1").arg(clip.line)});
        }
    }
    if (!rootSeen)
        walk.fault(QStringLiteral("not a Final Cut Pro XML file"));
    return clips;
}

} // namespace TimelineFiles
