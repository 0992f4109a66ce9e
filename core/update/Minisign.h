#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Signatures in minisign's format (Ed25519), so that a release signed with
// `minisign -S` is checked here and `minisign -V` checks the same files.
//
// A public key is "untrusted comment: ..." and one base64 line of
// "Ed" + key id (8 bytes) + key (32 bytes); the bare base64 line is accepted
// too. A signature file is four lines: an untrusted comment, base64 of
// algorithm (2) + key id (8) + signature (64), "trusted comment: " + text,
// and base64 of the signature (64) over the first signature followed by the
// trusted comment's text.
struct MinisignKey
{
    Q_DECLARE_TR_FUNCTIONS(MinisignKey)

public:
    QByteArray keyId;     // 8 bytes
    QByteArray publicKey; // 32 bytes

    // Throws Failure when `text` is not a minisign public key.
    static MinisignKey parse(const QByteArray &text);
};

struct MinisignSignature
{
    Q_DECLARE_TR_FUNCTIONS(MinisignSignature)

public:
    static constexpr int MaxBytes = 8192; // comments are short; anything longer is not a signature

    QByteArray algorithm; // "ED": over the file's BLAKE2b-512 hash; "Ed": over the file itself
    QByteArray keyId;     // 8 bytes
    QByteArray signature; // 64 bytes
    QByteArray trustedComment;
    QByteArray globalSignature; // 64 bytes

    // Throws Failure when `text` is not a minisign signature file.
    static MinisignSignature parse(const QByteArray &text);
};

// Checks that `signature`, made with `key`, signs the file whose BLAKE2b-512
// hash is `fileHash` (see Blake2bHash), and that its trusted comment is the
// signer's. Only hashed signatures are accepted: the installer is never read
// whole into memory. Throws Failure naming what did not match.
void verifyMinisign(const MinisignKey &key, const MinisignSignature &signature, const QByteArray &fileHash);
