// The project session's undo stack: every edit of the grid and the tree goes
// back and forth on screen (in memory) and in the working copies, an edit of
// another scene reopens it, a deleted scene's files come back byte for byte,
// and saving and opening set the clean state.
#include "tst_documentlife_fixture.h"

#include "document/ProjectSession.h"
#include "edits/TreeDelete.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"

#include <QUndoStack>
#include <QtTest>
#include <memory>

namespace {
// A session over a saved project, as the main window holds one.
struct Open
{
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
    ProjectSession session{dialogs, files};
    DocumentLife &life = session.life();
    SceneGrid &grid = session.grid();
    ProjectTree &tree = session.tree();
    QUndoStack &stack = session.undoStack();

    explicit Open(const QString &project)
    {
        session.state().fileToOpenChosen(project);
        life.openProject(true);
    }

    QList<TreeNode *> scenes() const
    {
        QList<TreeNode *> out;
        for (TreeNode *node : tree.nodesInOrder())
            if (node->level() == TreeNode::Scene)
                out << node;
        return out;
    }
    QString pathOf(const TreeNode *scene)
    {
        return ProjectLayout::pathIn(session.state().framesFolder(), scene->file);
    }
    void click(TreeNode *node)
    {
        tree.setSelected(node);
        life.openSelectedNode();
    }
    void edit(int index, const QString &text)
    {
        grid.setCell(index, text);
        life.noteGridEdited(QStringLiteral("правку кадра"));
    }
    // A tree command as the tree window runs it.
    void deleteSelected()
    {
        life.beginTreeEdit(true);
        dialogs.answers << Answer::Yes;
        const TreeCommandOutcome outcome = TreeDelete(tree, session.state().framesFolder(), dialogs);
        life.takeTreeOutcome(outcome);
        life.noteTreeEdited(QStringLiteral("удаление"));
        life.openSelectedNode();
    }
    void rename(TreeNode *node, const QString &name)
    {
        life.beginTreeEdit();
        tree.renameNode(node, name);
        life.noteTreeEdited(QStringLiteral("переименование"));
    }
};

QString copyCell(const QString &scenePath, int index)
{
    SceneGrid onDisk;
    SceneGridFile::load(XmlConfig::load(ProjectLayout::workingCopyOf(scenePath)), onDisk);
    return onDisk.cell(index);
}
} // namespace

class TestUndoStack : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_project;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_project = makeProject(m_dir->path() + u'/', QStringLiteral("film"), 3);
        QVERIFY(!m_project.isEmpty());
    }

    // Each grid edit goes back and comes again, in memory and in the working copy.
    void gridEditsGoBothWays_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("text of a frame") << 0 << "close-up";
        QTest::newRow("a page more") << 6 << "";
        QTest::newRow("rows dropped") << 1 << "";
    }
    void gridEditsGoBothWays()
    {
        QFETCH(int, rows);
        QFETCH(QString, text);
        Open o(m_project);
        const QString scene = o.life.gridFilePath();
        const QVector<QString> before = o.grid.cells();
        if (rows > 0)
            o.grid.setRowCount(rows);
        if (!text.isEmpty())
            o.grid.setCell(0, text);
        o.life.noteGridEdited(QStringLiteral("правку кадров"));
        const QVector<QString> after = o.grid.cells();
        QVERIFY(after != before);
        QCOMPARE(o.stack.count(), 1);
        QCOMPARE(o.stack.undoText(), QStringLiteral("правку кадров"));

        o.life.undo();
        QCOMPARE(o.grid.cells(), before);
        QCOMPARE(copyCell(scene, 0), before.at(0));
        QVERIFY(o.stack.canRedo());
        o.life.redo();
        QCOMPARE(o.grid.cells(), after);
        QCOMPARE(copyCell(scene, 0), after.at(0));
        QVERIFY(o.dialogs.messages.isEmpty());
    }

    void undoingAnotherScenesEditOpensIt()
    {
        Open o(m_project);
        const QList<TreeNode *> scenes = o.scenes();
        o.click(scenes[0]);
        o.edit(0, QStringLiteral("first"));
        o.click(scenes[1]);
        QCOMPARE(o.life.gridFilePath(), o.pathOf(scenes[1]));

        o.life.undo();
        QCOMPARE(o.life.gridFilePath(), o.pathOf(scenes[0]));
        QCOMPARE(o.tree.selected(), scenes[0]);
        QCOMPARE(o.grid.cell(0), QStringLiteral("scene 1"));
        QCOMPARE(copyCell(o.pathOf(scenes[0]), 0), QStringLiteral("scene 1"));
    }

    void deletedSceneComesBackWithItsFiles()
    {
        Open o(m_project);
        TreeNode *second = o.scenes()[1];
        const QString real = o.pathOf(second);
        const QString copy = ProjectLayout::workingCopyOf(real);
        o.click(second);
        o.edit(1, QStringLiteral("unsaved"));
        const QByteArray realBytes = fileBytes(real);
        const QByteArray copyBytes = fileBytes(copy);
        QVERIFY(!realBytes.isEmpty() && !copyBytes.isEmpty());

        o.deleteSelected();
        QCOMPARE(o.scenes().size(), 2);
        QVERIFY(!QFileInfo::exists(real) && !QFileInfo::exists(copy));
        QCOMPARE(o.stack.undoText(), QStringLiteral("удаление"));

        o.life.undo();
        QCOMPARE(o.scenes().size(), 3);
        QCOMPARE(fileBytes(real), realBytes);
        QCOMPARE(fileBytes(copy), copyBytes);
        QCOMPARE(o.life.gridFilePath(), real);
        QCOMPARE(o.grid.cell(1), QStringLiteral("unsaved"));

        o.life.redo();
        QCOMPARE(o.scenes().size(), 2);
        QVERIFY(!QFileInfo::exists(real) && !QFileInfo::exists(copy));
        QVERIFY2(o.dialogs.messages.isEmpty(), qPrintable(o.dialogs.messages.join(u'\n')));
    }

    void addedSceneGoesAwayWithItsFile()
    {
        Open o(m_project);
        o.click(o.scenes()[2]);
        o.life.beginTreeEdit();
        const TreeCommandOutcome outcome =
            TreeAdd(o.tree, o.session.state().namePrefixes(), o.session.state().framesFolder(),
                    [] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); });
        o.life.takeTreeOutcome(outcome);
        o.life.noteTreeEdited(QStringLiteral("добавление сцены"));
        o.life.handleSceneRequest(outcome.request);
        QCOMPARE(o.scenes().size(), 4);
        const QString added = o.life.gridFilePath();
        QVERIFY(QFileInfo::exists(ProjectLayout::workingCopyOf(added)));

        o.life.undo();
        QCOMPARE(o.scenes().size(), 3);
        QVERIFY(!QFileInfo::exists(added) && !QFileInfo::exists(ProjectLayout::workingCopyOf(added)));
        QCOMPARE(o.life.gridFilePath(), o.pathOf(o.scenes()[2]));

        o.life.redo();
        QCOMPARE(o.scenes().size(), 4);
        QVERIFY(QFileInfo::exists(ProjectLayout::workingCopyOf(added)));
    }

    void saveMarksCleanAndOpeningForgets()
    {
        Open o(m_project);
        QVERIFY(o.stack.isClean());
        o.edit(0, QStringLiteral("x"));
        QVERIFY(!o.stack.isClean());
        QVERIFY(o.life.save());
        QVERIFY(o.stack.isClean());
        o.life.undo();
        QVERIFY(!o.stack.isClean());

        o.session.state().fileToOpenChosen(m_project);
        o.session.state().recoveryQuestionAsked();
        o.life.openProject(true);
        QCOMPARE(o.stack.count(), 0);
    }

    // Taking every edit back and saving stores the project as it was opened.
    void undoingEverythingSavesTheOpenedFiles()
    {
        Open o(m_project);
        const QList<TreeNode *> scenes = o.scenes();
        const QString firstName = scenes[0]->name;
        QStringList paths{m_project};
        for (const TreeNode *scene : scenes)
            paths << o.pathOf(scene);
        QList<QByteArray> opened;
        for (const QString &path : paths)
            opened << fileBytes(path);

        o.click(scenes[0]);
        o.edit(0, QStringLiteral("typed"));
        o.grid.setRowCount(1);
        o.life.noteGridEdited(QStringLiteral("удаление кадров"));
        o.rename(scenes[0], QStringLiteral("renamed"));
        QCOMPARE(o.stack.count(), 3);
        for (int i = 0; i < 3; ++i)
            o.life.undo();
        QCOMPARE(o.scenes()[0]->name, firstName);
        QCOMPARE(o.grid.cell(0), QStringLiteral("scene 1"));

        QVERIFY(o.life.save());
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(fileBytes(paths[i]), opened[i]);
    }
};

QTEST_GUILESS_MAIN(TestUndoStack)
#include "tst_undostack.moc"
