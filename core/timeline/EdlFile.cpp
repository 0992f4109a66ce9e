// CMX 3600 edit decision lists: one event per clip, source timecode from
// zero (a still has no timecode of its own), record timecode from one hour,
// as editing programs start their sequences. The clip name travels in the
// "* FROM CLIP NAME:" comment that the common editing programs read and
// write; the reel is "AX", the auxiliary source they use for files.

#include "timeline/TimelineFiles.h"

#include "base/Failure.h"

#include <QFileInfo>
#include <QStringList>

namespace TimelineFiles {

namespace {

constexpr qint64 RecordStartSeconds = 3600;

// A comment line holds one line of text: line breaks and other control
// characters become blanks.
QString oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        line += c.unicode() < 32 ? QChar(u' ') : c;
    return line.simplified();
}

[[noreturn]] void fault(qsizetype line, const QString &what)
{
    throw Failure(QStringLiteral("line %1: %2").arg(line).arg(what));
}

// Frames of a "hh:mm:ss:ff" timecode; refuses drop-frame timecode and a
// frame count the project's rate cannot have.
qint64 timecodeFrames(const QString &text, int fps, qsizetype line)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('.')))
        fault(line, QStringLiteral("drop-frame timecode %1 (29.97 frames per second); the storyboard runs at %2 "
                                   "whole frames per second")
                        .arg(text)
                        .arg(fps));
    if (parts.size() != 4)
        fault(line, QStringLiteral("\"%1\" is not a timecode").arg(text));
    qint64 v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toLongLong(&ok);
        if (!ok || parts[i].size() > (i == 0 ? 6 : 3) || v[i] < 0 || !parts[i].at(0).isDigit())
            fault(line, QStringLiteral("\"%1\" is not a timecode").arg(text));
    }
    if (v[1] >= 60 || v[2] >= 60)
        fault(line, QStringLiteral("\"%1\" is not a timecode").arg(text));
    if (v[3] >= fps)
        fault(line, QStringLiteral("timecode %1 counts frame %2, but the storyboard runs at %3 frames per second: "
                                   "the list was made at another frame rate")
                        .arg(text)
                        .arg(v[3])
                        .arg(fps));
    return ((v[0] * 60 + v[1]) * 60 + v[2]) * fps + v[3];
}

// "hh:mm:ss:ff" with two to six digits of hours, as timecodeFrames reads
// them: a list longer than 99 hours is written with more than two.
bool isTimecodeLike(const QString &token)
{
    const qsizetype colon = token.indexOf(u':');
    return colon >= 2 && colon <= 6 && token.size() >= colon + 9;
}

} // namespace

QByteArray writeEdl(const Timeline &timeline)
{
    const int fps = timeline.framesPerSecond;
    QString out;
    out.reserve(timeline.clips.size() * 160 + 64);
    out += QStringLiteral("TITLE: ") + oneLine(timeline.name) + QStringLiteral("\r\nFCM: NON-DROP FRAME\r\n\r\n");
    qint64 record = RecordStartSeconds * fps;
    int event = 0;
    for (const TimelineClip &clip : timeline.clips) {
        ++event;
        out += QStringLiteral("%1  AX       V     C        ").arg(event, 3, 10, QLatin1Char('0'));
        out += formatTimecode(0, fps) + u' ' + formatTimecode(clip.frames, fps) + u' ' + formatTimecode(record, fps)
               + u' ' + formatTimecode(record + clip.frames, fps) + QStringLiteral("\r\n");
        out += QStringLiteral("* FROM CLIP NAME: ") + clip.name + QStringLiteral("\r\n");
        out += QStringLiteral("* SOURCE FILE: ") + QFileInfo(clip.imagePath).fileName() + QStringLiteral("\r\n");
        const QString text = oneLine(clip.text);
        if (!text.isEmpty())
            out += QStringLiteral("* COMMENT: ") + text + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
        record += clip.frames;
    }
    return out.toUtf8();
}

QVector<CutClip> readEdl(const QByteArray &bytes, int fps)
{
    QVector<CutClip> clips;
    const QString text = QString::fromUtf8(bytes);
    qsizetype lineNumber = 0;
    bool inVideoEvent = false; // comments after a video event name its clip
    bool named = false;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        ++lineNumber;
        const QString line = text.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("FCM:"), Qt::CaseInsensitive)) {
            const QString mode = line.mid(4).trimmed().toUpper();
            if (mode.startsWith(QLatin1String("DROP")))
                fault(lineNumber, QStringLiteral("drop-frame timecode (29.97 frames per second); the storyboard runs "
                                                 "at %1 whole frames per second")
                                      .arg(fps));
            continue;
        }
        if (line.startsWith(u'*')) {
            if (!inVideoEvent)
                continue;
            const QString comment = line.mid(1).trimmed();
            for (const QLatin1String key : {QLatin1String("FROM CLIP NAME:"), QLatin1String("SOURCE FILE:")}) {
                if (!comment.startsWith(key, Qt::CaseInsensitive))
                    continue;
                const QString value = comment.mid(key.size()).trimmed();
                // The clip name wins over the file name, whichever comes first.
                if (!value.isEmpty() && (!named || key == QLatin1String("FROM CLIP NAME:"))) {
                    clips.last().name = value;
                    named = key == QLatin1String("FROM CLIP NAME:");
                }
            }
            continue;
        }
        if (!line.at(0).isDigit()) {
            inVideoEvent = false; // TITLE:, SPLIT:, M2 and the like
            continue;
        }
        // Any blank separates fields: a stray carriage return or tab inside a line too.
        const QStringList tokens = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() < 8 || !isTimecodeLike(tokens.last()))
            fault(lineNumber, QStringLiteral("not an event: \"%1\"").arg(line.left(80)));
        const qsizetype n = tokens.size();
        const qint64 recordIn = timecodeFrames(tokens[n - 2], fps, lineNumber);
        const qint64 recordOut = timecodeFrames(tokens[n - 1], fps, lineNumber);
        timecodeFrames(tokens[n - 4], fps, lineNumber);
        timecodeFrames(tokens[n - 3], fps, lineNumber);
        if (recordOut < recordIn)
            fault(lineNumber, QStringLiteral("the event ends before it starts"));
        inVideoEvent = tokens[2].contains(QLatin1Char('V'), Qt::CaseInsensitive) && recordOut > recordIn;
        named = false;
        if (!inVideoEvent)
            continue; // audio, or the zero-length first half of a dissolve
        if (clips.size() >= MaxClips)
            fault(lineNumber, QStringLiteral("more than %1 events").arg(MaxClips));
        clips.append({tokens[1], recordOut - recordIn, QStringLiteral("line %1").arg(lineNumber)});
    }
    return clips;
}

} // namespace TimelineFiles
