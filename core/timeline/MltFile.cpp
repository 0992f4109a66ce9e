// MLT XML, which melt plays and renders and MLT-based editors open: a
// producer per still image held for its frame's length, one playlist
// holding them in order and a tractor over it. The profile is the images'
// shape at an even width (video encoders want one) and the storyboard's rate.

#include "timeline/TimelineFiles.h"

#include "base/Failure.h"
#include "timeline/ClipName.h"
#include "timeline/XmlReading.h"

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamWriter>

#include <numeric>

namespace TimelineFiles {

namespace {

// Writes one MLT property element whose text is the value after passing it through xmlText.
void writeProperty(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeStartElement(QStringLiteral("property"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeCharacters(xmlText(value));
    xml.writeEndElement();
}

// A producer or chain as read; in and out stay -1 when the element lacks the attribute.
struct Producer
{
    QString name;
    QString resource;
    qint64 in = -1, out = -1;
};

// A playlist entry; an in or out of -1 falls back to its producer's, and line is where the entry
// stood, for messages.
struct Entry
{
    QString producer;
    qint64 in = -1, out = -1;
    qint64 line = 0;
};

// An absent or empty attribute gives -1, so callers can tell it from 0; text that parseWholeNumber
// refuses goes to walk.fault with the attribute's name and its first 40 characters.
qint64 frameAttribute(const XmlWalk &walk, const QString &name)
{
    const QString text = walk.attributes().value(name).toString();
    if (text.isEmpty())
        return -1;
    qint64 v = 0;
    if (!parseWholeNumber(text, v))
        walk.fault(QStringLiteral("%1=\"%2\" is not a frame number").arg(name, text.left(40)));
    return v;
}

} // namespace

QByteArray writeMlt(const Timeline &timeline)
{
    const int fps = timeline.framesPerSecond;
    // Clearing the lowest bit rounds each side down to even: 1921 becomes 1920.
    const int width = timeline.width & ~1;
    const int height = timeline.height & ~1;
    // The greatest common divisor reduces the display aspect: for 1920x1080 it is 120, giving
    // 16:9.
    const int g = std::gcd(width, height);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mlt"));
    xml.writeAttribute(QStringLiteral("LC_NUMERIC"), QStringLiteral("C"));
    xml.writeAttribute(QStringLiteral("title"), xmlText(timeline.name));
    xml.writeStartElement(QStringLiteral("profile"));
    xml.writeAttribute(QStringLiteral("description"), QStringLiteral("%1x%2 %3 fps").arg(width).arg(height).arg(fps));
    xml.writeAttribute(QStringLiteral("width"), QString::number(width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(height));
    xml.writeAttribute(QStringLiteral("progressive"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("sample_aspect_num"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("sample_aspect_den"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("display_aspect_num"), QString::number(width / g));
    xml.writeAttribute(QStringLiteral("display_aspect_den"), QString::number(height / g));
    xml.writeAttribute(QStringLiteral("frame_rate_num"), QString::number(fps));
    xml.writeAttribute(QStringLiteral("frame_rate_den"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("colorspace"), QStringLiteral("601"));
    xml.writeEndElement();
    int n = 0;
    // Producers are numbered from 1 in clip order, and the playlist below refers to them by the
    // same numbers, so both loops must walk the clips in the same order.
    for (const TimelineClip &clip : timeline.clips) {
        ++n;
        xml.writeStartElement(QStringLiteral("producer"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("producer%1").arg(n));
        xml.writeAttribute(QStringLiteral("in"), QStringLiteral("0"));
        // out is inclusive: a clip of 24 frames runs from 0 to 23.
        xml.writeAttribute(QStringLiteral("out"), QString::number(clip.frames - 1));
        writeProperty(xml, QStringLiteral("length"), QString::number(clip.frames));
        writeProperty(xml, QStringLiteral("eof"), QStringLiteral("pause"));
        writeProperty(xml, QStringLiteral("resource"), clip.imagePath);
        // The clip name goes under both the kdenlive and the shotcut property; readMlt takes
        // either back.
        writeProperty(xml, QStringLiteral("kdenlive:clipname"), clip.name);
        writeProperty(xml, QStringLiteral("shotcut:caption"), clip.name);
        if (!clip.text.isEmpty())
            writeProperty(xml, QStringLiteral("storyfold:text"), clip.text);
        xml.writeEndElement();
    }
    xml.writeStartElement(QStringLiteral("playlist"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("playlist0"));
    // n restarts here so that each entry names the producer written for the same clip.
    n = 0;
    for (const TimelineClip &clip : timeline.clips) {
        ++n;
        xml.writeStartElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("producer"), QStringLiteral("producer%1").arg(n));
        xml.writeAttribute(QStringLiteral("in"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("out"), QString::number(clip.frames - 1));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("tractor"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("tractor0"));
    xml.writeAttribute(QStringLiteral("in"), QStringLiteral("0"));
    // With no clips totalFrames() - 1 would be -1, so out is held at 0.
    xml.writeAttribute(QStringLiteral("out"), QString::number(std::max<qint64>(0, timeline.totalFrames() - 1)));
    // One track over the one playlist; readMlt tries the tractor's tracks before bare playlists.
    xml.writeStartElement(QStringLiteral("track"));
    xml.writeAttribute(QStringLiteral("producer"), QStringLiteral("playlist0"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement(); // mlt
    xml.writeEndDocument();
    return bytes;
}

QVector<CutClip> readMlt(const QByteArray &bytes, int fps)
{
    XmlWalk walk(bytes);
    QHash<QString, Producer> producers;
    QHash<QString, QVector<Entry>> playlists;
    // Playlist ids in document order, the fallback when no track names a playlist that holds
    // entries.
    QStringList playlistOrder;
    QStringList trackOrder; // what the tractors' tracks name, in order
    // The producer being read; its properties fill it until its end tag stores it under
    // producerId.
    Producer producer;
    QString producerId;
    QString playlistId;
    QString propertyName;
    // Counted over every playlist, so MaxClips limits the document as a whole, not each playlist.
    qint64 entries = 0;
    bool rootSeen = false;
    for (XmlWalk::Event e = walk.next(); e != XmlWalk::Event::Done; e = walk.next()) {
        // Only the first event's element is checked, as the document's root.
        if (!rootSeen) {
            if (walk.name() != QLatin1String("mlt"))
                walk.fault(QStringLiteral("not an MLT XML file"));
            rootSeen = true;
        }
        const QString &element = walk.name();
        if (e == XmlWalk::Event::Start) {
            if (element == QLatin1String("profile")) {
                const qint64 num = frameAttribute(walk, QStringLiteral("frame_rate_num"));
                const qint64 den = frameAttribute(walk, QStringLiteral("frame_rate_den"));
                // The rate must equal fps as a fraction: 48/2 passes at 24, 24000/1001 does not,
                // and a missing attribute gives -1 and fails.
                if (num <= 0 || den <= 0 || num != qint64(fps) * den)
                    walk.fault(QStringLiteral("the profile runs at %1/%2 frames per second, the storyboard at %3")
                                   .arg(num)
                                   .arg(den)
                                   .arg(fps));
            } else if (element == QLatin1String("producer") || element == QLatin1String("chain")) {
                // A producer without an id leaves producerId empty, so its properties and its end
                // tag are skipped.
                producerId = walk.attributes().value(QStringLiteral("id")).toString();
                producer = Producer();
                producer.in = frameAttribute(walk, QStringLiteral("in"));
                producer.out = frameAttribute(walk, QStringLiteral("out"));
            } else if (element == QLatin1String("playlist")) {
                playlistId = walk.attributes().value(QStringLiteral("id")).toString();
                playlistOrder.append(playlistId);
                // Creates an empty list, so a playlist without entries is still known to the
                // lookup below.
                playlists[playlistId];
            } else if (element == QLatin1String("entry") && !playlistId.isEmpty()) {
                if (++entries > MaxClips)
                    walk.fault(QStringLiteral("more than %1 entries").arg(MaxClips));
                playlists[playlistId].append({walk.attributes().value(QStringLiteral("producer")).toString(),
                                              frameAttribute(walk, QStringLiteral("in")),
                                              frameAttribute(walk, QStringLiteral("out")), walk.line()});
            } else if (element == QLatin1String("track")) {
                trackOrder.append(walk.attributes().value(QStringLiteral("producer")).toString());
            } else if (element == QLatin1String("property")) {
                propertyName = walk.attributes().value(QStringLiteral("name")).toString();
            }
            continue;
        }
        // End tags from here on. A property's trimmed text fills the current producer:
        // kdenlive:clipname always sets the name, and shotcut:caption only when no name is set
        // yet.
        if (element == QLatin1String("property") && !producerId.isEmpty()) {
            const QString value = walk.text().trimmed();
            if (propertyName == QLatin1String("resource"))
                producer.resource = value;
            else if (propertyName == QLatin1String("kdenlive:clipname")
                     || (propertyName == QLatin1String("shotcut:caption") && producer.name.isEmpty()))
                producer.name = value;
        } else if ((element == QLatin1String("producer") || element == QLatin1String("chain")) && !producerId.isEmpty()) {
            // Stored only at its end tag, after all its properties; a later producer with the same
            // id replaces it.
            producers.insert(producerId, producer);
            producerId.clear();
        } else if (element == QLatin1String("playlist")) {
            // Cleared at the playlist's end, so entries after it are not added to it.
            playlistId.clear();
        }
    }
    // A document with no elements yields no events, so the root check inside the loop never ran.
    if (!rootSeen)
        walk.fault(QStringLiteral("not an MLT XML file"));

    // The first track holding storyboard frames is the picture track (an
    // editor may keep a black background or titles on tracks before it);
    // failing that, the first track holding anything, then the first
    // playlist, for documents without a tractor.
    QStringList candidates = trackOrder;
    candidates += playlistOrder;
    QVector<CutClip> firstFound;
    for (const QString &id : candidates) {
        const auto found = playlists.constFind(id);
        // Ids naming no playlist, such as a track that names a producer directly, and empty
        // playlists are skipped.
        if (found == playlists.constEnd() || found->isEmpty())
            continue;
        QVector<CutClip> clips;
        bool framesFound = false;
        for (const Entry &entry : *found) {
            const auto p = producers.constFind(entry.producer);
            if (p == producers.constEnd())
                throw Failure(
                    QStringLiteral("line %1: the entry names no producer \"%2\"").arg(entry.line).arg(entry.producer));
            // The entry's own in and out override the producer's; when neither gives a start, or
            // the end comes before it, the entry is refused.
            const qint64 in = entry.in >= 0 ? entry.in : p->in;
            const qint64 out = entry.out >= 0 ? entry.out : p->out;
            if (in < 0 || out < in)
                throw Failure(QStringLiteral("line %1: the entry has no length").arg(entry.line));
            // Without a clip name the resource's file name stands in, so an image named
            // "ch1-e1-s2-k005.png" still matches its frame.
            const QString name = (p->name.isEmpty() ? QFileInfo(p->resource).fileName() : p->name).trimmed();
            framesFound = framesFound || ClipName::parse(name).has_value();
            // out is inclusive: in 0 and out 23 give 24 frames.
            clips.append({name, out - in + 1, QStringLiteral("line %1").arg(entry.line)});
        }
        // The first playlist holding at least one name that parses as a frame address is returned
        // whole, its titles and music included.
        if (framesFound)
            return clips;
        if (firstFound.isEmpty())
            firstFound = clips;
    }
    return firstFound;
}

} // namespace TimelineFiles
