// Symbolic links in a project: a scene file or the frames folder linked to a
// file elsewhere is neither shown nor overwritten, and no save goes through a
// link.
#include "tst_documentlife_fixture.h"

#include "document/WorkingCopies.h"
#include "formats/SceneFileReader.h"
#include "base/Failure.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Non-ASCII project name, given to makeProject in every test.
const QString Film = QStringLiteral("фильм");
// Bytes of a file outside the project: a grid whose only cell holds "secret". That text must never
// reach the session's grid, and these bytes must come through every save unchanged.
const QByteArray Theirs = "<?xml version=\"1.0\"?><CONFIG><grid><saveoptions create=\"True\" content=\"True\"/>"
                          "<design rowcount=\"3\"/><content><cells cellcount=\"1\">"
                          "<cell1 column=\"0\" row=\"0\" text=\"secret\"/></cells></content></grid></CONFIG>";

// On failure, QVERIFY returns only from this helper. The calling test keeps running, but the
// failure is still recorded.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestLinkedFiles : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The trailing slash lets paths be built by plain concatenation.
    QString m_root; // ends with "/"

private Q_SLOTS:
    // Runs before each test. Assigning a new QTemporaryDir destroys the previous one with its
    // contents, so links made by one test never reach the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path() + u'/';
    }

    // A first session only looks up the second scene's file path and is closed before that file
    // becomes a link to a file outside the project. A fresh session then has to refuse to show the
    // link and leave its target alone.
    void sceneLinkedOutsideIsNeitherShownNorOverwritten()
    {
        const QString path = makeProject(m_root, Film, 2);
        const QString outside = m_root + QStringLiteral("theirs.rka");
        write(outside, Theirs);
        QString second;
        {
            // Scoped so this session is gone before the scene file is swapped for a link.
            Session first;
            first.open(path);
            second = first.scenePath(first.scenes()[1]);
        }
        // QFile::link does not replace an existing file, so the scene file is removed first.
        QVERIFY(QFile::remove(second));
        QVERIFY(QFile::link(outside, second));

        Session s;
        s.open(path);
        // Opening the project raises no message; the refusal comes only when the linked scene is
        // clicked.
        QVERIFY(s.dialogs.messages.isEmpty());
        s.click(s.scenes()[1]);
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY2(s.dialogs.messages[0].contains(QStringLiteral("ссылка за пределы папки проекта")),
                 qPrintable(s.dialogs.messages[0]));
        QVERIFY(!s.grid.cells().contains(QStringLiteral("secret")));

        // Edit and save after the refusal. Only the outside file's bytes and the link itself are
        // checked here, not what save returns.
        s.editCell(1, QStringLiteral("edited"));
        s.life.save();
        QCOMPARE(fileBytes(outside), Theirs);
        QVERIFY(QFileInfo(second).isSymLink());
    }

    // Here the link target lies inside the same frames folder, so the scene is read and shown
    // ("scene 1" in cell 0), but saving must fail with a message about the symbolic link.
    void sceneLinkedInsideIsReadButNotWrittenThrough()
    {
        const QString path = makeProject(m_root, Film, 1);
        QString scene;
        {
            Session first;
            first.open(path);
            scene = first.scenePath(first.scenes()[0]);
        }
        // The scene's content moves to another name; the scene file becomes a link to it.
        const QString target = QFileInfo(scene).absolutePath() + QStringLiteral("/kept.rka");
        QVERIFY(QFile::rename(scene, target));
        QVERIFY(QFile::link(target, scene));
        const QByteArray before = fileBytes(target);

        Session s;
        s.open(path);
        QCOMPARE(s.grid.cell(0), QStringLiteral("scene 1"));
        s.editCell(1, QStringLiteral("edited"));
        // Cleared so the count below covers only the save.
        s.dialogs.messages.clear();
        QVERIFY(!s.life.save());
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY2(s.dialogs.messages[0].contains(QStringLiteral("символическая ссылка")), qPrintable(s.dialogs.messages[0]));
        // Target unchanged and scene still a link: the save neither wrote through the link nor
        // replaced it with a regular file.
        QCOMPARE(fileBytes(target), before);
        QVERIFY(QFileInfo(scene).isSymLink());
    }

    // The whole frames folder is moved out of the project and linked back under its old name.
    // Opening reports it once, no scene content is shown, and a later save leaves the moved
    // folder's files untouched.
    void framesFolderLinkedOutside()
    {
        const QString path = makeProject(m_root, Film, 1);
        const QString frames = QFileInfo(path).absolutePath() + QStringLiteral("/frames");
        const QString away = m_root + QStringLiteral("away");
        QVERIFY(QDir().rename(frames, away));
        QVERIFY(QFile::link(away, frames));
        QString name;
        {
            // Exactly one frame file is expected in the moved folder; its name is kept for the
            // byte comparison after the save.
            const QStringList names = filesIn(away, QStringLiteral("frame-*.rka"));
            QCOMPARE(names.size(), 1);
            name = names[0];
        }
        const QByteArray before = fileBytes(away + u'/' + name);
        const QStringList filesBefore = filesIn(away);

        Session s;
        s.open(path);
        QCOMPARE(s.dialogs.messages.size(), 1);
        QVERIFY2(s.dialogs.messages[0].contains(QStringLiteral("ссылка за пределы папки проекта")),
                 qPrintable(s.dialogs.messages[0]));
        QVERIFY(!s.grid.cells().contains(QStringLiteral("scene 1")));
        s.editCell(0, QStringLiteral("edited"));
        s.life.save();
        QCOMPARE(fileBytes(away + u'/' + name), before);
        // Comparing the listing catches any file, such as a working copy, that a save might add
        // through the linked folder.
        QCOMPARE(filesIn(away), filesBefore);
    }

    // Calls WorkingCopies directly: each of the four write calls must throw Failure when given a
    // link. None may change the link's target or leave a ".old" file.
    void workingCopiesRefuseLinks()
    {
        const QString target = m_root + QStringLiteral("target.rka");
        const QString link = m_root + QStringLiteral("scene.rka");
        write(target, "theirs");
        QVERIFY(QFile::link(target, link));
        // A regular working copy sits beside the link, so promote is not being tried against a
        // missing copy.
        write(m_root + QStringLiteral("~scene.rka"), "ours");

        WorkingCopies copies;
        QVERIFY_THROWS_EXCEPTION(Failure, copies.replaceKeepingOld(link, "ours"));
        QVERIFY_THROWS_EXCEPTION(Failure, copies.promote(link));
        QVERIFY_THROWS_EXCEPTION(Failure, WorkingCopies::writeAtomic(link, "ours"));
        // writeRotating is tried on a link carrying the "~" name a working copy has.
        QVERIFY(QFile::link(target, m_root + QStringLiteral("~linked.rka")));
        QVERIFY_THROWS_EXCEPTION(Failure, copies.writeRotating(m_root + QStringLiteral("~linked.rka"), "ours"));
        QCOMPARE(fileBytes(target), QByteArray("theirs"));
        // A ".old" file would mean a keep-old or rotating step ran before the refusal.
        QVERIFY(!QFileInfo::exists(link + QStringLiteral(".old")));
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("~linked.rka.old")));
    }
};

QTEST_GUILESS_MAIN(TestLinkedFiles)
#include "tst_linkedfiles.moc"
