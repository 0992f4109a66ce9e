// The animatic video on disk, read back by ffprobe and ffmpeg: H.264 in
// yuv420p with the exact frame count and duration, a soundtrack padded or cut
// to the picture, a decoded frame close to the frame composition, and no file
// at all (an old one left as it was) when the run is refused, stopped or
// cannot find its encoder.
#include "../output/OutputFixture.h"
#include "VideoProbe.h"

#include "base/Failure.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "video/VideoExport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace OutputFixture;

class TestVideoExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_run = 0;

    struct Project
    {
        QDir folder;
        ProjectTree tree;
        ScenePlan plan;
        QString out; // an empty folder for the video
    };

    // Two scenes of one row each: 3 + 1 + 2 and 4 + 1 + 1 video frames.
    std::unique_ptr<Project> project()
    {
        auto p = std::make_unique<Project>();
        p->folder = QDir(m_dir.filePath(QStringLiteral("p%1").arg(++m_run)));
        makeProject(p->folder,
                    {{QStringLiteral("Сцена1"),
                      {{QStringLiteral("Иван входит."), QStringLiteral("0,03"), 0},
                       {QStringLiteral("Без длительности"), QString(), -1},
                       {QStringLiteral("Крупно"), QStringLiteral("0,02"), 1}},
                      1},
                     {QStringLiteral("Сцена2"), {{QStringLiteral("Вечер"), QStringLiteral("0,04"), 2}}, 1}},
                    p->tree);
        p->plan = ScenePlan::read(allScenes(p->folder, p->tree));
        p->out = p->folder.filePath(QStringLiteral("out"));
        p->folder.mkpath(QStringLiteral("out"));
        return p;
    }
    static constexpr qint64 Frames = 12;

    VideoRequest request(const Project &p)
    {
        VideoRequest r;
        r.projectFolder = p.folder.path();
        r.path = p.out + QStringLiteral("/film.mp4");
        r.style.baseFont = QGuiApplication::font();
        return r;
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void probesAsH264AtItsRate_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fps");
        QTest::addColumn<QSize>("probed");
        // The default size crops the odd column; any other size is scaled.
        QTest::newRow("default size, 24 fps") << QSize() << 24 << QSize(1168, 826);
        QTest::newRow("scaled, 25 fps") << QSize(64, 46) << 25 << QSize(64, 46);
        QTest::newRow("scaled, 30 fps") << QSize(96, 68) << 30 << QSize(96, 68);
    }
    void probesAsH264AtItsRate()
    {
        QFETCH(QSize, size);
        QFETCH(int, fps);
        QFETCH(QSize, probed);
        auto p = project();
        VideoRequest r = request(*p);
        r.size = size;
        r.style.framesPerSecond = fps;
        RecordingProgress progress;
        const ExportOutcome outcome = exportVideo(p->plan, r, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        QCOMPARE(outcome.written, Frames);
        QCOMPARE(progress.steps, 6);

        const QJsonObject video = VideoProbe::stream(VideoProbe::streams(r.path), QStringLiteral("video"));
        QCOMPARE(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
        QCOMPARE(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
        QCOMPARE(QSize(video.value(QStringLiteral("width")).toInt(), video.value(QStringLiteral("height")).toInt()),
                 probed);
        QCOMPARE(video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("%1/1").arg(fps));
        QCOMPARE(video.value(QStringLiteral("nb_read_packets")).toString(), QString::number(Frames));
        QCOMPARE(video.value(QStringLiteral("nb_frames")).toString(), QString::number(Frames));
        QCOMPARE(video.value(QStringLiteral("duration")).toString().toDouble(), double(Frames) / fps);
        QCOMPARE(filesIn(p->out), QStringList{QStringLiteral("film.mp4")});
    }

    void soundtrackLastsAsLongAsThePicture_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("shorter: padded") << 0.2;
        QTest::newRow("longer: cut") << 3.0;
    }
    void soundtrackLastsAsLongAsThePicture()
    {
        QFETCH(double, seconds);
        auto p = project();
        VideoRequest r = request(*p);
        r.size = QSize(64, 46);
        r.soundtrack = p->folder.filePath(QStringLiteral("tone.wav"));
        QVERIFY(VideoProbe::writeTone(r.soundtrack, seconds));
        RecordingProgress progress;
        QCOMPARE(exportVideo(p->plan, r, progress).status, ExportOutcome::Status::Done);

        const QJsonArray streams = VideoProbe::streams(r.path);
        const QJsonObject video = VideoProbe::stream(streams, QStringLiteral("video"));
        const QJsonObject audio = VideoProbe::stream(streams, QStringLiteral("audio"));
        QCOMPARE(video.value(QStringLiteral("nb_read_packets")).toString(), QString::number(Frames));
        QCOMPARE(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        const double picture = video.value(QStringLiteral("duration")).toString().toDouble();
        const double sound = audio.value(QStringLiteral("duration")).toString().toDouble();
        QCOMPARE(picture, 0.5);
        // AAC counts in frames of 1024 samples at 48 kHz.
        QVERIFY2(std::abs(sound - picture) <= 1024.0 / 48000 + 1e-6, qPrintable(QString::number(sound)));
    }

    void decodedFrameIsTheComposition_data()
    {
        QTest::addColumn<int>("videoFrame");
        QTest::addColumn<int>("board"); // cell of the first scene
        QTest::addColumn<int>("copy");
        QTest::newRow("first") << 0 << 0 << 0;
        QTest::newRow("a later copy: only its caption differs") << 2 << 0 << 2;
        QTest::newRow("the next board") << 4 << 2 << 0;
    }
    void decodedFrameIsTheComposition()
    {
        QFETCH(int, videoFrame);
        QFETCH(int, board);
        QFETCH(int, copy);
        auto p = project();
        VideoRequest r = request(*p);
        r.crf = 10;
        RecordingProgress progress;
        QCOMPARE(exportVideo(p->plan, r, progress).status, ExportOutcome::Status::Done);

        FramePictures pictures(p->folder.path());
        FrameComposer composer(r.style, pictures);
        QImage expected(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        composer.compose(expected, p->plan.scenes[0].frames[board]);
        {
            QPainter painter(&expected);
            FrameComposer::drawCaption(painter, r.style,
                                       FrameComposer::caption(p->plan.scenes[0].scene.title, board, copy, 24,
                                                              videoFrame + 1));
        }
        expected = expected.copy(0, 0, 1168, 826);
        const QImage decoded = VideoProbe::decodedFrame(r.path, videoFrame, p->folder.filePath(QStringLiteral("f.png")));
        QCOMPARE(decoded.size(), expected.size());
        const double db = VideoProbe::psnr(decoded, expected);
        QVERIFY2(db > 35, qPrintable(QStringLiteral("PSNR %1 dB").arg(db)));
    }

    void refusedRunsLeaveTheOldFile_data()
    {
        QTest::addColumn<QString>("soundtrack"); // file contents, empty for none
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("named"); // in the message
        QTest::newRow("sound that does not decode") << "это не звук" << "libx264" << "tone.wav";
        QTest::newRow("encoder not in libavcodec") << "" << "libnosuch264" << "libnosuch264";
    }
    void refusedRunsLeaveTheOldFile()
    {
        QFETCH(QString, soundtrack);
        QFETCH(QString, encoder);
        QFETCH(QString, named);
        auto p = project();
        VideoRequest r = request(*p);
        r.encoder = encoder;
        if (!soundtrack.isEmpty()) {
            r.soundtrack = p->folder.filePath(QStringLiteral("tone.wav"));
            QFile sound(r.soundtrack);
            QVERIFY(sound.open(QIODevice::WriteOnly));
            sound.write(soundtrack.toUtf8());
        }
        QFile old(r.path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        RecordingProgress progress;
        QString message;
        try {
            exportVideo(p->plan, r, progress);
        } catch (const Failure &failure) {
            message = failure.text();
        }
        QVERIFY2(message.contains(named), qPrintable(message));
        QCOMPARE(progress.steps, 0);
        QCOMPARE(filesIn(p->out), QStringList{QStringLiteral("film.mp4")});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Frames are composed ahead of the encoder; what their pictures lacked
    // is still told, each picture once, in the order of the frames.
    void missingPicturesAreListedInOrder()
    {
        auto p = project();
        QVERIFY(QFile::remove(p->folder.filePath(QStringLiteral("images/pic2.png"))));
        QVERIFY(QFile::remove(p->folder.filePath(QStringLiteral("images/pic0.png"))));
        VideoRequest r = request(*p);
        r.size = QSize(64, 46);
        RecordingProgress progress;
        const ExportOutcome outcome = exportVideo(p->plan, r, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Done);
        QCOMPARE(outcome.written, Frames);
        QCOMPARE(outcome.problems.size(), 2);
        QVERIFY2(outcome.problems[0].contains(QStringLiteral("pic0.png")), qPrintable(outcome.problems.join(u'|')));
        QVERIFY2(outcome.problems[1].contains(QStringLiteral("pic2.png")), qPrintable(outcome.problems.join(u'|')));
    }

    void stopLeavesNoPartialFile()
    {
        auto p = project();
        VideoRequest r = request(*p);
        r.size = QSize(64, 46);
        RecordingProgress progress;
        progress.stopAfterSteps = 2;
        const ExportOutcome outcome = exportVideo(p->plan, r, progress);
        QCOMPARE(outcome.status, ExportOutcome::Status::Stopped);
        QCOMPARE(outcome.written, qint64(3 + 1));
        QCOMPARE(filesIn(p->out), QStringList());
    }

    void videoSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size"); // invalid: refused
        QTest::newRow("plain") << "640x480" << QSize(640, 480);
        QTest::newRow("capital X") << "1920X1080" << QSize(1920, 1080);
        QTest::newRow("smallest") << "16x16" << QSize(16, 16);
        QTest::newRow("largest") << "8192x8192" << QSize(8192, 8192);
        QTest::newRow("odd width") << "641x480" << QSize();
        QTest::newRow("odd height") << "640x481" << QSize();
        QTest::newRow("too small") << "14x480" << QSize();
        QTest::newRow("too large") << "8194x480" << QSize();
        QTest::newRow("zero") << "0x0" << QSize();
        QTest::newRow("no height") << "640x" << QSize();
        QTest::newRow("words") << "hd" << QSize();
        QTest::newRow("negative") << "-640x480" << QSize();
        QTest::newRow("blank inside") << "640 x 480" << QSize();
    }
    void videoSizes()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        const std::optional<QSize> parsed = parseVideoSize(text);
        QCOMPARE(parsed.has_value(), size.isValid());
        if (parsed)
            QCOMPARE(*parsed, size);
    }
};

QTEST_MAIN(TestVideoExport)
#include "tst_videoexport.moc"
