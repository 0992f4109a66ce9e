// Which scenes a print run or an export covers, by the scope chosen and the
// selected tree node, and the two messages that stop it.
#include "ScriptedDialogs.h"

#include "model/ProjectTree.h"
#include "output/ExportScope.h"

#include <QtTest>

namespace {
// Часть1 { Эпизод1 { С1, С2 }, Эпизод2 { С3 } }, Часть2 { Эпизод3 { С4, С5 (no file) } }
struct Tree
{
    // Shared by every row. setSelected and setSceneFile are applied to it by each test.
    ProjectTree tree;
    // Builds two parts, three episodes and five scenes in the order shown in the comment above. С5
    // is appended without a scene file, so exports find no file for it.
    Tree()
    {
        TreeNode *p1 = tree.appendNode(nullptr, QStringLiteral("Часть1"));
        TreeNode *e1 = tree.appendNode(p1, QStringLiteral("Эпизод1"));
        scene(e1, "С1");
        scene(e1, "С2");
        scene(tree.appendNode(p1, QStringLiteral("Эпизод2")), "С3");
        TreeNode *p2 = tree.appendNode(nullptr, QStringLiteral("Часть2"));
        TreeNode *e3 = tree.appendNode(p2, QStringLiteral("Эпизод3"));
        scene(e3, "С4");
        tree.appendNode(e3, QStringLiteral("С5"));
    }
    // Appends a scene under the episode and gives it a file named after the scene plus ".rka".
    void scene(TreeNode *episode, const char *name)
    {
        TreeNode *node = tree.appendNode(episode, QString::fromUtf8(name));
        tree.setSceneFile(node, QString::fromUtf8(name) + QStringLiteral(".rka"));
    }
    // Returns the first node in tree order whose name matches, or nullptr when none does.
    TreeNode *find(const QString &name) const
    {
        for (TreeNode *n : tree.nodesInOrder())
            if (n->name == name)
                return n;
        return nullptr;
    }
};

// Shown when the episode scope is used while a part is selected. The text must match character for
// character, line breaks included.
const QString EpisodeMessage = QStringLiteral(
    "Экспор остановлен.\rВначале: выберите эпизод в меню: \r\"раскадровка/части-эпизоды-сцены\" \rИ только потом "
    "запускайте экспорт");
// Shown for the scene scope when an episode or a part is selected instead of a scene.
const QString SceneMessage = QStringLiteral(
    "Экспор остановлен.\rВначале: выберите сцену в меню: \r\"раскадровка/части-эпизоды-сцены\" \rИ только потом "
    "запускайте экспорт");
} // namespace

class TestExportScope : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Scope values 0 to 3 are cast to ExportScope. The rows show 0 covering all scenes, 1 the
    // part, 2 the episode and 3 the scene of the selected node. Each title joins the part, episode
    // and scene names with spaces.
    void scenesOfScope_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("message");
        const QString a = QStringLiteral("Часть1 Эпизод1 С1"), b = QStringLiteral("Часть1 Эпизод1 С2"),
                      c = QStringLiteral("Часть1 Эпизод2 С3"), d = QStringLiteral("Часть2 Эпизод3 С4");
        // С5 has no file, so even the full scope lists only four scenes.
        QTest::newRow("all") << 0 << "С3" << QStringList{a, b, c, d} << QString();
        QTest::newRow("all, nothing selected") << 0 << "" << QStringList{a, b, c, d} << QString();
        QTest::newRow("part of a scene") << 1 << "С4" << QStringList{d} << QString();
        // For scope 1, a selected episode or scene stands for the part that holds it. With nothing
        // selected, the first part is used.
        QTest::newRow("part of an episode") << 1 << "Эпизод2" << QStringList{a, b, c} << QString();
        QTest::newRow("part itself") << 1 << "Часть2" << QStringList{d} << QString();
        QTest::newRow("part, nothing selected: the first") << 1 << "" << QStringList{a, b, c} << QString();
        QTest::newRow("episode of a scene") << 2 << "С2" << QStringList{a, b} << QString();
        QTest::newRow("episode itself") << 2 << "Эпизод2" << QStringList{c} << QString();
        QTest::newRow("episode, a part selected") << 2 << "Часть1" << QStringList{} << EpisodeMessage;
        // With nothing selected, the episode and scene scopes give no scenes and show no message,
        // unlike a wrong kind of selection.
        QTest::newRow("episode, nothing selected") << 2 << "" << QStringList{} << QString();
        QTest::newRow("scene") << 3 << "С3" << QStringList{c} << QString();
        QTest::newRow("scene without file") << 3 << "С5" << QStringList{} << QString();
        QTest::newRow("scene, an episode selected") << 3 << "Эпизод1" << QStringList{} << SceneMessage;
        QTest::newRow("scene, a part selected") << 3 << "Часть1" << QStringList{} << SceneMessage;
        QTest::newRow("scene, nothing selected") << 3 << "" << QStringList{} << QString();
    }
    void scenesOfScope()
    {
        QFETCH(int, scope);
        QFETCH(QString, selected);
        QFETCH(QStringList, titles);
        QFETCH(QString, message);
        Tree t;
        // An empty name means no selection. find is never called with it.
        t.tree.setSelected(selected.isEmpty() ? nullptr : t.find(selected));
        ScriptedDialogs dialogs;
        const QVector<ExportScene> scenes = collectExportScenes(t.tree, ExportScope(scope), QStringLiteral("/p/frames"),
                                                                dialogs);
        QStringList got;
        for (const ExportScene &s : scenes) {
            got.append(s.title);
            // Every scene path is its file under the frames folder given to collectExportScenes.
            QVERIFY(s.path.startsWith(QStringLiteral("/p/frames/")));
        }
        QCOMPARE(got, titles);
        // The dialog must have received exactly the expected message, or none when the row expects
        // none.
        QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // С1's file name points outside the frames folder. The result keeps only the other three of
    // the four scenes with files, and no path may contain "..".
    void unsafeFileNamesBecomeNoPath()
    {
        Tree t;
        t.tree.setSceneFile(t.find(QStringLiteral("С1")), QStringLiteral("../../etc/passwd"));
        ScriptedDialogs dialogs;
        const QVector<ExportScene> scenes = collectExportScenes(t.tree, ExportScope::All, QStringLiteral("/p/frames"),
                                                                dialogs);
        QCOMPARE(scenes.size(), 3);
        for (const ExportScene &s : scenes)
            QVERIFY(!s.path.contains(QStringLiteral("..")));
    }
};

QTEST_MAIN(TestExportScope)
#include "tst_exportscope.moc"
