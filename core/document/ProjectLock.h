#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Marks a project file as open in this program, so that a second copy of the
// program (or a second window) on the same project does not take the first
// one's live working copies for leftovers of a crash, and cannot delete them.
//
// The mark is a lock file beside the project file (ProjectLayout::lockOf),
// created exclusively and holding the process id, the program's name, the
// host and the machine's boot id. A lock is stale, and taken over, when its
// process is no longer running, when its process id now belongs to another
// program, or when it was written before the machine last booted. A lock
// written on another computer is never taken over: its process cannot be
// checked from here.
class ProjectLock
{
public:
    enum class Result {
        Locked,        // the project is marked as ours (a stale lock was taken over)
        HeldElsewhere, // another running program, or another window of this one, has it open
        NotPossible,   // no lock can be written there (a read-only folder); the caller goes on unmarked
    };

    // Who holds the lock, as its file says.
    struct Holder
    {
        qint64 pid = 0;
        QString host;
        QString program;
    };

    explicit ProjectLock(QString projectFile);
    ~ProjectLock();
    ProjectLock(const ProjectLock &) = delete;
    ProjectLock &operator=(const ProjectLock &) = delete;

    const QString &projectFile() const { return m_projectFile; }
    QString lockFile() const;
    // Whether this lock stands for `projectFile` (the same file, however named).
    bool isFor(const QString &projectFile) const;
    bool isLocked() const;

    // A lock file that holds no process id (empty or garbage after a power
    // cut, a folder, a pipe) is stale and removed; when it cannot be removed
    // the result is NotPossible and unreadableLockKept() tells so.
    Result acquire();
    bool unreadableLockKept() const { return m_unreadableLockKept; }
    // After HeldElsewhere: who has the project open.
    Holder holder() const;
    // Removes the mark; also done on destruction.
    void release();

    // The name this machine goes by in lock files.
    static QString thisHost();

private:
    QString m_projectFile;
    std::unique_ptr<QLockFile> m_lock;
    bool m_unreadableLockKept = false;
};
