#include "document/ProjectLock.h"

#include "base/FileKind.h"
#include "base/ProjectLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {
QString sameFileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}
// A lock file is what QLockFile writes: a regular file that starts with the
// holder's process id. Anything else there (empty or garbage, left by a
// power cut right after the file was created; a folder; a pipe, which would
// block the reading for ever) says nothing about a holder.
bool holdsLockInfo(const QString &path)
{
    QFile file(path);
    if (openRegularFile(file) != FileKind::Regular || !file.isOpen())
        return false;
    const QByteArray firstLine = file.readLine(64).trimmed();
    bool ok = false;
    const qint64 pid = firstLine.toLongLong(&ok);
    return ok && pid > 0;
}

bool removeUnreadableLock(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path);
    return QFile::remove(path);
}
} // namespace

ProjectLock::ProjectLock(QString projectFile) : m_projectFile(std::move(projectFile)) {}

ProjectLock::~ProjectLock()
{
    release();
}

QString ProjectLock::lockFile() const
{
    return ProjectLayout::lockOf(m_projectFile);
}

bool ProjectLock::isFor(const QString &projectFile) const
{
    return sameFileKey(projectFile) == sameFileKey(m_projectFile);
}

bool ProjectLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

ProjectLock::Result ProjectLock::acquire()
{
    if (isLocked())
        return Result::Locked;
    m_unreadableLockKept = false;
    const QString path = lockFile();
    // A lock that cannot be read is stale: no running program can be named
    // as its holder, and keeping it would lock the project out for good.
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !holdsLockInfo(path) && !removeUnreadableLock(path)) {
        m_unreadableLockKept = true;
        return Result::NotPossible;
    }
    m_lock = std::make_unique<QLockFile>(path);
    // The project stays open for hours; a lock is never stale for its age,
    // only for its process (gone, or its id reused by another program) or
    // for a boot since it was written.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Result::Locked;
    return m_lock->error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::NotPossible;
}

ProjectLock::Holder ProjectLock::holder() const
{
    Holder holder;
    if (m_lock)
        m_lock->getLockInfo(&holder.pid, &holder.host, &holder.program);
    return holder;
}

void ProjectLock::release()
{
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

QString ProjectLock::thisHost()
{
    return QSysInfo::machineHostName();
}
