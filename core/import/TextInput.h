#pragma once

#include <QByteArray>
#include <QString>

// Text files brought in from other programs (screenplays, spreadsheets):
// read whole, checked to be UTF-8 text and decoded, with a message that
// names the file and the line of the first fault. One pass over the bytes.
namespace TextInput {

// Past this a file is not a screenplay or a table of frame texts, and reading
// it would only exhaust memory.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

// "<file>: строка N: <what>", the form every import message takes.
QString lineMessage(const QString &fileName, qint64 line, const QString &what);

// Decodes `bytes` read from `fileName`; a UTF-8 byte-order mark is dropped,
// line ends are kept as they are. Throws Failure naming the file and line for
// UTF-16 text, a zero byte (a binary file) or bytes that are not UTF-8.
QString decode(const QByteArray &bytes, const QString &fileName);

// CRLF and lone CR become LF.
QString unifyLineEnds(QString text);

// Reads and decodes a file. Throws Failure when it is missing, unreadable,
// larger than MaxBytes or not UTF-8 text.
QString readFile(const QString &path);

} // namespace TextInput
