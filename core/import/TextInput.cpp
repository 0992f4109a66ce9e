/*
 * Turns a text file's bytes into a QString or refuses them with a message naming the file and,
 * where possible, the line. readFile() checks the file kind and size, then hands the bytes to
 * decode(). decode() tests for UTF-16, NUL bytes and malformed UTF-8, in that order, and drops a
 * UTF-8 byte-order mark. unifyLineEnds() is a separate step that callers apply to decoded text.
 */
#include "import/TextInput.h"

#include "formats/Utf8Text.h"
#include "base/Failure.h"
#include "base/FileKind.h"

#include <QCoreApplication>
#include <QFile>

namespace TextInput {

QString lineMessage(const QString &fileName, qint64 line, const QString &what)
{
    return QCoreApplication::translate("TextInput", "%1: строка %2: %3").arg(fileName).arg(line).arg(what);
}

namespace {

// The 1-based line of byte `offset`.
qint64 lineOf(const QByteArray &bytes, qsizetype offset)
{
    return 1 + QByteArrayView(bytes.constData(), offset).count('\n');
}

// Where the bytes stop being UTF-8, found line by line so the message can
// name the line; -1 when they are well-formed.
qsizetype firstMalformed(const QByteArray &bytes)
{
    // Splitting at '\n' cannot cut a valid sequence, since that byte never occurs inside a
    // multi-byte UTF-8 character.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!Utf8Text::isValid(QByteArrayView(bytes.constData() + start, end - start)))
            return start;
        start = end + 1;
    }
    return -1;
}

} // namespace

QString decode(const QByteArray &bytes, const QString &fileName)
{
    // This must come before the NUL test: ASCII text in UTF-16 is full of zero bytes and would
    // otherwise be reported as a binary file.
    if (Utf8Text::looksLikeUtf16(bytes))
        throw Failure(fileName + QStringLiteral(": ") + Utf8Text::utf16Message());
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        throw Failure(lineMessage(fileName, lineOf(bytes, zero),
                                  QCoreApplication::translate("TextInput", "нулевой байт: это не текстовый файл")));
    const qsizetype bad = firstMalformed(bytes);
    if (bad >= 0)
        throw Failure(lineMessage(fileName, lineOf(bytes, bad),
                                  QCoreApplication::translate("TextInput", "текст не в кодировке UTF-8: сохраните файл в UTF-8")));
    // The mark is valid UTF-8, so it passes the checks and is only stripped here.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return QString::fromUtf8(QByteArrayView(bytes.constData() + skip, bytes.size() - skip));
}

QString unifyLineEnds(QString text)
{
    // Pairs go first so "\r\n" becomes one newline, not two; lone CRs follow. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

QString readFile(const QString &path)
{
    const FileKind kind = fileKind(path);
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(path, kind, QCoreApplication::translate("TextInput", "%1: нет такого файла").arg(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(path + QStringLiteral(": ") + file.errorString());
    // Checked again after reading MaxBytes + 1 bytes, since the reported size can be smaller than
    // what is read; the extra byte tells exactly MaxBytes from more.
    if (file.size() > MaxBytes)
        throw Failure(QCoreApplication::translate("TextInput", "%1: файл больше %2 МБ").arg(path).arg(MaxBytes / (1024 * 1024)));
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        throw Failure(QCoreApplication::translate("TextInput", "%1: файл больше %2 МБ").arg(path).arg(MaxBytes / (1024 * 1024)));
    return decode(bytes, path);
}

} // namespace TextInput
