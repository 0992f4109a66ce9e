/*
 * Parses minisign public keys and signature files into their raw fields and checks a hashed
 * signature with libsodium's Ed25519 verification. Parsing splits the text into lines, checks the
 * comment prefixes, and base64-decodes each payload line to an exact length, throwing Failure on
 * any mismatch. verifyMinisign then takes a parsed key and signature and the file's BLAKE2b-512
 * hash. It checks the algorithm and key id first, then runs two Ed25519 checks: one over the hash,
 * and one over the signature followed by the trusted comment.
 */
#include "update/Minisign.h"

#include "base/Failure.h"
#include "update/Blake2bHash.h"

#include <QCoreApplication>
#include <QList>
#include <sodium.h>

namespace {
const QByteArray UntrustedPrefix = QByteArrayLiteral("untrusted comment: ");
const QByteArray TrustedPrefix = QByteArrayLiteral("trusted comment: ");
constexpr int KeyIdBytes = 8;
constexpr int SignatureBytes = crypto_sign_BYTES;
constexpr int PublicKeyBytes = crypto_sign_PUBLICKEYBYTES;

// Splits on LF and strips one trailing CR per line, so CRLF files parse like LF ones. Trailing
// empty lines are dropped, so "a\nb\n\n" gives two lines, while empty lines in the middle stay and
// count in the callers' line checks.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Any character outside base64 aborts the decoding instead of being skipped, and the exact byte
// count is demanded, so a truncated or padded payload is refused before any field is sliced out of
// it.
QByteArray decoded(const QByteArray &line, int expectedBytes, const QString &what)
{
    const auto result = QByteArray::fromBase64Encoding(line.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != expectedBytes)
        throw Failure(QCoreApplication::translate("Minisign", "%1: строка не в формате minisign").arg(what));
    return result.decoded;
}

// libsodium returns 0 only when the 64-byte signature matches the message under the 32-byte key;
// the parsers' exact lengths guarantee those sizes.
bool verifies(const QByteArray &signature, const QByteArray &message, const QByteArray &publicKey)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
           == 0;
}
} // namespace

MinisignKey MinisignKey::parse(const QByteArray &text)
{
    const QString what = tr("открытый ключ");
    const QList<QByteArray> lines = linesOf(text.trimmed());
    // One line is a bare base64 key; with two lines, the first must be the untrusted comment. The
    // text is trimmed first, so surrounding blank lines and spaces do not count.
    if (lines.isEmpty() || lines.size() > 2 || (lines.size() == 2 && !lines.first().startsWith(UntrustedPrefix)))
        throw Failure(tr("%1: не в формате minisign").arg(what));
    // 2 algorithm bytes + 8 key id bytes + 32 key bytes = 42 decoded bytes.
    const QByteArray raw = decoded(lines.constLast(), 2 + KeyIdBytes + PublicKeyBytes, what);
    if (!raw.startsWith("Ed"))
        throw Failure(tr("%1: не ключ Ed25519").arg(what));
    return {raw.mid(2, KeyIdBytes), raw.mid(2 + KeyIdBytes)};
}

MinisignSignature MinisignSignature::parse(const QByteArray &text)
{
    const QString what = tr("подпись");
    // The size cap is checked before splitting, so an oversized reply costs no parsing.
    if (text.size() > MaxBytes)
        throw Failure(tr("%1: файл слишком велик для подписи").arg(what));
    const QList<QByteArray> lines = linesOf(text);
    // Exactly four lines remain after trailing empty ones are dropped: the untrusted comment, the
    // signature payload, the trusted comment and the global signature.
    if (lines.size() != 4 || !lines[0].startsWith(UntrustedPrefix) || !lines[2].startsWith(TrustedPrefix))
        throw Failure(tr("%1: не в формате minisign").arg(what));
    // 2 + 8 + 64 = 74 decoded bytes.
    const QByteArray raw = decoded(lines[1], 2 + KeyIdBytes + SignatureBytes, what);
    MinisignSignature s;
    s.algorithm = raw.left(2);
    s.keyId = raw.mid(2, KeyIdBytes);
    s.signature = raw.mid(2 + KeyIdBytes);
    // Everything after the prefix is kept as is, leading spaces included, since the global
    // signature is checked over exactly these bytes.
    s.trustedComment = lines[2].mid(TrustedPrefix.size());
    // A carriage return in the comment would be taken for the line's end by
    // any reader (the file may have CRLF line ends), so the signed bytes
    // could not be told; no release names itself with one.
    if (s.trustedComment.contains('\r'))
        throw Failure(tr("%1: возврат каретки в доверенном комментарии").arg(what));
    s.globalSignature = decoded(lines[3], SignatureBytes, what);
    // Both algorithm tags parse here; verifyMinisign decides which of them is accepted.
    if (s.algorithm != "ED" && s.algorithm != "Ed")
        throw Failure(tr("%1: неизвестный алгоритм").arg(what));
    return s;
}

void verifyMinisign(const MinisignKey &key, const MinisignSignature &signature, const QByteArray &fileHash)
{
    startCryptoLibrary();
    // Only the hashed variant can pass, because the caller holds only the file's hash, not its
    // bytes.
    if (signature.algorithm != "ED")
        throw Failure(QCoreApplication::translate("Minisign", "подпись сделана без хеширования файла; такие не принимаются"));
    if (signature.keyId != key.keyId)
        throw Failure(QCoreApplication::translate("Minisign", "подпись сделана другим ключом"));
    // A buffer of another length cannot be a BLAKE2b-512 digest, so it fails the same way as a
    // wrong signature.
    if (fileHash.size() != Blake2bHash::Bytes || !verifies(signature.signature, fileHash, key.publicKey))
        throw Failure(QCoreApplication::translate("Minisign", "подпись не подходит к файлу"));
    // The trusted comment (time and file name) is signed too; a signature
    // lifted from another release with its comment changed fails here.
    if (!verifies(signature.globalSignature, signature.signature + signature.trustedComment, key.publicKey))
        throw Failure(QCoreApplication::translate("Minisign", "подпись доверенного комментария не подходит"));
}
