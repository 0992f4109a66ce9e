#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Writes one exported image whole or not at all, through the program's one
// atomic writer (base/AtomicFileWriter): a stopped, failed or killed export
// leaves no partial image, and a full disk leaves the previous file as it was.
// A symbolic link in the target's place is refused, not written through.
namespace AtomicFile {

// Writes the concatenation of `parts` to `path`; throws Failure with the
// system's reason (disk full, no permission, …) and leaves nothing behind.
void write(const QString &path, std::initializer_list<const QByteArray *> parts);

} // namespace AtomicFile
