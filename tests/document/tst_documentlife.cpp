/*
 * Drives a project's document life through a test session from the fixture: new projects, opening,
 * cell and tree edits, undo and redo, save, save as, leaving, and the refusal of files and scenes.
 * init gives every test and data row a fresh temporary root, and project() builds a two-scene
 * project there. Checks read back what reached disk (the project file, scene files, working copies
 * found by the pattern "~*.rka", and older copies through oldOf) together with the messages and
 * questions the scripted dialogs recorded. Dialog answers and save-file names are queued on the
 * session before the call that asks for them.
 */
#include "tst_documentlife_fixture.h"
#include "base/ProjectLayout.h"

#include "formats/SceneFileReader.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "formats/ProjectFile.h"
#include "document/FileMessages.h"
#include "model/SceneTitle.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Lets Answer serve as a data column in askSaveChanges and missingSceneStartsAnewOnlyWhenAsked.
Q_DECLARE_METATYPE(Answer)

namespace {
// The project name used by project() and by the new-project tests; it is also the base name the
// CSV export proposes.
const QString Film = QStringLiteral("фильм");

// Reads a scene file from disk rather than from the grid, so a test sees what was written.
// value(0) gives an empty string for a scene with no frames.
QString firstCell(const QString &sceneFile)
{
    const SceneFileReader::Scene scene = SceneFileReader::readFile(sceneFile);
    return scene.frames().value(0);
}

// Loads a project file into a fresh tree and returns the name of its first part; the file must
// hold at least one part, because part(0) is used without a check.
QString firstPartName(const QString &projectFile)
{
    ProjectTree tree;
    ProjectFile::loadFile(projectFile, tree);
    return tree.part(0)->name;
}
} // namespace

class TestDocumentLife : public QObject
{
    Q_OBJECT
private:
    // Held by unique_ptr so init can replace it before every test; replacing it deletes the
    // previous folder together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root; // ends with "/"

    // Builds a project named Film with two scenes under the root; tests that need a second project
    // call makeProject with another name.
    QString project() { return makeProject(m_root, Film, 2); }

private Q_SLOTS:
    // Runs before each test function and each data row, so no test sees files left behind by
    // another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path() + u'/';
    }

    // The save dialog answers with a file directly in the root, yet the project lands in a folder
    // of its own name. The new tree has three nodes (part, episode and scene), the scene is
    // selected, and its file is the only one in frames, holding three rows.
    void newProjectStartsWithOneSceneInItsOwnFolder()
    {
        Session s;
        s.files.saveAnswers << m_root + Film + QStringLiteral(".rka");
        s.life.newProject();

        // The answer root/фильм.rka becomes root/фильм/фильм.rka.
        const QString path = m_root + Film + u'/' + Film + QStringLiteral(".rka");
        QCOMPARE(s.state.projectFile(), path);
        QCOMPARE(s.files.shown.at(0).title, QStringLiteral("Введите название проекта"));
        QCOMPARE(s.files.shown.at(0).proposed, QStringLiteral("новая раскадровка"));
        QCOMPARE(s.tree.nodeCount(), 3);
        QCOMPARE(s.tree.part(0)->name, QStringLiteral("Часть1"));
        QCOMPARE(s.tree.part(0)->child(0)->name, QStringLiteral("Эпизод1"));
        TreeNode *scene = s.tree.part(0)->child(0)->child(0);
        QCOMPARE(scene->name, QStringLiteral("Сцена1"));
        // The scene file's name comes from the session's fixed clock, so it can be checked
        // exactly.
        QCOMPARE(scene->file, QStringLiteral("frame-2019-03-04-12-05-33-08.rka"));
        QCOMPARE(s.tree.selected(), scene);
        QCOMPARE(filesIn(s.frames()), QStringList{scene->file});
        QCOMPARE(SceneFileReader::readFile(s.scenePath(scene)).rows, 3);
        QCOMPARE(firstPartName(path), QStringLiteral("Часть1"));
        QVERIFY(!s.life.hasUnsavedChanges());
        // The caption is the selected scene's part, episode and scene names, followed by the
        // project path in brackets.
        QCOMPARE(s.life.caption(), QStringLiteral("Часть1 Эпизод1 Сцена1 [ ") + path + QStringLiteral(" ]"));
        QCOMPARE(s.recent.constLast(), path);
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // The creation date comes from the clock handed in, and reaches the file;
    // the texts of the work open before stay.
    void newProjectIsDatedToday()
    {
        Session s;
        WorkInfo before;
        before.authors = QStringLiteral("Иванова");
        s.tree.setWorkInfo(before);
        s.files.saveAnswers << m_root + Film + QStringLiteral(".rka");
        s.life.newProject();

        // The date comes from the session's clock, while the authors set before newProject survive
        // into the new project's work information.
        QCOMPARE(s.tree.workInfo().date, QDate(2019, 3, 4));
        QCOMPARE(s.tree.workInfo().authors, QStringLiteral("Иванова"));
        ProjectTree stored;
        ProjectFile::loadFile(s.state.projectFile(), stored);
        // The same date reaches the saved project file.
        QCOMPARE(stored.workInfo().date, QDate(2019, 3, 4));
    }

    // A refused file leaves the open project as it was, so a later save
    // cannot write the tree over it.
    void refusedFilesOpenNothing_data()
    {
        // A missing file is dropped from the name the open dialog will propose next; an existing
        // scene file stays proposed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dialogNameKept");
        QTest::newRow("missing file") << "missing" << false;
        QTest::newRow("scene grid file") << "scene" << true;
    }
    void refusedFilesOpenNothing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dialogNameKept);
        const QString path = project();
        Session s;
        s.open(path);
        const QString scene = s.scenePath(s.scenes().constFirst());
        const QByteArray sceneBefore = fileBytes(scene);

        // "нет.rka" is never created. The scene row tries to open a scene file of the open project
        // as if it were a project.
        const QString refused = kind == QLatin1String("missing") ? m_root + QStringLiteral("нет.rka") : scene;
        s.open(refused);
        QCOMPARE(s.state.projectFile(), path);
        QCOMPARE(s.state.fileToOpen(), dialogNameKept ? refused : QString());
        // The project open before stays open; the refusal names the file.
        QVERIFY(s.life.projectOpen());
        // Four nodes: the part, the episode and the two scenes of the project that stayed open.
        QCOMPARE(s.tree.nodeCount(), 4);
        QCOMPARE(s.dialogs.messages, QStringList{kind == QLatin1String("missing")
                                                     ? FileMessages::missing(refused)
                                                     : FileMessages::wrongType(refused, true)});
        QVERIFY(s.dialogs.questions.isEmpty());

        // The save after the refusal must write neither the refused scene nor the missing name.
        QVERIFY(s.life.save());
        QCOMPARE(fileBytes(scene), sceneBefore);
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("нет.rka")));
    }

    // With no project open there is nothing to save, so the call returns true without asking
    // anything.
    void askSaveChangesWithoutProjectAsksNothing()
    {
        Session s;
        QVERIFY(s.life.askSaveChanges());
        QVERIFY(s.dialogs.questions.isEmpty());
    }

    // Yes saves and No discards, and both let the caller go on (true) with no working copies left.
    // Cancel stops (false) and keeps the copies. A closed dialog goes on like No but leaves the
    // copies on disk. onDisk is scene one's first cell as read from disk.
    void askSaveChanges_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("copiesLeft");
        QTest::addColumn<QString>("onDisk");
        QTest::newRow("Да saves") << Answer::Yes << true << false << "edited";
        QTest::newRow("Нет discards") << Answer::No << true << false << "scene 1";
        QTest::newRow("Отмена stops") << Answer::Cancel << false << true << "scene 1";
        QTest::newRow("closed goes on") << Answer::Closed << true << true << "scene 1";
    }
    void askSaveChanges()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, result);
        QFETCH(bool, copiesLeft);
        QFETCH(QString, onDisk);
        Session s;
        s.open(project());
        // Both a grid edit and a tree rename are made, so the one question has to cover unsaved
        // changes of either kind.
        s.editCell(0, QStringLiteral("edited"));
        s.tree.renameNode(s.tree.part(0), QStringLiteral("переименована"));
        s.life.noteTreeEdited();

        s.dialogs.answers << answer;
        QCOMPARE(s.life.askSaveChanges(), result);
        QCOMPARE(s.dialogs.questions.size(), 1);
        const ScriptedDialogs::Question &q = s.dialogs.questions.constFirst();
        QCOMPARE(q.title, QStringLiteral("Вопрос"));
        // The question ends with "?\r", is of the Warning kind and offers Cancel.
        QCOMPARE(q.text, QStringLiteral("Сохранить изменения в проекте ") + s.state.projectFile() + QStringLiteral("?\r"));
        QVERIFY(q.withCancel);
        QCOMPARE(q.kind, QuestionKind::Warning);
        // Changes stay unsaved only when the answer stops the leaving.
        QCOMPARE(s.life.hasUnsavedChanges(), !result);
        const bool anyCopy = !filesIn(s.frames(), QStringLiteral("~*.rka")).isEmpty()
                             || !filesIn(s.state.projectFolder(), QStringLiteral("~*.rka")).isEmpty();
        QCOMPARE(anyCopy, copiesLeft);
        QCOMPARE(firstCell(s.scenePath(s.scenes().constFirst())), onDisk);
    }

    // Unsaved, and the working copies on disk, through the life of an edit.
    void unsaved_data()
    {
        // For each event: whether the project counts as unsaved, and whether a working copy is
        // left. Undoing back to the saved state clears the mark but keeps the copy; choosing
        // another scene marks the project unsaved without writing a copy.
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("copies");
        QTest::newRow("opened") << "" << false << false;
        QTest::newRow("grid edit and its working copy") << "grid" << true << true;
        QTest::newRow("tree edit and its working copy") << "tree" << true << true;
        QTest::newRow("grid edit undone") << "undo" << false << true;
        QTest::newRow("undone and redone") << "redo" << true << true;
        QTest::newRow("another scene chosen") << "switch" << true << false;
        QTest::newRow("save") << "save" << false << false;
        QTest::newRow("save as") << "saveas" << false << false;
        QTest::newRow("Да to the save question (saves)") << "yes" << false << false;
        QTest::newRow("Нет to the save question") << "no" << false << false;
        QTest::newRow("Отмена to the save question") << "cancel" << true << true;
    }
    void unsaved()
    {
        QFETCH(QString, event);
        QFETCH(bool, unsaved);
        QFETCH(bool, copies);
        Session s;
        s.open(project());
        // Created after opening, so it records only the changes caused by the event.
        QSignalSpy marks(&s.life, &DocumentLife::unsavedChanged);
        if (event == QLatin1String("grid")) {
            s.editCell(1, QStringLiteral("x"));
        } else if (event == QLatin1String("tree")) {
            s.life.beginTreeEdit();
            s.tree.renameNode(s.tree.part(0), QStringLiteral("x"));
            s.life.noteTreeEdited();
        } else if (event == QLatin1String("undo") || event == QLatin1String("redo")) {
            s.editCell(1, QStringLiteral("x"));
            s.life.undo();
            if (event == QLatin1String("redo"))
                s.life.redo();
        } else if (event == QLatin1String("switch")) {
            // The selection is changed on the tree first, then openSelectedNode loads that scene
            // into the grid.
            s.tree.setSelected(s.scenes().at(1));
            s.life.openSelectedNode();
            QCOMPARE(s.life.gridFilePath(), s.scenePath(s.scenes().at(1)));
        } else if (!event.isEmpty()) {
            // All remaining events start from one grid edit.
            s.editCell(1, QStringLiteral("x"));
            if (event == QLatin1String("save")) {
                s.life.save();
            } else if (event == QLatin1String("saveas")) {
                s.files.saveAnswers << m_root + QStringLiteral("other.rka");
                s.life.saveAs(false);
            } else {
                s.dialogs.answers << (event == QLatin1String("yes") ? Answer::Yes
                                      : event == QLatin1String("no") ? Answer::No
                                                                      : Answer::Cancel);
                s.life.askSaveChanges();
            }
        }
        QCOMPARE(s.life.hasUnsavedChanges(), unsaved);
        // The mark is told whenever it changes, and ends where the project is.
        QCOMPARE(marks.isEmpty(), event.isEmpty());
        if (!marks.isEmpty())
            QCOMPARE(marks.constLast().at(0).toBool(), unsaved);
        const bool anyCopy = !filesIn(s.frames(), QStringLiteral("~*.rka")).isEmpty()
                             || !filesIn(s.state.projectFolder(), QStringLiteral("~*.rka")).isEmpty();
        QCOMPARE(anyCopy, copies);
    }

    // Leaving a project that is not unsaved asks nothing; its working copies
    // (edits undone back to the saved state) hold nothing to offer back.
    void leavingWhatIsSavedAsksNothing()
    {
        const QString path = project();
        {
            Session s;
            s.open(path);
            s.editCell(1, QStringLiteral("x"));
            s.life.beginTreeEdit();
            s.tree.renameNode(s.tree.part(0), QStringLiteral("x"));
            s.life.noteTreeEdited();
            // Together the two undos take back both the tree rename and the cell edit.
            s.life.undo();
            s.life.undo();
            QVERIFY(!s.life.hasUnsavedChanges());
            // Working copies are still on disk at this point; leaveProject has to remove them
            // without asking.
            QVERIFY(!filesIn(s.frames(), QStringLiteral("~*")).isEmpty());

            QVERIFY(s.life.leaveProject());
            QVERIFY(s.dialogs.questions.isEmpty());
            QCOMPARE(filesIn(s.frames(), QStringLiteral("~*")), QStringList());
            QCOMPARE(filesIn(s.state.projectFolder(), QStringLiteral("~*")), QStringList());
        }
        // The inner block has already destroyed the first session, so this one opens the project
        // as a new run would and must find nothing to offer back.
        Session again;
        again.open(path);
        QVERIFY(again.dialogs.questions.isEmpty());
        QCOMPARE(again.tree.part(0)->name, QStringLiteral("Часть1"));
        QCOMPARE(again.grid.cell(1), QString());
    }

    // Two working-copy writes: after the second, the working copy holds "second", its oldOf holds
    // "first", and the real scene still holds its saved text.
    void twoWorkingCopyWritesKeepTheOneBefore()
    {
        Session s;
        s.open(project());
        s.editCell(0, QStringLiteral("first"));
        s.editCell(0, QStringLiteral("second"));
        const QString copy = ProjectLayout::workingCopyOf(s.scenePath(s.scenes().constFirst()));
        QCOMPARE(firstCell(copy), QStringLiteral("second"));
        QCOMPARE(firstCell(ProjectLayout::oldOf(copy)), QStringLiteral("first"));
        QCOMPARE(firstCell(s.scenePath(s.scenes().constFirst())), QStringLiteral("scene 1"));
    }

    // Each edited scene gets its own working copy. The save writes both into the real files, keeps
    // their previous contents under oldOf, and removes the copies.
    void saveAfterEditsToTwoScenes()
    {
        Session s;
        s.open(project());
        const QList<TreeNode *> scenes = s.scenes();
        s.editCell(0, QStringLiteral("one edited"));
        s.click(scenes[1]);
        s.editCell(0, QStringLiteral("two edited"));
        QCOMPARE(filesIn(s.frames(), QStringLiteral("~*.rka")).size(), 2);

        QVERIFY(s.life.save());
        QCOMPARE(filesIn(s.frames(), QStringLiteral("~*.rka")), QStringList());
        for (int n = 0; n < 2; ++n) {
            const QString real = s.scenePath(scenes[n]);
            QCOMPARE(firstCell(real), QStringLiteral("%1 edited").arg(n == 0 ? "one" : "two"));
            QCOMPARE(firstCell(ProjectLayout::oldOf(real)), QStringLiteral("scene %1").arg(n + 1));
        }
        QVERIFY(s.dialogs.messages.isEmpty());
    }

    // A save with no edits leaves the scene files alone (same names, same modification time) and
    // writes only the project file.
    void saveRightAfterOpeningTouchesNoSceneFile()
    {
        Session s;
        s.open(project());
        const QStringList before = filesIn(s.frames());
        const QString scene = s.scenePath(s.scenes().constFirst());
        const QDateTime written = QFileInfo(scene).lastModified();
        QVERIFY(s.life.save());
        QCOMPARE(filesIn(s.frames()), before);
        QCOMPARE(QFileInfo(scene).lastModified(), written);
        QVERIFY(QFileInfo::exists(s.state.projectFile()));
    }

    // An explicit save stores what is in memory: a tree edit never written to
    // the working copy, the work information, and a page added to the grid
    // without a working-copy write.
    void saveStoresWhatIsInMemory()
    {
        Session s;
        s.open(project());
        s.tree.renameNode(s.tree.part(0), QStringLiteral("первая"));
        s.life.noteTreeEdited(); // the working copy now holds "первая"
        s.tree.renameNode(s.tree.part(0), QStringLiteral("вторая"));
        WorkInfo info;
        info.title = QStringLiteral("Название");
        s.tree.setWorkInfo(info);
        // Six rows are set on the grid directly, with no working-copy write; the save must still
        // store them.
        s.grid.setRowCount(6);

        QVERIFY(s.life.save());
        ProjectTree saved;
        ProjectFile::loadFile(s.state.projectFile(), saved);
        QCOMPARE(saved.part(0)->name, QStringLiteral("вторая"));
        QCOMPARE(saved.workInfo().title, QStringLiteral("Название"));
        QCOMPARE(SceneFileReader::readFile(s.scenePath(s.scenes().constFirst())).rows, 6);
        // After the save no working copy of the project file is left, and oldOf holds the project
        // as it was opened.
        QVERIFY(!QFileInfo::exists(ProjectLayout::workingCopyOf(s.state.projectFile())));
        QCOMPARE(firstPartName(ProjectLayout::oldOf(s.state.projectFile())), QStringLiteral("Часть1"));
    }

    // Edits made through the grid alone reach the working copy before
    // another scene replaces them.
    void switchingScenesKeepsUnwrittenEdits()
    {
        // setCell changes the grid alone, unlike editCell; clicking away and back must bring the
        // edit back.
        Session s;
        s.open(project());
        const QList<TreeNode *> scenes = s.scenes();
        s.grid.setCell(4, QStringLiteral("unwritten"));
        s.click(scenes[1]);
        s.click(scenes[0]);
        QCOMPARE(s.grid.cell(4), QStringLiteral("unwritten"));
    }

    // Saving as копии/другой.rka puts the project in копии/другой/ with a frames folder of its
    // own. The test expects that folder to hold only the file of the scene open and edited at the
    // time, with the edit in it.
    void saveAsMovesProjectIntoFolderOfItsName()
    {
        Session s;
        s.open(project());
        s.click(s.scenes()[1]);
        s.editCell(2, QStringLiteral("edited"));
        const QString target = m_root + QStringLiteral("копии/");
        QVERIFY(QDir().mkpath(target));
        s.files.saveAnswers << target + QStringLiteral("другой.rka");
        s.life.saveAs(false);

        const QString folder = target + QStringLiteral("другой/");
        QCOMPARE(s.state.projectFile(), folder + QStringLiteral("другой.rka"));
        QCOMPARE(s.state.framesFolder(), folder + QStringLiteral("frames/"));
        QCOMPARE(s.state.fileToOpen(), s.state.projectFile());
        QCOMPARE(filesIn(s.frames()), QStringList{s.scenes()[1]->file});
        QCOMPARE(SceneFileReader::readFile(s.scenePath(s.scenes()[1])).frames().value(2), QStringLiteral("edited"));
        QCOMPARE(firstPartName(s.state.projectFile()), QStringLiteral("Часть1"));
        QVERIFY(s.life.caption().endsWith(QStringLiteral(" [ ") + s.state.projectFile() + QStringLiteral(" ]")));
        QVERIFY(!s.life.hasUnsavedChanges());
    }

    // "Нет" to overwriting leaves the open project where it was: the refused
    // file is not written by this or a later save.
    void saveAsRefusedOverwriteKeepsProject()
    {
        // A one-scene project is made under another name, and its bytes are kept to prove that
        // nothing writes to it.
        const QString path = project();
        const QString other = makeProject(m_root, QStringLiteral("другой"), 1);
        const QByteArray otherBefore = fileBytes(other);
        Session s;
        s.open(path);
        s.files.saveAnswers << other;
        // Queued after the save name, this No answers the overwrite question.
        s.dialogs.answers << Answer::No;
        s.life.saveAs(false);
        QCOMPARE(s.dialogs.questions.constFirst().text,
                 QStringLiteral("Файл: ") + other + QStringLiteral("уже существует.\rПерезаписать этот файл ?"));
        // The project file and the name proposed for the next open both stay the old ones, so the
        // save below goes to the old project.
        QCOMPARE(s.state.projectFile(), path);
        QCOMPARE(s.state.fileToOpen(), path);
        s.life.save();
        QCOMPARE(fileBytes(other), otherBefore);
    }

    void sceneWithUnsafeNameCountsAsMissing()
    {
        const QString path = project();
        // A project file naming a scene outside its frames folder.
        const QString outside = m_root + QStringLiteral("outside.rka");
        {
            Session first;
            first.open(path);
            // The first scene's real file is copied outside the project so the unsafe name would
            // reach a real file.
            QVERIFY(QFile::copy(first.scenePath(first.scenes().constFirst()), outside));
        }
        // The project file is edited to name its first scene by a path that steps out of frames
        // and out of the project folder, and to select node 2, that scene, so opening loads it at
        // once.
        XmlConfig config = XmlConfig::load(path);
        config.setValue(u"tree/part0/episode0/scene0/file", QStringLiteral("../../outside.rka"));
        config.setValue(u"tree/options/selected", 2);
        config.save(path);
        const QByteArray outsideBefore = fileBytes(outside);

        Session s;
        s.open(path);
        // Opening reports one message, the same as for a missing file, and says the name is not
        // allowed; the grid stays empty and takes no edits.
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY(s.dialogs.messages.constFirst().startsWith(QStringLiteral("нет файла: \r")));
        QVERIFY(s.dialogs.messages.constFirst().contains(QStringLiteral("недопустимое имя")));
        QVERIFY(s.grid.isEmpty());
        QVERIFY(!s.life.gridEditable());
        s.editCell(0, QStringLiteral("x"));
        QCOMPARE(s.dialogs.messages.constLast(), FileMessages::noSceneToEdit());
        QVERIFY(s.life.save());
        // The root holds no new file besides outside.rka, and that file is unchanged.
        QCOMPARE(filesIn(m_root), QStringList{QStringLiteral("outside.rka")});
        QCOMPARE(fileBytes(outside), outsideBefore);
    }

    // A scene that cannot be shown is shown as such: the grid holds no other
    // scene, takes no edits, and says why; nothing is written under the
    // refused scene's name, and the scene shown before keeps its file.
    void refusedSceneFiles_data()
    {
        // Each message carries %1 for the refused file; an empty caption means the scene's own
        // caption from SceneCaption.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // %1: the refused file
        QTest::addColumn<QString>("caption"); // empty: the scene's own caption
        QTest::newRow("missing") << "missing" << "нет файла: \r%1" << "";
        // A copy of the project file placed where a scene file should be gets its own message and
        // a fixed caption.
        QTest::newRow("project file") << "project" << FileMessages::projectNotScene(QStringLiteral("%1"))
                                      << "неправильный файл";
        // A damaged file's message comes after the grid-loading prefix.
        QTest::newRow("damaged") << "damaged" << "LoadGrid error: " + FileMessages::damaged(QStringLiteral("%1"), QString())
                                 << "";
    }
    void refusedSceneFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        Session s;
        s.open(project());
        const QString first = s.scenePath(s.scenes()[0]);
        const QByteArray firstBefore = fileBytes(first);
        TreeNode *second = s.scenes()[1];
        const QString refused = s.scenePath(second);
        // The second scene's file is removed; for the project and damaged rows something else is
        // then written in its place.
        QVERIFY(QFile::remove(refused));
        if (kind == QLatin1String("project"))
            QVERIFY(QFile::copy(s.state.projectFile(), refused));
        if (kind == QLatin1String("damaged")) {
            QFile damaged(refused);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // The XML stops in the middle of an attribute, so reading it fails.
            damaged.write("<?xml version=\"1.0\"?>\n<CONFIG><grid><design rowcount=");
        }
        const QByteArray refusedBefore = fileBytes(refused);

        QSignalSpy notices(&s.life, &DocumentLife::gridNoticeChanged);
        s.click(second);
        QCOMPARE(s.dialogs.messages.size(), 1);
        // Checked with startsWith, because the shown text may go on past the expected start.
        QVERIFY2(s.dialogs.messages.constFirst().startsWith(message.arg(refused)),
                 qPrintable(s.dialogs.messages.constFirst()));
        QCOMPARE(s.life.caption(), caption.isEmpty() ? SceneCaption(s.state.sceneTitle(), refused) : caption);
        // The tree shows the refused scene; so does the grid: empty, with why.
        QCOMPARE(s.tree.selected(), second);
        QVERIFY(s.grid.isEmpty());
        QVERIFY(!s.life.gridEditable());
        // The notice names the file with native separators.
        QVERIFY(s.life.gridNotice().contains(QDir::toNativeSeparators(refused)));
        QCOMPARE(notices.constLast().at(0).toString(), s.life.gridNotice());

        // Edits have nowhere to go and are refused, not lost later.
        s.editCell(1, QStringLiteral("edited"));
        QCOMPARE(s.dialogs.messages.constLast(), FileMessages::noSceneToEdit());
        QVERIFY(s.life.save());
        // The save leaves the refused file exactly as it was, and a missing one stays missing.
        QCOMPARE(fileBytes(refused), refusedBefore);
        QCOMPARE(QFileInfo::exists(refused), kind != QLatin1String("missing"));
        QCOMPARE(fileBytes(first), firstBefore);
        QCOMPARE(filesIn(s.frames(), QStringLiteral("~*.rka")), QStringList());

        // Coming back to it (a tab change) says it once; the notice stays.
        const int told = s.dialogs.messages.size();
        s.click(second);
        // Coming back to the refused scene shows no new message.
        QCOMPARE(s.dialogs.messages.size(), told);
        QVERIFY(!s.life.gridEditable());

        // The first scene shows and takes edits again.
        s.click(s.scenes()[0]);
        QCOMPARE(s.grid.cell(0), QStringLiteral("scene 1"));
        QVERIFY(s.life.gridEditable());
        // The notice is cleared as soon as an editable scene is shown.
        QCOMPARE(s.life.gridNotice(), QString());
        s.editCell(1, QStringLiteral("edited"));
        QVERIFY(s.life.save());
        QCOMPARE(SceneFileReader::readFile(first).frames().value(1), QStringLiteral("edited"));
        // The refused file is still unchanged after the first scene is saved.
        QCOMPARE(fileBytes(refused), refusedBefore);
    }

    // The one way from a missing scene file to an editable scene is the
    // user's explicit choice; the file is written like any new scene's.
    void missingSceneStartsAnewOnlyWhenAsked_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("no") << Answer::No;
        QTest::newRow("yes") << Answer::Yes;
    }
    // No leaves the scene refused and the file absent. Yes makes the grid editable and clears the
    // notice, and the next save writes the edit into a new file at the missing path.
    void missingSceneStartsAnewOnlyWhenAsked()
    {
        QFETCH(Answer, answer);
        Session s;
        s.open(project());
        TreeNode *second = s.scenes()[1];
        const QString missing = s.scenePath(second);
        QVERIFY(QFile::remove(missing));
        s.click(second);
        QVERIFY(!s.life.gridEditable());

        s.dialogs.answers << answer;
        // Asks once, and returns whether the user chose to start the scene anew.
        QCOMPARE(s.life.offerNewSceneFile(), answer == Answer::Yes);
        QCOMPARE(s.dialogs.questions.size(), 1);
        QVERIFY(s.dialogs.questions.constFirst().text.contains(QDir::toNativeSeparators(missing)));
        QCOMPARE(s.life.gridEditable(), answer == Answer::Yes);
        if (answer == Answer::No) {
            QVERIFY(!QFileInfo::exists(missing));
            return;
        }
        QCOMPARE(s.life.gridNotice(), QString());
        s.editCell(0, QStringLiteral("again"));
        QVERIFY(s.life.save());
        QCOMPARE(firstCell(missing), QStringLiteral("again"));
        // Nothing else to offer once the scene is there.
        QVERIFY(!s.life.offerNewSceneFile());
        QCOMPARE(s.dialogs.questions.size(), 1);
    }

    // Refusals of a file to open say in Russian which file and what is
    // wrong with it, and leave the open project as it was.
    void openingRefusalsNameTheFile_data()
    {
        // The garbage and cut rows set no expected text; for them the message must start with the
        // open-failure prefix followed by the damaged-file message.
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing (a stale recent file)") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe") << "fifo";
        QTest::newRow("a scene file") << "scene";
        QTest::newRow("not XML") << "garbage";
        QTest::newRow("cut short") << "cut";
    }
    void openingRefusalsNameTheFile()
    {
        QFETCH(QString, kind);
        const QString open = project();
        Session s;
        s.open(open);
        const QString scene = s.scenePath(s.scenes()[0]);
        QString chosen = m_root + QStringLiteral("выбранный.rka");
        QString expected;
        if (kind == QLatin1String("missing")) {
            expected = FileMessages::missing(chosen);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(chosen));
            expected = FileMessages::notAFile(QFileInfo(chosen));
        } else if (kind == QLatin1String("fifo")) {
            // QProcess::execute returns the exit code of mkfifo, which is 0 on success.
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {chosen}), 0);
            expected = FileMessages::notAFile(QFileInfo(chosen));
            QVERIFY(expected.contains(QStringLiteral("не обычный файл")));
        } else if (kind == QLatin1String("scene")) {
            chosen = scene;
            expected = FileMessages::wrongType(chosen, true);
        } else {
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The garbage row writes bytes that are not XML; the cut row writes the first half of
            // the open project's file.
            f.write(kind == QLatin1String("garbage") ? QByteArray("PK\x03\x04 not xml")
                                                     : fileBytes(open).left(fileBytes(open).size() / 2));
            f.close();
        }

        s.open(chosen);

        QCOMPARE(s.dialogs.messages.size(), 1);
        const QString shown = s.dialogs.messages.constFirst();
        if (expected.isEmpty()) {
            QVERIFY2(shown.startsWith(QStringLiteral("Открытие файла, сбой: \r") + FileMessages::damaged(chosen, QString())),
                     qPrintable(shown));
        } else {
            QCOMPARE(shown, expected);
        }
        // Every refusal names the chosen file in «» quotes.
        QVERIFY(shown.contains(QStringLiteral("«") + chosen + QStringLiteral("»")));
        QCOMPARE(s.state.projectFile(), open);
        QVERIFY(s.life.projectOpen());
        // The open project's grid still shows the first scene and takes edits.
        QCOMPARE(s.grid.cell(0), QStringLiteral("scene 1"));
        QVERIFY(s.life.gridEditable());
    }

    // A project file the tree reader refuses: the tree's own prefix, the
    // file named, and nothing of the opening done.
    void refusedTreeKeepsTheOpenProject()
    {
        const QString open = project();
        const QString other = makeProject(m_root, QStringLiteral("другой"), 1);
        XmlConfig config = XmlConfig::load(other);
        // A part count one above MaxNodes makes the tree reader refuse the file.
        config.setValue(u"tree/parts/count", ProjectFile::MaxNodes + 1);
        config.save(other);
        Session s;
        s.open(open);
        s.open(other);
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY2(s.dialogs.messages.constFirst().startsWith(QStringLiteral("Загрузка сцены дала сбой: \r")
                                                             + FileMessages::damaged(other, QString())),
                 qPrintable(s.dialogs.messages.constFirst()));
        QCOMPARE(s.state.projectFile(), open);
        QCOMPARE(s.scenes().size(), 2);
        // The open project keeps its lock, and no lock is left for the refused file.
        QVERIFY(QFileInfo::exists(ProjectLayout::lockOf(open)));
        QVERIFY(!QFileInfo::exists(ProjectLayout::lockOf(other)));
    }

    // The caption named the scene's working copy; after a save that copy is
    // the real file and the caption says so.
    void captionNamesTheRealFileAfterASave()
    {
        // After an edit and a click away and back, the caption names the scene's working copy;
        // after the save the copy is gone and the caption names the real file.
        Session s;
        s.open(project());
        s.editCell(0, QStringLiteral("edited"));
        s.click(s.scenes()[1]);
        s.click(s.scenes()[0]);
        const QString real = s.scenePath(s.scenes()[0]);
        QCOMPARE(s.life.caption(), SceneCaption(s.state.sceneTitle(), ProjectLayout::workingCopyOf(real)));
        QVERIFY(s.life.save());
        QVERIFY(!QFileInfo::exists(ProjectLayout::workingCopyOf(real)));
        QCOMPARE(s.life.caption(), SceneCaption(s.state.sceneTitle(), real));
    }

    // Node numbers follow tree order: 0 is the part, 1 the episode, 3 the second scene. Clicking a
    // part or an episode leaves scene 1 in the grid, and the caption starts with a space.
    void treeClick_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("treeCaption");
        QTest::addColumn<bool>("gridLoaded");
        QTest::newRow("part") << 0 << " Часть1" << false;
        QTest::newRow("episode") << 1 << " Часть1 Эпизод1" << false;
        QTest::newRow("second scene") << 3 << "Часть1 Эпизод1 Сцена2 [ %1 ]" << true;
    }
    void treeClick()
    {
        QFETCH(int, node);
        QFETCH(QString, treeCaption);
        QFETCH(bool, gridLoaded);
        Session s;
        s.open(project());
        QSignalSpy treeCaptions(&s.life, &DocumentLife::sceneWindowCaptionChanged);
        QSignalSpy anchors(&s.life, &DocumentLife::scriptAnchorRequested);
        QSignalSpy opened(&s.life, &DocumentLife::gridOpened);
        // Every click commits the panel once, whatever node is clicked.
        const int commitsBefore = s.panelCommits;
        TreeNode *target = s.tree.nodeAt(node);
        s.click(target);
        QCOMPARE(treeCaptions.constLast().at(0).toString(),
                 gridLoaded ? treeCaption.arg(target->file) : treeCaption);
        QCOMPARE(opened.size(), gridLoaded ? 1 : 0);
        QCOMPARE(s.grid.cell(0), gridLoaded ? QStringLiteral("scene 2") : QStringLiteral("scene 1"));
        // The script anchor request carries the node's number as text.
        QCOMPARE(anchors.constLast().at(0).toString(), QString::number(node));
        QCOMPARE(s.panelCommits, commitsBefore + 1);
    }

    void requestZeroDoesNothing()
    {
        Session s;
        s.open(project());
        QSignalSpy anchors(&s.life, &DocumentLife::scriptAnchorRequested);
        QSignalSpy opened(&s.life, &DocumentLife::gridOpened);
        const int commits = s.panelCommits;
        // SceneRequest::None requests no anchor, opens no grid and commits nothing.
        s.life.handleSceneRequest(SceneRequest::None);
        QCOMPARE(anchors.size(), 0);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(s.panelCommits, commits);
    }

    void csvExportOfTheOpenScene()
    {
        Session s;
        s.open(project());
        const QString csv = m_root + QStringLiteral("out.csv");
        s.files.saveAnswers << csv;
        s.life.exportCsv();
        QCOMPARE(s.files.shown.constLast().title, QStringLiteral("Экспорт в CSV"));
        QCOMPARE(s.files.shown.constLast().proposed, Film + QStringLiteral(".csv"));
        // The export proposes Film.csv and writes each of the three rows as three fields separated
        // by "|", with the first field quoted and each line ended by CR LF.
        QCOMPARE(fileBytes(csv), QByteArray("\"scene 1\"||\r\n||\r\n||\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentLife)
#include "tst_documentlife.moc"
