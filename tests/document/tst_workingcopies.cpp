/*
 * Checks the file rotation around a scene's working copy: writes that keep one older generation,
 * listing the working copies in a folder, promotion of a copy over its real file, replacement that
 * keeps the old content only when it differs, and removal of all copies in a folder. Each test
 * gets a fresh temporary folder from init. In that folder m_real is the scene file and m_copy is
 * the working-copy path ProjectLayout derives from it. The crash test hooks afterStep to inspect
 * the files at each step boundary and to throw at a chosen one. It replays the operation from
 * scratch, moving the point of death one step later each time.
 */
#include "document/WorkingCopies.h"
#include "base/ProjectLayout.h"

#include <QtTest>
#include <memory>

namespace {
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array, so the checks treat a missing file and
    // an empty one alike.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY returns from put only, so a failed open marks the test failed while the caller goes
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Stands for the program dying at one step boundary.
struct Died
{
};
} // namespace

class TestWorkingCopies : public QObject
{
    Q_OBJECT
private:
    // Recreated by init before each test run, including each data row, so files from an earlier
    // run go away with the old folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_real;
    QString m_copy;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_real = m_dir->filePath(QStringLiteral("frame-1.rka"));
        m_copy = ProjectLayout::workingCopyOf(m_real);
    }

    void twoWritesLeaveCopyAndItsOld()
    {
        WorkingCopies copies;
        // The first write finds nothing to rotate, so no old generation appears yet.
        copies.writeRotating(m_copy, "first");
        QVERIFY(!QFileInfo::exists(ProjectLayout::oldOf(m_copy)));
        copies.writeRotating(m_copy, "second");
        QCOMPARE(contentOf(m_copy), QByteArray("second"));
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_copy)), QByteArray("first"));
        // Only one generation is kept: after the third write the old file holds "second", the
        // content that was just replaced.
        copies.writeRotating(m_copy, "third");
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_copy)), QByteArray("second"));
    }

    void listsOnlyWorkingCopies()
    {
        for (const char *name : {"~a.rka", "~a.rka.old", "a.rka", "a.rka.old", "~b.txt", "~c.rka"})
            put(m_dir->filePath(QLatin1String(name)), "x");
        // Only ~a.rka and ~c.rka are listed; the .old generation of a copy, the real files and a
        // name with another extension are left out. The folder is passed with a trailing slash.
        QCOMPARE(WorkingCopies::listIn(m_dir->path() + u'/'), (QStringList{"~a.rka", "~c.rka"}));
        // An empty folder path gives an empty list.
        QCOMPARE(WorkingCopies::listIn(QString()), QStringList());
    }

    void promotionKeepsOld_data()
    {
        QTest::addColumn<bool>("realExists");
        QTest::addColumn<bool>("olderOldExists");
        QTest::newRow("new scene") << false << false;
        QTest::newRow("saved once") << true << false;
        QTest::newRow("saved before") << true << true;
    }
    void promotionKeepsOld()
    {
        QFETCH(bool, realExists);
        QFETCH(bool, olderOldExists);
        if (realExists)
            put(m_real, "saved");
        if (olderOldExists)
            put(ProjectLayout::oldOf(m_real), "older");
        put(m_copy, "edited");

        WorkingCopies copies;
        copies.promote(m_real);
        QCOMPARE(contentOf(m_real), QByteArray("edited"));
        QVERIFY(!QFileInfo::exists(m_copy));
        // With no earlier real file there is nothing to keep, and contentOf reads a missing old
        // file as empty, so the row with neither file expects "".
        const QByteArray old = realExists ? "saved" : (olderOldExists ? "older" : "");
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_real)), old);
    }

    // At every step boundary of a promotion, of a working-copy write and of
    // a real-file replacement, the scene has a whole real file or a whole
    // working copy holding either the last saved or the edited content.
    void sceneNeverWithoutItsFile_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("realExists");
        QTest::newRow("promote saved") << "promote" << true;
        QTest::newRow("promote new") << "promote" << false;
        QTest::newRow("write copy") << "write" << true;
        QTest::newRow("replace real") << "replace" << true;
    }
    void sceneNeverWithoutItsFile()
    {
        QFETCH(QString, operation);
        QFETCH(bool, realExists);
        // Content outside this set would be a half-written file, which does not count as whole.
        const QSet<QByteArray> whole{"saved", "edited", "newer"};

        // Die after step 0, then after step 1, ... until an attempt completes.
        for (int dieAt = 0;; ++dieAt) {
            // A death leaves whatever files the operation had reached, so each attempt rebuilds
            // the folder from the same starting files.
            QDir(m_dir->path()).removeRecursively();
            QDir().mkpath(m_dir->path());
            if (realExists)
                put(m_real, "saved");
            put(m_copy, "edited");

            WorkingCopies copies;
            int steps = 0;
            copies.afterStep = [&](WorkingCopies::Step, const QString &) {
                const bool hasReal = QFileInfo::exists(m_real) && whole.contains(contentOf(m_real));
                const bool hasCopy = QFileInfo::exists(m_copy) && whole.contains(contentOf(m_copy));
                // QVERIFY2 inside the lambda returns only from the lambda, which is why
                // currentTestFailed is checked after the operation returns.
                QVERIFY2(hasReal || hasCopy, qPrintable(QStringLiteral("after step %1").arg(steps)));
                // The edit itself is never lost: it is in the real file or still in the copy.
                const bool editKept = contentOf(m_real) == "edited" || contentOf(m_copy) == "edited"
                                      || contentOf(m_real) == "newer" || contentOf(m_copy) == "newer";
                QVERIFY2(editKept, qPrintable(QStringLiteral("after step %1").arg(steps)));
                // Throwing unwinds out of the operation and leaves the files as they were after
                // step dieAt; with dieAt 0 the first boundary is the last one reached.
                if (steps++ == dieAt)
                    throw Died{};
            };
            bool died = false;
            try {
                if (operation == QLatin1String("promote"))
                    copies.promote(m_real);
                else if (operation == QLatin1String("write"))
                    copies.writeRotating(m_copy, "newer");
                else
                    copies.replaceKeepingOld(m_real, "newer");
            } catch (const Died &) {
                died = true;
            }
            if (QTest::currentTestFailed())
                return;
            // An attempt that finishes without throwing had fewer boundaries than dieAt, so every
            // boundary has been tried.
            if (!died)
                break;
            // Ten attempts bound the loop in case an operation keeps reaching new steps.
            QVERIFY(dieAt < 10);
        }
    }

    void replaceKeepsOldOnlyWhenContentChanges()
    {
        put(m_real, "saved");
        put(ProjectLayout::oldOf(m_real), "older");
        WorkingCopies copies;
        // Writing the same bytes leaves the old generation untouched, so "older" survives; the
        // different bytes then push "saved" into it.
        copies.replaceKeepingOld(m_real, "saved");
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_real)), QByteArray("older"));
        copies.replaceKeepingOld(m_real, "changed");
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_real)), QByteArray("saved"));
        QCOMPARE(contentOf(m_real), QByteArray("changed"));
    }

    // Discarding takes the working copies and the generations behind them;
    // the real file and its backup stay.
    void removeAllTakesCopiesAndTheirOldGenerations()
    {
        put(m_copy, "edited");
        put(ProjectLayout::oldOf(m_copy), "before");
        put(m_real, "saved");
        put(ProjectLayout::oldOf(m_real), "saved before");
        WorkingCopies copies;
        // The folder is given with a trailing slash, as listIn takes it.
        QVERIFY(copies.removeAllIn(m_dir->path() + u'/'));
        QVERIFY(!QFileInfo::exists(m_copy));
        QVERIFY(!QFileInfo::exists(ProjectLayout::oldOf(m_copy)));
        QCOMPARE(contentOf(m_real), QByteArray("saved"));
        QCOMPARE(contentOf(ProjectLayout::oldOf(m_real)), QByteArray("saved before"));
    }
};

QTEST_GUILESS_MAIN(TestWorkingCopies)
#include "tst_workingcopies.moc"
