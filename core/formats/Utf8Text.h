#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

// Text in our files is UTF-8. QString::fromUtf8 drops a leading U+FEFF as if
// it were a byte-order mark, which loses a character the user typed at the
// start of a name or a frame text; these helpers keep every character.
namespace Utf8Text {

// Decodes UTF-8 keeping a leading U+FEFF; malformed sequences become U+FFFD.
QString decode(QByteArrayView bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValid(QByteArrayView bytes);

// Whether the bytes look like UTF-16 text: a UTF-16 byte-order mark, or a
// markup character next to a zero byte at the start. Such a file would
// otherwise be refused for the wrong reason.
bool looksLikeUtf16(QByteArrayView bytes);

// The message for a refused UTF-16 file.
inline QString utf16Message()
{
    return QCoreApplication::translate("Utf8Text", "кодировка UTF-16 не поддерживается: сохраните файл в UTF-8");
}

} // namespace Utf8Text
