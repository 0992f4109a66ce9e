/*
 * Checks that ScreenplayProject::write turns a parsed Fountain screenplay into a project folder
 * that the program's own loaders read back. The folder holds a project file, a frames folder with
 * one scene-grid file per scene, and the images, images/tub and backup folders. Each case writes
 * into a fresh QTemporaryDir and reads the result through ProjectFile, XmlConfig, SceneGridFile
 * and FrameCell rather than checking bytes. Every write gets the fixed time Now, so scene file
 * names can be compared literally. Further cases cover grid sizing, a thousand empty scenes,
 * refusal of an occupied or parentless target, and progress counting and cancellation, the
 * refusals and cancellation checking that nothing is left behind.
 */
#include "import/FountainReader.h"
#include "import/ScreenplayProject.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed moment, so the scene file names built from it are known in advance: the first scene's
// name ends in the millisecond 400 and the eighth in 407.
const QDateTime Now(QDate(2026, 12, 17), QTime(10, 20, 30, 400));

// Parses the tram.fountain fixture from the source tree, passing Now's date to the reader; the
// checks below rely on its shape of two parts, three episodes, eight scenes and thirteen frames.
Screenplay fixture()
{
    return FountainReader::readFile(QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain"),
                                    Now.date());
}

// Names in a folder, hidden ones included so a leftover hidden folder would show, sorted by name
// so lists compare in a fixed order; a missing folder gives an empty list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestScreenplayProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesAProjectTheProgramReads()
    {
        QTemporaryDir dir;
        const Screenplay play = fixture();
        const QString folder = dir.filePath(QStringLiteral("tram"));
        // Made carries the path of the written project file and the counts of what was written,
        // pinned below to the fixture's shape.
        const ScreenplayProject::Made made = ScreenplayProject::write(play, folder, Now);

        QCOMPARE(made.projectFile, folder + QStringLiteral("/tram.rka"));
        QCOMPARE(made.parts, 2);
        QCOMPARE(made.episodes, 3);
        QCOMPARE(made.scenes, 8);
        QCOMPARE(made.frames, 13);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("tram")}); // no scratch folder left
        // Every folder of the project layout must exist even though no scene has a picture.
        for (const char *sub : {"frames", "images", "images/tub", "backup"})
            QVERIFY2(QFileInfo(folder + u'/' + QLatin1String(sub)).isDir(), sub);

        ProjectTree tree;
        // Loading through ProjectFile shows the written file is one the program accepts;
        // framesFolderPath must point into the new folder and end with a slash.
        const ProjectFile::LoadResult loaded = ProjectFile::loadFile(made.projectFile, tree);
        QVERIFY(loaded.typeOk);
        QCOMPARE(loaded.framesFolderPath, folder + QStringLiteral("/frames/"));
        QCOMPARE(tree.workInfo(), play.info);
        // The loaded tree comes back with a scene node selected, the one named Сцена1, not a part
        // or an episode.
        QCOMPARE(tree.selected()->level(), int(TreeNode::Scene));
        QCOMPARE(tree.selected()->name, QStringLiteral("Сцена1"));

        QStringList files;
        int part = 0;
        // Walks the tree and the screenplay side by side: part, episode and scene names must match
        // in order, and each scene node names its grid file, which is loaded and compared cell by
        // cell.
        for (const ScreenplayPart &p : play.parts) {
            const TreeNode *partNode = tree.part(part++);
            QCOMPARE(partNode->name, p.name);
            QCOMPARE(partNode->childCount(), int(p.episodes.size()));
            for (int e = 0; e < partNode->childCount(); ++e) {
                const TreeNode *episodeNode = partNode->child(e);
                QCOMPARE(episodeNode->name, p.episodes[size_t(e)].name);
                QCOMPARE(episodeNode->childCount(), int(p.episodes[size_t(e)].scenes.size()));
                for (int s = 0; s < episodeNode->childCount(); ++s) {
                    const TreeNode *sceneNode = episodeNode->child(s);
                    const ScreenplayScene &scene = p.episodes[size_t(e)].scenes[size_t(s)];
                    QCOMPARE(sceneNode->name, scene.name);
                    files << sceneNode->file;
                    SceneGrid grid;
                    QVERIFY(SceneGridFile::load(XmlConfig::load(folder + QStringLiteral("/frames/") + sceneNode->file),
                                                grid)
                                .isEmpty());
                    QCOMPARE(grid.rowCount(), SceneGrid::RowsPerPage); // the fixture's scenes fit one page
                    for (int f = 0; f < grid.frameCount(); ++f) {
                        const FrameCell cell = FrameCell::parse(grid.cell(f));
                        // QStringList::value gives an empty string past the end, so every cell
                        // after a scene's last frame must be empty.
                        QCOMPARE(cell.text, scene.frames.value(f));
                        QVERIFY(cell.picture.isEmpty());
                        QVERIFY(cell.duration.isEmpty());
                    }
                }
            }
        }
        // Files were collected in tree order, so equality with the name-sorted folder listing also
        // proves that tree order and name order agree and that no other file sits in frames.
        QCOMPARE(files.first(), QStringLiteral("frame-2026-12-17-10-20-30-400.rka"));
        QCOMPARE(files.last(), QStringLiteral("frame-2026-12-17-10-20-30-407.rka"));
        QCOMPARE(entriesOf(folder + QStringLiteral("/frames")), files);
    }

    // Each row gives a frame count and the grid rows it needs; the numbers imply three frames per
    // row rounded up and never fewer than three rows, so 10 frames need 4 rows and 30 need 10.
    void scenesGetTheRowsTheirFramesNeed_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("rows");
        QTest::newRow("none: a new scene's page") << 0 << 3;
        QTest::newRow("nine: one page") << 9 << 3;
        QTest::newRow("ten: a fourth row") << 10 << 4;
        QTest::newRow("thirty") << 30 << 10;
    }

    void scenesGetTheRowsTheirFramesNeed()
    {
        QFETCH(int, frames);
        QFETCH(int, rows);
        Screenplay play;
        // One part holding one episode holding one scene named S with no frames yet.
        play.parts.push_back({QStringLiteral("P"), {{QStringLiteral("E"), {{QStringLiteral("S"), {}}}}}});
        QStringList &texts = play.parts[0].episodes[0].scenes[0].frames;
        for (int i = 0; i < frames; ++i)
            texts << QStringLiteral("кадр %1 </q> | с разметкой").arg(i);
        QTemporaryDir dir;
        const ScreenplayProject::Made made = ScreenplayProject::write(play, dir.filePath(QStringLiteral("p")), Now);
        ProjectTree tree;
        ProjectFile::loadFile(made.projectFile, tree);
        SceneGrid grid;
        // The scene's file is found through the loaded tree, as the program finds it, not by
        // building its name.
        SceneGridFile::load(XmlConfig::load(dir.filePath(QStringLiteral("p/frames/")) + tree.part(0)->child(0)->child(0)->file),
                            grid);
        QCOMPARE(grid.rowCount(), rows);
        for (int i = 0; i < frames; ++i)
            QCOMPARE(FrameCell::parse(grid.cell(i)).text, texts.at(i));
        for (int i = frames; i < grid.frameCount(); ++i)
            QVERIFY(grid.cell(i).isEmpty());
    }

    // A thousand scenes sharing one name and one write time must still land in a thousand separate
    // files, and the summary must count all of them as scenes without frames.
    void thousandScenesGetThousandFiles()
    {
        Screenplay play;
        play.parts.push_back({QStringLiteral("P"), {{QStringLiteral("E"), {}}}});
        for (int i = 0; i < 1000; ++i)
            play.parts[0].episodes[0].scenes.push_back({QStringLiteral("INT."), {}});
        QTemporaryDir dir;
        const ScreenplayProject::Made made = ScreenplayProject::write(play, dir.filePath(QStringLiteral("p")), Now);
        QCOMPARE(made.scenes, 1000);
        QCOMPARE(made.scenesWithoutFrames, 1000);
        QCOMPARE(entriesOf(dir.filePath(QStringLiteral("p/frames"))).size(), 1000);
        QVERIFY(made.summary().contains(QStringLiteral("сцен без кадров: 1000")));
    }

    void refusesAFolderThatIsThere_data()
    {
        QTest::addColumn<bool>("asFile");
        QTest::newRow("folder") << false;
        QTest::newRow("file") << true;
    }

    // Whether the target is an empty folder or a plain file, write must throw a Failure naming the
    // target and leave things as they were: nothing new beside it, and an existing folder still
    // empty.
    void refusesAFolderThatIsThere()
    {
        QFETCH(bool, asFile);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("tram"));
        if (asFile) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkdir(target));
        }
        try {
            ScreenplayProject::write(fixture(), target, Now);
            QFAIL("wrote over what was there");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains(target), qPrintable(failure.text()));
        }
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("tram")});
        if (!asFile)
            QVERIFY(entriesOf(target).isEmpty());
    }

    // The writing counts its scenes as it goes; stopped at the scene the
    // count reached, it leaves no folder, hidden or not.
    void stopsBetweenScenesLeavingNothing_data()
    {
        QTest::addColumn<int>("stopAfter");
        QTest::newRow("before the first") << 0;
        QTest::newRow("after the third") << 3;
    }
    void stopsBetweenScenesLeavingNothing()
    {
        QFETCH(int, stopAfter);
        QTemporaryDir dir;
        // With stopAfter 0 the flag is set before writing starts, so the callback never runs;
        // otherwise the callback raises it once done reaches stopAfter, here after the third of
        // eight scenes.
        std::atomic<bool> cancel{stopAfter == 0};
        QList<int> counts;
        const ScreenplayProject::Made made = ScreenplayProject::write(fixture(), dir.filePath(QStringLiteral("tram")),
                                                                      Now, &cancel, [&](int done, int total) {
                                                                          QCOMPARE(total, 8);
                                                                          counts << done;
                                                                          if (done == stopAfter)
                                                                              cancel.store(true);
                                                                      });
        // A cancelled write returns a Made with an empty project file path, makes no callback
        // after the stop, and leaves the parent folder empty.
        QVERIFY(made.projectFile.isEmpty());
        QCOMPARE(counts.size(), stopAfter);
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    void countsEveryScene()
    {
        QTemporaryDir dir;
        QList<int> counts;
        // Without a cancel flag the callback still runs once per scene, done counting up from 1 to
        // the fixture's eight.
        ScreenplayProject::write(fixture(), dir.filePath(QStringLiteral("tram")), Now, nullptr,
                                 [&](int done, int) { counts << done; });
        QCOMPARE(counts, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    }

    void refusesAMissingParent()
    {
        QTemporaryDir dir;
        // The parent folder "no" does not exist; write must throw rather than create it, and the
        // temporary folder stays empty.
        QVERIFY_THROWS_EXCEPTION(Failure, ScreenplayProject::write(fixture(), dir.filePath(QStringLiteral("no/tram")), Now));
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScreenplayProject)
#include "tst_screenplayproject.moc"
