// The project session's undo stack: every edit of the grid and the tree goes
// back and forth on screen (in memory) and in the working copies, an edit of
// another scene reopens it, a deleted scene's files come back byte for byte,
// and saving and opening set the clean state.
#include "tst_documentlife_fixture.h"

#include "document/ProjectSession.h"
#include "base/Failure.h"
#include "edits/FrameRangeOps.h"
#include "edits/TreeDelete.h"
#include "model/FrameBuffer.h"
#include "model/FrameRange.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"

#include <QUndoStack>
#include <QtTest>
#include <memory>

namespace {
// A session over a saved project, as the main window holds one.
struct Open
{
    // Records messages and questions and hands out queued answers. It is declared before session,
    // which takes it in its initializer, so it must already exist when the session is built.
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
    ProjectSession session{dialogs, files};
    // These references are bound after session is constructed, because members initialise in
    // declaration order.
    DocumentLife &life = session.life();
    SceneGrid &grid = session.grid();
    ProjectTree &tree = session.tree();
    QUndoStack &stack = session.undoStack();

    explicit Open(const QString &project)
    {
        // Opening takes two steps: first the chosen file is recorded in the state, then
        // openProject reads it.
        session.state().fileToOpenChosen(project);
        life.openProject(true);
    }

    // Keeps only scene-level nodes, in the tree's order, so index 0 is the first scene shown.
    QList<TreeNode *> scenes() const
    {
        QList<TreeNode *> out;
        for (TreeNode *node : tree.nodesInOrder())
            if (node->level() == TreeNode::Scene)
                out << node;
        return out;
    }
    // The real scene file in the frames folder; its working copy is derived from it with
    // ProjectLayout::workingCopyOf.
    QString pathOf(const TreeNode *scene)
    {
        return ProjectLayout::pathIn(session.state().framesFolder(), scene->file);
    }
    void click(TreeNode *node)
    {
        // Selecting alone does not load the grid; openSelectedNode makes the selected scene the
        // open one, as a click in the tree window does.
        tree.setSelected(node);
        life.openSelectedNode();
    }
    void edit(int index, const QString &text)
    {
        // setCell only changes memory. noteGridEdited then records one stack entry whose undo text
        // is the label given.
        grid.setCell(index, text);
        life.noteGridEdited(QStringLiteral("правку кадра"));
    }
    // A tree command as the tree window runs it.
    void deleteSelected()
    {
        // Queued before the command so that TreeDelete's confirmation question is answered Yes.
        dialogs.answers << Answer::Yes;
        life.runTreeCommand(QString(), QStringLiteral("удаление"), true,
                            [this] { return TreeDelete(tree, session.state().framesFolder(), dialogs); });
    }
    void rename(TreeNode *node, const QString &name)
    {
        // beginTreeEdit comes before the tree changes and noteTreeEdited after them. Together they
        // make one stack entry, the third one counted in undoingEverythingSavesTheOpenedFiles.
        life.beginTreeEdit();
        tree.renameNode(node, name);
        life.noteTreeEdited(QStringLiteral("переименование"));
    }
};

// Reads the working copy, not the real file, into a separate grid. This shows what undo and redo
// wrote to disk as opposed to what the session holds in memory.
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
        // A fresh three-scene project per test. Its scenes' first cells read "scene 1", "scene 2"
        // and "scene 3", which the checks below rely on.
        m_project = makeProject(m_dir->path() + u'/', QStringLiteral("film"), 3);
        QVERIFY(!m_project.isEmpty());
    }

    // Each grid edit goes back and comes again, in memory and in the working copy.
    void gridEditsGoBothWays_data()
    {
        // A row count of 0 leaves the rows alone and an empty text leaves cell 0 alone, so each
        // row changes just one thing.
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
        // Guards against a row that changes nothing, which would make the undo and redo checks
        // pass trivially.
        QVERIFY(after != before);
        QCOMPARE(o.stack.count(), 1);
        QCOMPARE(o.stack.undoText(), QStringLiteral("правку кадров"));

        o.life.undo();
        QCOMPARE(o.grid.cells(), before);
        // Undo must rewrite the working copy as well as the grid in memory.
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
        // The edit was made in the first scene and the second is now open, so undoing it has to
        // switch scenes.
        QCOMPARE(o.life.gridFilePath(), o.pathOf(scenes[1]));

        o.life.undo();
        // Undo reopens the edited scene, selects it in the tree, and restores both the grid and
        // its working copy to the opened text.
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
        // Both files must have content, or the byte comparisons after undo would prove nothing.
        QVERIFY(!realBytes.isEmpty() && !copyBytes.isEmpty());

        o.deleteSelected();
        QCOMPARE(o.scenes().size(), 2);
        // Deleting a scene removes its real file and its working copy together.
        QVERIFY(!QFileInfo::exists(real) && !QFileInfo::exists(copy));
        QCOMPARE(o.stack.undoText(), QStringLiteral("удаление"));

        o.life.undo();
        QCOMPARE(o.scenes().size(), 3);
        // Undo brings both files back byte for byte and reopens the scene with its unsaved edit.
        QCOMPARE(fileBytes(real), realBytes);
        QCOMPARE(fileBytes(copy), copyBytes);
        QCOMPARE(o.life.gridFilePath(), real);
        QCOMPARE(o.grid.cell(1), QStringLiteral("unsaved"));

        o.life.redo();
        QCOMPARE(o.scenes().size(), 2);
        QVERIFY(!QFileInfo::exists(real) && !QFileInfo::exists(copy));
        QVERIFY2(o.dialogs.messages.isEmpty(), qPrintable(o.dialogs.messages.join(u'\n')));
    }

    // A grid menu operation is carried through by the session: the windows
    // hear where the current frame and the range's end went and that the
    // rows changed before the edit goes on the stack, and only the
    // operations that save leave an edit and a working copy.
    void rangeEditIsCarriedThroughInOrder_data()
    {
        // events is the exact order of signals heard. saves means one stack entry plus a working
        // copy. tells means the empty-buffer message is shown.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("saves");
        QTest::addColumn<bool>("tells");
        // The label passed to editFrameRange becomes the undo text of every operation that saves,
        // whatever the operation is.
        const QString edit = QStringLiteral("edit удаление кадров");
        QTest::newRow("delete") << "delete" << QStringList{QStringLiteral("frame 0"), edit} << true << false;
        QTest::newRow("copy") << "copy" << QStringList{QStringLiteral("frame 0")} << false << false;
        // Frames 1 to 2 are copied into the buffer first and pasted at frame 0, so the range's end
        // is reported as 2 before the edit is pushed.
        QTest::newRow("paste") << "paste" << QStringList{QStringLiteral("frame 0"), QStringLiteral("to 2"), edit}
                               << true << false;
        // Adding a page changes the rows and emits gridRowsChanged, yet it leaves no stack entry
        // and no working copy.
        QTest::newRow("add page") << "add page" << QStringList{QStringLiteral("rows")} << false << false;
        QTest::newRow("replace from an empty buffer") << "replace" << QStringList{} << false << true;
        // A Failure thrown inside the operation propagates out of editFrameRange. Nothing is
        // heard, stacked, written or shown.
        QTest::newRow("a failure") << "fail" << QStringList{} << false << false;
    }
    void rangeEditIsCarriedThroughInOrder()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, events);
        QFETCH(bool, saves);
        QFETCH(bool, tells);
        Open o(m_project);
        const QString copy = ProjectLayout::workingCopyOf(o.life.gridFilePath());
        // Checked first, so that any working copy found at the end was made by the operation.
        QVERIFY(!QFileInfo::exists(copy));
        QStringList heard;
        QObject listener; // goes before the session, which tells of its end
        connect(&o.session, &ProjectSession::currentFrameMoved, &listener,
                [&](int frame) { heard << QStringLiteral("frame %1").arg(frame); });
        connect(&o.session, &ProjectSession::rangeEndMoved, &listener,
                [&](int to) { heard << QStringLiteral("to %1").arg(to); });
        connect(&o.session, &ProjectSession::gridRowsChanged, &listener, [&] { heard << QStringLiteral("rows"); });
        // Fires when the edit is pushed and records the undo text at that moment.
        connect(&o.stack, &QUndoStack::indexChanged, &listener,
                [&] { heard << QStringLiteral("edit ") + o.stack.undoText(); });

        bool failed = false;
        try {
            // Every return in this lambda must have the same type for its return type to be
            // deduced; the throw does not take part.
            const auto run = [&](SceneGrid &grid, FrameBuffer &buffer) {
                if (operation == QLatin1String("delete"))
                    return FrameRangeOps::deleteCells(grid, FrameRange::single(0));
                if (operation == QLatin1String("copy"))
                    return FrameRangeOps::copyCells(grid, FrameRange::single(0), buffer);
                if (operation == QLatin1String("paste")) {
                    FrameRangeOps::copyCells(grid, FrameRange::bounded(1, 2), buffer);
                    return FrameRangeOps::pasteBuffer(grid, FrameRange::single(0), buffer, 0);
                }
                if (operation == QLatin1String("add page"))
                    return FrameRangeOps::addPage(grid);
                if (operation == QLatin1String("replace"))
                    return FrameRangeOps::pasteReplace(grid, FrameRange::single(0), buffer);
                throw Failure(QStringLiteral("refused"));
            };
            o.session.editFrameRange(QStringLiteral("удаление кадров"), run);
        } catch (const Failure &) {
            failed = true;
        }

        QCOMPARE(failed, operation == QLatin1String("fail"));
        QCOMPARE(heard.join(QStringLiteral(" | ")), events.join(QStringLiteral(" | ")));
        QCOMPARE(o.stack.count(), saves ? 1 : 0);
        QCOMPARE(QFileInfo::exists(copy), saves);
        // Only pasteReplace from an empty buffer tells the user anything, with the message
        // FrameRangeOps supplies.
        QCOMPARE(o.dialogs.messages, tells ? QStringList{FrameRangeOps::emptyBufferMessage()} : QStringList());
    }

    // A tree command that changes nothing (the deletion answered "Нет")
    // leaves no edit, no working copy and nothing to save.
    void refusedTreeCommandLeavesNothing()
    {
        Open o(m_project);
        o.dialogs.answers << Answer::No;
        // The queued No refuses TreeDelete's single question, so the tree stays as it was.
        o.life.runTreeCommand(QString(), QStringLiteral("удаление"), true, [&] {
            return TreeDelete(o.tree, o.session.state().framesFolder(), o.dialogs);
        });
        QCOMPARE(o.dialogs.questions.size(), 1);
        QCOMPARE(o.scenes().size(), 3);
        QCOMPARE(o.stack.count(), 0);
        // No working copy of the project file is written, and nothing counts as unsaved.
        QVERIFY(!QFileInfo::exists(ProjectLayout::workingCopyOf(o.session.state().projectFile())));
        QVERIFY(!o.life.hasUnsavedChanges());
    }

    void addedSceneGoesAwayWithItsFile()
    {
        Open o(m_project);
        o.click(o.scenes()[2]);
        // The command adds a scene after the selected third one. TreeAdd is given a function that
        // always returns the same date-time, so whatever it derives from it is the same on every
        // run.
        o.life.runTreeCommand(QString(), QStringLiteral("добавление сцены"), false, [&] {
            return TreeAdd(o.tree, o.session.state().namePrefixes(), o.session.state().framesFolder(),
                           [] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); });
        });
        QCOMPARE(o.scenes().size(), 4);
        // The added scene is the one open afterwards, so its path comes from the grid.
        const QString added = o.life.gridFilePath();
        QVERIFY(QFileInfo::exists(ProjectLayout::workingCopyOf(added)));

        o.life.undo();
        QCOMPARE(o.scenes().size(), 3);
        // Undo removes the added scene's files and reopens the third scene, which was open before
        // the add.
        QVERIFY(!QFileInfo::exists(added) && !QFileInfo::exists(ProjectLayout::workingCopyOf(added)));
        QCOMPARE(o.life.gridFilePath(), o.pathOf(o.scenes()[2]));

        o.life.redo();
        QCOMPARE(o.scenes().size(), 4);
        QVERIFY(QFileInfo::exists(ProjectLayout::workingCopyOf(added)));
    }

    void saveMarksCleanAndOpeningForgets()
    {
        Open o(m_project);
        // Opening leaves the stack clean. An edit dirties it, saving marks the current index
        // clean, and undoing past that index dirties it again.
        QVERIFY(o.stack.isClean());
        o.edit(0, QStringLiteral("x"));
        QVERIFY(!o.stack.isClean());
        QVERIFY(o.life.save());
        QVERIFY(o.stack.isClean());
        o.life.undo();
        QVERIFY(!o.stack.isClean());

        o.session.state().fileToOpenChosen(m_project);
        // The reopen repeats the constructor's two calls with recoveryQuestionAsked between them.
        // A count of zero afterwards shows that opening drops every entry.
        o.session.state().recoveryQuestionAsked();
        o.life.openProject(true);
        QCOMPARE(o.stack.count(), 0);
    }

    // Taking every edit back and saving stores the project as it was opened.
    void undoingEverythingSavesTheOpenedFiles()
    {
        Open o(m_project);
        const QList<TreeNode *> scenes = o.scenes();
        // The name and the bytes of the project file and of every scene file are captured as
        // opened, for comparison after the save.
        const QString firstName = scenes[0]->name;
        QStringList paths{m_project};
        for (const TreeNode *scene : scenes)
            paths << o.pathOf(scene);
        QList<QByteArray> opened;
        for (const QString &path : paths)
            opened << fileBytes(path);

        o.click(scenes[0]);
        o.edit(0, QStringLiteral("typed"));
        // A second grid edit stacked apart from the text edit, so that with the rename there are
        // three entries.
        o.grid.setRowCount(1);
        o.life.noteGridEdited(QStringLiteral("удаление кадров"));
        o.rename(scenes[0], QStringLiteral("renamed"));
        QCOMPARE(o.stack.count(), 3);
        // Three undos take back, in reverse order, the rename, the row drop and the text edit.
        for (int i = 0; i < 3; ++i)
            o.life.undo();
        QCOMPARE(o.scenes()[0]->name, firstName);
        QCOMPARE(o.grid.cell(0), QStringLiteral("scene 1"));

        QVERIFY(o.life.save());
        // Even the project file, renamed and renamed back, must come out identical to the file
        // that was opened.
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(fileBytes(paths[i]), opened[i]);
    }
};

// Runs the tests under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestUndoStack)
#include "tst_undostack.moc"
