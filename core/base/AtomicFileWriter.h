#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QIODevice>
#include <QString>

#include <initializer_list>

// The one way the program writes a file: the bytes go into a temporary file
// in the target's folder, every write is checked (a short write is a
// failure), the file is flushed to disk, renamed over the target, and the
// folder is flushed too. Any failure leaves the target exactly as it was and
// no temporary file behind.
//
// Why not QSaveFile: it buffers up to 16 KiB and, when that last flush fails
// inside commit() on a full disk, still reports success and renames an empty
// file over the document.
//
// A target that is a symbolic link, a folder, a pipe or a device is refused:
// renaming over a link would replace the link, and writing through it would
// replace whatever it names, neither of which the user asked for.
//
// Writers that stream (PDF, pictures, downloads) use the device directly and
// may ignore individual write results: the first error sticks and makes
// commit() fail.
class AtomicFileWriter : public QIODevice
{
    Q_DECLARE_TR_FUNCTIONS(AtomicFileWriter)

public:
    explicit AtomicFileWriter(QString path);
    ~AtomicFileWriter() override;
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    const QString &fileName() const { return m_path; }

    // Only WriteOnly is supported. False with errorString() set when the
    // target may not be replaced or the temporary file cannot be made.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    // Same as discard(): closing without commit() keeps the old file.
    void close() override { discard(); }

    // Ends the writing: flushes the content to disk and closes the
    // temporary file. False, with errorString() set, when anything written
    // failed; the target is untouched either way. Lets a caller that replaces
    // several files write them all before it renames any (commit() does this
    // step itself when it was not done).
    bool finishWriting();
    // Gives the file its name. False, with errorString() set and the target
    // untouched, when anything written so far failed or the rename fails.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();

    // Why the target cannot be replaced by a regular file (a link, a folder,
    // a pipe or a device); empty when it is a regular file or absent.
    static QString targetProblem(const QString &path);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(int error);
    void closeDescriptor();

    QString m_path;
    QByteArray m_temporary; // encoded name of the temporary file
    int m_fd = -1;
    bool m_finished = false;
    int m_error = 0; // first errno seen; sticks
};

// Writes `parts`, concatenated, as the whole file `path`. Returns an empty
// string on success, else the reason for the user (the caller names the
// file in its own message).
QString writeFileAtomically(const QString &path, std::initializer_list<const QByteArray *> parts);
inline QString writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, {&bytes});
}

// The user's text for an errno from writing a file. A full disk, a full quota
// and the file-size limit read alike: the file did not fit.
QString fileWriteReason(int error);
