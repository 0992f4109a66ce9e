/*
 * Mounts a size-limited tmpfs on a temporary directory, lets a test fill it to get real ENOSPC
 * errors, and unmounts it when the object is destroyed. fill() appends 4096-byte chunks to one
 * filler file until the kernel refuses, then can trim the file back to leave some space free.
 * unfill() removes that filler. folderSnapshot() records a folder's entries and contents so a test
 * can compare them before and after a failed write.
 */
#include "SmallDisk.h"

#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const char *const FillerName = ".filler";
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // The "size=" option caps the tmpfs at `bytes`. Without the needed privilege the mount fails
    // and m_mounted stays false, and every later fill() returns false.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts lazily, so it succeeds even while files are still open; QTemporaryDir
    // then removes the directory.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leaveFree)
{
    if (!m_mounted)
        return false;
    const QByteArray name = QFile::encodeName(filePath(QLatin1String(FillerName)));
    // O_APPEND makes repeated fill() calls grow the same filler file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray chunk(4096, 'f');
    bool full = false;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
        // A write cut short by a signal is retried, not taken as a full disk.
        if (n < 0 && errno == EINTR)
            continue;
        // Only ENOSPC counts as full; a zero-byte write or any other error returns false.
        if (n <= 0) {
            full = n < 0 && errno == ENOSPC;
            break;
        }
    }
    if (full && leaveFree > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // Cuts leaveFree bytes off the filler's end. For a 1 MiB filler and leaveFree 8192, it
        // shrinks to 1 MiB − 8192. A filler smaller than leaveFree gives false.
        full = size >= leaveFree && ::ftruncate(fd, size - off_t(leaveFree)) == 0;
    }
    ::close(fd);
    return full;
}

void SmallDisk::unfill()
{
    QFile::remove(filePath(QLatin1String(FillerName)));
}

QMap<QString, QByteArray> folderSnapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            // Folders are keyed with a trailing "/" so empty ones show up and cannot clash with a
            // file of the same name.
            files.insert(relative + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile file(path);
        // An unreadable file gets a marker instead of empty content, so it differs from a real
        // empty file.
        files.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}
