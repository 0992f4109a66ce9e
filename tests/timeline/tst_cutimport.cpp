// The way out and back: a project exported as an edit list with a still
// per frame, the list changed as an editor would, and the cut taken back
// into the scene files; and the plan between reading and applying.
#include "SmallProject.h"

#include "base/Failure.h"
#include "base/ProjectLayout.h"
#include "formats/SceneFileReader.h"
#include "model/SceneGrid.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "timeline/CutImport.h"
#include "timeline/CutPlan.h"
#include "timeline/TimelineExport.h"
#include "timeline/TimelineFiles.h"
#include "timeline/TimelineScenes.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

// Lets TimelineFormat be used as a QTest data column in roundTrip_data.
Q_DECLARE_METATYPE(TimelineFormat)

namespace {

// Short form: a cell with a duration and text, and no picture.
QString f(const char *duration, const char *text)
{
    return SmallProject::frame(QString::fromUtf8(duration), QString::fromUtf8(text));
}

// The path is only a label. The scene name is the one failure messages quote, for example "Сцена1"
// for scene 1.
TimelineScene scene(FrameAddress address, const QStringList &cells)
{
    return {{QStringLiteral("/nowhere/s%1.rka").arg(address.scene), QStringLiteral("Сцена%1").arg(address.scene)},
            address,
            QVector<QString>(cells.begin(), cells.end())};
}

// The "line N" label is what failure messages start with.
CutClip clip(const char *name, qint64 frames, int line)
{
    return {QString::fromUtf8(name), frames, QStringLiteral("line %1").arg(line)};
}

// Plans at 24 frames per second with ',' as the separator. It returns the Failure's text, or an
// empty string when planning does not throw.
QString planFailure(const QVector<CutClip> &clips, const QVector<TimelineScene> &scenes)
{
    try {
        planCut(clips, scenes, 24, u',');
    } catch (const Failure &failure) {
        return failure.text();
    }
    return QString();
}

// Overrides nothing, so the export runs with ExportProgress's own behaviour.
class Progress : public ExportProgress
{
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Inside a helper, a failed QVERIFY returns only from the helper, not from the test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestCutImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Frames the cut holds take its order among the places they held;
    // frames left out keep theirs; lengths become seconds and film frames.
    void plansOrderAndDurations()
    {
        // Scene 1 has six cells. The third and sixth are empty, and the second writes its duration
        // with '.'. No clip names scene 2.
        const QVector<TimelineScene> scenes{
            scene({1, 1, 1, 0}, {f("2,05", "a"), f("1.00", "b"), QString(), f("0,12", "d"), QStringLiteral("e"), QString()}),
            scene({1, 1, 2, 0}, {f("1,00", "x")})};
        // At 24 fps: 12 frames is 0,12 (unchanged), 30 is 1 s 6 f, 53 is 2,05 (unchanged), and 49
        // is 2 s 1 f. The Latin ".png" still name matches frame 2, and "Титр" matches nothing.
        const CutPlan plan = planCut({clip("Ч1-Э1-С1-К004", 12, 1), clip("Титр", 48, 2), clip("ch1-e1-s1-k002.png", 30, 3),
                                      clip("Ч1-Э1-С1-К001", 53, 4), clip("Ч1-Э1-С1-К005", 49, 5)},
                                     scenes, 24, u',');
        QCOMPARE(plan.scenes.size(), 1); // the second scene is not in the cut
        const SceneCut &cut = plan.scenes[0];
        QCOMPARE(cut.frameCount, 6);
        // Places 0, 1, 3, 4 held by the cut's frames in its order 4 2 1 5;
        // frames 3 and 6 (left out) keep theirs.
        QCOMPARE(cut.order, (QVector<int>{3, 1, 2, 0, 4, 5}));
        QCOMPARE(cut.retimes.size(), 2); // frames 1 and 4 keep their lengths
        QCOMPARE(cut.retimes[0].frame, 1);
        QCOMPARE(cut.retimes[0].before, QStringLiteral("1.00"));
        QCOMPARE(cut.retimes[0].after, QStringLiteral("1.06")); // its own separator
        QCOMPARE(cut.retimes[1].frame, 4);
        QCOMPARE(cut.retimes[1].before, QString());
        QCOMPARE(cut.retimes[1].after, QStringLiteral("2,01"));
        QCOMPARE(plan.dropped, (QStringList{QStringLiteral("Ч1-Э1-С1-К003"), QStringLiteral("Ч1-Э1-С1-К006")}));
        // Unmatched clips are reported as the quoted name followed by its line label.
        QCOMPARE(plan.unmatched, QStringList{QStringLiteral("\"Титр\" (line 2)")});
        QCOMPARE(plan.matched, 4);

        SceneGrid grid;
        grid.setCells(scenes[0].frames);
        applyCut(cut, grid);
        // The cells move with their text and pictures. The new lengths are written into them, and
        // "e", which had no duration, gains one.
        QCOMPARE(grid.cells(), (QVector<QString>{f("0,12", "d"), f("1.06", "b"), QString(), f("2,05", "a"),
                                                 QStringLiteral("<q>|2,01</q>e"), QString()}));
    }

    void unchangedCutChangesNothing()
    {
        const QVector<TimelineScene> scenes{scene({1, 1, 1, 0}, {f("2,05", "a"), QString()})};
        // 53 frames restate 2,05, and a one-frame clip for the empty second cell still counts as
        // no change.
        const CutPlan plan = planCut({clip("Ч1-Э1-С1-К001", 53, 1), clip("Ч1-Э1-С1-К002", 1, 2)}, scenes, 24, u',');
        QVERIFY(plan.changesNothing());
        QVERIFY(plan.dropped.isEmpty());
    }

    void refusesCutsThatDoNotFit_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such frame") << "Ч1-Э1-С1-К003" << qint64(5)
                                       << "line 2: clip \"Ч1-Э1-С1-К003\" names frame 3, but scene \"Сцена1\" has 2 frames";
        QTest::newRow("no such scene") << "Ч1-Э2-С1-К001" << qint64(5)
                                       << "line 2: clip \"Ч1-Э2-С1-К001\" names a scene the project does not have";
        QTest::newRow("twice") << "ch1-e1-s1-k001.png" << qint64(5)
                               << "line 2: clip \"ch1-e1-s1-k001.png\" names the same frame as the clip at line 1";
        // 24 × 24 × 3600 = 2073600 frames is one day at 24 fps; one more is refused.
        QTest::newRow("too long") << "Ч1-Э1-С1-К002" << qint64(24) * 24 * 3600 + 1
                                  << "line 2: clip \"Ч1-Э1-С1-К002\" lasts 2073601 frames, longer than a day";
    }
    void refusesCutsThatDoNotFit()
    {
        QFETCH(QString, second);
        QFETCH(qint64, frames);
        QFETCH(QString, message);
        const QVector<TimelineScene> scenes{scene({1, 1, 1, 0}, {f("2,05", "a"), QString()})};
        const QString failure =
            planFailure({clip("Ч1-Э1-С1-К001", 5, 1), {second, frames, QStringLiteral("line 2")}}, scenes);
        QCOMPARE(failure, message);
    }

    void refusesAGridThatChanged()
    {
        const QVector<TimelineScene> scenes{scene({1, 1, 1, 0}, {f("2,05", "a"), f("1,00", "b"), QString()})};
        // The plan is made for a three-cell scene.
        const CutPlan plan = planCut({clip("Ч1-Э1-С1-К002", 5, 1)}, scenes, 24, u',');
        SceneGrid grid(2); // six cells, not three
        grid.setCell(0, QStringLiteral("kept"));
        // applyCut must throw before touching the grid, which the next check confirms.
        QVERIFY_THROWS_EXCEPTION(Failure, applyCut(plan.scenes[0], grid));
        QCOMPARE(grid.cell(0), QStringLiteral("kept"));
    }

    // Out as an edit list with stills, the first two clips swapped in the
    // file, and back: the two frames change places and lengths, the saved
    // scene keeps its previous content as ".old".
    void roundTrip_data()
    {
        QTest::addColumn<TimelineFormat>("format");
        QTest::addColumn<QString>("list");
        QTest::newRow("edl") << TimelineFormat::Edl << "cut.edl";
        QTest::newRow("otio") << TimelineFormat::Otio << "cut.otio";
        QTest::newRow("xmeml") << TimelineFormat::Xmeml << "cut.xml";
        QTest::newRow("mlt") << TimelineFormat::Mlt << "cut.mlt";
    }
    void roundTrip()
    {
        QFETCH(TimelineFormat, format);
        QFETCH(QString, list);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The project folder is "film" inside the temporary directory, so the project file becomes
        // film/film.rka.
        SmallProject project(dir.filePath(QStringLiteral("film")));
        TreeNode *part = project.part(QStringLiteral("Часть1"));
        TreeNode *episode = project.episode(part, QStringLiteral("Эпизод1"));
        const QStringList first{f("2,05", "один"), f("1,00", "два"), f("0,12", "три")};
        project.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("frame-1.rka"), first);
        project.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("frame-2.rka"), {f("3,00", "ночь")});
        const QString projectFile = project.save();
        const QString scenePath = project.frames + QStringLiteral("frame-1.rka");
        const QByteArray sceneBefore = readFile(scenePath);

        TimelineRequest request;
        request.projectFolder = project.folder;
        request.out = dir.filePath(list);
        // The stills go into a folder derived from the list's path.
        request.mediaFolder = defaultMediaFolder(request.out);
        request.format = format;
        request.style.baseFont = QGuiApplication::font();
        request.name = QStringLiteral("film");
        const QVector<TimelineScene> scenes = readAllTimelineScenes(project.tree, project.frames);
        Progress progress;
        const ExportOutcome outcome = exportTimeline(scenes, request, progress);
        QCOMPARE(int(outcome.status), int(ExportOutcome::Status::Done));
        QCOMPARE(outcome.written, 18); // every cell of two three-row scenes

        // Each still is the frame as the animatic draws it, without caption.
        FramePictures pictures(project.folder);
        FrameComposer composer(request.style, pictures);
        QImage expected(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        // Frame 2's expected still is composed at the animatic's size and compared with the PNG
        // the export wrote under its Latin name.
        composer.compose(expected, first[1]);
        const QImage still(request.mediaFolder + QStringLiteral("/ch1-e1-s1-k002.png"));
        QCOMPARE(still.convertToFormat(QImage::Format_RGB32), expected);

        // The editor swaps the first two clips.
        QByteArray bytes = readFile(request.out);
        QVERIFY(bytes.contains("Ч1-Э1-С1-К001"));
        // "@" holds the first name during the swap, so the second replace does not catch the names
        // the first one wrote.
        bytes.replace("Ч1-Э1-С1-К001", "@").replace("Ч1-Э1-С1-К002", "Ч1-Э1-С1-К001").replace("@", "Ч1-Э1-С1-К002");
        writeFile(request.out, bytes);

        // Project file, list, 24 fps, ',' separator, and true for a dry run, which is the field
        // the next steps switch off.
        CutImportRequest back{projectFile, request.out, 24, u',', true};
        const CutPlan dry = importCut(back);
        // Only scene 1 is planned to change; scene 2's single clip is untouched.
        QCOMPARE(dry.scenes.size(), 1);
        QCOMPARE(readFile(scenePath), sceneBefore); // a dry run writes nothing

        back.dryRun = false;
        importCut(back);
        const QVector<QString> cells = SceneFileReader::readFile(scenePath).frames();
        // The frames swap places and take the lengths of the clips that now name them: "два" gets
        // 2,05.
        QCOMPARE(cells.mid(0, 3), (QVector<QString>{f("2,05", "два"), f("1,00", "один"), f("0,12", "три")}));
        // The previous content is kept as ".old", no working copy is left behind, and the
        // unchanged scene gets no ".old".
        QCOMPARE(readFile(ProjectLayout::oldOf(scenePath)), sceneBefore);
        QVERIFY(!QFile::exists(ProjectLayout::workingCopyOf(scenePath)));
        QVERIFY(!QFile::exists(ProjectLayout::oldOf(project.frames + QStringLiteral("frame-2.rka"))));
    }

    // Unsaved edits in the project: the cut would be mixed with them.
    void refusesAProjectWithWorkingCopies()
    {
        QTemporaryDir dir;
        SmallProject project(dir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("Ч")), QStringLiteral("Э"));
        project.scene(episode, QStringLiteral("С"), QStringLiteral("frame-1.rka"), {f("1,00", "a")});
        const QString projectFile = project.save();
        const QString scenePath = project.frames + QStringLiteral("frame-1.rka");
        // A working copy beside the scene file stands for unsaved edits.
        QVERIFY(QFile::copy(scenePath, ProjectLayout::workingCopyOf(scenePath)));
        const QString list = dir.filePath(QStringLiteral("cut.edl"));
        // A one-event EDL: a two-second clip naming frame 1 of the only scene.
        writeFile(list, "001  AX V C 00:00:00:00 00:00:02:00 01:00:00:00 01:00:02:00\n* FROM CLIP NAME: Ч1-Э1-С1-К001\n");
        const QByteArray before = readFile(scenePath);
        // The real import refuses while the working copy exists and leaves the scene file byte for
        // byte as before.
        QVERIFY_THROWS_EXCEPTION(Failure, importCut({projectFile, list, 24, u',', false}));
        QCOMPARE(readFile(scenePath), before);
        // A dry run only reads, and says what would change.
        QCOMPARE(importCut({projectFile, list, 24, u',', true}).scenes.size(), 1);
    }
};

// Creates the application object before the tests run; roundTrip reads QGuiApplication::font() and
// draws images, which need it.
QTEST_MAIN(TestCutImport)
#include "tst_cutimport.moc"
