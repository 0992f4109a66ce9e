// Runs the real program binary the way scripts use it.
#include "ProjectCopy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Starts the built program's info subcommand as a child process and checks its exit code and both
// output streams: 0 with a JSON report for a clean project, 1 when problems are listed, 2 when the
// argument is not a usable project file.
class TestInfoCommand : public QObject
{
    Q_OBJECT
private:
    // Exit code and all captured output of one child run, read after it finishes.
    struct Run
    {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    static Run run(const QStringList &args)
    {
        QProcess p;
        // "info" is always put in front, so callers pass only options and the path; the binary's
        // location comes from the build-time STORYFOLD_BINARY_DIR macro.
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), QStringList{QStringLiteral("info")} + args);
        p.waitForFinished(30000);
        return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

private Q_SLOTS:
    void exitCodes()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());

        const Run clean = run({QStringLiteral("--json"), project});
        QCOMPARE(clean.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(clean.out).object();
        // Only the presence of each top-level key is checked, not its value.
        for (const char *key : {"project", "work", "selected", "parts", "problems"})
            QVERIFY2(json.contains(QLatin1String(key)), key);

        // Deleting one image from the copied project's images folder is expected to produce a
        // missing-thumbnail problem and exit code 1 on the next run.
        QVERIFY(QFile::remove(QFileInfo(project).absolutePath() + QLatin1String("/images/tub/2026-03-07-14-05-12-133.jpg")));
        const Run withProblem = run({project});
        QCOMPARE(withProblem.exitCode, 1);
        QVERIFY(withProblem.out.contains("missing-thumbnail"));

        // A path in the temporary folder that was never created: exit 2, nothing on stdout, a
        // message on stderr.
        const Run missing = run({dir.filePath(QStringLiteral("none.rka"))});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(missing.out.isEmpty());
        QVERIFY(!missing.err.isEmpty());

        // No path at all is also exit code 2.
        QCOMPARE(run({}).exitCode, 2);
    }

    void namesWhatIsNoProjectFile()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.rka"));
        // A named pipe with the project extension; opening it for reading would block until a
        // writer appears, so the command must reject it by its type.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Run pipe = run({fifo}); // must not wait for a writer
        QCOMPARE(pipe.exitCode, 2);
        QVERIFY(pipe.out.isEmpty());
        QVERIFY2(QString::fromUtf8(pipe.err).contains(QStringLiteral("не обычный файл")), pipe.err.constData());

        // The temporary folder itself is passed, a directory rather than a file, and must get its
        // own message.
        const Run folder = run({dir.path()});
        QCOMPARE(folder.exitCode, 2);
        QVERIFY2(QString::fromUtf8(folder.err).contains(QStringLiteral("это папка")), folder.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestInfoCommand)
#include "tst_infocommand.moc"
