#include "document/ProjectLock.h"

#include "base/ProjectLayout.h"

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
    m_lock = std::make_unique<QLockFile>(lockFile());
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
