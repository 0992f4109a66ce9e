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

QJsonObject rationalTime(qint64 value, int rate)
{
    return QJsonObject{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("RationalTime.1")},
                       {QStringLiteral("rate"), double(rate)},
                       {QStringLiteral("value"), double(value)}};
}

QJsonObject timeRange(qint64 start, qint64 duration, int rate)
{
    return QJsonObject{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("TimeRange.1")},
                       {QStringLiteral("start_time"), rationalTime(start, rate)},
                       {QStringLiteral("duration"), rationalTime(duration, rate)}};
}

QJsonObject clipObject(const TimelineClip &clip, int rate)
{
    QJsonArray markers;
    if (!clip.text.isEmpty())
        markers.append(QJsonObject{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("Marker.2")},
                                   {QStringLiteral("metadata"), QJsonObject()},
                                   {QStringLiteral("name"), clip.name},
                                   {QStringLiteral("color"), QStringLiteral("GREEN")},
                                   {QStringLiteral("marked_range"), timeRange(0, 0, rate)},
                                   {QStringLiteral("comment"), clip.text}});
    const QJsonObject media{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("ExternalReference.1")},
                            {QStringLiteral("metadata"), QJsonObject()},
                            {QStringLiteral("name"), clip.name},
                            {QStringLiteral("available_range"), timeRange(0, clip.frames, rate)},
                            {QStringLiteral("available_image_bounds"), QJsonValue()},
                            {QStringLiteral("target_url"), fileUrl(clip.imagePath)}};
    return QJsonObject{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("Clip.2")},
                       {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("storyfold"), QJsonObject{{QStringLiteral("text"), clip.text}}}}},
                       {QStringLiteral("name"), clip.name},
                       {QStringLiteral("source_range"), timeRange(0, clip.frames, rate)},
                       {QStringLiteral("effects"), QJsonArray()},
                       {QStringLiteral("markers"), markers},
                       {QStringLiteral("enabled"), true},
                       {QStringLiteral("media_references"), QJsonObject{{QStringLiteral("DEFAULT_MEDIA"), media}}},
                       {QStringLiteral("active_media_reference_key"), QStringLiteral("DEFAULT_MEDIA")}};
}

[[noreturn]] void fault(const QString &where, const QString &what)
{
    throw Failure(QStringLiteral("%1: %2").arg(where, what));
}

// A RationalTime at the project's rate, as whole frames.
qint64 wholeFrames(const QJsonValue &value, int fps, const QString &where)
{
    const QJsonObject time = value.toObject();
    if (!value.isObject() || !time.value(QStringLiteral("rate")).isDouble()
        || !time.value(QStringLiteral("value")).isDouble())
        fault(where, QStringLiteral("a time needs a rate and a value"));
    const double rate = time.value(QStringLiteral("rate")).toDouble();
    const double frames = time.value(QStringLiteral("value")).toDouble();
    if (rate != double(fps))
        fault(where, QStringLiteral("the time is counted at %1 frames per second, the storyboard runs at %2")
                         .arg(rate)
                         .arg(fps));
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
    return schemaOf(object).startsWith(QLatin1String(name) + QLatin1Char('.'));
}

} // namespace

QByteArray writeOtio(const Timeline &timeline)
{
    const int rate = timeline.framesPerSecond;
    QJsonArray clips;
    for (const TimelineClip &clip : timeline.clips)
        clips.append(clipObject(clip, rate));
    const QJsonObject track{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("Track.1")},
                            {QStringLiteral("metadata"), QJsonObject()},
                            {QStringLiteral("name"), QStringLiteral("V1")},
                            {QStringLiteral("source_range"), QJsonValue()},
                            {QStringLiteral("effects"), QJsonArray()},
                            {QStringLiteral("markers"), QJsonArray()},
                            {QStringLiteral("enabled"), true},
                            {QStringLiteral("children"), clips},
                            {QStringLiteral("kind"), QStringLiteral("Video")}};
    const QJsonObject stack{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("Stack.1")},
                            {QStringLiteral("metadata"), QJsonObject()},
                            {QStringLiteral("name"), QStringLiteral("tracks")},
                            {QStringLiteral("source_range"), QJsonValue()},
                            {QStringLiteral("effects"), QJsonArray()},
                            {QStringLiteral("markers"), QJsonArray()},
                            {QStringLiteral("enabled"), true},
                            {QStringLiteral("children"), QJsonArray{track}}};
    const QJsonObject root{{QStringLiteral("OTIO_SCHEMA"), QStringLiteral("Timeline.1")},
                           {QStringLiteral("metadata"), QJsonObject()},
                           {QStringLiteral("name"), timeline.name},
                           {QStringLiteral("global_start_time"), rationalTime(0, rate)},
                           {QStringLiteral("tracks"), stack}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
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
    const QJsonObject root = document.object();
    if (!isSchema(root, "Timeline"))
        fault(QStringLiteral("the top object"), QStringLiteral("not an OpenTimelineIO timeline (OTIO_SCHEMA \"%1\")")
                                                      .arg(schemaOf(root)));
    const QJsonObject stack = root.value(QStringLiteral("tracks")).toObject();
    if (!isSchema(stack, "Stack"))
        fault(QStringLiteral("\"tracks\""), QStringLiteral("not a stack of tracks"));
    const QJsonArray tracks = stack.value(QStringLiteral("children")).toArray();
    for (qsizetype t = 0; t < tracks.size(); ++t) {
        const QJsonObject track = tracks.at(t).toObject();
        if (!isSchema(track, "Track") || track.value(QStringLiteral("kind")).toString() != QLatin1String("Video"))
            continue;
        QVector<CutClip> clips;
        const QJsonArray children = track.value(QStringLiteral("children")).toArray();
        if (children.size() > MaxClips)
            fault(QStringLiteral("track %1").arg(t + 1), QStringLiteral("more than %1 clips").arg(MaxClips));
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QJsonObject item = children.at(i).toObject();
            if (!isSchema(item, "Clip"))
                continue; // gaps, transitions, nested stacks
            const QString name = item.value(QStringLiteral("name")).toString();
            const QString where = QStringLiteral("track %1, item %2 \"%3\"").arg(t + 1).arg(i + 1).arg(name);
            QJsonValue range = item.value(QStringLiteral("source_range"));
            if (!range.isObject()) {
                // Without a trim a clip lasts as long as its media.
                const QString key = item.value(QStringLiteral("active_media_reference_key")).toString();
                const QJsonObject references = item.value(QStringLiteral("media_references")).toObject();
                range = references.value(key.isEmpty() ? QStringLiteral("DEFAULT_MEDIA") : key)
                            .toObject()
                            .value(QStringLiteral("available_range"));
                if (!range.isObject())
                    range = item.value(QStringLiteral("media_reference")).toObject().value(QStringLiteral("available_range"));
            }
            if (!range.isObject())
                fault(where, QStringLiteral("the clip has no length"));
            wholeFrames(range.toObject().value(QStringLiteral("start_time")), fps, where);
            const qint64 frames = wholeFrames(range.toObject().value(QStringLiteral("duration")), fps, where);
            if (frames < 1)
                fault(where, QStringLiteral("the clip has no length"));
            clips.append({name, frames, where});
        }
        return clips; // the first video track only
    }
    return {};
}

} // namespace TimelineFiles
