// The scene tree window's tool bar: each button runs its command on the tree
// and the project's files, and the window's showing from the main menu.
#include "tst_formscenes_fixture.h"

#include "document/FileMessages.h"

#include <QMenu>
#include <QtTest>

namespace {
// Files of the demo's three scenes, used by tree nodes 2, 3 and 5 in the fixture's numbering. The
// delete rows rely on this mapping: deleting episode 1 removes the first two.
const QString Morning = QStringLiteral("frame-2026-03-07-14-05-13-144.rka");
const QString Market = QStringLiteral("frame-2026-03-07-14-05-14-155.rka");
const QString Evening = QStringLiteral("frame-2026-03-07-14-05-15-166.rka");
} // namespace

// Each test makes its own ScenesSession, so each works on a new copy of the demo project in its
// own temporary folder.
class TestFormScenes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a button's object name and its expected tooltip. The open button has no
    // tooltip, so its expected hint is an empty string.
    void toolBar_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("save") << "ToolButtonSave" << "Сохранить раскадровку";
        QTest::newRow("add") << "ToolButtonAddScene" << "Добавить часть, сцену, эпизод";
        QTest::newRow("delete") << "ToolButtonDeleteNode" << "Удалить часть, сцену, эпизод";
        QTest::newRow("renumber") << "ToolButtonRename" << "Переименовать сцены и эпизоды - по порядку";
        QTest::newRow("toggle") << "ToolButtonExplodeCollaps" << "Свернуть / развернуть";
        QTest::newRow("open") << "ToolButtonOpen" << "";
    }

    // Each button must exist under its name and carry the expected tooltip and an icon. On a new
    // session only the save button starts disabled.
    void toolBar()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        ScenesSession s;
        auto *b = s.form.findChild<QToolButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), hint);
        QVERIFY(!b->icon().isNull());
        // Nothing to save before the first change.
        QCOMPARE(b->isEnabled(), name != QLatin1String("ToolButtonSave"));
    }

    void openButtonDropDownHoldsOnlyAnInertItem()
    {
        ScenesSession s;
        const QMenu *menu = s.button("ToolButtonOpen").menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("пусто"));
    }

    // Each row holds the node to delete, the answer to the question, the scene files expected
    // gone, the names left and the window title after. Deleting episode 1 removes both of its
    // scene files and selects the part. Deleting scene 3 selects scene 2, whose title carries its
    // file. Node 5 is the only scene of episode 4, so it stays even when the answer is Yes. One
    // question is recorded in every row.
    void deleteButton_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("caption");
        const QString all = QStringLiteral("Часть1/Эпизод1 Утро/Сцена1 утро/Сцена2 рынок/Эпизод2 Вечер/Сцена1 вечер");
        QTest::newRow("episode, yes") << 1 << Answer::Yes << QStringList{Morning, Market}
                                      << "Часть1/Эпизод2 Вечер/Сцена1 вечер" << " Часть1";
        QTest::newRow("scene, yes") << 3 << Answer::Yes << QStringList{Market}
                                    << "Часть1/Эпизод1 Утро/Сцена1 утро/Эпизод2 Вечер/Сцена1 вечер"
                                    << "Часть1 Эпизод1 Утро Сцена1 утро [ " + Morning + " ]";
        QTest::newRow("episode, no") << 1 << Answer::No << QStringList{} << all << "";
        QTest::newRow("only scene refused") << 5 << Answer::Yes << QStringList{} << all << "";
    }

    // Before the delete, each scene file is copied to a '~' name, the working-copy form (the
    // project's copy is "~demo.rka"). This shows whether a deletion removes a scene's working copy
    // along with the file.
    void deleteButton()
    {
        QFETCH(int, node);
        QFETCH(Answer, answer);
        QFETCH(QStringList, gone);
        QFETCH(QString, names);
        QFETCH(QString, caption);
        ScenesSession s;
        QVERIFY(s.open());
        for (const QString &name : {Morning, Market, Evening})
            QVERIFY(QFile::copy(s.frame(name), s.frame(QLatin1Char('~') + name)));
        s.select(node);
        // One answer for the one question the delete button asks.
        s.dialogs.answers = {answer};
        const QString before = s.form.windowTitle();

        s.button("ToolButtonDeleteNode").click();

        QCOMPARE(s.dialogs.questions.size(), 1);
        QCOMPARE(s.names(), names);
        for (const QString &name : {Morning, Market, Evening}) {
            QCOMPARE(QFile::exists(s.frame(name)), !gone.contains(name));
            QCOMPARE(QFile::exists(s.frame(QLatin1Char('~') + name)), !gone.contains(name));
        }
        // Asked, so the save button is on whatever the answer.
        QVERIFY(s.button("ToolButtonSave").isEnabled());
        const bool deleted = !gone.isEmpty();
        // Unsaved changes and a new title appear only when something was actually deleted.
        QCOMPARE(s.life.hasUnsavedChanges(), deleted);
        QCOMPARE(s.form.windowTitle(), deleted ? caption : before);
        // The deletion is in the project's working copy at once.
        QCOMPARE(QFile::exists(s.projectCopy()), deleted);
        if (deleted) {
            // The working copy no longer names the first deleted scene file.
            QVERIFY(!s.read(s.projectCopy()).contains(gone.constFirst().toUtf8()));
            // The grid shows the scene now selected, or none when that is a
            // part or episode; never the deleted one.
            const bool sceneSelected = s.tree.selected()->level() == TreeNode::Scene;
            // In the scene row, the selection moves to scene 2, so its file is shown and editable.
            // After an episode delete the part is selected, the grid holds no file and editing is
            // off.
            QCOMPARE(s.life.gridFilePath(), sceneSelected ? s.frame(Morning) : QString());
            QCOMPARE(s.life.gridEditable(), sceneSelected);
        }
    }

    // The open scene deleted while an episode is displayed before it: its
    // grid goes with it. Later edits are refused rather than written into a
    // working copy of the deleted file, and no save brings the file back.
    void deletingTheOpenSceneLeavesNoGridBehind()
    {
        // Opening the project selects node 2, so its scene grid is open. The edit creates that
        // scene's '~' working copy, which the delete must remove too.
        ScenesSession s;
        QVERIFY(s.open());
        QCOMPARE(s.life.gridFilePath(), s.frame(Morning));
        s.grid.setCell(0, QStringLiteral("typed before the delete"));
        QVERIFY(s.life.noteGridEdited());
        QVERIFY(QFile::exists(s.frame(QLatin1Char('~') + Morning)));
        // Node 2 is the open scene, and selecting it makes it the delete target.
        s.select(2);
        s.dialogs.answers = {Answer::Yes};

        s.button("ToolButtonDeleteNode").click();

        QCOMPARE(s.tree.selected(), s.tree.nodeAt(1)); // the episode before it
        QCOMPARE(s.life.gridFilePath(), QString());
        QVERIFY(s.grid.isEmpty());
        QVERIFY(!s.life.gridNotice().isEmpty());
        QVERIFY(!s.life.gridEditable());
        s.grid.setCell(1, QStringLiteral("after"));
        // After the delete, edits to the grid are refused: noteGridEdited returns false.
        QVERIFY(!s.life.noteGridEdited());
        QVERIFY(s.life.save());
        QVERIFY(!QFile::exists(s.frame(Morning)));
        QVERIFY(!QFile::exists(s.frame(QLatin1Char('~') + Morning)));
        // QDir::Hidden widens the listing, so no leftover scene file escapes the check by being
        // hidden.
        QCOMPARE(QDir(s.state.framesFolder()).entryList({QStringLiteral("*.rka")}, QDir::Files | QDir::Hidden),
                 (QStringList{Market, Evening}));
    }

    // Adding after scene 3 names the new scene "Сцена3", one past Сцена1 and Сцена2 in that
    // episode. Renumbering, answered Yes, turns "Сцена 7 погоня", the second scene of its episode,
    // into "Сцена2 погоня": the number becomes its position and the rest of the name stays.
    // Answered No, nothing is written. The add row asks nothing, so its answer list is empty.
    void editsReachTheWorkingCopy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("renameFirst");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("written"); // empty: nothing written
        QTest::newRow("add after a scene") << "ToolButtonAddScene" << 3 << "" << QList<Answer>{} << "Сцена3";
        QTest::newRow("renumber, yes") << "ToolButtonRename" << 3 << "Сцена 7 погоня" << QList<Answer>{Answer::Yes}
                                       << "Сцена2 погоня";
        QTest::newRow("renumber, no") << "ToolButtonRename" << 3 << "" << QList<Answer>{Answer::No} << "";
    }

    // Each row selects a node, queues answers, clicks one tool-bar button and checks the working
    // copy, the save button and the recorded messages.
    void editsReachTheWorkingCopy()
    {
        QFETCH(QString, button);
        QFETCH(int, node);
        QFETCH(QString, renameFirst);
        QFETCH(QList<Answer>, answers);
        QFETCH(QString, written);
        ScenesSession s;
        QVERIFY(s.open());
        s.select(node);
        // The tree is renamed directly, not through the window, so the text written afterwards
        // shows what the button did to that name.
        if (!renameFirst.isEmpty())
            s.tree.renameNode(s.tree.selected(), renameFirst);
        s.dialogs.answers = answers;

        // The fixture looks buttons up by a const char* name, so the QString is converted to
        // Latin-1 bytes first.
        s.button(button.toLatin1().constData()).click();

        QCOMPARE(s.life.hasUnsavedChanges(), !written.isEmpty());
        QCOMPARE(s.button("ToolButtonSave").isEnabled(), !written.isEmpty());
        QCOMPARE(QFile::exists(s.projectCopy()), !written.isEmpty());
        if (!written.isEmpty())
            QVERIFY(s.read(s.projectCopy()).contains(written.toUtf8()));
        // No row may raise a message.
        QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.join(QLatin1Char('\n'))));
    }

    // Adding after scene 3 creates and selects the new scene, then checks its name, file, the
    // window title, the open grid and its '~' working copy.
    void addedSceneGetsItsGridAndCaption()
    {
        ScenesSession s;
        QVERIFY(s.open());
        s.select(3);
        s.button("ToolButtonAddScene").click();
        const TreeNode *added = s.tree.selected();
        QCOMPARE(added->name, QStringLiteral("Сцена3"));
        // The file name comes from the clock the fixture gives the form. That clock returns one
        // fixed moment, so the name can be compared literally.
        QCOMPARE(added->file, QStringLiteral("frame-2024-05-06-07-08-09-00.rka"));
        QCOMPARE(s.form.windowTitle(), "Часть1 Эпизод1 Утро Сцена3 [ " + added->file + " ]");
        QCOMPARE(s.life.gridFilePath(), s.frame(added->file)); // request 2 made the new grid
        QVERIFY(QFile::exists(s.frame(QLatin1Char('~') + added->file)));
    }

    // After a confirmed episode delete, saving writes the project file and removes the "~demo.rka"
    // working copy. The saved file keeps episode 2 and drops episode 1, and the button turns
    // itself off.
    void saveButtonWritesTheProjectAndTurnsItselfOff()
    {
        ScenesSession s;
        QVERIFY(s.open());
        s.select(1);
        s.dialogs.answers = {Answer::Yes};
        s.button("ToolButtonDeleteNode").click();
        QVERIFY(s.button("ToolButtonSave").isEnabled());

        s.button("ToolButtonSave").click();

        QVERIFY(!s.button("ToolButtonSave").isEnabled());
        QVERIFY(!s.life.hasUnsavedChanges());
        QVERIFY(!QFile::exists(s.projectCopy()));
        QVERIFY(!s.read(s.project).contains("Эпизод1 Утро"));
        QVERIFY(s.read(s.project).contains("Эпизод2 Вечер"));
    }

    // In the choice column, "demo", "scene" and "folder" are replaced in the test by a second demo
    // copy, a scene file and a folder; an empty choice cancels the dialog. In the message column,
    // "%1" becomes the chosen path. For the folder row, the test builds the message from
    // FileMessages::notAFile instead of using the column.
    void openButton_data()
    {
        QTest::addColumn<QString>("choice"); // "demo": another copy of the demo project
        QTest::addColumn<QString>("message"); // %1: the chosen file
        QTest::addColumn<bool>("opened");
        QTest::newRow("project") << "demo" << "" << true;
        QTest::newRow("cancelled") << "" << "" << false;
        // Refusals say which file and what is wrong with it.
        QTest::newRow("missing") << "/no/such/project.rka"
                                 << "Сбой при открытии файла: \r" + FileMessages::missing(QStringLiteral("%1")) << false;
        QTest::newRow("scene file") << "scene" << FileMessages::wrongType(QStringLiteral("%1"), true) << false;
        QTest::newRow("folder") << "folder" << "(a folder)" << false;
    }

    // Node 4 is selected before opening. A cancelled or refused open leaves it selected, while a
    // new project selects its stored scene 2. Because the new project is another demo copy, the
    // tree has six nodes either way.
    void openButton()
    {
        QFETCH(QString, choice);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        ScenesSession s;
        QVERIFY(s.open());
        const QString first = s.project;
        // The folder lives until the test ends, so the second demo copy and the folder still exist
        // when the dialog's answer is used.
        QTemporaryDir other;
        if (choice == QLatin1String("demo"))
            choice = copyExampleProject(other.path());
        else if (choice == QLatin1String("scene"))
            choice = s.frame(Morning);
        else if (choice == QLatin1String("folder"))
            choice = other.path();
        s.select(4);
        s.files.openAnswers = {choice};

        s.button("ToolButtonOpen").click();

        // The file dialog is shown once per click, even when the choice is refused.
        QCOMPARE(s.files.shown.size(), 1);
        // The folder case is recognised by its path, and its expected message is built from the
        // folder's QFileInfo.
        if (choice == other.path())
            message = FileMessages::notAFile(QFileInfo(choice));
        else if (message.contains(QLatin1String("%1")))
            message = message.arg(choice);
        QCOMPARE(s.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s.state.projectFile(), opened ? choice : first);
        // A new project selects its stored scene; otherwise the tree is untouched.
        QCOMPARE(s.tree.absoluteIndex(s.tree.selected()), opened ? 2 : 4);
        QCOMPARE(s.tree.nodeCount(), 6);
    }

    // Columns: whether a project is already open, whether the open callback loads one, whether
    // that callback runs, and whether the window ends up shown.
    void showFromMenu_data()
    {
        QTest::addColumn<bool>("projectOpen");
        QTest::addColumn<bool>("openLoads");
        QTest::addColumn<bool>("openRuns");
        QTest::addColumn<bool>("shown");
        QTest::newRow("project open") << true << false << false << true;
        QTest::newRow("none, opened") << false << true << true << true;
        QTest::newRow("none, cancelled") << false << false << true << false;
    }

    // showFromMenu takes two callbacks. The first runs once in every row. The second runs only
    // when no project is open. The window shows only if a project is open afterwards.
    void showFromMenu()
    {
        QFETCH(bool, projectOpen);
        QFETCH(bool, openLoads);
        QFETCH(bool, openRuns);
        QFETCH(bool, shown);
        ScenesSession s;
        if (projectOpen)
            QVERIFY(s.open());
        int panelsClosed = 0;
        bool openRan = false;
        s.form.showFromMenu([&] { ++panelsClosed; },
                            [&] {
                                openRan = true;
                                if (openLoads)
                                    QVERIFY(s.open());
                            });
        QCOMPARE(panelsClosed, 1);
        QCOMPARE(openRan, openRuns);
        QCOMPARE(s.form.isVisible(), shown);
    }
};

QTEST_MAIN(TestFormScenes)
#include "tst_formscenes.moc"
