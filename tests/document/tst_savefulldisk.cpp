// Saving a project on a full disk: the save is all or nothing. Whatever step
// runs out of room, every file of the project (real files, working copies,
// ".old" generations) stays byte for byte as it was, the user is told, and
// the edits still count as unsaved; with room again the same save succeeds.
#include "tst_documentlife_fixture.h"

#include "SmallDisk.h"
#include "formats/SceneFileReader.h"

#include <QtTest>

namespace {
QString firstCell(const QString &sceneFile)
{
    return SceneFileReader::readFile(sceneFile).frames().value(0);
}
} // namespace

class TestSaveFullDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With 0, 1, 2 ... pages free, the save runs out of room at a later step
    // each time, until it fits. Every attempt that fails must have changed
    // nothing; the first one that fits stores everything. The open scene is
    // large (several pages), so that a save done file by file would fit its
    // first files and not the open scene.
    void failedSaveChangesNoFile()
    {
        const QString longEdit = QStringLiteral("second edited ") + QString(20000, QLatin1Char('x'));
        int failures = 0;
        for (int freePages = 0;; ++freePages) {
            QVERIFY2(freePages <= 40, "the save never fitted");
            SmallDisk disk(2 * 1024 * 1024);
            if (!disk.isMounted())
                QSKIP("cannot mount a small file system here (needs root)");
            const QString root = disk.filePath(QStringLiteral("work")) + u'/';
            QVERIFY(QDir().mkpath(root));
            const QString projectFile = makeProject(root, QStringLiteral("фильм"), 2);
            const QString folder = QFileInfo(projectFile).path();

            Session s;
            s.open(projectFile);
            const QList<TreeNode *> scenes = s.scenes();
            s.editCell(0, QStringLiteral("first edited"));
            s.click(scenes[1]);
            s.editCell(0, longEdit);
            s.tree.renameNode(s.tree.part(0), QStringLiteral("переименована"));
            s.life.noteTreeEdited();
            QVERIFY(s.dialogs.messages.isEmpty());
            QCOMPARE(filesIn(s.frames(), QStringLiteral("~*.rka")).size(), 2);
            const auto before = folderSnapshot(folder);

            QVERIFY(disk.fill(qint64(freePages) * 4096));
            const QString attempt = QStringLiteral("%1 pages free").arg(freePages);
            if (!s.life.save()) {
                ++failures;
                QVERIFY2(folderSnapshot(folder) == before, qPrintable(attempt));
                QCOMPARE(s.dialogs.messages.size(), 1);
                QVERIFY2(s.dialogs.messages[0].startsWith(QStringLiteral("Сбой при сохранении")),
                         qPrintable(s.dialogs.messages[0]));
                QVERIFY2(s.dialogs.messages[0].contains(QStringLiteral("не хватает места")),
                         qPrintable(s.dialogs.messages[0]));
                QVERIFY2(s.life.hasUnsavedChanges(), qPrintable(attempt));
                continue;
            }
            QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(attempt));
            QVERIFY(!s.life.hasUnsavedChanges());
            QCOMPARE(firstCell(s.scenePath(scenes[0])), QStringLiteral("first edited"));
            QCOMPARE(firstCell(s.scenePath(scenes[1])), longEdit);
            QCOMPARE(firstCell(ProjectLayout::oldOf(s.scenePath(scenes[0]))), QStringLiteral("scene 1"));
            QCOMPARE(firstCell(ProjectLayout::oldOf(s.scenePath(scenes[1]))), QStringLiteral("scene 2"));
            QVERIFY(fileBytes(projectFile).contains("переименована"));
            QCOMPARE(filesIn(s.frames(), QStringLiteral("~*.rka")), QStringList());
            break;
        }
        QVERIFY(failures > 5); // the open scene alone takes more than five pages
    }

    // A working-copy write on a full disk keeps the working copy and its
    // ".old" as they were: neither is replaced by an empty or partial file.
    void failedWorkingCopyWriteChangesNoFile()
    {
        SmallDisk disk(2 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here (needs root)");
        const QString root = disk.filePath(QStringLiteral("work")) + u'/';
        QVERIFY(QDir().mkpath(root));
        const QString projectFile = makeProject(root, QStringLiteral("фильм"), 1);
        Session s;
        s.open(projectFile);
        s.editCell(0, QStringLiteral("first"));
        s.editCell(0, QStringLiteral("second"));
        const auto before = folderSnapshot(QFileInfo(projectFile).path());

        QVERIFY(disk.fill(0));
        s.editCell(0, QStringLiteral("third"));
        QCOMPARE(folderSnapshot(QFileInfo(projectFile).path()), before);
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY2(s.dialogs.messages[0].contains(QStringLiteral("не хватает места")), qPrintable(s.dialogs.messages[0]));
    }
};

QTEST_GUILESS_MAIN(TestSaveFullDisk)
#include "tst_savefulldisk.moc"
