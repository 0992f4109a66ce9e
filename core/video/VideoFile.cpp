#include "video/VideoFile.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QCoreApplication::translate("VideoFile", "Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates a hidden file beside `target` that no other file has, and returns
// its name.
QByteArray createBeside(const QFileInfo &target, int &fd)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.~") + target.fileName()
                                                  + QLatin1Char('.') + QString::number(::getpid()) + QLatin1Char('.')
                                                  + QString::number(attempt));
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return name;
        if (errno != EEXIST)
            fail(target.filePath(), systemReason(errno));
    }
    fail(target.filePath(), QStringLiteral("no free temporary name"));
}

// The written bytes reach the disk before the name does, and the name after
// the rename: a power cut leaves the old video or the whole new one.
void syncFile(const QString &path, int fd, const QByteArray &name)
{
    const int own = fd >= 0 ? fd : ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (own < 0 || ::fsync(own) != 0) {
        const int error = errno;
        if (fd < 0 && own >= 0)
            ::close(own);
        fail(path, fileWriteReason(error));
    }
    if (fd < 0)
        ::close(own);
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the file is in place already; a folder that cannot sync changes nothing
        ::close(fd);
    }
}

} // namespace

VideoFile::VideoFile(QString target) : m_target(std::move(target))
{
    const QFileInfo info(m_target);
    // The same rule as every other file: never through a link, never over a
    // folder, a pipe or a device.
    const QString problem = AtomicFileWriter::targetProblem(m_target);
    if (!problem.isEmpty())
        fail(m_target, problem);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
#ifdef O_TMPFILE
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        // libavformat opens files by name; the descriptor's entry in /proc
        // names the unnamed file, for writing and for reading back.
        m_url = "file:/proc/self/fd/" + QByteArray::number(m_fd);
        return;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        fail(m_target, systemReason(errno));
#endif
    int fd = -1;
    m_temporary = createBeside(info, fd);
    ::close(fd);
    m_url = "file:" + m_temporary;
}

VideoFile::~VideoFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

void VideoFile::commit()
{
    const QByteArray target = QFile::encodeName(QFileInfo(m_target).absoluteFilePath());
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    syncFile(m_target, m_fd, m_temporary);
    if (!m_temporary.isEmpty()) {
        if (::rename(m_temporary.constData(), target.constData()) != 0)
            fail(m_target, systemReason(errno));
        m_committed = true;
        syncFolder(folder);
        return;
    }
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd);
    if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) {
        m_committed = true;
        syncFolder(folder);
        return;
    }
    if (errno != EEXIST)
        fail(m_target, systemReason(errno));
    // Replace the existing file in one step: link under a temporary name,
    // then rename over it.
    const QFileInfo info(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.~") + info.fileName()
                                                       + QLatin1Char('.') + QString::number(::getpid())
                                                       + QLatin1Char('.') + QString::number(attempt));
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            fail(m_target, systemReason(errno));
        }
        if (::rename(temporary.constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(temporary.constData());
            fail(m_target, systemReason(error));
        }
        m_committed = true;
        syncFolder(folder);
        return;
    }
    fail(m_target, QStringLiteral("no free temporary name"));
}
