#pragma once

#include <QByteArray>

// A key pair made for one test with libsodium, signing files the way
// `minisign -S` does, so the program's check and the minisign tool can both
// verify what it signs.
struct MinisignTestKey
{
    QByteArray keyId;     // 8 random bytes
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes

    static MinisignTestKey generate();

    // The public key file: "untrusted comment: ..." and the base64 line.
    QByteArray publicKeyFile() const;

    // The ".minisig" text for `file`: the hashed signature (algorithm "ED")
    // and the trusted comment signed with it.
    QByteArray sign(const QByteArray &file, const QByteArray &trustedComment = "timestamp:1767225600\tfile:storyfold.exe\thashed") const;
    // The same in minisign's older form, signing the file itself ("Ed").
    QByteArray signUnhashed(const QByteArray &file) const;

private:
    QByteArray signature(const QByteArray &algorithm, const QByteArray &message, const QByteArray &trustedComment) const;
    QByteArray detached(const QByteArray &message) const;
};
