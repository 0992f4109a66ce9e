// `storyfold report` and `storyfold script`: their output, exit codes, and
// that the real program runs them without a display.
#include "SmallProject.h"
#include "commands/ReportCommand.h"
#include "commands/ScriptCommand.h"
#include "script/ScriptDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestScriptCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Exit code and captured output of one in-process command call; -1 remains only if the command
    // never returns a code.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    template<typename Command>
    static Run call(Command command, const QStringList &arguments)
    {
        Run run;
        QTextStream out(&run.out);
        QTextStream err(&run.err);
        run.exitCode = command(arguments, out, err);
        // The commands write through QTextStreams over the QStrings; flushing moves any buffered
        // text into run.out and run.err before they are returned.
        out.flush();
        err.flush();
        return run;
    }
    static Run report(const QStringList &arguments)
    {
        return call([](const QStringList &a, QTextStream &o, QTextStream &e) {
            // The report gets a fixed Russian locale, whose decimal separator is a comma, so the
            // expected text does not depend on the machine's locale.
            return runReportCommand(a, o, e, QLocale(QLocale::Russian, QLocale::Russia));
        }, arguments);
    }
    static Run script(const QStringList &arguments)
    {
        // runScriptCommand already takes (arguments, out, err), so it is passed directly without a
        // locale.
        return call(runScriptCommand, arguments);
    }

    // Часть1 / Эпизод1 / Сцена1 (2 s 32 frames), Сцена2 (4 s); `withMissing`
    // adds a scene whose file is gone.
    QString makeProject(const QString &name, bool withMissing = false)
    {
        SmallProject p(m_dir.filePath(name));
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1")), QStringLiteral("Эпизод1"));
        p.scene(episode, QStringLiteral("Сцена1"), QStringLiteral("a.rka"),
                {SmallProject::frame(QStringLiteral("2,12"), QStringLiteral("Иван входит")),
                 SmallProject::frame(QStringLiteral("0,20"), QStringLiteral("Пауза"))});
        p.scene(episode, QStringLiteral("Сцена2"), QStringLiteral("b.rka"),
                {SmallProject::frame(QStringLiteral("4,00"), QStringLiteral("Уходит"))});
        // The added scene names a file that is never written, so the commands find it missing.
        if (withMissing)
            p.sceneWithoutFile(episode, QStringLiteral("Сцена3"), QStringLiteral("gone.rka"));
        return p.save();
    }

private Q_SLOTS:
    // Seconds and frames, the frames carried at the rate asked for (24 by
    // default, like the program's setting).
    void reportText_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        // At 24 fps, 2,12 plus 0,20 is 2 s 32 frames, which is 3 s 8 frames, so Сцена1 reads 3,08
        // and every total reads 7,08.
        QTest::newRow("24 fps by default")
            << QStringList{}
            << QStringLiteral("Часть1\n   Эпизод1\n      3,08 = Сцена1\n      4,00 = Сцена2\n"
                              "      всего в эпизоде: 7,08\n   всего в части: 7,08\n \n итого в фильме: 7,08\n");
        // At 25 fps the same 32 frames carry as 1 s 7 frames instead.
        QTest::newRow("25 fps")
            << QStringList{QStringLiteral("--fps"), QStringLiteral("25")}
            << QStringLiteral("Часть1\n   Эпизод1\n      3,07 = Сцена1\n      4,00 = Сцена2\n"
                              "      всего в эпизоде: 7,07\n   всего в части: 7,07\n \n итого в фильме: 7,07\n");
    }
    void reportText()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const Run run = report(QStringList{makeProject(QStringLiteral("text"))} + options);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
        QVERIFY(run.err.isEmpty());
    }

    void reportJson()
    {
        const Run run = report({QStringLiteral("--json"), makeProject(QStringLiteral("json"), true)});
        // Exit code 1 means output was still written although a scene file is missing; refusals
        // use 2.
        QCOMPARE(run.exitCode, 1); // a scene file is missing
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json.value(QStringLiteral("framesPerSecond")).toInt(), 24);
        const QJsonObject part = json.value(QStringLiteral("parts")).toArray().at(0).toObject();
        QCOMPARE(part.value(QStringLiteral("name")).toString(), QStringLiteral("Часть1"));
        const QJsonObject episode = part[QStringLiteral("episodes")][0].toObject();
        // 2,12 + 0,20 + 4,00 at 24 fps: 176 frames.
        for (const QJsonObject &level : {json, part, episode}) {
            // Film, part and episode all show the same totals because there is one part and one
            // episode. Time is text, frames is an integer and seconds is a double.
            QCOMPARE(level.value(QStringLiteral("time")).toString(), QStringLiteral("7,08"));
            QCOMPARE(level.value(QStringLiteral("frames")).toInteger(), qint64(176));
            QCOMPARE(level.value(QStringLiteral("seconds")).toDouble(), 176.0 / 24);
        }
        const QJsonArray scenes = episode[QStringLiteral("scenes")].toArray();
        QCOMPARE(scenes.size(), 3);
        QCOMPARE(scenes[0][QStringLiteral("time")].toString(), QStringLiteral("3,08"));
        QCOMPARE(scenes[0][QStringLiteral("frames")].toInteger(), qint64(80));
        QCOMPARE(scenes[0][QStringLiteral("seconds")].toDouble(), 80.0 / 24);
        // The missing scene is still listed, with zero frames and a missing flag, and adds nothing
        // to the 176 total.
        QCOMPARE(scenes[2][QStringLiteral("frames")].toInteger(), qint64(0));
        QCOMPARE(scenes[2][QStringLiteral("missing")].toBool(), true);
        const QJsonArray problems = json.value(QStringLiteral("problems")).toArray();
        // Exactly one problem is reported, and it names the missing file.
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems[0].toString().contains(QStringLiteral("gone.rka")));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Every row must be refused by both commands. The rows cover a file that does not exist,
        // no argument, an unknown option, frame rates of 0 and 101, and a rate that is not a
        // number.
        QTest::newRow("no file") << QStringList{m_dir.filePath(QStringLiteral("none.rka"))};
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--html"), m_dir.filePath(QStringLiteral("x.rka"))};
        // A real project is made for the frame-rate rows so that they are refused because of
        // --fps, not because the file is missing.
        const QString project = makeProject(QStringLiteral("refusals"));
        QTest::newRow("frame rate of 0") << QStringList{project, QStringLiteral("--fps"), QStringLiteral("0")};
        QTest::newRow("frame rate of 101") << QStringList{project, QStringLiteral("--fps"), QStringLiteral("101")};
        QTest::newRow("frame rate no number") << QStringList{project, QStringLiteral("--fps"), QStringLiteral("25x")};
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        // Exit code 2, nothing on standard output and a message on standard error: both commands
        // must refuse in the same way.
        for (const Run &run : {report(arguments), script(arguments)}) {
            QCOMPARE(run.exitCode, 2);
            QVERIFY(run.out.isEmpty());
            QVERIFY(!run.err.isEmpty());
        }
    }

    void sceneFileIsNotAProject()
    {
        const QString project = makeProject(QStringLiteral("notproject"));
        // Scene files are also .rka files, kept under frames/; both commands must tell one from a
        // project and refuse it.
        const QString scene = QFileInfo(project).absolutePath() + QStringLiteral("/frames/a.rka");
        QCOMPARE(report({scene}).exitCode, 2);
        QCOMPARE(script({scene}).exitCode, 2);
    }

    void scriptToFileAndStandardOutput()
    {
        const QString project = makeProject(QStringLiteral("script"));
        const Run toOut = script({project});
        QCOMPARE(toOut.exitCode, 0);
        QVERIFY(toOut.out.startsWith(QStringLiteral("<!DOCTYPE html>")));
        // Сцена2 is node 3 and this is its first frame, hence the anchor 3_0 and id 3-0 before its
        // time and text.
        QVERIFY(toOut.out.contains(QStringLiteral("<a name=\"3_0\"></a><i class=\"q2\" id=\"3-0\">4,00</i><br />Уходит")));

        const QString html = m_dir.filePath(QStringLiteral("script.html"));
        const Run toFile = script({project, QStringLiteral("--out"), html});
        QCOMPARE(toFile.exitCode, 0);
        QVERIFY(toFile.out.isEmpty());
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds the same text as standard output, with a byte order mark in front.
        QCOMPARE(file.readAll(), ScriptDocument::withByteOrderMark(toOut.out));
    }

    // A received project's names and texts cannot run anything in the
    // browser that opens the written script; their formatting stays.
    void writtenScriptKeepsOnlyFormatting()
    {
        SmallProject p(m_dir.filePath(QStringLiteral("hostile")));
        TreeNode *episode = p.episode(p.part(QStringLiteral("Часть1<script>alert(1)</script>")),
                                      QStringLiteral("Эпизод1"));
        p.scene(episode, QStringLiteral("<img src=x onerror=alert(2)>Сцена1"), QStringLiteral("a.rka"),
                {SmallProject::frame(QStringLiteral("1,00"),
                                     QStringLiteral("<b onclick=\"alert(3)\">Иван</b> <a href=\"http://x/\">входит</a>"))});
        const QString project = p.save();
        const QString html = m_dir.filePath(QStringLiteral("hostile.html"));
        const Run toFile = script({project, QStringLiteral("--out"), html});
        QCOMPARE(toFile.exitCode, 0);
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString written = QString::fromUtf8(bytes);
        // Script tags, event handlers, images and link targets taken from the project must all be
        // gone from the written file.
        for (const char *gone : {"<script", "alert", "<img", "onclick", "http://x/"})
            QVERIFY2(!written.contains(QLatin1String(gone)), gone);
        // Plain b and a tags remain, but with every attribute removed.
        QVERIFY(written.contains(QStringLiteral("<b>Иван</b> <a>входит</a>")));
        // The scene name keeps its text after the image tag is dropped.
        QVERIFY(written.contains(QStringLiteral("\">Сцена1")));
        // The program's own link back to the scene start keeps its href; only text from the
        // project is filtered.
        QVERIFY(written.contains(QStringLiteral("<p class=\"q2\"><a href=\"#2\">К началу сцены</a></p>")));
        // Standard output is filtered the same way.
        QCOMPARE(ScriptDocument::withByteOrderMark(script({project}).out), bytes);
    }

    void scriptWithMissingScene()
    {
        const Run run = script({makeProject(QStringLiteral("missing"), true)});
        QCOMPARE(run.exitCode, 1);
        // The missing scene is still named in the script, while its file name goes to standard
        // error with exit code 1.
        QVERIFY(run.out.contains(QStringLiteral("Сцена3")));
        QVERIFY(run.err.contains(QStringLiteral("gone.rka")));
    }

    void programRunsThemWithoutDisplay()
    {
        const QString project = makeProject(QStringLiteral("program"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A display connection would be needed (and fail) if a window system were touched.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // The xcb platform needs DISPLAY, which was just removed, so a zero exit shows neither
        // command opened a window system connection.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        for (const QString &command : {QStringLiteral("report"), QStringLiteral("script")}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"), {command, project});
            QVERIFY(p.waitForFinished(30000));
            // NormalExit rules out a crash before the exit code is checked.
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            // Standard output is read as bytes and searched for the UTF-8 bytes of the scene name.
            QVERIFY(p.readAllStandardOutput().contains("Сцена2"));
        }
    }
};

QTEST_GUILESS_MAIN(TestScriptCommands)
#include "tst_scriptcommands.moc"
