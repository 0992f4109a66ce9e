// A project open in one running program is marked as such: a second copy of
// the program (here: this test binary run as a child that holds the project
// open with an unsaved edit) is told so and never offered, let alone allowed
// to delete, the first one's working copies. A mark left by a program that
// died, or written before the machine last booted, is stale and taken over.

#include "tst_documentlife_fixture.h"

#include "document/FileMessages.h"
#include "document/ProjectLock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QtTest>
#include <cstdio>

#include <sys/stat.h>

namespace {
const char *const HolderFlag = "--hold-open";

// The child: opens the project, edits its first scene (a working copy now
// exists), says so and waits to be killed.
int runHolder(const QString &project)
{
    Session s;
    s.open(project);
    if (!s.life.projectOpen() || !s.dialogs.messages.isEmpty())
        return 2;
    s.editCell(1, QStringLiteral("live edit"));
    std::puts("ready");
    std::fflush(stdout);
    QThread::sleep(600);
    return 0;
}

bool startHolder(QProcess &child, const QString &project)
{
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(HolderFlag), project});
    QByteArray out;
    while (!out.contains("ready\n")) {
        if (!child.waitForReadyRead(20000))
            return false;
        out += child.readAllStandardOutput();
    }
    return true;
}

void stop(QProcess &child)
{
    child.kill();
    child.waitForFinished(20000);
}
} // namespace

class TestProjectLock : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path() + u'/';
    }

    void secondCopyIsToldAndTouchesNothing()
    {
        const QString project = makeProject(m_root, QStringLiteral("фильм"), 2);
        QProcess holder;
        QVERIFY(startHolder(holder, project));
        const QString frames = ProjectLayout::framesFolder(QFileInfo(project).path());
        const QStringList copies = filesIn(frames, QStringLiteral("~*.rka"));
        QCOMPARE(copies.size(), 1);
        const QByteArray live = fileBytes(frames + copies.constFirst());

        Session second;
        second.dialogs.answers << Answer::No; // what deleted the live copies
        second.open(project);

        QCOMPARE(second.dialogs.questions.size(), 0);
        QCOMPARE(second.dialogs.messages,
                 QStringList{FileMessages::projectInUse(project, holder.processId(), QString(), false,
                                                        ProjectLayout::lockOf(project))});
        QVERIFY(!second.life.projectOpen());
        QVERIFY(second.state.projectFile().isEmpty());
        QCOMPARE(filesIn(frames, QStringLiteral("~*.rka")), copies);
        QCOMPARE(fileBytes(frames + copies.constFirst()), live);

        // The first copy gone (killed), its working copy is a leftover: the
        // recovery question brings the edit back, and the project is ours.
        stop(holder);
        Session third;
        third.dialogs.answers << Answer::Yes;
        third.open(project);
        QCOMPARE(third.dialogs.questions.size(), 1);
        QVERIFY(third.dialogs.questions.constFirst().text.startsWith(QStringLiteral("Найдены ранее несохранённые")));
        QVERIFY(third.life.projectOpen());
        QCOMPARE(third.grid.cell(1), QStringLiteral("live edit"));
        const QByteArray ours = QByteArray::number(QCoreApplication::applicationPid()) + QByteArray("\n");
        QVERIFY(fileBytes(ProjectLayout::lockOf(project)).startsWith(ours));
    }

    // A lock left behind whose process id belongs to a running program of
    // the same name (this one) counts as live, unless it was written before
    // the machine last booted: a process id from before a reboot proves
    // nothing.
    void lockFromAnEarlierBootIsStale()
    {
        const QString project = makeProject(m_root, QStringLiteral("фильм"), 1);
        const QString lock = ProjectLayout::lockOf(project);
        QByteArray left;
        {
            Session first;
            first.open(project);
            left = fileBytes(lock);
        }
        QVERIFY(!QFileInfo::exists(lock));
        const QByteArray boot = QSysInfo::bootUniqueId();
        QVERIFY2(!boot.isEmpty() && left.contains(boot), left.constData());
        const auto leave = [&](const QByteArray &content) {
            QFile f(lock);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };

        leave(left);
        Session sameBoot;
        sameBoot.open(project);
        QVERIFY(!sameBoot.life.projectOpen());
        QCOMPARE(sameBoot.dialogs.messages.size(), 1);

        leave(QByteArray(left).replace(boot, QByteArray("00000000-0000-0000-0000-000000000000")));
        Session afterReboot;
        afterReboot.open(project);
        QCOMPARE(afterReboot.dialogs.messages, QStringList());
        QVERIFY(afterReboot.life.projectOpen());
    }

    // What a power cut right after the lock file was made leaves (an empty
    // or half-written file), and things no program writes as a lock (a
    // folder, a pipe, which blocked the opening for ever), name no holder:
    // such a lock is stale and taken over. One that cannot even be removed
    // is named in a message that says how to go on, and the project opens.
    void unreadableLockIsStale_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("told");
        QTest::newRow("empty file") << QStringLiteral("empty") << false;
        QTest::newRow("garbage") << QStringLiteral("garbage") << false;
        QTest::newRow("process 0") << QStringLiteral("zero") << false;
        QTest::newRow("empty folder") << QStringLiteral("folder") << false;
        QTest::newRow("named pipe") << QStringLiteral("pipe") << false;
        QTest::newRow("folder with a file") << QStringLiteral("full folder") << true;
    }
    void unreadableLockIsStale()
    {
        QFETCH(QString, kind);
        QFETCH(bool, told);
        const QString project = makeProject(m_root, QStringLiteral("фильм"), 1);
        const QString lock = ProjectLayout::lockOf(project);
        QVERIFY(!QFileInfo::exists(lock));
        const auto leave = [&](const QByteArray &content) {
            QFile f(lock);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
        if (kind == QLatin1String("empty"))
            leave(QByteArray());
        else if (kind == QLatin1String("garbage"))
            leave(QByteArray("\x01\x02 not a lock\n"));
        else if (kind == QLatin1String("zero"))
            leave(QByteArray("0\nstoryfold\n\n"));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(lock));
        if (kind == QLatin1String("full folder"))
            QVERIFY(QFile(lock + QStringLiteral("/x")).open(QIODevice::WriteOnly));

        Session s;
        s.open(project);
        QVERIFY(s.life.projectOpen());
        if (told) {
            QCOMPARE(s.dialogs.messages, QStringList{FileMessages::unreadableLock(lock)});
            QVERIFY(s.dialogs.messages.constFirst().contains(QDir::toNativeSeparators(lock)));
        } else {
            QCOMPARE(s.dialogs.messages, QStringList());
            const QByteArray ours = QByteArray::number(QCoreApplication::applicationPid()) + QByteArray("\n");
            QVERIFY(fileBytes(lock).startsWith(ours));
        }
    }

    // Two windows of one program are two copies as well; the mark goes with
    // the window that made it, and reopening one's own project is no conflict.
    void sameProgramSecondDocument()
    {
        const QString project = makeProject(m_root, QStringLiteral("фильм"), 1);
        const QString lock = ProjectLayout::lockOf(project);
        auto first = std::make_unique<Session>();
        first->open(project);
        QVERIFY(first->life.projectOpen());
        QVERIFY(QFileInfo::exists(lock));
        first->open(project); // the recent-files entry of the project shown
        QCOMPARE(first->dialogs.messages, QStringList());

        Session second;
        second.open(project);
        QVERIFY(!second.life.projectOpen());
        QCOMPARE(second.dialogs.messages.size(), 1);
        QVERIFY(second.dialogs.messages.constFirst().contains(QStringLiteral("уже открыт")));

        // Saving another project under its name is refused the same way.
        Session third;
        third.files.saveAnswers << project;
        third.dialogs.answers << Answer::Yes; // "Перезаписать этот файл ?"
        const QByteArray before = fileBytes(project);
        third.life.newProject();
        QCOMPARE(third.dialogs.messages.size(), 1);
        QVERIFY(third.dialogs.messages.constFirst().contains(QStringLiteral("уже открыт")));
        QCOMPARE(fileBytes(project), before);

        first.reset();
        QVERIFY(!QFileInfo::exists(lock));
        second.dialogs.messages.clear();
        second.open(project);
        QVERIFY(second.life.projectOpen());
        QCOMPARE(second.dialogs.messages, QStringList());
    }

    // Opening another project hands the mark over.
    void openingAnotherProjectReleasesTheFirst()
    {
        const QString a = makeProject(m_root, QStringLiteral("первый"), 1);
        const QString b = makeProject(m_root, QStringLiteral("второй"), 1);
        Session s;
        s.open(a);
        QVERIFY(QFileInfo::exists(ProjectLayout::lockOf(a)));
        s.open(b);
        QCOMPARE(s.state.projectFile(), b);
        QVERIFY(!QFileInfo::exists(ProjectLayout::lockOf(a)));
        QVERIFY(QFileInfo::exists(ProjectLayout::lockOf(b)));
        // The lock file is no working copy: nothing offers it back.
        QCOMPARE(WorkingCopies::listIn(QFileInfo(b).path()), QStringList());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], HolderFlag) == 0)
        return runHolder(QString::fromLocal8Bit(argv[2]));
    TestProjectLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectlock.moc"
