/*
 * Checks ProjectFile's mapping between a ProjectTree and an XmlConfig. It covers the exact XML
 * written for a small tree, a save and load round trip on disk that must reproduce the same bytes,
 * and how a stored selection index is reported and clamped. It also covers lenient reading of
 * files with missing or excess data, and which files are refused. Most tests start from
 * buildSmallTree, whose three levels give absolute indices 0 for the part, 1 for the episode and 2
 * for the scene. A wrong type clears the tree and reports typeOk false, while an excessive node
 * count throws Failure and leaves the tree as it was.
 */
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "base/Failure.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Part "Часть 1" > Episode "Эпизод 1" > Scene "Сцена 1" with its grid file.
void buildSmallTree(ProjectTree &tree)
{
    // A null parent makes a top-level part.
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть 1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод 1"));
    // The scene name carries characters that the XML must escape.
    TreeNode *scene = tree.appendNode(episode, QStringLiteral("Сцена 1 <ночь> & \"день\""));
    tree.setSceneFile(scene, QStringLiteral("frame-2019-03-04-12-05-33-07.rka"));
    // The scene's absolute index, 2, is what the file stores as selected.
    tree.setSelected(scene);
    WorkInfo info;
    info.title = QStringLiteral("Фильм");
    info.authors = QStringLiteral("Иванов");
    // The CRLF in info is written as character references so the attribute keeps both characters.
    info.info = QStringLiteral("строка 1\r\nстрока 2");
    info.copyright = QStringLiteral("©");
    info.date = WorkInfo::fromDayNumber(46005);
    tree.setWorkInfo(info);
}

QStringList describe(const ProjectTree &tree)
{
    QStringList out;
    // One line per node in tree order as level, name and file, so two trees compare by content. A
    // node with no file ends in a space.
    for (const TreeNode *n : tree.nodesInOrder())
        out << QString::number(n->level()) + u' ' + n->name + u' ' + n->file;
    return out;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exactLayout()
    {
        ProjectTree tree;
        buildSmallTree(tree);
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<CONFIG>\n"
            "  <file version=\"1\"/>\n"
            "  <tree>\n"
            "    <options type=\"episodes\" path=\"/p/film/frames/\" selected=\"2\"/>\n"
            "    <ai title=\"Фильм\" autors=\"Иванов\" info=\"строка 1&#13;&#10;строка 2\" copyright=\"©\" date=\"46005\"/>\n"
            "    <parts count=\"1\"/>\n"
            "    <part0 episodes=\"1\" name=\"Часть 1\">\n"
            "      <episode0 scenes=\"1\" name=\"Эпизод 1\">\n"
            "        <scene0 name=\"Сцена 1 &lt;ночь&gt; &amp; &quot;день&quot;\" file=\"frame-2019-03-04-12-05-33-07.rka\"/>\n"
            "      </episode0>\n"
            "    </part0>\n"
            "  </tree>\n"
            "</CONFIG>\n";
        // Compared as text so a failure shows readable XML. The frames path is the given folder
        // plus frames/.
        QCOMPARE(QString::fromUtf8(ProjectFile::toConfig(tree, QStringLiteral("/p/film/")).serialize()),
                 QString::fromUtf8(expected));
    }

    void roundTripOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("film.rka"));
        ProjectTree tree;
        buildSmallTree(tree);
        // The third argument is the project folder; loading reports frames/ under it as the frames
        // folder.
        ProjectFile::save(tree, path, dir.path() + u'/');
        const QByteArray first = XmlConfig::load(path).serialize();

        ProjectTree back;
        const ProjectFile::LoadResult r = ProjectFile::loadFile(path, back);
        QVERIFY(r.typeOk);
        QCOMPARE(r.framesFolderPath, dir.path() + QLatin1String("/frames/"));
        QCOMPARE(describe(back), describe(tree));
        QCOMPARE(back.workInfo(), tree.workInfo());
        QCOMPARE(back.absoluteIndex(back.selected()), 2);
        ProjectFile::save(back, path, dir.path() + u'/');
        // Saving the loaded tree again must give the same serialized XML.
        QCOMPARE(XmlConfig::load(path).serialize(), first);

        // An empty tree writes nothing and leaves the file alone.
        ProjectFile::save(ProjectTree(), path, dir.path() + u'/');
        QCOMPARE(XmlConfig::load(path).serialize(), first);
        // A missing file throws Failure instead of returning a result.
        QVERIFY_THROWS_EXCEPTION(Failure, ProjectFile::loadFile(dir.filePath(QStringLiteral("none.rka")), back));
    }

    void storedSelection_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("scene") << 2 << 2;
        QTest::newRow("episode") << 1 << 1;
        QTest::newRow("part") << 0 << 0;
        // Out of range: the first scene, so the user lands on frames.
        QTest::newRow("past the end") << 9 << 2;
        // A negative index is clamped the same way.
        QTest::newRow("negative") << -3 << 2;
    }
    void storedSelection()
    {
        QFETCH(int, stored);
        QFETCH(int, selected);
        ProjectTree tree;
        buildSmallTree(tree);
        XmlConfig c = ProjectFile::toConfig(tree, QStringLiteral("/p/"));
        c.setValue(u"tree/options/selected", stored);
        ProjectTree back;
        // storedSelection reports the stored number as is, even when it is out of range; only the
        // tree's selection is clamped.
        QCOMPARE(ProjectFile::load(c, back).storedSelection, stored);
        QCOMPARE(back.absoluteIndex(back.selected()), selected);
    }

    void foreignAndDamagedFiles()
    {
        // Missing file attribute, fractional date, counts larger than the
        // elements present, Windows frames path.
        const QByteArray xml = "<CONFIG><tree><options type='episodes' path='C:\\film\\frames\\'/>"
                               "<ai date='46005,5'/><parts count='2'/>"
                               "<part0 episodes='1' name='A'><episode0 scenes='2' name='E'>"
                               "<scene0 name='S'/></episode0></part0></tree></CONFIG>";
        ProjectTree tree;
        const auto r = ProjectFile::load(XmlConfig::parse(xml), tree);
        QVERIFY(r.typeOk);
        // The Windows path with backslashes is returned unchanged.
        QCOMPARE(r.framesFolderPath, QStringLiteral("C:\\film\\frames\\"));
        // The fractional date does not load as 46005; the test expects day 42736 instead.
        QCOMPARE(tree.workInfo().date, WorkInfo::fromDayNumber(42736));
        // The missing second scene and second part are created empty, so the declared counts, not
        // the elements present, decide the tree's shape.
        QCOMPARE(describe(tree), (QStringList{QStringLiteral("0 A "), QStringLiteral("1 E "), QStringLiteral("2 S "),
                                               QStringLiteral("2  "), QStringLiteral("0  ")}));
        // A scene without a file attribute is saved back with an empty one.
        QVERIFY(ProjectFile::toConfig(tree, QStringLiteral("/")).contains(u"tree/part0/episode0/scene0/file"));
    }

    void someNodesNotInTheFileStillLoad()
    {
        // One part and one episode are in the file; its MaxMissingNodes - 1 declared scenes are
        // not.
        const QByteArray xml = "<CONFIG><tree><options type='episodes'/><parts count='1'/><part0 episodes='1'>"
                               "<episode0 scenes='" + QByteArray::number(ProjectFile::MaxMissingNodes - 1) + "'/>"
                               "</part0></tree></CONFIG>";
        ProjectTree tree;
        QVERIFY(ProjectFile::load(XmlConfig::parse(xml), tree).typeOk);
        // Part and episode plus the missing scenes make MaxMissingNodes + 1 nodes.
        QCOMPARE(tree.nodeCount(), ProjectFile::MaxMissingNodes + 1);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("throws");
        QTest::newRow("scene grid file") << QByteArray("<CONFIG><grid version='3'/></CONFIG>") << false;
        // The type check is case-sensitive: 'Episodes' is not accepted.
        QTest::newRow("other type") << QByteArray("<CONFIG><tree><options type='Episodes' path='/x/'/></tree></CONFIG>") << false;
        // Two billion declared parts throw Failure.
        QTest::newRow("two billion parts") << QByteArray("<CONFIG><tree><options type='episodes'/><parts count='2000000000'/></tree></CONFIG>") << true;
        // Two parts declaring 150000 episodes each, 300000 nodes, none of which the file holds.
        QTest::newRow("nested counts") << QByteArray("<CONFIG><tree><options type='episodes'/><parts count='2'/>"
                                                     "<part0 episodes='150000'/><part1 episodes='150000'/></tree></CONFIG>") << true;
        // Eighty bytes must not become a tree of many megabytes: nodes the
        // file does not hold are allowed only up to a bound.
        QTest::newRow("many nodes not in the file") << QByteArray("<CONFIG><tree><options type='episodes'/><parts count='150000'/></tree></CONFIG>") << true;
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, throws);
        ProjectTree tree;
        // A filled tree first, so the test can see whether a failed load touched it.
        buildSmallTree(tree);
        const auto before = describe(tree);
        if (throws) {
            // Refused before the tree is touched.
            QVERIFY_THROWS_EXCEPTION(Failure, ProjectFile::load(XmlConfig::parse(xml), tree));
            QCOMPARE(describe(tree), before);
        } else {
            // A file of the wrong type gives typeOk false and leaves the tree empty.
            QVERIFY(!ProjectFile::load(XmlConfig::parse(xml), tree).typeOk);
            QVERIFY(tree.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
