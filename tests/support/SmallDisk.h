#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A real, small file system of the test's own (tmpfs), which the test can
// fill up: a full disk as the program meets it, with the errors the kernel
// gives. Mounting needs root; when it is not possible isMounted() is false
// and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Takes up the free space with a filler file at the top of the disk,
    // leaving `leaveFree` bytes (rounded to pages). False when it could not.
    bool fill(qint64 leaveFree = 0);
    // Gives the filler's space back.
    void unfill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Every file under `folder` (hidden ones included), by path relative to it,
// with its content; folders appear with an empty content and a "/" at the end.
QMap<QString, QByteArray> folderSnapshot(const QString &folder);
