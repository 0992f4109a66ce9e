// What a path names on disk, and where symbolic links lead: the checks every
// reader and writer of project files goes through.
#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Registers FileKind as a metatype so it can serve as a QTest data column and a QFETCH target in
// kinds_data and kinds.
Q_DECLARE_METATYPE(FileKind)

namespace {

// Creates or truncates the file and writes a small XML body, which kinds reads back to prove that
// an open succeeded. QVERIFY here returns only from this helper, so a failed open is reported but
// does not stop the calling test.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<CONFIG/>");
}

} // namespace

class TestFilesOnDisk : public QObject
{
    Q_OBJECT
private:
    // Holds every fixture of the test case for the whole run; when it is destroyed it removes the
    // tree, the links and the pipe with it.
    QTemporaryDir m_dir;
    QString m_project; // a project folder with frames/
    QString m_outside; // a folder beside it

private Q_SLOTS:
    // Builds the shared fixture once, before any test runs: a regular file in the project's frames
    // folder, a file in the folder beside the project, a named pipe, and three links inside
    // frames. One link leads to the file inside, one leads outside the project, and one leads to a
    // path that is never created.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("film"));
        m_outside = m_dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(m_project + QStringLiteral("/frames")));
        QVERIFY(QDir().mkpath(m_outside));
        touch(m_project + QStringLiteral("/frames/a.rka"));
        touch(m_outside + QStringLiteral("/secret.rka"));
        // mkfifo returns 0 on success; the pipe sits at the top of the temporary folder, outside
        // the project.
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
        QVERIFY(QFile::link(m_project + QStringLiteral("/frames/a.rka"), m_project + QStringLiteral("/frames/inner.rka")));
        QVERIFY(QFile::link(m_outside + QStringLiteral("/secret.rka"), m_project + QStringLiteral("/frames/outer.rka")));
        // "nothing" is never created, so this link dangles.
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("nothing")), m_project + QStringLiteral("/frames/dangling.rka")));
    }

    // Each row pairs a path relative to the temporary folder with the kind expected for it. Links
    // are followed, so a link to a file counts as Regular and a link to nothing counts as Missing.
    void kinds_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<FileKind>("kind");
        QTest::newRow("file") << QStringLiteral("film/frames/a.rka") << FileKind::Regular;
        QTest::newRow("link to a file") << QStringLiteral("film/frames/inner.rka") << FileKind::Regular;
        QTest::newRow("folder") << QStringLiteral("film/frames") << FileKind::Directory;
        QTest::newRow("named pipe") << QStringLiteral("pipe") << FileKind::Special;
        QTest::newRow("missing") << QStringLiteral("film/none.rka") << FileKind::Missing;
        QTest::newRow("dangling link") << QStringLiteral("film/frames/dangling.rka") << FileKind::Missing;
    }
    void kinds()
    {
        QFETCH(QString, relative);
        QFETCH(FileKind, kind);
        QCOMPARE(fileKind(m_dir.filePath(relative)), kind);
        // The message is empty only for Regular; every other kind must produce a refusal text.
        QCOMPARE(notRegularFileMessage(m_dir.filePath(relative), kind, QStringLiteral("missing")).isEmpty(),
                 kind == FileKind::Regular);
        // Opening for reading: the pipe has no writer, so a plain open would
        // never return; only a regular file ends up open.
        QFile file(m_dir.filePath(relative));
        QCOMPARE(openRegularFile(file), kind);
        QCOMPARE(file.isOpen(), kind == FileKind::Regular);
        if (kind == FileKind::Regular)
            QCOMPARE(file.readAll(), QByteArray("<CONFIG/>"));
    }

    // Character devices count as Special both for the kind check and for the open, and the open
    // leaves the device closed.
    void devicesAreSpecial()
    {
        QCOMPARE(fileKind(QStringLiteral("/dev/null")), FileKind::Special);
        QFile device(QStringLiteral("/dev/zero"));
        QCOMPARE(openRegularFile(device), FileKind::Special);
        QVERIFY(!device.isOpen());
    }

    // Both false rows reach the same secret file outside the project: one through a link, the
    // other through ".." steps in the path text.
    void readsStayInsideTheProject_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("file") << QStringLiteral("frames/a.rka") << true;
        QTest::newRow("link inside") << QStringLiteral("frames/inner.rka") << true;
        QTest::newRow("link outside") << QStringLiteral("frames/outer.rka") << false;
        QTest::newRow("dot-dot") << QStringLiteral("frames/../../elsewhere/secret.rka") << false;
    }
    void readsStayInsideTheProject()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        const QString path = m_project + u'/' + relative;
        // The "link outside" row expects false, so a text check of the path is not enough; the
        // link's target must be resolved.
        QCOMPARE(ProjectLayout::liesInside(m_project, path), inside);
        if (inside) {
            ProjectLayout::requireInside(m_project, path);
        } else {
            try {
                ProjectLayout::requireInside(m_project, path);
                QFAIL("a file outside the project passed");
            } catch (const Failure &f) {
                // The failure must name both the path that was asked for and the file it really
                // reaches, which is the outside secret file in both rows.
                QVERIFY2(f.text().contains(path) && f.text().contains(m_outside + QStringLiteral("/secret.rka")),
                         qPrintable(f.text()));
            }
        }
    }

    void aFolderNamedLikeTheProjectIsNotInside()
    {
        // "film2" starts with "film" but is another folder.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("film2"))));
        touch(m_dir.filePath(QStringLiteral("film2/x.rka")));
        // The check must compare whole folder names, because the path m_project + "2" begins with
        // the project path as text.
        QVERIFY(!ProjectLayout::liesInside(m_project, m_dir.filePath(QStringLiteral("film2/x.rka"))));
    }

    // Uses its own temporary folder so these links stay out of the shared fixture: frames links to
    // away, images/tub links to away2, and link.rka links to real.rka.
    void writesNeverGoThroughALink()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("p"));
        QVERIFY(QDir().mkpath(project + QStringLiteral("/images")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("away"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("away")), project + QStringLiteral("/frames")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("away2"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("away2")), project + QStringLiteral("/images/tub")));
        touch(project + QStringLiteral("/real.rka"));
        QVERIFY(QFile::link(project + QStringLiteral("/real.rka"), project + QStringLiteral("/link.rka")));

        // An empty text means there is no link anywhere on the path; a file not yet created and a
        // file under a plain folder both pass.
        QCOMPARE(ProjectLayout::linkedTargetProblem(project + QStringLiteral("/real.rka")), QString());
        QCOMPARE(ProjectLayout::linkedTargetProblem(project + QStringLiteral("/new.rka")), QString());
        QCOMPARE(ProjectLayout::linkedTargetProblem(project + QStringLiteral("/images/x.png")), QString());
        // The file itself, the frames folder, a folder two levels down.
        for (const QString &relative : {QStringLiteral("/link.rka"), QStringLiteral("/frames/a.rka"),
                                        QStringLiteral("/images/tub/x.jpg")}) {
            const QString problem = ProjectLayout::linkedTargetProblem(project + relative);
            QVERIFY2(problem.contains(QStringLiteral("символическая ссылка")), qPrintable(relative));
            // requireNoLink throws Failure for exactly the paths that linkedTargetProblem reports.
            QVERIFY_THROWS_EXCEPTION(Failure, ProjectLayout::requireNoLink(project + relative));
        }
    }
};

QTEST_GUILESS_MAIN(TestFilesOnDisk)
#include "tst_filesondisk.moc"
