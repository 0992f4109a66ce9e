// OpenTimelineIO JSON: a Timeline.1 holding a stack with one video track of
// Clip.2 objects, each referring to its still image through an
// ExternalReference.1 and carrying the frame's text as a Marker.2 at its
// first frame.

#include "timeline/TimelineFiles.h"

#include "base/Failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace TimelineFiles {

namespace {

// The writer builds the text directly: a tree of QJsonObjects for a long
// film costs many times the time of the text itself.
void appendString(QString &out, const QString &text)
{
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += u'"';
}

// Writes a RationalTime whose whole numbers get a ".0" so they read as floating point, e.g. 48
// frames at 24 give "rate": 24.0, "value": 48.0.
void appendTime(QString &out, qint64 value, int rate)
{
    out += QLatin1String("{\"OTIO_SCHEMA\": \"RationalTime.1\", \"rate\": ");
    out += QString::number(rate);
    out += QLatin1String(".0, \"value\": ");
    out += QString::number(value);
    out += QLatin1String(".0}");
}

void appendRange(QString &out, qint64 start, qint64 duration, int rate)
{
    out += QLatin1String("{\"OTIO_SCHEMA\": \"TimeRange.1\", \"duration\": ");
    appendTime(out, duration, rate);
    out += QLatin1String(", \"start_time\": ");
    appendTime(out, start, rate);
    out += u'}';
}

// Writes one Clip.2 object, indented for its place among the track's children and with no trailing
// comma; writeOtio puts the separators between clips. The frame's text goes into the clip's
// metadata and, when there is any, into a marker.
void appendClip(QString &out, const TimelineClip &clip, int rate)
{
    out += QLatin1String("                {\n"
                         "                    \"OTIO_SCHEMA\": \"Clip.2\",\n"
                         "                    \"metadata\": {\"storyfold\": {\"text\": ");
    appendString(out, clip.text);
    out += QLatin1String("}},\n                    \"name\": ");
    appendString(out, clip.name);
    out += QLatin1String(",\n                    \"source_range\": ");
    // The clip plays its whole still from frame 0, so the source range and the media's available
    // range span the same clip.frames.
    appendRange(out, 0, clip.frames, rate);
    out += QLatin1String(",\n                    \"effects\": [],\n                    \"markers\": [");
    // Empty text writes an empty markers array rather than a marker with an empty comment.
    if (!clip.text.isEmpty()) {
        out += QLatin1String("\n                        {\"OTIO_SCHEMA\": \"Marker.2\", \"metadata\": {}, \"name\": ");
        appendString(out, clip.name);
        out += QLatin1String(", \"color\": \"GREEN\", \"marked_range\": ");
        // A zero-length range at frame 0 pins the marker to the clip's first frame.
        appendRange(out, 0, 0, rate);
        out += QLatin1String(", \"comment\": ");
        appendString(out, clip.text);
        out += QLatin1String("}\n                    ");
    }
    out += QLatin1String("],\n                    \"enabled\": true,\n"
                         "                    \"media_references\": {\n"
                         "                        \"DEFAULT_MEDIA\": {\n"
                         "                            \"OTIO_SCHEMA\": \"ExternalReference.1\",\n"
                         "                            \"metadata\": {},\n"
                         "                            \"name\": ");
    appendString(out, clip.name);
    out += QLatin1String(",\n                            \"available_range\": ");
    appendRange(out, 0, clip.frames, rate);
    out += QLatin1String(",\n                            \"available_image_bounds\": null,\n"
                         "                            \"target_url\": ");
    // The image is referred to by the percent-encoded file URL of its absolute path, so spaces and
    // non-ASCII characters appear encoded.
    appendString(out, fileUrl(clip.imagePath));
    out += QLatin1String("\n                        }\n                    },\n"
                         "                    \"active_media_reference_key\": \"DEFAULT_MEDIA\"\n"
                         "                }");
}

// Every reader fault goes through here, and the Failure's text is the place, a colon and the
// reason, e.g. "track 1, item 3 \"x\": the clip has no length".
[[noreturn]] void fault(const QString &where, const QString &what)
{
    throw Failure(QStringLiteral("%1: %2").arg(where, what));
}

// A RationalTime at the project's rate, as whole frames.
qint64 wholeFrames(const QJsonValue &value, int fps, const QString &where)
{
    // toObject of a non-object gives an empty object, so the members are only used after the
    // isObject check below.
    const QJsonObject time = value.toObject();
    if (!value.isObject() || !time.value(QStringLiteral("rate")).isDouble()
        || !time.value(QStringLiteral("value")).isDouble())
        fault(where, QStringLiteral("a time needs a rate and a value"));
    const double rate = time.value(QStringLiteral("rate")).toDouble();
    const double frames = time.value(QStringLiteral("value")).toDouble();
    // The rate must equal the project's exactly: a time at 25, or at 23.976, in a 24 fps project
    // is refused rather than converted.
    if (rate != double(fps))
        fault(where, QStringLiteral("the time is counted at %1 frames per second, the storyboard runs at %2")
                         .arg(rate)
                         .arg(fps));
    // The negated comparison also rejects NaN, a fraction such as 12.5 fails the floor test, and
    // the 1e15 cap keeps the value far inside qint64 before the cast.
    if (!(frames >= 0) || frames != std::floor(frames) || frames > 1e15)
        fault(where, QStringLiteral("%1 is not a whole number of frames").arg(frames));
    return qint64(frames);
}

QString schemaOf(const QJsonObject &object)
{
    return object.value(QStringLiteral("OTIO_SCHEMA")).toString();
}

bool isSchema(const QJsonObject &object, const char *name)
{
    // Matches the schema name followed by a dot, so any version passes ("Clip.1", "Clip.2") but
    // "Clipboard.1" does not; a missing OTIO_SCHEMA gives an empty string and matches nothing.
    return schemaOf(object).startsWith(QLatin1String(name) + QLatin1Char('.'));
}

} // namespace

// The one Stack holds a single video Track named V1 whose children are the clips in timeline
// order, with the global start at frame 0 and every time at the timeline's rate.
QByteArray writeOtio(const Timeline &timeline)
{
    const int rate = timeline.framesPerSecond;
    QString out;
    out.reserve(timeline.clips.size() * 1800 + 1024);
    out += QLatin1String("{\n    \"OTIO_SCHEMA\": \"Timeline.1\",\n    \"metadata\": {},\n    \"name\": ");
    appendString(out, timeline.name);
    out += QLatin1String(",\n    \"global_start_time\": ");
    appendTime(out, 0, rate);
    out += QLatin1String(",\n    \"tracks\": {\n"
                         "        \"OTIO_SCHEMA\": \"Stack.1\",\n"
                         "        \"metadata\": {},\n"
                         "        \"name\": \"tracks\",\n"
                         "        \"source_range\": null,\n"
                         "        \"effects\": [],\n"
                         "        \"markers\": [],\n"
                         "        \"enabled\": true,\n"
                         "        \"children\": [\n"
                         "            {\n"
                         "                \"OTIO_SCHEMA\": \"Track.1\",\n"
                         "                \"metadata\": {},\n"
                         "                \"name\": \"V1\",\n"
                         "                \"source_range\": null,\n"
                         "                \"effects\": [],\n"
                         "                \"markers\": [],\n"
                         "                \"enabled\": true,\n"
                         "                \"kind\": \"Video\",\n"
                         "                \"children\": [");
    for (qsizetype i = 0; i < timeline.clips.size(); ++i) {
        // Each clip after the first is preceded by a comma, so the array has no trailing comma;
        // with no clips the children array stays empty.
        out += QLatin1String(i == 0 ? "\n" : ",\n");
        appendClip(out, timeline.clips.at(i), rate);
    }
    out += QLatin1String("\n                ]\n            }\n        ]\n    }\n}\n");
    return out.toUtf8();
}

QVector<CutClip> readOtio(const QByteArray &bytes, int fps)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The line of the fault, counted only up to its offset.
        const qsizetype offset = std::clamp<qsizetype>(error.offset, 0, bytes.size());
        const qsizetype line = 1 + std::count(bytes.constBegin(), bytes.constBegin() + offset, '\n');
        fault(QStringLiteral("line %1").arg(line), QStringLiteral("not JSON (%1)").arg(error.errorString()));
    }
    // A top-level array gives an empty object here, whose empty schema fails the Timeline test.
    const QJsonObject root = document.object();
    if (!isSchema(root, "Timeline"))
        fault(QStringLiteral("the top object"), QStringLiteral("not an OpenTimelineIO timeline (OTIO_SCHEMA \"%1\")")
                                                      .arg(schemaOf(root)));
    const QJsonObject stack = root.value(QStringLiteral("tracks")).toObject();
    if (!isSchema(stack, "Stack"))
        fault(QStringLiteral("\"tracks\""), QStringLiteral("not a stack of tracks"));
    const QJsonArray tracks = stack.value(QStringLiteral("children")).toArray();
    // Items that are not Track objects of kind Video, such as audio tracks, are skipped.
    for (qsizetype t = 0; t < tracks.size(); ++t) {
        const QJsonObject track = tracks.at(t).toObject();
        if (!isSchema(track, "Track") || track.value(QStringLiteral("kind")).toString() != QLatin1String("Video"))
            continue;
        QVector<CutClip> clips;
        const QJsonArray children = track.value(QStringLiteral("children")).toArray();
        // The limit is checked on the raw count of children, gaps and transitions included, before
        // any clip is read.
        if (children.size() > MaxClips)
            fault(QStringLiteral("track %1").arg(t + 1), QStringLiteral("more than %1 clips").arg(MaxClips));
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QJsonObject item = children.at(i).toObject();
            // Skipped items still advance i, so the item number in messages is the 1-based
            // position among all children.
            if (!isSchema(item, "Clip"))
                continue; // gaps, transitions, nested stacks
            const QString name = item.value(QStringLiteral("name")).toString();
            const QString where = QStringLiteral("track %1, item %2 \"%3\"").arg(t + 1).arg(i + 1).arg(name);
            QJsonValue range = item.value(QStringLiteral("source_range"));
            if (!range.isObject()) {
                // Without a trim a clip lasts as long as its media.
                const QString key = item.value(QStringLiteral("active_media_reference_key")).toString();
                const QJsonObject references = item.value(QStringLiteral("media_references")).toObject();
                // An empty or missing active_media_reference_key falls back to DEFAULT_MEDIA, the
                // key writeOtio uses.
                range = references.value(key.isEmpty() ? QStringLiteral("DEFAULT_MEDIA") : key)
                            .toObject()
                            .value(QStringLiteral("available_range"));
                // Falls back to a single "media_reference" member holding the available range.
                if (!range.isObject())
                    range = item.value(QStringLiteral("media_reference")).toObject().value(QStringLiteral("available_range"));
            }
            if (!range.isObject())
                fault(where, QStringLiteral("the clip has no length"));
            // The start time is checked for rate and whole frames like the duration, but only the
            // duration becomes the clip's length.
            wholeFrames(range.toObject().value(QStringLiteral("start_time")), fps, where);
            const qint64 frames = wholeFrames(range.toObject().value(QStringLiteral("duration")), fps, where);
            // A zero duration passes wholeFrames but is refused here, with the same message as a
            // clip with no range.
            if (frames < 1)
                fault(where, QStringLiteral("the clip has no length"));
            clips.append({name, frames, where});
        }
        // Returns on the first video track found, even when it holds no clips, so later tracks are
        // never read; with no video track the result is empty.
        return clips; // the first video track only
    }
    return {};
}

} // namespace TimelineFiles
