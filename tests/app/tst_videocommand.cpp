// `storyfold export video` run as scripts run it: the real binary without a
// display, on a copy of the example project, the video read back by ffprobe.
#include "ProjectCopy.h"
#include "../video/VideoProbe.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Fixture for the video export tests: all test functions share one temporary folder and one copy
// of the example project, which initTestCase makes before any of them run.
class TestVideoCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;

    struct Run
    {
        // The binary's exit code, or -1 if it timed out or did not exit normally, so a crash never
        // matches the expected 0 or 2.
        int exitCode;
        QString err;
    };

    // Prepends "export" to args and runs the built binary with no display variables, so it must
    // work headless, as scripts run it; waits at most 120000 ms.
    static Run run(const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), QStringList{QStringLiteral("export")} + args);
        if (!p.waitForFinished(120000))
            return {-1, QStringLiteral("timed out")};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    // All outputs land in the shared temporary folder, so names must not clash between test
    // functions or data rows.
    QString out(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = copyExampleProject(m_dir.filePath(QStringLiteral("demo")));
        QVERIFY(!m_project.isEmpty());
    }

    // As many video frames as the frame sequence has images, for the same scope and rate.
    void videoHasTheSequencesFrames()
    {
        // Both runs use this same scope and rate, so the number of frame images is the number of
        // video frames to expect.
        const QStringList scope = {QStringLiteral("--scope"), QStringLiteral("scene"), QStringLiteral("--node"),
                                   QStringLiteral("2"), QStringLiteral("--fps"), QStringLiteral("5")};
        const Run frames = run(QStringList{QStringLiteral("frames"), m_project, QStringLiteral("--out"),
                                           out(QStringLiteral("frames"))} + scope);
        QCOMPARE(frames.exitCode, 0);
        const int images = int(QDir(out(QStringLiteral("frames"))).entryList(QDir::Files).size());
        // More than one image, so matching counts show more than that a single frame was written.
        QVERIFY(images > 1);

        const QString video = out(QStringLiteral("film.mp4"));
        const Run r = run(QStringList{QStringLiteral("video"), m_project, QStringLiteral("--out"), video,
                                      QStringLiteral("--size"), QStringLiteral("96x68")} + scope);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject stream = VideoProbe::stream(VideoProbe::streams(video), QStringLiteral("video"));
        // ffprobe reports the packet count as text, so it is compared with the image count written
        // as a decimal string.
        QCOMPARE(stream.value(QStringLiteral("nb_read_packets")).toString(), QString::number(images));
        QCOMPARE(stream.value(QStringLiteral("width")).toInt(), 96);
        QCOMPARE(stream.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("5/1"));
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        // Differs from the 96x68 size accepted above only by an odd width.
        QTest::newRow("odd size") << QStringList{"--size", "97x68"} << "--size";
        QTest::newRow("size in words") << QStringList{"--size", "hd"} << "--size";
        QTest::newRow("crf too high") << QStringList{"--crf", "52"} << "--crf";
        QTest::newRow("fps zero") << QStringList{"--fps", "0"} << "--fps";
        QTest::newRow("unknown option") << QStringList{"--format", "png"} << "--format";
        // NOTSOUND is replaced in the test by the path of a text file, and the error must name
        // that file.
        QTest::newRow("sound that is no sound") << QStringList{"--audio", "NOTSOUND"} << "notsound.wav";
    }
    void badInputIsRefused()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        const QString notSound = out(QStringLiteral("notsound.wav"));
        QFile text(notSound);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("плохой звук");
        text.close();
        options.replaceInStrings(QStringLiteral("NOTSOUND"), notSound);
        // Emptied and recreated for each row, so the final check sees only what this run left
        // behind.
        QDir(out(QStringLiteral("refused"))).removeRecursively();
        QVERIFY(QDir().mkpath(out(QStringLiteral("refused"))));
        const Run r = run(QStringList{QStringLiteral("video"), m_project, QStringLiteral("--out"),
                                      out(QStringLiteral("refused/film.mp4"))} + options);
        // Refused input must end with exit code 2.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        // Hidden files are listed too, so a leftover temporary file would also fail the test.
        QCOMPARE(QDir(out(QStringLiteral("refused"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

// No GUI application is needed here; the program under test runs in its own process.
QTEST_GUILESS_MAIN(TestVideoCommand)
#include "tst_videocommand.moc"
