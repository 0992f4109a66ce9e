#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Writes a file so that it appears whole or not at all: the bytes go into an
// unnamed file in the target folder, which gets its name only when complete
// (on Linux through O_TMPFILE; elsewhere through a hidden temporary name and
// a rename). A stopped, failed or killed export therefore leaves no partial
// image behind. An existing file of that name is replaced in one step.
//
// There is no flush to disk per file, as with any image a program saves: a
// sequence has thousands of files, and what the guarantee is about is the
// program being stopped or killed, not the machine losing power.
namespace AtomicFile {

// Writes the concatenation of `parts` to `path`; throws Failure with the
// system's reason (disk full, no permission, …) and leaves nothing behind.
void write(const QString &path, std::initializer_list<const QByteArray *> parts);

} // namespace AtomicFile
