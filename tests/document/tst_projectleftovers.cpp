// What stays in the project folder once a session ends in a save or a
// discard: the real files of the tree's scenes and the project file with
// their ".old" backups, nothing else. While edits are unsaved, the working
// copies a crash recovery needs are there.
#include "tst_documentlife_fixture.h"

#include "edits/TreeDelete.h"

#include <QtTest>
#include <memory>

namespace {
// Files the program no longer needs: working copies and their previous
// generations, and scene files (or their backups) no scene of the tree names.
QStringList leftovers(const Session &s)
{
    QStringList named;
    for (const TreeNode *scene : s.scenes())
        named << scene->file;
    QStringList out;
    for (const QString &name : filesIn(s.frames())) {
        const QString scene = name.endsWith(QLatin1String(".old")) ? name.chopped(4) : name;
        if (name.startsWith(u'~') || !named.contains(scene))
            out << QStringLiteral("frames/") + name;
    }
    for (const QString &name : filesIn(s.state.projectFolder()))
        if (name.startsWith(u'~'))
            out << name;
    return out;
}

void deleteSelectedScene(Session &s)
{
    s.dialogs.answers << Answer::Yes;
    s.life.runTreeCommand(QString(), QString(), true, [&] { return TreeDelete(s.tree, s.frames(), s.dialogs); });
}
} // namespace

class TestProjectLeftovers : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void nothingStaysAfterSaveOrDiscard_data()
    {
        QTest::addColumn<bool>("deleteNewScene");
        QTest::addColumn<bool>("save");
        QTest::newRow("edits, save") << false << true;
        QTest::newRow("edits, discard") << false << false;
        QTest::newRow("unsaved scene deleted, save") << true << true;
        QTest::newRow("unsaved scene deleted, discard") << true << false;
    }
    void nothingStaysAfterSaveOrDiscard()
    {
        QFETCH(bool, deleteNewScene);
        QFETCH(bool, save);
        Session s;
        s.open(makeProject(m_dir->path() + u'/', QStringLiteral("фильм"), 2));
        const QList<TreeNode *> saved = s.scenes();
        QVERIFY(leftovers(s).isEmpty());

        // Two writes of a working copy: the copy and the one before it.
        s.editCell(0, QStringLiteral("first"));
        s.editCell(0, QStringLiteral("second"));
        const QString copy = ProjectLayout::workingCopyOf(s.scenePath(saved[0]));
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(QFileInfo::exists(ProjectLayout::oldOf(copy)));

        QString gone;
        if (deleteNewScene) {
            TreeNode *added = s.addSceneAfter(saved[1]);
            gone = added->file;
            s.editCell(0, QStringLiteral("one"));
            s.editCell(0, QStringLiteral("two"));
            QVERIFY(!QFileInfo::exists(s.scenePath(added)));
            QVERIFY(QFileInfo::exists(ProjectLayout::workingCopyOf(s.scenePath(added))));
            s.tree.setSelected(added);
            deleteSelectedScene(s);
            QCOMPARE(s.scenes().size(), 2);
            QCOMPARE(filesIn(s.frames(), QLatin1Char('*') + gone + QLatin1Char('*')), QStringList());
            // The other scene's unsaved edits are still there for a recovery.
            QVERIFY(QFileInfo::exists(copy));
        }

        if (save) {
            QVERIFY(s.life.save());
        } else {
            s.dialogs.answers << Answer::No;
            QVERIFY(s.life.askSaveChanges());
        }
        QCOMPARE(leftovers(s), QStringList());
        QCOMPARE(s.dialogs.messages, QStringList());
        for (const TreeNode *scene : saved)
            QVERIFY(QFileInfo::exists(s.scenePath(scene)));
        QVERIFY(QFileInfo::exists(s.state.projectFile()));
        if (deleteNewScene)
            QVERIFY(filesIn(s.frames(), QLatin1Char('*') + gone + QLatin1Char('*')).isEmpty());
    }

    // The save stores the scenes the tree names; a backup of the replaced
    // content is kept.
    void saveKeepsOneBackupOfTheReplacedScene()
    {
        Session s;
        s.open(makeProject(m_dir->path() + u'/', QStringLiteral("фильм"), 1));
        const QString scene = s.scenePath(s.scenes().constFirst());
        s.editCell(0, QStringLiteral("first"));
        s.editCell(0, QStringLiteral("second"));
        QVERIFY(s.life.save());
        QCOMPARE(filesIn(s.frames()),
                 (QStringList{QFileInfo(scene).fileName(), QFileInfo(scene).fileName() + QStringLiteral(".old")}));
        QVERIFY(fileBytes(scene).contains("second"));
        QVERIFY(fileBytes(ProjectLayout::oldOf(scene)).contains("scene 1"));
    }
};

QTEST_GUILESS_MAIN(TestProjectLeftovers)
#include "tst_projectleftovers.moc"
