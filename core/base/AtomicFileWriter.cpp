/*
 * Implements the atomic writer on POSIX calls. open() refuses a target that is not absent or a
 * regular file, creates a hidden temporary file beside it with O_EXCL, and copies the existing
 * file's permissions. writeData loops over write() and keeps the first errno in m_error, after
 * which every write fails. finishWriting fsyncs and closes, and commit() checks the target again,
 * renames over it and flushes the folder. discard() closes and unlinks the temporary file, and
 * close() and the destructor both call it.
 */
#include "base/AtomicFileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    // strerror's text, decoded with the local encoding.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString fileWriteReason(int error)
{
    switch (error) {
    // A full disk and a full quota get the same text; EDQUOT counts only where the platform
    // defines it.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QCoreApplication::translate("AtomicFileWriter", "на диске не хватает места (%1)").arg(systemText(error));
    case EFBIG:
        return QCoreApplication::translate("AtomicFileWriter",
                                           "на диске не хватает места: файл больше допустимого размера (%1)")
            .arg(systemText(error));
    default:
        return systemText(error);
    }
}

AtomicFileWriter::AtomicFileWriter(QString path) : m_path(std::move(path)) {}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

QString AtomicFileWriter::targetProblem(const QString &path)
{
    struct stat st;
    // lstat, not stat, so a link is seen as a link and not as what it names.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString(); // absent (or unreachable: creating the temporary file reports that)
    if (S_ISLNK(st.st_mode))
        return tr("это символическая ссылка; через ссылку программа не пишет");
    if (S_ISDIR(st.st_mode))
        return tr("это папка, а не файл");
    if (!S_ISREG(st.st_mode))
        return tr("это не обычный файл (канал, устройство или сокет)");
    return QString();
}

bool AtomicFileWriter::open(OpenMode mode)
{
    // Refuses reopening, any mode with ReadOnly (ReadWrite included) and any mode without
    // WriteOnly.
    if (isOpen() || mode.testFlag(ReadOnly) || !mode.testFlag(WriteOnly)) {
        setErrorString(tr("файл можно открыть только для записи"));
        return false;
    }
    // Clears the outcome of an earlier use of this writer.
    m_error = 0;
    m_finished = false;
    const QString problem = targetProblem(m_path);
    if (!problem.isEmpty()) {
        setErrorString(problem);
        return false;
    }
    const QFileInfo target(m_path);
    struct stat existing;
    // stat is enough here since targetProblem has already refused links; the result only supplies
    // the mode to copy.
    const bool exists = ::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &existing) == 0;
    // A hidden name next to the target, so the rename stays within one file
    // system; O_EXCL with a random part keeps two writers apart.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // For a target /a/doc.rka this gives /a/.doc.rka.<random base-36>.tmp.
        const QString name = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
                             + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        const QByteArray encoded = QFile::encodeName(name);
        // EEXIST just means the name is taken and another one is tried; any other error ends
        // open() with its reason.
        const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = encoded;
        } else if (errno != EEXIST) {
            setErrorString(fileWriteReason(errno));
            return false;
        }
    }
    if (m_fd < 0) {
        setErrorString(tr("не удалось создать временный файл"));
        return false;
    }
    // The replacement keeps the permissions the user gave the file; a new
    // file gets the usual ones (0666 less the umask).
    if (exists)
        (void)::fchmod(m_fd, existing.st_mode & 07777);
    // Unbuffered, so each write reaches writeData at once and no data waits in a buffer that could
    // fail to flush later.
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool AtomicFileWriter::seek(qint64 pos)
{
    // Moves the descriptor and QIODevice's position together; a failed lseek leaves both where
    // they were.
    if (m_fd < 0 || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(pos);
}

qint64 AtomicFileWriter::readData(char *, qint64)
{
    // Reading is not supported.
    return -1;
}

qint64 AtomicFileWriter::writeData(const char *data, qint64 size)
{
    // After the first error or after finishWriting, every write fails.
    if (m_fd < 0 || m_error != 0 || m_finished)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // Partial writes continue from where they stopped: of 100 bytes, a write of 60 leaves the
        // next call to write 40 from data + 60.
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(errno);
            return -1;
        }
        if (n == 0) { // cannot happen for a regular file; never loop on it
            fail(EIO);
            return -1;
        }
        done += n;
    }
    return done;
}

void AtomicFileWriter::fail(int error)
{
    // Only the first error is kept, so its message is not replaced by the ones that follow.
    if (m_error == 0) {
        m_error = error;
        setErrorString(fileWriteReason(error));
    }
}

void AtomicFileWriter::closeDescriptor()
{
    if (m_fd >= 0) {
        // Some file systems (NFS, quotas) report a failed write only here.
        if (::close(m_fd) != 0 && errno != EINTR)
            fail(errno);
        // The descriptor is dropped even when close reported EINTR, and it is not closed again.
        m_fd = -1;
    }
}

bool AtomicFileWriter::finishWriting()
{
    // A repeated call returns the outcome of the first one.
    if (m_finished)
        return m_error == 0;
    // Never opened, or already discarded.
    if (m_fd < 0) {
        if (m_error == 0)
            setErrorString(tr("файл не открыт"));
        discard();
        return false;
    }
    // fsync only when nothing has failed, so the first error keeps its text.
    if (m_error == 0 && ::fsync(m_fd) != 0)
        fail(errno);
    closeDescriptor();
    m_finished = true;
    if (m_error != 0) {
        discard();
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (!finishWriting())
        return false;
    if (m_temporary.isEmpty()) { // committed before
        setErrorString(tr("файл уже записан"));
        return false;
    }
    // The target may have been replaced by a link since open().
    if (m_error == 0) {
        const QString problem = targetProblem(m_path);
        if (!problem.isEmpty()) {
            m_error = EEXIST;
            setErrorString(problem);
        }
    }
    const QByteArray target = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    // The rename replaces the target in one step, since the temporary file is on the same file
    // system.
    if (m_error == 0 && ::rename(m_temporary.constData(), target.constData()) != 0)
        fail(errno);
    if (m_error != 0) {
        discard();
        return false;
    }
    // Cleared first, so a later discard() cannot unlink the file that now holds the target's name;
    // QIODevice::close is called directly because close() here would discard.
    m_temporary.clear();
    QIODevice::close();
    // The rename itself reaches the disk with the folder. Not every file
    // system can flush a folder; the file is already in place either way.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicFileWriter::discard()
{
    // The content is being dropped, so a failure of this close does not matter.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    if (isOpen())
        QIODevice::close();
}

QString writeFileAtomically(const QString &path, std::initializer_list<const QByteArray *> parts)
{
    // Any early return leaves the destructor to discard the temporary file.
    AtomicFileWriter file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    for (const QByteArray *part : parts)
        if (part && !part->isEmpty() && file.write(*part) != part->size())
            return file.errorString();
    if (!file.commit())
        return file.errorString();
    return QString();
}
