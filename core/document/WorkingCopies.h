#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class AtomicFileWriter;

// The file moves behind the saving policy: working copies ("~" + name in the
// same folder), their promotion to the real files at an explicit save, and
// the one ".old" generation kept of a real file and of a grid working copy.
//
// Every operation first writes all the new content it needs (the ".old"
// copies included) into temporary files and flushes them; only then do the
// renames and deletions run. A full disk therefore fails the operation while
// every file is still as it was. A save of several files does the same for
// all of them at once (beginBatch ... commitBatch).
//
// Every step is ordered so that a file never disappears before its
// replacement is in place: backups are made by copying (the original stays),
// and a file is replaced by an atomic rename or an atomic write. Whatever
// instant the program dies at, a scene has its real file or its working copy,
// and each of them holds a whole document, old or new.
//
// Nothing is written through a symbolic link (ProjectLayout::requireNoLink):
// a linked scene file would otherwise have its target, wherever it lies,
// overwritten by a save.
class WorkingCopies
{
    Q_DECLARE_TR_FUNCTIONS(WorkingCopies)

public:
    WorkingCopies();
    ~WorkingCopies();
    WorkingCopies(const WorkingCopies &) = delete;
    WorkingCopies &operator=(const WorkingCopies &) = delete;

    // Names the boundary between two steps; the test hook sees every one.
    enum class Step {
        OldBackedUp,   // name + ".old" now holds the file's previous content
        Replaced,      // the file now holds its new content
        CopyRemoved,   // a working copy was deleted
    };
    // Called after each step with the step and the file it concerned. Tests
    // use it to check the on-disk invariants between steps, or throw from it
    // to stand for the program dying there.
    std::function<void(Step, const QString &path)> afterStep;


    // The bare names of the working copies directly in `folder`: files
    // matching "*.rka" whose name begins with "~" (".old" files do not match).
    static QStringList listIn(const QString &folder);
    static bool anyIn(const QString &folder) { return !listIn(folder).isEmpty(); }
    // The bare names of the previous generations of working copies directly
    // in `folder`: "~" + name + ".rka.old". They only matter while the
    // working copy they stand behind exists.
    static QStringList oldCopiesIn(const QString &folder);

    // Writes `bytes` as the working copy `copyPath`, first keeping the
    // working copy's previous content as `copyPath` + ".old". Throws Failure.
    void writeRotating(const QString &copyPath, const QByteArray &bytes);

    // Turns the working copy of `realPath` into the real file; the real
    // file's previous content (if any) becomes `realPath` + ".old". Throws Failure.
    void promote(const QString &realPath);

    // Writes `bytes` to `realPath`, keeping the previous content as ".old"
    // when there was one and it differs. Throws Failure.
    void replaceKeepingOld(const QString &realPath, const QByteArray &bytes);

    // Deletes a file if present. Throws Failure when it stays.
    void remove(const QString &path);

    // Deletes every working copy directly in `folder` and their previous
    // generations; false when one of them could not be deleted (the others
    // are still tried).
    bool removeAllIn(const QString &folder);

    // Until commitBatch() or discardBatch(), the operations above write
    // their new content to flushed temporary files and postpone every
    // rename and deletion (and their steps). commitBatch() then carries them
    // out in order; throws Failure. discardBatch() drops them, leaving every
    // file as it was before beginBatch().
    void beginBatch();
    void commitBatch();
    void discardBatch();

    // Whole-file helpers, atomic on the destination. Throw Failure.
    static QByteArray readAll(const QString &path);
    static void writeAtomic(const QString &path, const QByteArray &bytes);

private:
    struct Pending;

    void step(Step s, const QString &path);
    // Runs `work` as one batch unless a batch is already open.
    void batched(const std::function<void()> &work);
    // Schedules `path` to receive `bytes`, then `s` to be reported for `stepPath`.
    void stageWrite(const QString &path, const QByteArray &bytes, Step s, const QString &stepPath);

    bool m_batch = false;
    std::vector<std::unique_ptr<Pending>> m_pending;
};
