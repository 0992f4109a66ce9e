// Runs `storyfold import …` the way scripts use it.
#include "ProjectCopy.h"
#include "SmallProject.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestImportCommand : public QObject
{
    Q_OBJECT
private:
    struct Run
    {
        int exitCode;
        QString out;
        QString err;
    };
    // Each call starts a fresh process of the built binary with "import" put before the arguments,
    // so run({"csv", …}) runs "import csv …". It waits up to 60 s and decodes both output streams
    // as UTF-8.
    static Run run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), QStringList{QStringLiteral("import")} + args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    // Imports the fixture screenplay into a new folder and checks the summary counts on standard
    // output. It then checks that the separate info command exits 0 on the written project file,
    // and that a second import into the same folder is refused.
    void fountainMakesAProjectTheInfoCommandReads()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("tram"));
        const Run made = run({QStringLiteral("fountain"),
                              QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain"),
                              QStringLiteral("--out"), folder});
        QCOMPARE(made.exitCode, 0);
        QVERIFY2(made.out.contains(QStringLiteral("частей 2, эпизодов 3, сцен 8, кадров 13")), qPrintable(made.out));

        // Started directly rather than through run(), because run() always puts "import" first.
        QProcess info;
        info.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"),
                   {QStringLiteral("info"), folder + QStringLiteral("/tram.rka")});
        info.waitForFinished(30000);
        QCOMPARE(info.exitCode(), 0); // a clean project: no problem found

        // The folder exists now, so the same command must fail with exit code 2 and name the
        // folder on standard error.
        const Run again = run({QStringLiteral("fountain"),
                               QStringLiteral(STORYFOLD_SOURCE_DIR "/tests/import/fixtures/tram.fountain"),
                               QStringLiteral("--out"), folder});
        QCOMPARE(again.exitCode, 2);
        QVERIFY2(again.err.contains(folder), qPrintable(again.err));
    }

    // Each row holds the arguments after "import" and a piece of text that standard error must
    // contain. usageAndRefusals expects exit code 2 and empty standard output for every row.
    void usageAndRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("no kind") << QStringList{} << "usage:";
        QTest::newRow("unknown kind") << QStringList{"word"} << "storyfold import csv";
        QTest::newRow("fountain without --out") << QStringList{"fountain", "a.fountain"} << "usage: storyfold import fountain";
        QTest::newRow("csv without --scene") << QStringList{"csv", "p.rka", "t.csv"} << "usage: storyfold import csv";
        QTest::newRow("csv scene not a number") << QStringList{"csv", "p.rka", "--scene", "x", "t.csv"} << "usage: storyfold import csv";
        // The only row whose arguments are well formed; it fails on reading the script, and the
        // message starts with the path as given.
        QTest::newRow("missing script") << QStringList{"fountain", "none.fountain", "--out", "x"} << "none.fountain: нет такого файла";
    }

    void usageAndRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        const Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    // Builds a project with a single scene S1 and writes a one-line CSV. The first field is
    // quoted, so the '|' inside the frame markup is not taken as a separator. The result is read
    // back from the scene file on disk, not from the command's output.
    void csvSetsTheSceneTexts()
    {
        QTemporaryDir dir;
        SmallProject project(dir.filePath(QStringLiteral("film")));
        TreeNode *episode = project.episode(project.part(QStringLiteral("P")), QStringLiteral("E"));
        project.scene(episode, QStringLiteral("S1"), QStringLiteral("frame-1.rka"), {QStringLiteral("one")});
        const QString projectFile = project.save();
        const QString csv = dir.filePath(QStringLiteral("t.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"<q>|2,00</q>first\"|second|\r\n");
        file.close();

        const Run r = run({QStringLiteral("csv"), projectFile, QStringLiteral("--scene"), QStringLiteral("1"), csv});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("S1: ")), qPrintable(r.out));
        SceneGrid grid;
        SceneGridFile::load(XmlConfig::load(project.frames + QStringLiteral("frame-1.rka")), grid);
        QCOMPARE(grid.cell(0), FrameCell::format(QStringLiteral("first"), QString(), QStringLiteral("2,00")));
        QCOMPARE(grid.cell(1), QStringLiteral("second"));
    }
};

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
