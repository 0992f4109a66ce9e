// Edit lists: the first byte picks the format and the frame rate, the rest
// is the list. Whatever a reader accepts, written back in the same format,
// reads again as the same clips: names, lengths and order. A refusal is a
// Failure, never a crash.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "timeline/TimelineFiles.h"
#include "timeline/XmlReading.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const TimelineFormat format = static_cast<TimelineFormat>(data[0] % 4);
    const int fps = 1 + (data[0] / 4) % 100;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QVector<CutClip> clips;
    try {
        clips = TimelineFiles::read(bytes, format, fps);
    } catch (const Failure &) {
        return 0;
    }
    // Past a billion frames the timecodes of a list outgrow their fields.
    constexpr qint64 Longest = 1000000000;
    Timeline timeline;
    timeline.framesPerSecond = fps;
    qint64 total = 0;
    for (const CutClip &clip : clips) {
        FUZZ_CHECK(clip.frames >= 1, clip.where);
        if (clip.frames > Longest - total)
            return 0;
        total += clip.frames;
        TimelineClip written;
        written.name = clip.name;
        written.imagePath = QStringLiteral("/media/still.png");
        written.frames = clip.frames;
        timeline.clips.append(written);
    }
    // An EDL carries a name on a comment line, trimmed: names a reader of
    // another format gives back are always so already.
    const QByteArray again = TimelineFiles::write(timeline, format);
    QVector<CutClip> back;
    try {
        back = TimelineFiles::read(again, format, fps);
    } catch (const Failure &failure) {
        fuzzFailed("a written list reads back", failure.text() + QLatin1Char('\n') + QString::fromUtf8(again));
    }
    FUZZ_CHECK(back.size() == clips.size(), QString::fromUtf8(again));
    // XML carries no control characters: the XML writers turn them into
    // blanks, and that is the name read back.
    const bool xml = format == TimelineFormat::Xmeml || format == TimelineFormat::Mlt;
    for (qsizetype i = 0; i < back.size(); ++i) {
        FUZZ_CHECK(back[i].frames == clips[i].frames, QString::fromUtf8(again));
        const QString name = xml ? xmlText(clips[i].name).trimmed() : clips[i].name;
        FUZZ_CHECK(back[i].name == name || name.isEmpty(), back[i].name + u'|' + clips[i].name);
    }
    return 0;
}
