/*
 * Checks what happens to the working copies left by a session dropped without saving. The next
 * opening must ask one yes/no question about them. Yes puts the edits back into the grid and tree
 * as unsaved changes with an empty undo stack, and a save then makes them final while the previous
 * files stay as old copies. No deletes the copies and shows the saved project. init gives every
 * test a fresh temporary folder with a saved two-scene project, and sessions there are opened,
 * used and dropped in sequence.
 */
#include "tst_documentlife_fixture.h"
#include "base/ProjectLayout.h"

#include "formats/SceneFileReader.h"
#include "formats/ProjectFile.h"

#include <QtTest>
#include <QUndoStack>
#include <memory>

// Registers Answer with the meta-type system so QTest::addColumn and QFETCH can carry it in data
// rows.
Q_DECLARE_METATYPE(Answer)

namespace {
// The exact text the recovery question must show, compared verbatim, including the carriage
// returns between its lines.
const QString RecoveryQuestion = QStringLiteral(
    "Найдены ранее несохранённые файлы. \rЕсли после восстановления сохранить, то восстановятся окончательно\rЕсли "
    "после восстановления выйти без сохранения, то уничтожатся\rВосстановить найденные файлы?");

// Reads a scene file straight from disk, apart from any session, and returns its first frame, or
// an empty string when it has none.
QString firstCell(const QString &sceneFile)
{
    return SceneFileReader::readFile(sceneFile).frames().value(0);
}

// Loads a project file into a fresh tree, so the name read is the one on disk rather than one held
// by an open session.
QString firstPartName(const QString &projectFile)
{
    ProjectTree tree;
    ProjectFile::loadFile(projectFile, tree);
    return tree.part(0)->name;
}

// Collects the tilde-prefixed .rka files from both the frames folder and the project folder; an
// empty list means nothing is left to recover.
QStringList copiesOf(const Session &s)
{
    return filesIn(s.frames(), QStringLiteral("~*.rka")) + filesIn(s.state.projectFolder(), QStringLiteral("~*.rka"));
}
} // namespace

class TestDocumentLifeRecovery : public QObject
{
    Q_OBJECT
private:
    // Recreated by init for each test, so no test sees another's files; QTemporaryDir removes the
    // folder when destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_project;

    // Edits, then the program dies: the session is dropped without saving.
    void editAndCrash(bool editTree)
    {
        // A local session: returning drops it without saving, which leaves the disk as a crash
        // would.
        Session s;
        s.open(m_project);
        s.editCell(0, QStringLiteral("edited"));
        if (editTree) {
            s.tree.renameNode(s.tree.part(0), QStringLiteral("переименована"));
            // Without this call the rename is not noted, and recoveryCycle's check on
            // projectWorkingCopyFound relies on it matching treeEdited.
            s.life.noteTreeEdited();
        }
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path() + u'/';
        m_project = makeProject(m_root, QStringLiteral("фильм"), 2);
    }

    void recoveryCycle_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("treeEdited");
        QTest::newRow("Да, scene and tree") << Answer::Yes << true;
        QTest::newRow("Да, only a scene") << Answer::Yes << false;
        QTest::newRow("Нет, scene and tree") << Answer::No << true;
    }
    void recoveryCycle()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, treeEdited);
        editAndCrash(treeEdited);

        // Held by a unique_ptr so it can be dropped midway, closing the project before the next
        // session opens it.
        auto session = std::make_unique<Session>();
        Session &s = *session;
        s.dialogs.answers << answer;
        s.open(m_project);
        QCOMPARE(s.dialogs.questions.size(), 1);
        QCOMPARE(s.dialogs.questions.constFirst().title, QStringLiteral("Вопрос"));
        QCOMPARE(s.dialogs.questions.constFirst().text, RecoveryQuestion);
        QVERIFY(!s.dialogs.questions.constFirst().withCancel);
        QCOMPARE(s.state.projectFile(), m_project);
        QCOMPARE(s.state.fileToOpen(), m_project);
        QCOMPARE(s.state.projectWorkingCopyFound(), treeEdited);
        QVERIFY(s.dialogs.messages.isEmpty());
        const QString scene = s.scenePath(s.scenes().constFirst());

        // No: the copies are gone and the saved contents of both grid and tree show.
        if (answer == Answer::No) {
            QCOMPARE(copiesOf(s), QStringList());
            QCOMPARE(s.grid.cell(0), QStringLiteral("scene 1"));
            QCOMPARE(s.tree.part(0)->name, QStringLiteral("Часть1"));
            return;
        }
        const QString partName = treeEdited ? QStringLiteral("переименована") : QStringLiteral("Часть1");
        QCOMPARE(s.grid.cell(0), QStringLiteral("edited"));
        QCOMPARE(s.tree.part(0)->name, partName);
        // Recovered edits count as unsaved yet leave the undo stack empty, so nothing can be
        // undone back to the saved state.
        QVERIFY(s.life.hasUnsavedChanges()); // recovered, with nothing to take back
        QCOMPARE(s.life.undoStack().count(), 0);

        // The save removes every copy, and the previous saved versions remain under
        // ProjectLayout::oldOf; the scene's old file still holds "scene 1".
        QVERIFY(s.life.save());
        QCOMPARE(copiesOf(s), QStringList());
        QCOMPARE(firstCell(scene), QStringLiteral("edited"));
        QCOMPARE(firstCell(ProjectLayout::oldOf(scene)), QStringLiteral("scene 1"));
        QCOMPARE(firstPartName(m_project), partName);
        if (treeEdited)
            QCOMPARE(firstPartName(ProjectLayout::oldOf(m_project)), QStringLiteral("Часть1"));

        // Saved: the next opening (once this one has closed the project)
        // has nothing to offer.
        session.reset();
        Session again;
        again.open(m_project);
        QVERIFY(again.dialogs.questions.isEmpty());
        QCOMPARE(again.grid.cell(0), QStringLiteral("edited"));
    }

    // A tree recovered from its working copy stays recovered through the
    // start-up opening, which happens once.
    void commandLineOpeningRecoversOnce()
    {
        editAndCrash(true);
        Session s;
        s.dialogs.answers << Answer::Yes;
        QSignalSpy opened(&s.life, &DocumentLife::projectOpened);
        // A flag and a missing file come before the project; only one question may be asked, and
        // the last projectOpened signal must name m_project.
        s.life.openCommandLineProject({QStringLiteral("--flag"), m_root + QStringLiteral("missing.rka"), m_project});
        QCOMPARE(s.dialogs.questions.size(), 1);
        QCOMPARE(s.tree.part(0)->name, QStringLiteral("переименована"));
        QCOMPARE(s.grid.cell(0), QStringLiteral("edited"));
        QCOMPARE(opened.constLast().at(0).toString(), m_project);
        QVERIFY(s.life.hasUnsavedChanges());
    }

    // Closing the question without an answer abandons the opening; the
    // project open before stays open under its own name.
    void closedQuestionKeepsThePreviousProject()
    {
        const QString other = makeProject(m_root, QStringLiteral("другой"), 1);
        editAndCrash(false);
        Session s;
        s.open(other);
        // Queued only after the first opening, which has no leftovers and so asks nothing; Closed
        // stands for dismissing the question.
        s.dialogs.answers << Answer::Closed;
        s.open(m_project);
        QCOMPARE(s.dialogs.questions.size(), 1);
        QCOMPARE(s.state.projectFile(), other);
        QCOMPARE(s.state.fileToOpen(), other);
        QVERIFY(s.life.projectOpen());
        QCOMPARE(s.tree.nodeCount(), 3);
        // The leftovers are still there to be offered next time.
        Session later;
        later.dialogs.answers << Answer::Yes;
        later.open(m_project);
        QCOMPARE(later.grid.cell(0), QStringLiteral("edited"));
    }

    // Saving between two openings in one session leaves no copies, so the second opening asks
    // nothing.
    void noQuestionAfterSaveBetweenTwoOpenings()
    {
        Session s;
        s.open(m_project);
        s.editCell(0, QStringLiteral("edited"));
        s.life.save();
        s.open(m_project);
        QVERIFY(s.dialogs.questions.isEmpty());
        QCOMPARE(s.grid.cell(0), QStringLiteral("edited"));
    }

    // "Нет" to the save question when opening another project deletes the
    // working copies of the project being left.
    void leavingWithoutSavingDeletesTheCopies()
    {
        const QString other = makeProject(m_root, QStringLiteral("другой"), 1);
        Session s;
        s.open(m_project);
        s.editCell(0, QStringLiteral("edited"));
        const QString frames = s.frames();
        const QString scene = s.scenePath(s.scenes().constFirst());
        // The single answer goes to the save question raised when leaving the edited project.
        s.dialogs.answers << Answer::No;
        s.open(other);
        QCOMPARE(s.dialogs.questions.size(), 1);
        QCOMPARE(filesIn(frames, QStringLiteral("~*.rka")), QStringList());
        QCOMPARE(s.state.projectFile(), other);
        // The scene on disk keeps its saved first frame because the edit was never saved.
        QCOMPARE(firstCell(scene), QStringLiteral("scene 1"));
    }
};

// Runs without a GUI application object; every dialog is scripted.
QTEST_GUILESS_MAIN(TestDocumentLifeRecovery)
#include "tst_documentlife_recovery.moc"
