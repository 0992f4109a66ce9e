// The four edit list formats: what is written reads back with the clips'
// order, names and lengths; each file is checked by a reader of its own
// (a small parser here, melt for MLT); bad files are refused with the line
// at fault.
#include "base/Failure.h"
#include "timeline/TimelineFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Lets TimelineFormat travel through QTest data columns and QFETCH, which both need the type
// registered as a metatype.
Q_DECLARE_METATYPE(TimelineFormat)

namespace {

// Builds a four-clip timeline at 24 frames per second whose clips total 53 + 1 + 24 + 100 = 178
// frames; the tests below rely on these lengths and on clip 1 having no text.
Timeline sample(const QString &mediaFolder)
{
    Timeline t;
    // Cyrillic letters together with & and < give the title characters that are markup in XML.
    t.name = QStringLiteral("Фильм & <проба>");
    t.framesPerSecond = 24;
    const struct
    {
        // Frame address; ClipName turns its four numbers into both the clip name and the image
        // file name.
        FrameAddress a;
        // Length of the clip in frames at the timeline's 24 frames per second.
        qint64 frames;
        // One text has a line break and quotes, one is empty, one holds | and markup characters,
        // so each format meets escaping and the no-text case.
        const char *text;
    } rows[] = {
        {{1, 1, 1, 1}, 53, "Иван входит.\nСадится \"у окна\"."},
        {{1, 1, 1, 2}, 1, ""},
        {{1, 1, 2, 1}, 24, "Ночь | </q> & <тишина>"},
        {{2, 1, 1, 10}, 100, "Конец"},
    };
    // Each row becomes a clip whose image path is the media folder joined to ClipName's image file
    // name, so tests can compare the paths written into the files.
    for (const auto &r : rows)
        t.clips.append({r.a, ClipName::of(r.a), mediaFolder + QLatin1Char('/') + ClipName::imageFileOf(r.a), r.frames,
                        QString::fromUtf8(r.text)});
    return t;
}

// The folder holds a space and non-ASCII letters, so the path comparisons below fail if a writer
// mangles either.
QString mediaFolder()
{
    return QStringLiteral("/films/раскадровка media");
}

// Gives a data-driven test one row per format, so each test that uses it runs four times.
void addFormats()
{
    QTest::addColumn<TimelineFormat>("format");
    QTest::newRow("edl") << TimelineFormat::Edl;
    QTest::newRow("otio") << TimelineFormat::Otio;
    QTest::newRow("xmeml") << TimelineFormat::Xmeml;
    QTest::newRow("mlt") << TimelineFormat::Mlt;
}

// Runs the reader and returns the text of the Failure it throws, or an empty string when the bytes
// are accepted; other exception types pass through.
QString failureOf(const QByteArray &bytes, TimelineFormat format, int fps)
{
    try {
        TimelineFiles::read(bytes, format, fps);
    } catch (const Failure &f) {
        return f.text();
    }
    return QString();
}

} // namespace

class TestTimelineFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsBackWhatItWrites_data() { addFormats(); }
    // Round trip through each format: only names and frame counts are compared, in order, not
    // paths or texts.
    void readsBackWhatItWrites()
    {
        QFETCH(TimelineFormat, format);
        const Timeline t = sample(mediaFolder());
        // Reads at 24 frames per second, matching sample, since the readers refuse other rates
        // (see refusesBadLists).
        const QVector<CutClip> clips = TimelineFiles::read(TimelineFiles::write(t, format), format, 24);
        QCOMPARE(clips.size(), t.clips.size());
        for (int i = 0; i < clips.size(); ++i) {
            QCOMPARE(clips[i].name, t.clips[i].name);
            QCOMPARE(clips[i].frames, t.clips[i].frames);
        }
    }

    // A list that runs past 99 hours gets timecodes of three-digit hours;
    // they read back like any other.
    void readsBackPastNinetyNineHours_data() { addFormats(); }
    void readsBackPastNinetyNineHours()
    {
        QFETCH(TimelineFormat, format);
        Timeline t = sample(mediaFolder());
        // 120 × 3600 × 24 = 10,368,000 frames; in the EDL, whose record times begin at one hour,
        // this clip ends at 121:00:02:05. The qint64 cast keeps the product in 64 bits.
        t.clips[1].frames = qint64(120) * 3600 * 24; // 120 hours at 24 frames per second
        const QVector<CutClip> clips = TimelineFiles::read(TimelineFiles::write(t, format), format, 24);
        QCOMPARE(clips.size(), t.clips.size());
        for (int i = 0; i < clips.size(); ++i)
            QCOMPARE(clips[i].frames, t.clips[i].frames);
    }

    // The EDL as a CMX 3600 reader sees it: events numbered from 001, record
    // times back to back from one hour, the clip name in its comment.
    void edlEventsAreContiguous()
    {
        const Timeline t = sample(mediaFolder());
        // Lines are split on CRLF, so a list ending its lines with bare LF would stay one long
        // line and fail the FCM check.
        const QStringList lines = QString::fromUtf8(TimelineFiles::writeEdl(t)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(1), QStringLiteral("FCM: NON-DROP FRAME"));
        // Captures: 1 the event number, 2 and 3 source in and out, 4 and 5 record in and out;
        // lines that are not events, such as comments, are skipped.
        static const QRegularExpression event(QStringLiteral(
            "^(\\d{3})  AX +V +C +(\\d\\d:\\d\\d:\\d\\d:\\d\\d) (\\d\\d:\\d\\d:\\d\\d:\\d\\d) (\\S+) (\\S+)$"));
        QStringList recordTimes;
        QStringList names;
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch m = event.match(lines[i]);
            if (!m.hasMatch())
                continue;
            // Two record times are stored per event before this check, so for the third event
            // recordTimes holds 4 entries and the number must be 4 / 2 + 1 = 3.
            QCOMPARE(m.captured(1).toInt(), recordTimes.size() / 2 + 1);
            // Every source range starts at zero.
            QCOMPARE(m.captured(2), QStringLiteral("00:00:00:00"));
            recordTimes << m.captured(4) << m.captured(5);
            // The line after each event is taken as its clip name comment.
            names << lines.at(i + 1);
        }
        // From 01:00:00:00 at 24 fps: 53 frames is 2 s 5 f, giving 01:00:02:05; +1 gives 02:06;
        // +24 gives 03:06; +100 (4 s 4 f) gives 07:10. Each out equals the next in, so the events
        // touch with no gap.
        QCOMPARE(recordTimes, (QStringList{"01:00:00:00", "01:00:02:05", "01:00:02:05", "01:00:02:06", "01:00:02:06",
                                           "01:00:03:06", "01:00:03:06", "01:00:07:10"}));
        // Names are in the Cyrillic form; the fourth event carries address 2, 1, 1, 10 with its
        // frame number padded to three digits.
        QCOMPARE(names.at(0), QStringLiteral("* FROM CLIP NAME: Ч1-Э1-С1-К001"));
        QCOMPARE(names.at(3), QStringLiteral("* FROM CLIP NAME: Ч2-Э1-С1-К010"));
        // The line break inside the first clip's text appears as a space in the one-line comment.
        QVERIFY(lines.contains(QStringLiteral("* COMMENT: Иван входит. Садится \"у окна\".")));
    }

    void otioHasTheSchemaStructure()
    {
        const Timeline t = sample(mediaFolder());
        // Walks the object path Timeline, Stack, one Video Track, Clips, checking the schema name
        // and version at each level.
        const QJsonObject root = QJsonDocument::fromJson(TimelineFiles::writeOtio(t)).object();
        QCOMPARE(root.value("OTIO_SCHEMA").toString(), QStringLiteral("Timeline.1"));
        const QJsonObject stack = root.value("tracks").toObject();
        QCOMPARE(stack.value("OTIO_SCHEMA").toString(), QStringLiteral("Stack.1"));
        const QJsonArray tracks = stack.value("children").toArray();
        QCOMPARE(tracks.size(), 1);
        QCOMPARE(tracks[0].toObject().value("OTIO_SCHEMA").toString(), QStringLiteral("Track.1"));
        QCOMPARE(tracks[0].toObject().value("kind").toString(), QStringLiteral("Video"));
        const QJsonArray clips = tracks[0].toObject().value("children").toArray();
        QCOMPARE(clips.size(), 4);
        const QJsonObject first = clips[0].toObject();
        QCOMPARE(first.value("OTIO_SCHEMA").toString(), QStringLiteral("Clip.2"));
        QCOMPARE(first.value("name").toString(), QStringLiteral("Ч1-Э1-С1-К001"));
        const QJsonObject duration = first.value("source_range").toObject().value("duration").toObject();
        QCOMPARE(duration.value("OTIO_SCHEMA").toString(), QStringLiteral("RationalTime.1"));
        // The duration is a RationalTime at rate 24 whose value, 53, is the first clip's frame
        // count.
        QCOMPARE(duration.value("rate").toDouble(), 24.0);
        QCOMPARE(duration.value("value").toDouble(), 53.0);
        // The media reference is looked up through the active key rather than a fixed key name.
        const QString key = first.value("active_media_reference_key").toString();
        const QJsonObject media = first.value("media_references").toObject().value(key).toObject();
        QCOMPARE(media.value("OTIO_SCHEMA").toString(), QStringLiteral("ExternalReference.1"));
        // The target is a file URL whose local path is the clip's image path, space and Cyrillic
        // included.
        QCOMPARE(QUrl(media.value("target_url").toString()).toLocalFile(), t.clips[0].imagePath);
        const QJsonArray markers = first.value("markers").toArray();
        QCOMPARE(markers.size(), 1);
        QCOMPARE(markers[0].toObject().value("OTIO_SCHEMA").toString(), QStringLiteral("Marker.2"));
        // A clip with text gets exactly one marker whose comment is that text.
        QCOMPARE(markers[0].toObject().value("comment").toString(), t.clips[0].text);
        QVERIFY(clips[1].toObject().value("markers").toArray().isEmpty()); // no text, no marker
    }

    // Final Cut Pro 7 XML as its readers take it: clipitems of the first
    // video track with their sequence times, names and files.
    void xmemlClipsSitEndToEnd()
    {
        const Timeline t = sample(mediaFolder());
        QXmlStreamReader xml(TimelineFiles::writeXmeml(t));
        // path holds the names of the open elements from the root down, so each element is
        // recognised by its full path and items of other sections are not collected.
        QStringList path;
        QVector<qint64> starts, ends;
        QStringList names, urls, comments;
        QString timebase, version;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                path << xml.name().toString();
                // The version attribute is read from the root element only.
                if (path == QStringList{"xmeml"})
                    version = xml.attributes().value("version").toString();
                const QString at = path.join('/');
                // readElementText consumes the element through its end tag, so no EndElement token
                // arrives for it and its path entry is popped here by hand.
                if (at == "xmeml/sequence/rate/timebase")
                    timebase = xml.readElementText(), path.removeLast();
                else if (at == "xmeml/sequence/media/video/track/clipitem/start")
                    starts << xml.readElementText().toLongLong(), path.removeLast();
                else if (at == "xmeml/sequence/media/video/track/clipitem/end")
                    ends << xml.readElementText().toLongLong(), path.removeLast();
                else if (at == "xmeml/sequence/media/video/track/clipitem/name")
                    names << xml.readElementText(), path.removeLast();
                else if (at == "xmeml/sequence/media/video/track/clipitem/file/pathurl")
                    urls << xml.readElementText(), path.removeLast();
                else if (at == "xmeml/sequence/media/video/track/clipitem/marker/comment")
                    comments << xml.readElementText(), path.removeLast();
            } else if (token == QXmlStreamReader::EndElement) {
                // Elements not read as text are popped when their end tag arrives.
                path.removeLast();
            }
        }
        // A parse error would end the loop early and leave the lists short; checking it first
        // shows the reader's own message.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(version, QStringLiteral("5"));
        QCOMPARE(timebase, QStringLiteral("24"));
        // Sequence times are in frames with the end exclusive: clip 2 starts at 53 + 1 = 54 and
        // ends at 54 + 24 = 78; the last ends at 78 + 100 = 178.
        QCOMPARE(starts, (QVector<qint64>{0, 53, 54, 78}));
        QCOMPARE(ends, (QVector<qint64>{53, 54, 78, 178}));
        QCOMPARE(names.at(2), QStringLiteral("Ч1-Э1-С2-К001"));
        QVERIFY(urls.at(0).startsWith(QStringLiteral("file://localhost/films/")));
        QCOMPARE(QUrl(urls.at(0)).path(), t.clips[0].imagePath);
        // Clip 1 has empty text and so no marker comment; the other three appear in clip order.
        QCOMPARE(comments, (QStringList{t.clips[0].text, t.clips[2].text, t.clips[3].text}));
    }

    // melt plays the list: rendered or serialised, it gives exactly the
    // frames the clips add up to.
    void meltPlaysTheMltList()
    {
        // A missing melt fails this test rather than skipping it.
        const QString melt = QStandardPaths::findExecutable(QStringLiteral("melt"));
        QVERIFY2(!melt.isEmpty(), "melt is not installed (Debian package melt)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The images live in the temporary folder so melt can load them from the paths written
        // into the list.
        Timeline t = sample(dir.path());
        // Shortens the render to 53 + 1 + 24 + 3 = 81 frames.
        t.clips[3].frames = 3; // a short render
        for (const TimelineClip &clip : t.clips) {
            // White pictures at the timeline's own size are saved at each clip's image path; a
            // failed save stops the test before melt runs.
            QImage image(t.width, t.height, QImage::Format_RGB32);
            image.fill(Qt::white);
            QVERIFY(image.save(clip.imagePath));
        }
        const QString list = dir.filePath(QStringLiteral("cut.mlt"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TimelineFiles::writeMlt(t));
        file.close();

        QProcess render;
        const QString y4m = dir.filePath(QStringLiteral("out.y4m"));
        // Renders to a YUV4MPEG2 file at 64×46 with audio off, keeping the render small; each
        // picture in that format begins with a FRAME header.
        render.start(melt, {list, QStringLiteral("-consumer"), QStringLiteral("avformat:") + y4m,
                            QStringLiteral("width=64"), QStringLiteral("height=46"), QStringLiteral("an=1")});
        // Waits up to two minutes; a render still running then fails the test.
        QVERIFY(render.waitForFinished(120000));
        QCOMPARE(render.exitCode(), 0);
        QFile video(y4m);
        QVERIFY(video.open(QIODevice::ReadOnly));
        // Counting the FRAME headers gives the number of rendered frames, 81 here.
        QCOMPARE(video.readAll().count("FRAME"), int(t.totalFrames()));

        QProcess serialise;
        const QString back = dir.filePath(QStringLiteral("back.mlt"));
        // The second run writes melt's own XML of what it loaded instead of rendering pictures.
        serialise.start(melt, {list, QStringLiteral("-consumer"), QStringLiteral("xml:") + back});
        QVERIFY(serialise.waitForFinished(120000));
        QCOMPARE(serialise.exitCode(), 0);
        QFile again(back);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // melt serialises what it loaded as one producer over the list; the
        // tractor around it spans the frames melt counted.
        QXmlStreamReader xml(again.readAll());
        // Stays -1 if no tractor appears, so out + 1 is 0 and the comparison fails.
        qint64 out = -1;
        // When several tractors appear, the last one read sets out.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("tractor"))
                out = xml.attributes().value("out").toLongLong();
        // The tractor's out is its last frame counted from zero, so 81 frames give out = 80.
        QCOMPARE(out + 1, t.totalFrames());
    }

    // Bad lists: refused with the line (or element) at fault.
    void refusesBadLists_data()
    {
        // Each row gives a format, the bytes to read and a piece of the expected failure text;
        // refusesBadLists matches with contains, so a row may give only part of the message.
        QTest::addColumn<TimelineFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A valid cut event at 24 fps that the EDL rows build on.
        const QByteArray edlEvent = "001  AX       V     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00\n";
        QTest::newRow("edl drop frame") << TimelineFormat::Edl << QByteArray("TITLE: x\nFCM: DROP FRAME\n" + edlEvent)
                                        << "line 2: drop-frame";
        QTest::newRow("edl drop-frame timecode")
            << TimelineFormat::Edl
            << QByteArray("TITLE: x\n\n001  AX V C 00:00:00;00 00:00:01;00 01:00:00;00 01:00:01;00\n")
            << "line 3: drop-frame timecode 01:00:00;00";
        // At 24 fps frames run 0 to 23, so a frame field of 24 can only come from a list counted
        // at another rate.
        QTest::newRow("edl other rate")
            << TimelineFormat::Edl << QByteArray("001  AX V C 00:00:00:00 00:00:01:24 01:00:00:00 01:00:01:24\n")
            << "line 1: timecode 01:00:01:24 counts frame 24";
        QTest::newRow("edl broken event") << TimelineFormat::Edl << QByteArray(edlEvent + "\n002  AX V C 00:00\n")
                                          << "line 3: not an event";
        // Record out 01:00:00:00 comes before record in 01:00:01:00.
        QTest::newRow("edl backwards") << TimelineFormat::Edl
                                       << QByteArray("001 AX V C 00:00:00:00 00:00:01:00 01:00:01:00 01:00:00:00\n")
                                       << "line 1: the event ends before it starts";
        // Clip template whose RATE and VALUE placeholders otioWith fills by text replacement;
        // start and duration share one rate.
        const QByteArray otioClip = R"({"OTIO_SCHEMA":"Clip.2","name":"Ч1-Э1-С1-К001","source_range":
            {"OTIO_SCHEMA":"TimeRange.1","start_time":{"OTIO_SCHEMA":"RationalTime.1","rate":RATE,"value":0},
             "duration":{"OTIO_SCHEMA":"RationalTime.1","rate":RATE,"value":VALUE}}})";
        const QByteArray otio = R"({"OTIO_SCHEMA":"Timeline.1","tracks":{"OTIO_SCHEMA":"Stack.1","children":[
            {"OTIO_SCHEMA":"Track.1","kind":"Video","children":[CLIP]}]}})";
        // Copies the templates before replace, which works in place, so each row gets fresh bytes
        // with the clip spliced into the single video track.
        const auto otioWith = [&](const char *rate, const char *value) {
            return QByteArray(otio).replace("CLIP", QByteArray(otioClip).replace("RATE", rate).replace("VALUE", value));
        };
        // The message names the track, the item and the clip's name, with tracks and items counted
        // from 1.
        QTest::newRow("otio 29.97") << TimelineFormat::Otio << otioWith("29.97", "10")
                                    << "track 1, item 1 \"Ч1-Э1-С1-К001\": the time is counted at 29.97 frames";
        QTest::newRow("otio other rate") << TimelineFormat::Otio << otioWith("25", "10") << "counted at 25 frames";
        // A fractional frame count at the accepted rate.
        QTest::newRow("otio part frame") << TimelineFormat::Otio << otioWith("24", "10.5")
                                         << "10.5 is not a whole number of frames";
        // A zero duration is refused.
        QTest::newRow("otio no length") << TimelineFormat::Otio << otioWith("24", "0") << "the clip has no length";
        // Cutting to 150 bytes leaves the JSON unbalanced.
        QTest::newRow("otio truncated") << TimelineFormat::Otio << otioWith("24", "10").left(150) << "not JSON";
        // Valid JSON whose top-level schema is a clip, not a timeline.
        QTest::newRow("otio not a timeline") << TimelineFormat::Otio << QByteArray(R"({"OTIO_SCHEMA":"Clip.2"})")
                                             << "not an OpenTimelineIO timeline";
        // Template lines: 1 the XML declaration, 2 the root and sequence, 3 the rate, 4 media down
        // to the track, 5 the clipitem; the expected messages cite these numbers.
        const QByteArray xmeml = "<?xml version=\"1.0\"?>\n<xmeml version=\"5\"><sequence>\n"
                                 "<rate><timebase>TB</timebase><ntsc>NTSC</ntsc></rate>\n"
                                 "<media><video><track>\n<clipitem><name>a</name><start>0</start><end>END</end>"
                                 "<in>0</in><out>10</out></clipitem>\n</track></video></media></sequence></xmeml>\n";
        // Fills the timebase, the ntsc flag and the clipitem's end.
        const auto xmemlWith = [&](const char *tb, const char *ntsc, const char *end) {
            return QByteArray(xmeml).replace("TB", tb).replace("NTSC", ntsc).replace("END", end);
        };
        // Timebase 30 with ntsc TRUE is refused on the rate's line.
        QTest::newRow("xmeml ntsc") << TimelineFormat::Xmeml << xmemlWith("30", "TRUE", "10")
                                    << "line 3, <rate>: NTSC timing";
        QTest::newRow("xmeml other rate") << TimelineFormat::Xmeml << xmemlWith("25", "FALSE", "10")
                                          << "line 3, <rate>: timebase 25";
        // Exponent notation is not taken as a frame number.
        QTest::newRow("xmeml bad number") << TimelineFormat::Xmeml << xmemlWith("24", "FALSE", "1e3")
                                          << "line 5, <end>: \"1e3\" is not a frame number";
        // End 0 equals start 0, so the clip is empty; the message points at the line where the
        // clipitem starts.
        QTest::newRow("xmeml no length") << TimelineFormat::Xmeml << xmemlWith("24", "FALSE", "0")
                                         << "the clipitem starting at line 5 has no length";
        // 120 bytes stop inside the document, leaving elements open.
        QTest::newRow("xmeml unclosed") << TimelineFormat::Xmeml << xmemlWith("24", "FALSE", "10").left(120)
                                        << "not well-formed XML";
        QTest::newRow("xmeml other document") << TimelineFormat::Xmeml << QByteArray("<html></html>")
                                              << "line 1, <html>: not a Final Cut Pro XML file";
        // One hundred nested elements under the root, never closed; the expected text shows that
        // the depth limit is what gets reported, not the unclosed document.
        QByteArray deep = "<xmeml>";
        for (int i = 0; i < 100; ++i)
            deep += "<a>";
        QTest::newRow("xmeml deep") << TimelineFormat::Xmeml << deep << "nested more than 64 deep";
        // Template lines: 1 mlt, 2 the profile, 3 producer p, 4 the playlist, 5 its entry.
        const QByteArray mlt = "<mlt>\n<profile frame_rate_num=\"NUM\" frame_rate_den=\"DEN\"/>\n"
                               "<producer id=\"p\"><property name=\"resource\">a.png</property></producer>\n"
                               "<playlist id=\"l\">\n<entry producer=\"PRODUCER\" in=\"0\" out=\"OUT\"/>\n"
                               "</playlist>\n</mlt>\n";
        const auto mltWith = [&](const char *num, const char *den, const char *producer, const char *out) {
            return QByteArray(mlt).replace("NUM", num).replace("DEN", den).replace("PRODUCER", producer).replace("OUT", out);
        };
        // A fractional profile rate is reported with its numerator and denominator.
        QTest::newRow("mlt 29.97") << TimelineFormat::Mlt << mltWith("30000", "1001", "p", "9")
                                   << "line 2, <profile>: the profile runs at 30000/1001 frames per second";
        QTest::newRow("mlt other rate") << TimelineFormat::Mlt << mltWith("25", "1", "p", "9") << "runs at 25/1";
        // The entry names producer q while only p is declared.
        QTest::newRow("mlt unknown producer") << TimelineFormat::Mlt << mltWith("24", "1", "q", "9")
                                              << "line 5: the entry names no producer \"q\"";
        // Clock-style time strings are not read as frame numbers.
        QTest::newRow("mlt time string") << TimelineFormat::Mlt << mltWith("24", "1", "p", "00:00:01.000")
                                         << "line 5, <entry>: out=\"00:00:01.000\" is not a frame number";
        // out -5 lies before in 0, so the entry has no length.
        QTest::newRow("mlt backwards") << TimelineFormat::Mlt << mltWith("24", "1", "p", "-5")
                                       << "line 5: the entry has no length";
        // One byte over the size limit, all blanks, so the refusal comes from the size and not
        // from the content.
        QByteArray huge(TimelineFiles::MaxBytes + 1, ' ');
        QTest::newRow("huge") << TimelineFormat::Edl << huge << "more than an edit list of any film";
    }
    void refusesBadLists()
    {
        QFETCH(TimelineFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString failure = failureOf(bytes, format, 24);
        // On a mismatch the actual failure text is printed; an accepted file gives an empty
        // string, which fails any non-empty message.
        QVERIFY2(failure.contains(message), qPrintable(failure));
    }

    // What editing programs add around the clips is passed over: gaps,
    // transitions, audio, disabled clips, the other video tracks.
    void readsOnlyThePictureClips_data()
    {
        // Each row holds one list with extras around two clips that every row must yield: the
        // image ch1-e1-s1-k002.png for 48 frames and B for 5.
        QTest::addColumn<TimelineFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        // Event 001 is audio only (AA) and is passed over. Event 002 is a zero-length cut followed
        // by a 2-second dissolve, 48 frames, named by its source file; event 003 runs 5 frames and
        // its clip name B is used over its source file.
        QTest::newRow("edl") << TimelineFormat::Edl
                             << QByteArray("TITLE: cut\n\n"
                                           "001  AX AA C 00:00:00:00 00:00:05:00 01:00:00:00 01:00:05:00\n"
                                           "* FROM CLIP NAME: music.wav\n"
                                           "002  AX V C 00:00:00:00 00:00:00:00 01:00:00:00 01:00:00:00\n"
                                           "002  AX V D 012 00:00:00:00 00:00:02:00 01:00:00:00 01:00:02:00\n"
                                           "* SOURCE FILE: ch1-e1-s1-k002.png\n"
                                           "003  AX V C 00:00:00:00 00:00:00:05 01:00:02:00 01:00:02:05\n"
                                           "* SOURCE FILE: other.png\n"
                                           "* FROM CLIP NAME: B\n");
        // The audio track, the gap, the transition and the second video track are passed over. The
        // first clip has no source range, so its 48 frames come from the media reference's
        // available range; B's source range gives 5.
        QTest::newRow("otio") << TimelineFormat::Otio << QByteArray(R"({"OTIO_SCHEMA":"Timeline.1","tracks":{
            "OTIO_SCHEMA":"Stack.1","children":[
            {"OTIO_SCHEMA":"Track.1","kind":"Audio","children":[{"OTIO_SCHEMA":"Clip.2","name":"music"}]},
            {"OTIO_SCHEMA":"Track.1","kind":"Video","children":[
              {"OTIO_SCHEMA":"Gap.1","source_range":null},
              {"OTIO_SCHEMA":"Clip.2","name":"ch1-e1-s1-k002.png","source_range":null,
               "active_media_reference_key":"DEFAULT_MEDIA","media_references":{"DEFAULT_MEDIA":{
               "available_range":{"start_time":{"rate":24,"value":0},"duration":{"rate":24,"value":48}}}}},
              {"OTIO_SCHEMA":"Transition.1","name":"dissolve"},
              {"OTIO_SCHEMA":"Clip.2","name":"B","source_range":{"start_time":{"rate":24,"value":7},
               "duration":{"rate":24,"value":5}}}]},
            {"OTIO_SCHEMA":"Track.1","kind":"Video","children":[{"OTIO_SCHEMA":"Clip.2","name":"title"}]}]}})");
        // Passed over: the audio track, the clipitem with enabled FALSE, the transition, the
        // second video track and the second sequence. The unnamed clipitem with end -1 takes its
        // name from its file and its length from out − in = 58 − 10 = 48; B runs from 48 to 53, 5
        // frames.
        QTest::newRow("xmeml") << TimelineFormat::Xmeml
                               << QByteArray("<xmeml version=\"5\"><sequence><rate><timebase>24</timebase></rate>"
                                             "<media><audio><track><clipitem><name>music</name><start>0</start>"
                                             "<end>100</end></clipitem></track></audio><video><track>"
                                             "<clipitem><name>off</name><enabled>FALSE</enabled><start>0</start>"
                                             "<end>5</end></clipitem>"
                                             "<clipitem><name></name><start>0</start><end>-1</end><in>10</in>"
                                             "<out>58</out><file><name>ch1-e1-s1-k002.png</name></file></clipitem>"
                                             "<transitionitem><start>40</start><end>50</end></transitionitem>"
                                             "<clipitem><name>B</name><start>48</start><end>53</end></clipitem>"
                                             "</track><track><clipitem><name>title</name><start>0</start>"
                                             "<end>9</end></clipitem></track></video></media></sequence>"
                                             "<sequence><media><video><track><clipitem><name>other</name><start>0"
                                             "</start><end>5</end></clipitem></track></video></media></sequence>"
                                             "</xmeml>");
        // The black playlist bg on the tractor's first track and the blank are passed over. Entry
        // a has no in or out, so producer a's range 0 to 47 gives 48 frames, named by the file
        // name of its resource; entry b runs 7 to 11, 5 frames, named by its caption property.
        QTest::newRow("mlt") << TimelineFormat::Mlt
                             << QByteArray("<mlt><profile frame_rate_num=\"24\" frame_rate_den=\"1\"/>"
                                           "<producer id=\"black\" in=\"0\" out=\"999\"><property name=\"resource\">"
                                           "black</property></producer>"
                                           "<producer id=\"a\" in=\"0\" out=\"47\"><property name=\"resource\">"
                                           "/m/ch1-e1-s1-k002.png</property></producer>"
                                           "<producer id=\"b\"><property name=\"resource\">x.png</property>"
                                           "<property name=\"shotcut:caption\">B</property></producer>"
                                           "<playlist id=\"bg\"><entry producer=\"black\"/></playlist>"
                                           "<playlist id=\"v1\"><entry producer=\"a\"/><blank length=\"3\"/>"
                                           "<entry producer=\"b\" in=\"7\" out=\"11\"/></playlist>"
                                           "<tractor><track producer=\"bg\"/><track producer=\"v1\"/></tractor></mlt>");
    }
    void readsOnlyThePictureClips()
    {
        QFETCH(TimelineFormat, format);
        QFETCH(QByteArray, bytes);
        const QVector<CutClip> clips = TimelineFiles::read(bytes, format, 24);
        QCOMPARE(clips.size(), 2);
        QCOMPARE(clips[0].name, QStringLiteral("ch1-e1-s1-k002.png"));
        QCOMPARE(clips[0].frames, 48);
        QCOMPARE(clips[1].name, QStringLiteral("B"));
        QCOMPARE(clips[1].frames, 5);
    }

    // ClipName::parse takes both the Cyrillic clip name and the Latin image file name; every
    // accepted row stands for address 1, 2, 3, 45.
    void clipNamesReadBothForms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("clip name") << "Ч1-Э2-С3-К045" << true;
        QTest::newRow("image name") << "ch1-e2-s3-k045.png" << true;
        // Upper-case Latin letters, surrounding blanks and an unpadded frame number are accepted.
        QTest::newRow("letter case, blanks") << " CH1-E2-S3-K45 " << true;
        // Frame number zero is refused.
        QTest::newRow("frame 0") << "Ч1-Э2-С3-К000" << false;
        QTest::newRow("other") << "Титр" << false;
        // Any text after the name makes it no clip name.
        QTest::newRow("tail") << "Ч1-Э2-С3-К045 копия" << false;
    }
    void clipNamesReadBothForms()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const std::optional<FrameAddress> a = ClipName::parse(name);
        QCOMPARE(a.has_value(), matches);
        if (matches)
            QVERIFY(*a == (FrameAddress{1, 2, 3, 45}));
    }
};

QTEST_GUILESS_MAIN(TestTimelineFiles)
#include "tst_timelinefiles.moc"
