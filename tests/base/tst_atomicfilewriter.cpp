// The program's one file writer, on real file systems: a full disk, a full
// file-size limit and targets that are not plain files must all fail the
// write and leave every file as it was.
#include "base/AtomicFileWriter.h"

#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pattern(qint64 size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

} // namespace

class TestAtomicFileWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QSaveFile kept up to 16 KiB in memory and, when writing it out failed
    // at commit, still renamed an empty file over the target. Small files
    // are therefore the interesting case, streamed ones too.
    void fullDiskLeavesEveryFileAsItWas_data()
    {
        QTest::addColumn<qint64>("leaveFree");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("tiny file, disk full") << qint64(0) << qint64(100) << false;
        QTest::newRow("small file, disk full") << qint64(0) << qint64(10 * 1024) << false;
        QTest::newRow("larger than the room left") << qint64(8 * 1024) << qint64(100 * 1024) << false;
        QTest::newRow("streamed, results ignored") << qint64(8 * 1024) << qint64(100 * 1024) << true;
    }
    void fullDiskLeavesEveryFileAsItWas()
    {
        QFETCH(qint64, leaveFree);
        QFETCH(qint64, size);
        QFETCH(bool, streamed);
        SmallDisk disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here (needs root)");
        const QString folder = disk.filePath(QStringLiteral("docs"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/scene.rka");
        QVERIFY(put(target, "the saved scene"));
        QVERIFY(put(target + QStringLiteral(".old"), "the scene before"));
        const auto before = folderSnapshot(folder);
        QVERIFY(disk.fill(leaveFree));

        const QByteArray bytes = pattern(size);
        QString reason;
        if (streamed) {
            AtomicFileWriter file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (qsizetype at = 0; at < bytes.size(); at += 1000)
                file.write(bytes.mid(at, 1000)); // as QPdfWriter does: results not looked at
            QVERIFY(!file.commit());
            reason = file.errorString();
        } else {
            reason = writeFileAtomically(target, bytes);
        }
        QVERIFY2(reason.contains(QStringLiteral("не хватает места")), qPrintable(reason));
        QCOMPARE(folderSnapshot(folder), before);

        // With the room back the same write goes through.
        disk.unfill();
        QCOMPARE(writeFileAtomically(target, bytes), QString());
        QCOMPARE(bytesOf(target), bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Past the file-size limit the kernel sends SIGXFSZ; the program ignores
    // it (as this test does) and the write must fail like a full disk.
    void fileSizeLimitFailsTheWrite()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("sheets.pdf"));
        QVERIFY(put(target, "old sheets"));

        struct rlimit saved;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString reason = writeFileAtomically(target, pattern(200 * 1024));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY2(reason.contains(QStringLiteral("не хватает места")), qPrintable(reason));
        QCOMPARE(bytesOf(target), QByteArray("old sheets"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sheets.pdf")});
    }

    // Renaming over a link would silently turn it into a file; writing
    // through it would replace whatever it names (a device, another user's
    // file). Neither happens: the write is refused.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << QStringLiteral("link");
        QTest::newRow("link to a device") << QStringLiteral("device link");
        QTest::newRow("dangling link") << QStringLiteral("dangling");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("named pipe") << QStringLiteral("pipe");
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ini"));
        QVERIFY(put(elsewhere, "not yours"));
        const QString target = dir.filePath(QStringLiteral("storyfold.ini"));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, target));
        else if (kind == QLatin1String("device link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nothing")), target));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(target));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        const QString linkTarget = QFileInfo(target).symLinkTarget();
        const QStringList names =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

        const QString reason = writeFileAtomically(target, "settings");
        QVERIFY(!reason.isEmpty());
        QCOMPARE(QFileInfo(target).symLinkTarget(), linkTarget);
        QCOMPARE(bytesOf(elsewhere), QByteArray("not yours"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 names);
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(S_ISREG(st.st_mode), false);
    }

    // The replacement is a new file; it must not lose the mode the user gave
    // the old one, nor leave its temporary file.
    void replacementKeepsTheModeAndLeavesNoTemporary()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("private.rka"));
        QVERIFY(put(target, "old"));
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        QCOMPARE(writeFileAtomically(target, pattern(20000)), QString());
        QCOMPARE(bytesOf(target), pattern(20000));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("private.rka")});

        // Dropped without commit: nothing changes.
        {
            AtomicFileWriter file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("half"), qint64(4));
        }
        QCOMPARE(bytesOf(target), pattern(20000));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("private.rka")});
    }
};

QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomicfilewriter.moc"
