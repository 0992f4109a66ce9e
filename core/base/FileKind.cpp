#include "base/FileKind.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileKind fileKind(const QString &path)
{
    if (path.isEmpty())
        return FileKind::Missing;
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        return FileKind::Regular;
    case std::filesystem::file_type::directory:
        return FileKind::Directory;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
        return FileKind::Missing;
    default:
        return FileKind::Special;
    }
}

QString notRegularFileMessage(const QString &path, FileKind kind, const QString &missing)
{
    switch (kind) {
    case FileKind::Regular:
        return QString();
    case FileKind::Missing:
        return missing;
    case FileKind::Directory:
        return QCoreApplication::translate("FileKind", "%1 — это папка, а не файл").arg(path);
    case FileKind::Special:
        return QCoreApplication::translate("FileKind", "%1 — не обычный файл (канал, устройство или сокет)").arg(path);
    }
    return missing;
}

FileKind openRegularFile(QFile &file)
{
    const QString path = file.fileName();
    if (path.isEmpty())
        return FileKind::Missing;
    // O_NONBLOCK: opening a pipe for reading returns at once instead of
    // waiting for a writer; the descriptor is then refused by its kind.
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR || error == ELOOP)
            return FileKind::Missing;
        // No permission and the like: only a regular file's content can be
        // refused this way; say why as the system does.
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Regular)
            (void)file.open(QIODevice::ReadOnly); // fails again, and sets errorString()
        return kind;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool directory = S_ISDIR(st.st_mode);
        ::close(fd);
        return directory ? FileKind::Directory : FileKind::Special;
    }
    // Reads of a regular file never block; clear the flag anyway so the
    // descriptor behaves as an ordinary one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    return FileKind::Regular;
}
