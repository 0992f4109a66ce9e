// `storyfold export timeline` and `storyfold import timeline` run as scripts
// run them: the real binary, without a display, on a copy of the example
// project; the list edited in between as an editor would.
#include "ProjectCopy.h"

#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "formats/SceneFileReader.h"
#include "model/ProjectTree.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text part of a cell: what moves with the frame.
QString cellText(const QString &cell)
{
    // Keeps the cell from "</q>" onwards and drops what comes before it, so a swap is checked on
    // the text alone.
    return cell.mid(cell.indexOf(QStringLiteral("</q>")));
}

} // namespace

class TestTimelineCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;

    struct Run
    {
        int exitCode;
        QString out;
        QString err;
    };

    static Run run(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the binary gets no display, as when a script runs it from a
        // terminal.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), args);
        // A run that takes longer than 120 s reports exit code -1 with "timed out". A crash also
        // gives -1.
        if (!p.waitForFinished(120000))
            return {-1, {}, QStringLiteral("timed out")};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // An empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The scene grid file of part 1, episode 1, scene 1: where the first
    // clips' frames live.
    QString firstScene() const
    {
        ProjectTree tree;
        ProjectFile::loadFile(m_project, tree);
        // A project without part 1, episode 1 or scene 1 gives an empty path, which the test
        // checks.
        if (tree.isEmpty() || tree.part(0)->childCount() == 0 || tree.part(0)->child(0)->childCount() == 0)
            return QString();
        return ProjectLayout::framesFolder(QFileInfo(m_project).absolutePath()) + tree.part(0)->child(0)->child(0)->file;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The copy is made once and shared by every test, and exportsAndTakesTheCutBack rewrites
        // its first scene.
        m_project = copyExampleProject(m_dir.filePath(QStringLiteral("demo")));
        QVERIFY(!m_project.isEmpty());
    }

    void exportsAndTakesTheCutBack()
    {
        const QString list = m_dir.filePath(QStringLiteral("cut.edl"));
        const Run exported = run({QStringLiteral("export"), QStringLiteral("timeline"), m_project,
                                  QStringLiteral("--format"), QStringLiteral("edl"), QStringLiteral("--out"), list});
        QCOMPARE(exported.exitCode, 0);
        QVERIFY2(exported.err.contains(QStringLiteral(" clips written")), qPrintable(exported.err));
        // Export also writes the frame pictures into a folder named after the list, beside it.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("cut_media/ch1-e1-s1-k001.png"))));

        // The editor swaps the first two clips.
        QByteArray edl = readAll(list);
        // The swap goes through "@": K001 becomes "@", K002 becomes K001, then "@" becomes K002.
        edl.replace("Ч1-Э1-С1-К001", "@").replace("Ч1-Э1-С1-К002", "Ч1-Э1-С1-К001").replace("@", "Ч1-Э1-С1-К002");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(edl);
        file.close();

        const QString scene = firstScene();
        QVERIFY(!scene.isEmpty());
        const QVector<QString> before = SceneFileReader::readFile(scene).frames();
        // The raw bytes are kept to prove the dry run writes nothing and to compare with the copy
        // kept at oldOf.
        const QByteArray sceneBytes = readAll(scene);
        const Run dry = run({QStringLiteral("import"), QStringLiteral("timeline"), m_project, list,
                             QStringLiteral("--dry-run")});
        QCOMPARE(dry.exitCode, 0);
        // After the swap the list starts with clip 2, then clip 1.
        QVERIFY2(dry.out.contains(QStringLiteral("new order of frames: 2 1 ")), qPrintable(dry.out));
        QVERIFY2(dry.out.contains(QStringLiteral("dry run, nothing written")), qPrintable(dry.out));
        QCOMPARE(readAll(scene), sceneBytes);

        const Run imported = run({QStringLiteral("import"), QStringLiteral("timeline"), m_project, list});
        QCOMPARE(imported.exitCode, 0);
        QVERIFY2(imported.out.contains(QStringLiteral("1 scenes changed")), qPrintable(imported.out));
        const QVector<QString> after = SceneFileReader::readFile(scene).frames();
        // From the third frame on, every cell is untouched. Only the first two texts trade places.
        QCOMPARE(after.mid(2), before.mid(2));
        QCOMPARE(cellText(after.at(0)), cellText(before.at(1)));
        QCOMPARE(cellText(after.at(1)), cellText(before.at(0)));
        // The scene's previous bytes are kept at ProjectLayout::oldOf(scene).
        QCOMPARE(readAll(ProjectLayout::oldOf(scene)), sceneBytes);
    }

    void refusesABadListNamingTheLine()
    {
        const QString list = m_dir.filePath(QStringLiteral("ntsc.edl"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TITLE: cut\nFCM: DROP FRAME\n");
        file.close();
        const Run r = run({QStringLiteral("import"), QStringLiteral("timeline"), m_project, list});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("ntsc.edl, line 2: drop-frame timecode")), qPrintable(r.err));
        const Run unknown = run({QStringLiteral("import"), QStringLiteral("nothing"), m_project, list});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.err.contains(QStringLiteral("unknown kind \"nothing\"")));
    }
};

// No application GUI is needed, since only the separate binary is run.
QTEST_GUILESS_MAIN(TestTimelineCommands)
#include "tst_timelinecommands.moc"
