#include "output/AtomicFile.h"

#include "base/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace AtomicFile {

namespace {

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw Failure(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

#ifdef Q_OS_LINUX
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Writes all parts, resuming after short writes. Returns 0 or an errno.
int writeAll(int fd, std::initializer_list<const QByteArray *> parts)
{
    std::vector<iovec> vec;
    for (const QByteArray *part : parts)
        if (part && !part->isEmpty())
            vec.push_back({const_cast<char *>(part->constData()), size_t(part->size())});
    size_t first = 0;
    while (first < vec.size()) {
        const ssize_t n = ::writev(fd, vec.data() + first, int(std::min<size_t>(vec.size() - first, IOV_MAX)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        size_t done = size_t(n);
        while (first < vec.size() && done >= vec[first].iov_len) {
            done -= vec[first].iov_len;
            ++first;
        }
        if (first < vec.size()) {
            vec[first].iov_base = static_cast<char *>(vec[first].iov_base) + done;
            vec[first].iov_len -= done;
        }
    }
    return 0;
}

// O_TMPFILE: the file has no name until linkat gives it one, so nothing is
// left behind by a crash. Returns false when the file system cannot do it.
bool writeUnnamed(const QString &path, std::initializer_list<const QByteArray *> parts)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    Descriptor fd(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        fail(path, systemReason(errno));
    }
    if (const int error = writeAll(fd.get(), parts))
        fail(path, systemReason(error));
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd.get());
    if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        fail(path, systemReason(errno));
    // Replace the existing file in one step: link under a temporary name,
    // then rename over it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.~")
                                                       + info.fileName() + QLatin1Char('.')
                                                       + QString::number(::getpid()) + QLatin1Char('.')
                                                       + QString::number(attempt));
        if (::linkat(AT_FDCWD, procPath.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            fail(path, systemReason(errno));
        }
        if (::rename(temporary.constData(), target.constData()) != 0) {
            const int error = errno;
            ::unlink(temporary.constData());
            fail(path, systemReason(error));
        }
        return true;
    }
    fail(path, QStringLiteral("no free temporary name"));
}
#endif

void writeWithSaveFile(const QString &path, std::initializer_list<const QByteArray *> parts)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    for (const QByteArray *part : parts)
        if (part && file.write(*part) != part->size())
            fail(path, file.errorString());
    if (!file.commit())
        fail(path, file.errorString());
}

} // namespace

void write(const QString &path, std::initializer_list<const QByteArray *> parts)
{
#ifdef Q_OS_LINUX
    if (writeUnnamed(path, parts))
        return;
#endif
    writeWithSaveFile(path, parts);
}

} // namespace AtomicFile
