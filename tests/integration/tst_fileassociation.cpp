// The ".rka" association and the desktop shortcut on a freedesktop desktop,
// checked with the desktop's own tools (desktop-file-validate, xdg-mime,
// shared-mime-info) in a home folder made for the test.
#include "TestPaths.h"
#include "base/Failure.h"
#include "desktop/DesktopEntry.h"
#include "desktop/ExternalTool.h"
#include "desktop/FreedesktopDesktopShortcut.h"
#include "desktop/FreedesktopFileAssociation.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A program path with what paths may hold: Cyrillic letters, spaces, quotes,
// "$", "`", "\" and "%".
const QString AwkwardProgram = QStringLiteral("/opt/Мои программы/it's \"a\" $HOME `x` 100% \\storyfold");

// The whole file as bytes, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of `key` in a desktop entry's text.
QString entryValue(const QByteArray &text, const QString &key)
{
    // Takes the first line, in any group of the entry, that begins with key followed by "=", and
    // returns the rest of that line; an absent key gives an empty string.
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return {};
}
} // namespace

class TestFileAssociation : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Home folder handed to the tools; its name is Cyrillic, so every path built from it is
    // non-ASCII.
    QString m_home;
    // XDG_DATA_HOME for the tools, the usual .local/share under m_home, where per-user entries,
    // icons and caches are expected.
    QString m_data;

    // A desktop session of nobody in particular: xdg-mime uses its generic
    // way, which reads and writes only the folders named here.
    QString m_dataDirs; // XDG_DATA_DIRS for the test; empty: none

    // Starts from the system environment, removes every desktop and display variable in the list
    // and points HOME and XDG_DATA_HOME into the temporary folder. With XDG_CONFIG_HOME gone, the
    // XDG default of HOME/.config applies, which is where mimeapps.list is read below.
    // XDG_DATA_DIRS is set only when a case has filled m_dataDirs.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "XDG_DATA_DIRS", "DISPLAY",
                                 "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
        if (!m_dataDirs.isEmpty())
            env.insert(QStringLiteral("XDG_DATA_DIRS"), m_dataDirs);
        return env;
    }

    // Result of one tool run: its exit code and its stdout and stderr merged and trimmed.
    struct Run
    {
        int exitCode = -1;
        QString output;
    };
    // Runs the program with the test environment and waits up to a minute; a timeout returns the
    // default Run, exit code -1 and no output, and a crash also reports -1, so a comparison with 0
    // fails either way.
    Run tool(const QString &program, const QStringList &arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll()).trimmed()};
    }

    // Reports a skip naming the first of the five desktop tools that is not found on PATH.
    void requireTools()
    {
        for (const char *t : {"xdg-mime", "update-mime-database", "update-desktop-database", "desktop-file-validate",
                              "xdg-user-dir"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(t)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(t))));
    }

    // Where per-user registration is expected to write the program's desktop entry.
    QString applicationEntry() const { return m_data + QStringLiteral("/applications/storyfold.desktop"); }

private Q_SLOTS:
    // Runs before each test function: a fresh temporary folder and home, so no case sees another's
    // registrations, and m_dataDirs cleared so only the installed-program case sets XDG_DATA_DIRS.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_home = m_dir->filePath(QStringLiteral("дом-пользователя"));
        m_data = m_home + QStringLiteral("/.local/share");
        m_dataDirs.clear();
        QVERIFY(QDir().mkpath(m_home));
    }

    // Registers a stub program with an icon, then asks the desktop's own tools whether project
    // files now resolve to it.
    void projectFilesOpenWithTheProgram()
    {
        requireTools();
        // xdg-mime names a default only when its program is there to run.
        const QString program = m_home + QStringLiteral("/программы/storyfold");
        QVERIFY(QDir().mkpath(QFileInfo(program).absolutePath()));
        // The stub is a one-line shell script, made executable for its owner only.
        QFile binary(program);
        QVERIFY(binary.open(QIODevice::WriteOnly) && binary.write("#!/bin/sh\n") > 0);
        binary.close();
        QVERIFY(binary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        // The 64x64 image is expected to end up as the hicolor 64x64 application icon, checked
        // below.
        FreedesktopFileAssociation association(ExternalTool(environment()), program,
                                               QImage(64, 64, QImage::Format_ARGB32));
        association.registerForUser();

        const Run valid = tool(QStringLiteral("desktop-file-validate"), {applicationEntry()});
        // The entry must pass desktop-file-validate with no output at all, so warnings fail too,
        // not only errors.
        QVERIFY2(valid.exitCode == 0 && valid.output.isEmpty(), qPrintable(valid.output));
        const QByteArray entry = readAll(applicationEntry());
        QCOMPARE(entryValue(entry, QStringLiteral("MimeType")), QStringLiteral("application/x-storyfold-project;"));
        // %f is the desktop entry field code for a single file name, so the opened project reaches
        // the program as one argument.
        QVERIFY(entryValue(entry, QStringLiteral("Exec")).endsWith(QStringLiteral(" %f")));
        QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/icons/hicolor/64x64/apps/storyfold.png")));

        // A project file by its name, and one that lost its extension by its content.
        QVERIFY(QFile::copy(exampleProjectPath(), m_home + QStringLiteral("/фильм.rka")));
        QVERIFY(QFile::copy(exampleProjectPath(), m_home + QStringLiteral("/без расширения")));
        // The first copy is recognised by its extension; the second has none and can only be
        // recognised by its content, so the registered MIME type must carry a content rule too.
        for (const QString &name : {QStringLiteral("фильм.rka"), QStringLiteral("без расширения")}) {
            const Run type = tool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"),
                                                               m_home + QLatin1Char('/') + name});
            QCOMPARE(type.output, QStringLiteral("application/x-storyfold-project"));
        }
        const Run def = tool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                          QStringLiteral("application/x-storyfold-project")});
        QCOMPARE(def.output, QStringLiteral("storyfold.desktop"));
        // The caches were refreshed, so desktops that read only them find it too.
        QVERIFY(readAll(m_data + QStringLiteral("/applications/mimeinfo.cache"))
                    .contains("application/x-storyfold-project=storyfold.desktop;"));
    }

    // Registering twice with the awkward path must leave the entry bytes unchanged, list the
    // default once in mimeapps.list and keep the applications folder at two files.
    void registeringTwiceLeavesTheSameFiles()
    {
        requireTools();
        FreedesktopFileAssociation association(ExternalTool(environment()), AwkwardProgram);
        association.registerForUser();
        const QByteArray entry = readAll(applicationEntry());
        const Run valid = tool(QStringLiteral("desktop-file-validate"), {applicationEntry()});
        QVERIFY2(valid.exitCode == 0 && valid.output.isEmpty(), qPrintable(valid.output));
        association.registerForUser();
        QCOMPARE(readAll(applicationEntry()), entry);
        const QByteArray defaults = readAll(m_home + QStringLiteral("/.config/mimeapps.list"));
        QCOMPARE(defaults.count("application/x-storyfold-project=storyfold.desktop"), 1);
        QCOMPARE(QDir(m_data + QStringLiteral("/applications")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A single Failure must name both steps that could not be done, the MIME definition file and
    // the desktop entry, rather than only the first.
    void failedStepsAreNamed()
    {
        // A file where the data folder should be: nothing can be written.
        QFile blocker(m_data);
        // The parent is made first so the plain file can take the data folder's own name.
        QVERIFY(QDir().mkpath(QFileInfo(m_data).absolutePath()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FreedesktopFileAssociation association(ExternalTool(environment()), QStringLiteral("/opt/storyfold/storyfold"));
        try {
            association.registerForUser();
            QFAIL("a failed association was reported as done");
        } catch (const Failure &f) {
            QVERIFY2(f.text().contains(QStringLiteral("storyfold.xml")), qPrintable(f.text()));
            QVERIFY2(f.text().contains(QStringLiteral("storyfold.desktop")), qPrintable(f.text()));
        }
    }

    void shortcutGoesToTheDesktopFolder_data()
    {
        QTest::addColumn<QString>("userDirs"); // content of user-dirs.dirs; empty: none
        QTest::addColumn<QString>("folder");   // below the home folder
        QTest::newRow("no user folders: ~/Desktop") << QString() << QStringLiteral("Desktop");
        QTest::newRow("named desktop folder")
            << QStringLiteral("XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n") << QStringLiteral("Рабочий стол");
    }
    void shortcutGoesToTheDesktopFolder()
    {
        requireTools();
        QFETCH(QString, userDirs);
        QFETCH(QString, folder);
        // With no userDirs nothing is written and the shortcut goes to Desktop under home; with
        // XDG_DESKTOP_DIR set, it goes to the folder that line names.
        if (!userDirs.isEmpty()) {
            QVERIFY(QDir().mkpath(m_home + QStringLiteral("/.config")));
            QFile dirs(m_home + QStringLiteral("/.config/user-dirs.dirs"));
            QVERIFY(dirs.open(QIODevice::WriteOnly));
            dirs.write(userDirs.toUtf8());
        }
        // shortcutPath is known before create; create is called twice and the folder must still
        // hold exactly one file.
        FreedesktopDesktopShortcut shortcut(ExternalTool(environment()), AwkwardProgram);
        const QString expected = m_home + QLatin1Char('/') + folder + QStringLiteral("/Storyfold.desktop");
        QCOMPARE(shortcut.shortcutPath(), expected);
        shortcut.create();
        shortcut.create();
        QCOMPARE(QDir(m_home + QLatin1Char('/') + folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Storyfold.desktop"});
        QVERIFY(QFileInfo(expected).isExecutable());
        const Run valid = tool(QStringLiteral("desktop-file-validate"), {expected});
        QVERIFY2(valid.exitCode == 0 && valid.output.isEmpty(), qPrintable(valid.output));
        const QByteArray text = readAll(expected);
        // Path must be the program's own folder, Cyrillic and spaces intact, and the shortcut must
        // declare no MimeType.
        QCOMPARE(entryValue(text, QStringLiteral("Path")), QStringLiteral("/opt/Мои программы"));
        QVERIFY(entryValue(text, QStringLiteral("MimeType")).isEmpty());
    }

    // The program as a package installs it (the build's own install rules
    // into a staging root, its caches refreshed as the package's triggers
    // do): the association only makes the installed entry the default, the
    // shortcut is that entry, and nothing lands in the user's data folder.
    void installedProgramUsesItsInstalledFiles()
    {
        requireTools();
        const QString root = m_dir->filePath(QStringLiteral("root"));
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), root);
        install.setProcessEnvironment(env);
        install.setProcessChannelMode(QProcess::MergedChannels);
        // Installs the build into root through DESTDIR with the /usr prefix, so files land under
        // root/usr while the paths recorded in them stay under /usr.
        install.start(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(STORYFOLD_BINARY_DIR),
                                                QStringLiteral("--prefix"), QStringLiteral("/usr")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        const QString share = root + QStringLiteral("/usr/share");
        // Without an installed desktop entry there is nothing to make the default, so the case is
        // skipped.
        if (!QFileInfo::exists(share + QStringLiteral("/applications/org.storyfold.Storyfold.desktop")))
            QSKIP("this build has no program to install");
        // The staging share is searched before the system one, and its MIME and desktop caches are
        // rebuilt the way a package's triggers would.
        m_dataDirs = share + QStringLiteral(":/usr/share");
        QCOMPARE(tool(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")}).exitCode, 0);
        QCOMPARE(tool(QStringLiteral("update-desktop-database"), {share + QStringLiteral("/applications")}).exitCode, 0);

        const QString program = root + QStringLiteral("/usr/bin/storyfold");
        FreedesktopFileAssociation(ExternalTool(environment()), program, QImage(64, 64, QImage::Format_ARGB32))
            .registerForUser();
        const Run def = tool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                          QStringLiteral("application/x-storyfold-project")});
        // The default must be the installed entry's id, not a storyfold.desktop written for the
        // user.
        QCOMPARE(def.output, QStringLiteral("org.storyfold.Storyfold.desktop"));
        QVERIFY(QFile::copy(exampleProjectPath(), m_home + QStringLiteral("/без расширения")));
        const Run type = tool(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"),
                                                           m_home + QStringLiteral("/без расширения")});
        QCOMPARE(type.output, QStringLiteral("application/x-storyfold-project"));
        // The data folder under home must not exist at all, so registering wrote nothing per-user
        // there.
        QVERIFY(!QFileInfo::exists(m_data));

        FreedesktopDesktopShortcut shortcut(ExternalTool(environment()), program);
        shortcut.create();
        // The shortcut is a byte-for-byte copy of the installed entry, so its Exec names storyfold
        // alone, to be found on PATH, rather than the staged path.
        QCOMPARE(readAll(shortcut.shortcutPath()),
                 readAll(share + QStringLiteral("/applications/org.storyfold.Storyfold.desktop")));
        QVERIFY(QFileInfo(shortcut.shortcutPath()).isExecutable());
        QCOMPARE(entryValue(readAll(shortcut.shortcutPath()), QStringLiteral("Exec")), QStringLiteral("storyfold %f"));
        QVERIFY(!QFileInfo::exists(m_data));
    }

    // The Exec key is read by the desktop the way a shell reads a
    // double-quoted word: after the file's "\\" escapes and "%%" are undone,
    // the shell must give back the very path.
    void execArgumentReachesTheProgramUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/storyfold");
        QTest::newRow("Cyrillic") << QStringLiteral("/home/иван/программы/storyfold");
        QTest::newRow("percent") << QStringLiteral("/opt/100%/storyfold");
        QTest::newRow("spaces and Cyrillic") << QStringLiteral("/home/Иван Петров/Мои программы/storyfold");
        QTest::newRow("everything") << AwkwardProgram;
    }
    void execArgumentReachesTheProgramUnchanged()
    {
        QFETCH(QString, path);
        // Undoes the two escapes the desktop file format adds, doubled backslashes and doubled
        // percent signs, leaving the word that is then read as shell quoting.
        QString word = DesktopEntry::execArgument(path);
        word.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        word.replace(QStringLiteral("%%"), QStringLiteral("%"));
        QProcess sh;
        // printf '%s' prints the word exactly as the shell gives it back after its quote and
        // escape handling, so any change to spaces, $, backquotes, quotes or backslashes shows as
        // a mismatch.
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' ") + word});
        QVERIFY(sh.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), path);
    }

    void pathWithALineBreakIsRefused()
    {
        // A desktop entry value ends at the end of its line, so a path holding a line break cannot
        // be written and execArgument must throw a Failure instead.
        QVERIFY_THROWS_EXCEPTION(Failure, DesktopEntry::execArgument(QStringLiteral("/opt/a\nb/storyfold")));
    }
};

QTEST_GUILESS_MAIN(TestFileAssociation)
#include "tst_fileassociation.moc"
