/*
 * Dispatches writing and reading to the writer or reader of the chosen format, refuses oversized
 * input before any reader parses it, and turns image paths into file URLs.
 */
#include "timeline/TimelineFiles.h"

#include "base/Failure.h"

#include <QUrl>

namespace TimelineFiles {

QByteArray write(const Timeline &timeline, TimelineFormat format)
{
    switch (format) {
    case TimelineFormat::Edl:
        return writeEdl(timeline);
    case TimelineFormat::Otio:
        return writeOtio(timeline);
    case TimelineFormat::Xmeml:
        return writeXmeml(timeline);
    case TimelineFormat::Mlt:
        return writeMlt(timeline);
    }
    return {};
}

QVector<CutClip> read(const QByteArray &bytes, TimelineFormat format, int framesPerSecond)
{
    // The size is shown in whole megabytes, e.g. 70,000,000 bytes as 66 MB against the 64 MB
    // limit.
    if (bytes.size() > MaxBytes)
        throw Failure(QStringLiteral("%1 MB, more than an edit list of any film (at most %2 MB)")
                          .arg(bytes.size() / (1024 * 1024))
                          .arg(MaxBytes / (1024 * 1024)));
    switch (format) {
    case TimelineFormat::Edl:
        return readEdl(bytes, framesPerSecond);
    case TimelineFormat::Otio:
        return readOtio(bytes, framesPerSecond);
    case TimelineFormat::Xmeml:
        return readXmeml(bytes, framesPerSecond);
    case TimelineFormat::Mlt:
        return readMlt(bytes, framesPerSecond);
    }
    return {};
}

QString fileUrl(const QString &absolutePath)
{
    // A fully encoded URL is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::fromLocalFile(absolutePath).toEncoded(QUrl::FullyEncoded));
}

} // namespace TimelineFiles
