/*
 * Exercises CreateProjectFolders, which takes a ProjectPaths with only projectFile set and fills
 * in projectFolder, projectFile and projectName. It moves the project file into a folder named
 * after the project unless that name already occurs in the file's folder path, then creates the
 * layout's sub-folders there. It reports any failure by returning false and showing the single
 * CannotCreate message. Before each test, init makes a fresh temporary directory. The test builds
 * paths under it, makes one call, and checks the rewritten paths, the sub-folders on disk and what
 * ScriptedDialogs recorded.
 */
#include "ScriptedDialogs.h"
#include "base/ProjectLayout.h"
#include "document/ProjectFolders.h"

#include <QtTest>
#include <memory>

namespace {
// The exact text every failing case expects as the only entry in dialogs.messages, whichever step
// failed.
const QString CannotCreate = QStringLiteral("Не могу создать директорию, для изображений.\rВозможно не хватает прав.");
// Random characters of a temporary folder's name are ASCII, so a Cyrillic
// project name never occurs in its path by accident.
const QString Name = QStringLiteral("фильм");

// Lists which of ProjectLayout::subFolders exist, in that list's order. folder must end with "/"
// because the names are appended directly. The tests expect four entries, with images/ and
// images/tub/ ahead of backup/.
QStringList subFoldersIn(const QString &folder)
{
    QStringList present;
    for (const QString &sub : ProjectLayout::subFolders())
        if (QFileInfo(folder + sub).isDir())
            present << sub;
    return present;
}
} // namespace

class TestProjectFolders : public QObject
{
    Q_OBJECT
private:
    QString m_root; // ends with "/"
    // init runs before every test, so replacing the pointer deletes the previous test's temporary
    // directory with its contents and gives each test an empty one.
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path() + QLatin1Char('/');
    }

    void givesProjectAFolderOfItsOwn()
    {
        ScriptedDialogs dialogs;
        // The file sits directly in m_root, so a folder is made for it: m_root + "фильм.rka"
        // becomes m_root + "фильм/фильм.rka".
        ProjectPaths paths{m_root + Name + QStringLiteral(".rka"), {}, {}};
        QVERIFY(CreateProjectFolders(paths, dialogs));
        const QString folder = m_root + Name + QLatin1Char('/');
        QCOMPARE(paths.projectFolder, folder);
        QCOMPARE(paths.projectFile, folder + Name + QStringLiteral(".rka"));
        QCOMPARE(paths.projectName, Name);
        QCOMPARE(subFoldersIn(folder).size(), 4);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // Sub-folders that already exist must not make creation fail; each row starts from a different
    // subset.
    void keepsProjectAlreadyInItsFolder_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::newRow("nothing yet") << QStringList();
        QTest::newRow("some present") << QStringList{QStringLiteral("images/"), QStringLiteral("frames/")};
        QTest::newRow("all present") << QStringList{QStringLiteral("images/"), QStringLiteral("images/tub/"),
                                                    QStringLiteral("backup/"), QStringLiteral("frames/")};
    }
    void keepsProjectAlreadyInItsFolder()
    {
        QFETCH(QStringList, existing);
        const QString folder = m_root + Name + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        for (const QString &sub : existing)
            QVERIFY(QDir().mkdir(folder + sub));
        ScriptedDialogs dialogs;
        const QString file = folder + Name + QStringLiteral(".rka");
        ProjectPaths paths{file, {}, {}};
        QVERIFY(CreateProjectFolders(paths, dialogs));
        // The file already lies in a folder named after the project, so no path changes.
        QCOMPARE(paths.projectFile, file);
        QCOMPARE(paths.projectFolder, folder);
        QCOMPARE(subFoldersIn(folder).size(), 4);
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The name only has to occur somewhere in the folder path.
    void substringCountsAsOwnFolder()
    {
        // The project name is "a", and "data" contains that letter, so the folder counts as the
        // project's own and nothing is moved.
        const QString folder = m_root + QStringLiteral("data/");
        QVERIFY(QDir().mkdir(folder));
        ScriptedDialogs dialogs;
        ProjectPaths paths{folder + QStringLiteral("a.rka"), {}, {}};
        QVERIFY(CreateProjectFolders(paths, dialogs));
        QCOMPARE(paths.projectFolder, folder);
        QCOMPARE(paths.projectFile, folder + QStringLiteral("a.rka"));
        QCOMPARE(subFoldersIn(folder).size(), 4);
    }

    void existingTargetFolderFailsButPathsMove()
    {
        const QString folder = m_root + Name + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        ScriptedDialogs dialogs;
        ProjectPaths paths{m_root + Name + QStringLiteral(".rka"), {}, {}};
        // The new folder to move into exists already, so creation fails. By then projectFile and
        // projectFolder already point into it, so a caller cannot rely on the old paths after a
        // failure. No sub-folder is made either.
        QVERIFY(!CreateProjectFolders(paths, dialogs));
        QCOMPARE(paths.projectFile, folder + Name + QStringLiteral(".rka"));
        QCOMPARE(paths.projectFolder, folder);
        QVERIFY(subFoldersIn(folder).isEmpty());
        QCOMPARE(dialogs.messages, QStringList{CannotCreate});
    }

    void missingParentFails()
    {
        ScriptedDialogs dialogs;
        // The parent "absent/" does not exist. The call fails, yet projectFile is still rewritten
        // to the folder it would have used.
        ProjectPaths paths{m_root + QStringLiteral("absent/") + Name + QStringLiteral(".rka"), {}, {}};
        QVERIFY(!CreateProjectFolders(paths, dialogs));
        QCOMPARE(paths.projectFile, m_root + QStringLiteral("absent/") + Name + QLatin1Char('/') + Name
                                            + QStringLiteral(".rka"));
        QCOMPARE(dialogs.messages, QStringList{CannotCreate});
    }

    // A file where a sub-folder belongs stops the chain at that step.
    void blockedSubFolderStopsTheRest()
    {
        const QString folder = m_root + Name + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        // A plain file named "backup" stands where the backup/ sub-folder belongs. The folders
        // made before it in the layout's order stay, and frames/ after it is never tried.
        QFile blocker(folder + QStringLiteral("backup"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedDialogs dialogs;
        ProjectPaths paths{folder + Name + QStringLiteral(".rka"), {}, {}};
        QVERIFY(!CreateProjectFolders(paths, dialogs));
        QCOMPARE(subFoldersIn(folder), (QStringList{QStringLiteral("images/"), QStringLiteral("images/tub/")}));
        QCOMPARE(dialogs.messages, QStringList{CannotCreate});
    }

    void doubledSeparatorsCollapse()
    {
        const QString folder = m_root + Name + QLatin1Char('/');
        QVERIFY(QDir().mkdir(folder));
        ScriptedDialogs dialogs;
        // The doubled "/" is collapsed, so the file counts as already inside the existing "фильм/"
        // folder and the call succeeds with single separators.
        ProjectPaths paths{m_root + Name + QStringLiteral("//") + Name + QStringLiteral(".rka"), {}, {}};
        QVERIFY(CreateProjectFolders(paths, dialogs));
        QCOMPARE(paths.projectFolder, folder);
        QCOMPARE(paths.projectFile, folder + Name + QStringLiteral(".rka"));
    }

    void emptyNameCreatesNothing()
    {
        ScriptedDialogs dialogs;
        // The file name ".rka" yields an empty project name. Creation fails before anything is
        // written in m_root, and the message is still shown.
        ProjectPaths paths{m_root + QStringLiteral(".rka"), {}, {}};
        QVERIFY(!CreateProjectFolders(paths, dialogs));
        QCOMPARE(paths.projectName, QString());
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(dialogs.messages, QStringList{CannotCreate});
    }
};

// Builds a main around a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProjectFolders)
#include "tst_projectfolders.moc"
