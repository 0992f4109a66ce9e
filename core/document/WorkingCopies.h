#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The file moves behind the saving policy: working copies ("~" + name in the
// same folder), their promotion to the real files at an explicit save, and
// the one ".old" generation kept of a real file and of a grid working copy.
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
public:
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

    // Deletes every working copy directly in `folder`; false when one of
    // them could not be deleted (the others are still tried).
    bool removeAllIn(const QString &folder);

    // Whole-file helpers, atomic on the destination. Throw Failure.
    static QByteArray readAll(const QString &path);
    static void writeAtomic(const QString &path, const QByteArray &bytes);

private:
    void step(Step s, const QString &path);
    // Makes `to` a copy of `from` in one atomic replacement.
    void copyOver(const QString &from, const QString &to);
};
