// `storyfold export` run as scripts run it: the real binary, without a
// display, on a copy of the example project.
#include "ProjectCopy.h"
#include "SmallDisk.h"

#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

// Starts the built program as a separate process for every case and checks its exit code, standard
// error and the files it leaves behind.
class TestExportCommand : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The project file inside the copy of the example project made by initTestCase.
    QString m_project;

    struct Run
    {
        // The program's exit code, or -1 when it timed out or did not exit normally.
        int exitCode;
        QString err;
    };

    // Without these variables the program cannot reach a display server, as when it is run from a
    // script.
    static QProcessEnvironment headless()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    // `fileSizeLimitKiB` > 0 runs the program under that file-size limit
    // (as `ulimit -f` sets it), which the program must survive.
    static Run run(const QStringList &args, int fileSizeLimitKiB = 0)
    {
        QProcess p;
        p.setProcessEnvironment(headless());
        // Path to the built binary, taken from the build directory the test was configured with.
        const QString program = QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold");
        // Under bash -c the word after the script becomes "$0" and the rest "$@", so exec replaces
        // bash with the program run as `export <args>`, and the exit code is the program's own.
        if (fileSizeLimitKiB > 0)
            p.start(QStringLiteral("bash"),
                    QStringList{QStringLiteral("-c"),
                                QStringLiteral("ulimit -f %1 && exec \"$0\" \"$@\"").arg(fileSizeLimitKiB), program,
                                QStringLiteral("export")}
                        + args);
        else
            p.start(program, QStringList{QStringLiteral("export")} + args);
        // Two minutes at most, so a hung export fails the test instead of stalling it.
        if (!p.waitForFinished(120000))
            return {-1, QStringLiteral("timed out")};
        // A crash or kill gives -1 rather than whatever exit code Qt reports for it.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    QString out(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // copyExampleProject gives an empty path when the copy fails.
        m_project = copyExampleProject(m_dir.filePath(QStringLiteral("demo")));
        QVERIFY(!m_project.isEmpty());
    }

    void pagesWithoutADisplay()
    {
        // The example project gives three pages, numbered from 00001 with the prefix "film_".
        const Run r = run({QStringLiteral("pages"), m_project, QStringLiteral("--out"), out(QStringLiteral("pages"))});
        QCOMPARE(r.exitCode, 0);
        const QStringList files = QDir(out(QStringLiteral("pages"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, QStringList({QStringLiteral("film_00001.png"), QStringLiteral("film_00002.png"),
                                     QStringLiteral("film_00003.png")}));
        QCOMPARE(QImageReader(out(QStringLiteral("pages/film_00002.png"))).size(), QSize(3508, 2480));
    }

    void framesAsBmp()
    {
        const Run r = run({QStringLiteral("frames"), m_project, QStringLiteral("--out"), out(QStringLiteral("bmp")),
                           QStringLiteral("--format"), QStringLiteral("bmp"), QStringLiteral("--scope"),
                           QStringLiteral("scene"), QStringLiteral("--node"), QStringLiteral("2"),
                           QStringLiteral("--fps"), QStringLiteral("2"), QStringLiteral("--prefix"),
                           QStringLiteral("a_")});
        QCOMPARE(r.exitCode, 0);
        // Сцена1 утро at 2 fps: 3,00 2,12 1,18 0,20 2,00 → 6 + 16 + 20 + 20 + 4, 4 empty cells → 70.
        const QStringList files = QDir(out(QStringLiteral("bmp"))).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 70);
        QCOMPARE(files.first(), QStringLiteral("a_00001.bmp"));
        // With 70 files numbered from 1 in five digits, a_00070 is the last one.
        QImageReader reader(out(QStringLiteral("bmp/a_00070.bmp")));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // Each file is a BMP and not only named like one.
        QCOMPARE(reader.size(), QSize(1169, 826));
    }

    void pdf()
    {
        const QString pdf = out(QStringLiteral("demo.pdf"));
        const Run r = run({QStringLiteral("pdf"), m_project, QStringLiteral("--out"), pdf});
        QCOMPARE(r.exitCode, 0);
        QProcess info;
        // Uses the external pdfinfo tool, which must be installed, to count the pages: three, as
        // in the page export.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    }

    // "@" stands for the project and a lone "x" for an output path; exitCodes fills both in, and
    // every row must exit with 2 and say the given words on standard error.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        QTest::newRow("no kind") << QStringList{} << 2 << "usage";
        QTest::newRow("unknown kind") << QStringList{QStringLiteral("movie")} << 2 << "unknown export";
        QTest::newRow("no out") << QStringList{QStringLiteral("pages"), QStringLiteral("@")} << 2 << "--out";
        QTest::newRow("bad format") << QStringList{QStringLiteral("pages"), QStringLiteral("@"), QStringLiteral("--out"),
                                                   QStringLiteral("x"), QStringLiteral("--format"), QStringLiteral("gif")}
                                    << 2 << "--format";
        QTest::newRow("out twice") << QStringList{QStringLiteral("pages"), QStringLiteral("@"), QStringLiteral("--out"),
                                                  QStringLiteral("x"), QStringLiteral("--out"), QStringLiteral("x")}
                                   << 2 << "--out given twice";
        QTest::newRow("two projects") << QStringList{QStringLiteral("pdf"), QStringLiteral("@"), QStringLiteral("@"),
                                                     QStringLiteral("--out"), QStringLiteral("x")}
                                      << 2 << "one argument too many";
        QTest::newRow("no jobs") << QStringList{QStringLiteral("frames"), QStringLiteral("@"), QStringLiteral("--out"),
                                                QStringLiteral("x"), QStringLiteral("--jobs"), QStringLiteral("0")}
                                 << 2 << "bad value for --jobs";
        QTest::newRow("no project") << QStringList{QStringLiteral("pages"), QStringLiteral("/nonexistent.rka"),
                                                   QStringLiteral("--out"), QStringLiteral("x")}
                                    << 2 << "no such file";
        QTest::newRow("scene scope on a part") << QStringList{QStringLiteral("frames"), QStringLiteral("@"),
                                                              QStringLiteral("--out"), QStringLiteral("x"),
                                                              QStringLiteral("--scope"), QStringLiteral("scene"),
                                                              QStringLiteral("--node"), QStringLiteral("0")}
                                               << 2 << "выберите сцену";
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        args.replaceInStrings(QStringLiteral("@"), m_project);
        // Anchored, so only an argument that is exactly "x" becomes the output path.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^x$")), out(QStringLiteral("unused")));
        const Run r = run(args);
        QCOMPARE(r.exitCode, code);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // A refused run leaves no output: the folder does not exist or is empty.
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("unused"))) || QDir(out(QStringLiteral("unused"))).isEmpty());
    }

    void missingPictureIsListed()
    {
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        QVERIFY(QFile::remove(QFileInfo(project).absolutePath() + QStringLiteral("/images/2026-03-07-14-05-12-133.png")));
        const Run r = run({QStringLiteral("pages"), project, QStringLiteral("--out"), dir.filePath(QStringLiteral("o"))});
        // Exit code 1, not the 2 of a refused command, and the error names the missing picture.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("2026-03-07-14-05-12-133.png")), qPrintable(r.err));
    }

    // A named pipe where a picture should be has no writer: reading it
    // blocked every export for ever. It is a picture that cannot be read.
    void pipeAmongPicturesIsAMissingPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pages") << QStringLiteral("pages");
        QTest::newRow("frames") << QStringLiteral("frames");
        QTest::newRow("pdf") << QStringLiteral("pdf");
    }
    void pipeAmongPicturesIsAMissingPicture()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString project = copyExampleProject(dir.path());
        const QString picture =
            QFileInfo(project).absolutePath() + QStringLiteral("/images/2026-03-07-14-05-12-133.png");
        QVERIFY(QFile::remove(picture));
        // Puts a named pipe with no writer where the picture was; if an export blocks on it, run's
        // two-minute timeout turns the hang into a failure.
        QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
        // The PDF export takes a file path; the page and frame exports take a folder.
        const QString target =
            dir.filePath(kind == QLatin1String("pdf") ? QStringLiteral("o.pdf") : QStringLiteral("o"));
        const Run r = run({kind, project, QStringLiteral("--out"), target});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("2026-03-07-14-05-12-133.png")), qPrintable(r.err));
    }

    // The PDF is written under the same rule as the image sequences: never
    // through a symbolic link.
    void pdfIsNeverWrittenThroughALink()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.pdf"));
        {
            QFile f(other);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("someone else's file");
        }
        const QString link = dir.filePath(QStringLiteral("link.pdf"));
        // The output path is a link to another file that must come through untouched.
        QVERIFY(QFile::link(other, link));
        const Run r = run({QStringLiteral("pdf"), m_project, QStringLiteral("--out"), link});
        // Exit 2 with a message about the symbolic link; the link still points where it did and
        // the other file keeps its contents.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("символическая ссылка")), qPrintable(r.err));
        QCOMPARE(QFileInfo(link).symLinkTarget(), other);
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("someone else's file"));
    }

    // A PDF that does not fit (a full disk, or the file-size limit, which
    // used to kill the program with no word) is reported, and the previous
    // file stays whole.
    void pdfThatDoesNotFitKeepsThePreviousFile_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("full disk") << true;
        QTest::newRow("file-size limit") << false;
    }
    void pdfThatDoesNotFitKeepsThePreviousFile()
    {
        QFETCH(bool, fullDisk);
        SmallDisk disk(512 * 1024);
        QTemporaryDir temporary;
        QString folder = temporary.path();
        // In the full-disk case the output goes onto a small file system mounted for the test; in
        // the other it goes to a temporary folder and a 64 KiB file-size limit is put on the
        // program.
        if (fullDisk) {
            // Mounting needs root, so without it only the file-size-limit row runs.
            if (!disk.isMounted())
                QSKIP("cannot mount a small file system here (needs root)");
            folder = disk.filePath(QStringLiteral("out"));
            QVERIFY(QDir().mkpath(folder));
        }
        const QString pdf = folder + QStringLiteral("/sheets.pdf");
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the sheets printed yesterday");
        }
        if (fullDisk)
            QVERIFY(disk.fill(16 * 1024));
        // 0 runs the program with no file-size limit at all.
        const Run r = run({QStringLiteral("pdf"), m_project, QStringLiteral("--out"), pdf}, fullDisk ? 0 : 64);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("не хватает места")), qPrintable(r.err));
        // The program must not claim it has written the file.
        QVERIFY2(!r.err.contains(QStringLiteral("written")), qPrintable(r.err));
        // Hidden files are listed too, so any half-written file left beside the old PDF would show
        // up here.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sheets.pdf")});
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the sheets printed yesterday"));
    }

    void ctrlCStopsWithCompleteFiles()
    {
        const QString folder = out(QStringLiteral("stopped"));
        QProcess p;
        p.setProcessEnvironment(headless());
        // One job at 500 fps makes many images written one at a time, so the interrupt can arrive
        // in the middle of the export.
        p.start(QStringLiteral(STORYFOLD_BINARY_DIR "/app/storyfold"),
                {QStringLiteral("export"), QStringLiteral("frames"), m_project, QStringLiteral("--out"), folder,
                 QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("--fps"), QStringLiteral("500")});
        QVERIFY(p.waitForStarted());
        // Wait for the first images, then interrupt as a terminal would.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(folder).entryList(QDir::Files).size() >= 3, 60000);
        ::kill(pid_t(p.processId()), SIGINT);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (p.exitCode() == 0)
            QSKIP("the export finished before the interrupt arrived");
        // 130 is the shell's code for a stop by SIGINT: 128 + 2.
        QCOMPARE(p.exitCode(), 130);
        QVERIFY2(err.contains(QStringLiteral("stopped")), qPrintable(err));
        // Hidden files are listed too; every file left must be a complete film_ image that decodes
        // at full size.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files) {
            QVERIFY2(name.startsWith(QStringLiteral("film_")), qPrintable(name));
            QCOMPARE(QImageReader(folder + u'/' + name).read().size(), QSize(1169, 826));
        }
    }
};

// The test process itself needs no GUI; only the program it starts does any drawing.
QTEST_GUILESS_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"
