// The running-time report: its lines, sums in video frames shown as seconds
// and frames, missing and damaged scene files, empty levels, and what a
// missing or damaged project file gives.
#include "SmallProject.h"
#include "script/FilmTimeReport.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

// Builds small projects on disk with SmallProject, then checks FilmTimeReport, which reads a
// project file and the scene grid files in its frames folder and sums cell durations into frame
// counts per scene, episode, part and film. Durations are written as seconds and frames and are
// converted at the given frame rate. Totals are formatted back the same way, with a chosen
// separator, as text lines or as JSON. A failing scene file becomes a message while the rest of
// the report goes on, whereas a missing scene file counts as zero with no message.
class TestFilmTimeReport : public QObject
{
    Q_OBJECT

    static QString frame(const char *duration)
    {
        // Every cell gets the same text, since only its duration enters the time report.
        return SmallProject::frame(QString::fromUtf8(duration), QStringLiteral("текст"));
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // QVERIFY returns only from this helper, so a failed open marks the test failed but the
        // caller still goes on.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Raw bytes, so tests can write truncated XML that a grid writer would never produce.
        file.write(bytes);
    }

private Q_SLOTS:
    void exampleReport()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        // At 24 fps, 2,12 is 60 frames, 2,21 is 69 and 0,20 is 20, together 149 = 6 × 24 + 5,
        // shown as 6,05.
        p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("a.rka"),
                {frame("2,12"), frame("2,21"), frame("0,20")});
        p.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("b.rka"), {frame("4,00")});
        const QString project = p.save();

        // The arguments are the saved project file, the folder holding the scene files and the
        // frames per second.
        const FilmTimeReport report = FilmTimeReport::forProjectFile(project, p.frames, 24);
        QVERIFY(report.messages.isEmpty());
        // Parts are unindented, episodes indented by three spaces and scenes by six, and a line of
        // one space separates the parts from the film total. 149 + 96 = 245 frames = 10 × 24 + 5,
        // hence 10,05 at every level above the scenes.
        QCOMPARE(report.lines(u','), (QStringList{QStringLiteral("Часть1"), QStringLiteral("   Эпизод1"),
                                                  QStringLiteral("      6,05 = Сцена1"),
                                                  QStringLiteral("      4,00 = Сцена2"),
                                                  QStringLiteral("      всего в эпизоде: 10,05"),
                                                  QStringLiteral("   всего в части: 10,05"), QStringLiteral(" "),
                                                  QStringLiteral(" итого в фильме: 10,05")}));
        // The separator only changes how the totals are printed, not the sums.
        QCOMPARE(report.lines(u'.').last(), QStringLiteral(" итого в фильме: 10.05"));

        // Every level gives its time as shown, in video frames and in seconds.
        const QJsonObject json = report.toJson(u',');
        QCOMPARE(json.value(QStringLiteral("framesPerSecond")).toInt(), 24);
        const QJsonObject part = json[QStringLiteral("parts")][0].toObject();
        const QJsonObject episodeJson = part[QStringLiteral("episodes")][0].toObject();
        const QJsonObject scene = episodeJson[QStringLiteral("scenes")][0].toObject();
        QCOMPARE(scene.value(QStringLiteral("name")).toString(), QStringLiteral("Сцена1"));
        // With one part and one episode, the film, the part and the episode all carry the same 245
        // frames, so one loop checks all three levels.
        for (const QJsonObject &level : {json, part, episodeJson}) {
            QCOMPARE(level.value(QStringLiteral("time")).toString(), QStringLiteral("10,05"));
            QCOMPARE(level.value(QStringLiteral("frames")).toInteger(), qint64(245));
            // Seconds are the frame count divided by the frame rate, not parsed from the shown
            // text.
            QCOMPARE(level.value(QStringLiteral("seconds")).toDouble(), 245.0 / 24);
        }
        QCOMPARE(scene.value(QStringLiteral("time")).toString(), QStringLiteral("6,05"));
        QCOMPARE(scene.value(QStringLiteral("frames")).toInteger(), qint64(149));
        QCOMPARE(scene.value(QStringLiteral("seconds")).toDouble(), 149.0 / 24);
    }

    // Each row gives a frame rate, the cell durations, the expected frame sum and its display. At
    // 25 fps, 0,20 + 0,20 is 40 frames = 1 s 15. At 24 fps, "1.10" and "1,10" are 34 frames each,
    // and 68 = 2 s 20. 1000 single frames are 41 × 24 + 16, shown as 41,16. Blank or space-only
    // durations add nothing.
    void sumsOfFrames_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<QStringList>("durations");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QString>("shown");
        QTest::newRow("frames carry into seconds") << 24 << QStringList{"2,12", "2,21", "0,20"} << qint64(149) << "6,05";
        QTest::newRow("last frame of a second") << 24 << QStringList{"0,23"} << qint64(23) << "0,23";
        QTest::newRow("exactly one second") << 24 << QStringList{"0,12", "0,12"} << qint64(24) << "1,00";
        QTest::newRow("25 fps") << 25 << QStringList{"0,20", "0,20"} << qint64(40) << "1,15";
        QTest::newRow("25 fps, whole seconds") << 25 << QStringList{"3,00", "2,00"} << qint64(125) << "5,00";
        QTest::newRow("either separator read") << 24 << QStringList{"1.10", "1,10"} << qint64(68) << "2,20";
        QTest::newRow("no cells") << 24 << QStringList{} << qint64(0) << "0,00";
        QTest::newRow("zero durations") << 24 << QStringList{"0,00", "0,00"} << qint64(0) << "0,00";
        QTest::newRow("duration never set counts 0") << 24 << QStringList{"", "1,00", " "} << qint64(24) << "1,00";
        QTest::newRow("many small frames")
            << 24 << QStringList(1000, QStringLiteral("0,01")) << qint64(1000) << "41,16";
    }
    void sumsOfFrames()
    {
        QFETCH(int, fps);
        QFETCH(QStringList, durations);
        QFETCH(qint64, frames);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        SmallProject p(dir.path());
        QStringList cells;
        for (const QString &d : durations)
            cells << SmallProject::frame(d, QStringLiteral("т"));
        p.scene(p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э")), QStringLiteral("С"),
                QStringLiteral("s.rka"), cells);
        // sceneTime reads one scene file from the frames folder without any project file, and an
        // empty failure string marks success.
        const FilmTimeReport::SceneTime time = FilmTimeReport::sceneTime(p.frames, QStringLiteral("s.rka"), fps);
        QVERIFY(time.failure.isEmpty());
        QCOMPARE(time.frames, frames);
        // Frames carry into seconds only here, when formatting; the sum itself stays in frames.
        QCOMPARE(FilmTimeReport::formatFrames(time.frames, fps, u','), shown);
    }

    // The totals of many scenes, episodes and parts are sums of whole
    // frames, carried once at each level.
    void totalsOfManyScenes()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        for (int i = 0; i < 2; ++i) {
            TreeNode *part = p.part(QStringLiteral("Часть%1").arg(i + 1));
            for (int j = 0; j < 3; ++j) {
                TreeNode *episode = p.episode(part, QStringLiteral("Эпизод%1").arg(j + 1));
                for (int k = 0; k < 4; ++k)
                    p.scene(episode, QStringLiteral("Сцена%1").arg(k + 1),
                            QStringLiteral("s%1%2%3.rka").arg(i).arg(j).arg(k), {frame("0,07"), frame("1,19")});
            }
        }
        const FilmTimeReport report = FilmTimeReport::forProjectFile(p.save(), p.frames, 25);
        QVERIFY(report.messages.isEmpty());
        // A scene: 7 + 44 = 51 frames; an episode 204, a part 612, the film 1224.
        QCOMPARE(report.frames, qint64(1224));
        QCOMPARE(report.parts[1].frames, qint64(612));
        QCOMPARE(report.parts[1].episodes[2].frames, qint64(204));
        const QStringList lines = report.lines(u',');
        // Each of the 2 × 3 episodes has a fourth scene of 51 = 2 × 25 + 1 frames, so this line
        // appears six times. Likewise 204 = 8 × 25 + 4, 612 = 24 × 25 + 12 and 1224 = 48 × 25 +
        // 24.
        QCOMPARE(lines.count(QStringLiteral("      2,01 = Сцена4")), 6);
        QCOMPARE(lines.count(QStringLiteral("      всего в эпизоде: 8,04")), 6);
        QCOMPARE(lines.count(QStringLiteral("   всего в части: 24,12")), 2);
        QCOMPARE(lines.last(), QStringLiteral(" итого в фильме: 48,24"));
    }

    void missingFileAndEmptyLevels()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *part = p.part(QStringLiteral("Часть1"));
        TreeNode *episode = p.episode(part, QStringLiteral("Эпизод1"));
        // The scene node names a file that is never written, so the report marks it missing and
        // counts 0 frames.
        p.sceneWithoutFile(episode, QStringLiteral("Пропала"), QStringLiteral("gone.rka"));
        p.scene(episode, QStringLiteral("Есть"), QStringLiteral("s.rka"), {frame("1,00")});
        // An episode with no scenes and a part with no episodes still print their total lines, at
        // 0,00.
        p.episode(part, QStringLiteral("Пустой"));
        p.part(QStringLiteral("Часть2"));

        const FilmTimeReport report = FilmTimeReport::forProjectFile(p.save(), p.frames, 24);
        QVERIFY(report.messages.isEmpty()); // a missing file is no failure
        QCOMPARE(report.lines(u','),
                 (QStringList{QStringLiteral("Часть1"), QStringLiteral("   Эпизод1"), QStringLiteral("      0,00 = Пропала"),
                              QStringLiteral("      1,00 = Есть"), QStringLiteral("      всего в эпизоде: 1,00"),
                              QStringLiteral("   Пустой"), QStringLiteral("      всего в эпизоде: 0,00"),
                              QStringLiteral("   всего в части: 1,00"), QStringLiteral("Часть2"),
                              QStringLiteral("   всего в части: 0,00"), QStringLiteral(" "),
                              QStringLiteral(" итого в фильме: 1,00")}));
        QVERIFY(report.parts[0].episodes[0].scenes[0].fileMissing);
    }

    void failuresCountWhatCameBefore()
    {
        QTemporaryDir dir;
        SmallProject p(dir.path());
        TreeNode *episode = p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        // The second cell's duration is not a number, so reading this file fails at that cell.
        p.scene(episode, QStringLiteral("плохая"), QStringLiteral("bad.rka"),
                {frame("1,00"), frame("два"), frame("2,00"), frame("4,00")});
        p.sceneWithoutFile(episode, QStringLiteral("битая"), QStringLiteral("broken.rka"));
        // Truncated XML written where the report looks for this scene's file, so the file exists
        // but cannot be parsed.
        writeFile(p.frames + QStringLiteral("broken.rka"), "<?xml version=\"1.0\"?><CONFIG><grid");
        p.scene(episode, QStringLiteral("хорошая"), QStringLiteral("good.rka"), {frame("0,05")});

        const FilmTimeReport report = FilmTimeReport::forProjectFile(p.save(), p.frames, 24);
        // Two messages in scene order: the bad cell in bad.rka, then the parse failure in
        // broken.rka.
        QCOMPARE(report.messages.size(), 2);
        // Each message joins a fixed heading and the file name with a carriage return, and the bad
        // cell is numbered from one.
        QVERIFY(report.messages[0].startsWith(QStringLiteral("Подсчёт времени, сбой: \rbad.rka")));
        QVERIFY(report.messages[0].contains(QStringLiteral("кадр № 2: длительность \"два\"")));
        QVERIFY(report.messages[1].startsWith(QStringLiteral("Подсчёт времени, сбой: \rbroken.rka: ")));
        const QStringList lines = report.lines(u',');
        // The cells stored before the failing one: the file lists them column
        // by column, so frame 4 (row 1, column 0) counts and frame 3 does not.
        QCOMPARE(lines[2], QStringLiteral("      5,00 = плохая"));
        QCOMPARE(lines[3], QStringLiteral("      0,00 = битая"));
        QCOMPARE(lines[4], QStringLiteral("      0,05 = хорошая")); // the report goes on
        // 1,00 + 4,00 + 0,05 at 24 fps is 24 + 96 + 5 = 125 frames = 5 × 24 + 5.
        QCOMPARE(lines.last(), QStringLiteral(" итого в фильме: 5,05"));
    }

    void projectFileProblems()
    {
        QTemporaryDir dir;
        // Never saved, or not there: an empty report and no message.
        FilmTimeReport none = FilmTimeReport::forProjectFile(QString(), QString(), 24);
        QVERIFY(none.lines(u',').isEmpty());
        QVERIFY(none.messages.isEmpty());
        none = FilmTimeReport::forProjectFile(dir.filePath(QStringLiteral("nothing.rka")), dir.path(), 24);
        QVERIFY(none.lines(u',').isEmpty());
        QVERIFY(none.messages.isEmpty());

        // A scene grid file is not a project: empty, no message.
        SmallProject p(dir.path());
        p.scene(p.episode(p.part(QStringLiteral("Ч")), QStringLiteral("Э")), QStringLiteral("С"),
                QStringLiteral("s.rka"), {frame("1,00")});
        // A scene grid file given as the project is recognised as no project rather than as
        // damage.
        const FilmTimeReport grid = FilmTimeReport::forProjectFile(p.frames + QStringLiteral("s.rka"), p.frames, 24);
        QCOMPARE(grid.source, FilmTimeReport::Source::NoProject);
        QVERIFY(grid.lines(u',').isEmpty());
        QVERIFY(grid.messages.isEmpty());

        // A damaged project file: an empty report and the opening message.
        const QString damaged = dir.filePath(QStringLiteral("damaged.rka"));
        writeFile(damaged, "<?xml version=\"1.0\"?><CONFIG><tree");
        const FilmTimeReport broken = FilmTimeReport::forProjectFile(damaged, p.frames, 24);
        // A truncated project file is reported as unreadable, with one message under a different
        // heading from scene failures.
        QCOMPARE(broken.source, FilmTimeReport::Source::Unreadable);
        QVERIFY(broken.lines(u',').isEmpty());
        QCOMPARE(broken.messages.size(), 1);
        QVERIFY(broken.messages[0].startsWith(QStringLiteral("Подсчёт времени сцены, сбой: \r")));

        // Counts beyond any storyboard are refused while loading, quickly.
        const QString huge = dir.filePath(QStringLiteral("huge.rka"));
        // The project names two billion parts; loading refuses that count under its own message
        // heading, and no lines result.
        writeFile(huge, "<?xml version=\"1.0\"?><CONFIG><tree><options type=\"episodes\"/>"
                        "<parts count=\"2000000000\"/></tree></CONFIG>");
        const FilmTimeReport refused = FilmTimeReport::forProjectFile(huge, p.frames, 24);
        QCOMPARE(refused.messages.size(), 1);
        QVERIFY(refused.messages[0].startsWith(QStringLiteral("Загрузка подсчёта времени, сбой: \r")));
        QVERIFY(refused.lines(u',').isEmpty());
    }
};

// The tests run without a GUI application object, since only files and strings are involved.
QTEST_GUILESS_MAIN(TestFilmTimeReport)
#include "tst_filmtimereport.moc"
