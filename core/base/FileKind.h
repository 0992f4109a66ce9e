#pragma once

#include <QString>

// What a path names on disk, links followed. Readers ask before opening: a
// named pipe would block the open until someone writes to it, and a folder
// or a device is never a document, whatever its name says.
enum class FileKind {
    Missing,   // nothing there (or a link to nothing)
    Regular,   // an ordinary file
    Directory,
    Special,   // a named pipe, a socket or a device
};

FileKind fileKind(const QString &path);

// Why `path` cannot be read as a document, for the user, naming the file;
// empty for a regular file. `missing` is the text for a path that names
// nothing, since callers word that case their own way.
QString notRegularFileMessage(const QString &path, FileKind kind, const QString &missing);

class QFile;

// Opens `file` (named by its fileName()) for reading, but only when it is a
// regular file, links followed. The check is made on the opened descriptor,
// and the open itself never waits: a named pipe with no writer would
// otherwise block the caller for ever. Returns what the path named; `file`
// is open only when that is FileKind::Regular. An unreadable regular file
// also gives Regular with `file` closed and its errorString() set.
FileKind openRegularFile(QFile &file);
