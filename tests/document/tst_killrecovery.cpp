// The program killed at random moments while it edits and saves: every edit
// it reported as written must be in the real files or offered back by the
// recovery question at the next opening.
//
// The test binary runs itself as the editing child ("--edit-child"): it
// opens the project with the real document life, then edits frames of its
// scenes in turn, renames the first part every few edits and saves every
// few more, printing each edit once its write has returned.

#include "tst_documentlife_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {
const char *const ChildFlag = "--edit-child";
constexpr int Rounds = 50;
constexpr int TreeEditEvery = 5;
constexpr int SaveEvery = 4;

void report(const char *kind, qint64 n)
{
    std::printf("%s %lld\n", kind, static_cast<long long>(n));
    std::fflush(stdout);
}

int firstEmptyFrame(const SceneGrid &grid)
{
    for (int i = 0; i < grid.frameCount(); ++i)
        if (grid.cell(i).isEmpty())
            return i;
    return grid.frameCount();
}

int runChild(const QString &project, qint64 first)
{
    Session s;
    s.dialogs.answers << Answer::Yes;
    s.open(project);
    if (!s.life.projectOpen() || !s.dialogs.messages.isEmpty())
        return 2;
    std::puts("ready");
    std::fflush(stdout);

    const QList<TreeNode *> scenes = s.scenes();
    for (qint64 n = first; n < first + 100000; ++n) {
        TreeNode *scene = scenes[int(n % scenes.size())];
        if (s.tree.selected() != scene)
            s.click(scene);
        s.editCell(firstEmptyFrame(s.grid), QStringLiteral("e%1").arg(n));
        if (!s.dialogs.messages.isEmpty())
            return 3;
        report("G", n);
        if (n % TreeEditEvery == 0) {
            s.tree.renameNode(s.tree.part(0), QStringLiteral("P%1").arg(n));
            if (!s.life.noteTreeEdited())
                return 3;
            report("T", n);
        }
        if (n % SaveEvery == 0) {
            if (!s.life.save())
                return 3;
            report("S", n);
        }
    }
    return 0;
}
} // namespace

class TestKillRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyReportedEditSurvivesAKill()
    {
        // A kill, unlike a power cut, leaves the page cache to the kernel, so
        // memory-backed files test the same thing without waiting for syncs.
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        QTemporaryDir dir(shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/storyfold-kill-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/storyfold-kill-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString project = makeProject(dir.path() + u'/', QStringLiteral("фильм"), 3);
        const quint32 start = QRandomGenerator::system()->generate();
        qInfo("random start %u", start);
        QRandomGenerator random(start);

        QSet<QString> reported; // every edit any child reported, all rounds
        qint64 lastTreeEdit = 0;
        int saves = 0;
        for (int round = 0; round < Rounds; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QLatin1String(ChildFlag), project, QString::number(qint64(round + 1) * 1000000)});
            QByteArray out;
            // The kill falls at a random moment after the first edit was
            // reported, so every round has edits to check however slowly the
            // child runs (a loaded machine, the sanitizers).
            while (!out.contains("ready\n") || !out.contains("\nG ")) {
                QVERIFY2(child.waitForReadyRead(10000), child.readAllStandardError().constData());
                out += child.readAllStandardOutput();
            }
            QThread::msleep(random.bounded(1, 40));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            QVERIFY2(child.exitStatus() == QProcess::CrashExit, "the child stopped on its own");
            out += child.readAllStandardOutput();

            // Whole lines only: the last one may have been cut by the kill.
            const QList<QByteArray> lines = out.left(out.lastIndexOf('\n')).split('\n');
            for (const QByteArray &line : lines) {
                const QList<QByteArray> parts = line.split(' ');
                if (parts.size() != 2)
                    continue;
                if (parts[0] == "G")
                    reported.insert(QStringLiteral("e") + QString::fromLatin1(parts[1]));
                else if (parts[0] == "T")
                    lastTreeEdit = parts[1].toLongLong();
                else if (parts[0] == "S")
                    ++saves;
            }

            // The project opens; "Да" brings back whatever was not saved.
            Session check;
            check.dialogs.answers << Answer::Yes;
            check.open(project);
            QVERIFY(check.life.projectOpen());
            QCOMPARE(check.dialogs.messages, QStringList());
            QSet<QString> found;
            for (TreeNode *scene : check.scenes()) {
                check.click(scene);
                QCOMPARE(check.dialogs.messages, QStringList());
                for (const QString &cell : check.grid.cells())
                    found.insert(cell);
            }
            for (const QString &edit : std::as_const(reported))
                QVERIFY2(found.contains(edit), qPrintable(QStringLiteral("round %1 lost %2").arg(round).arg(edit)));
            // A later rename may have been written but not reported yet.
            const QString part = check.tree.part(0)->name;
            if (lastTreeEdit > 0)
                QVERIFY2(part.startsWith(u'P') && part.mid(1).toLongLong() >= lastTreeEdit, qPrintable(part));

            // Saved, so the next child starts from a project without leftovers.
            QVERIFY(check.life.save());
            QCOMPARE(filesIn(check.frames(), QStringLiteral("~*.rka")), QStringList());
        }
        qInfo("%d rounds, %lld edits reported, %d saves reported", Rounds, qint64(reported.size()), saves);
        QVERIFY(reported.size() >= Rounds);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], ChildFlag) == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    TestKillRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killrecovery.moc"
