/*
 * Makes an Ed25519 key pair with libsodium and a random 8-byte key id, and writes the public key
 * file and ".minisig" texts in minisign's layout. generate() has to run first, because it starts
 * libsodium and fills every field the other methods read. sign() hashes the file with BLAKE2b
 * (crypto_generichash) at its full 64-byte size and signs that hash under "ED". signUnhashed()
 * signs the raw bytes under "Ed". Both go through signature(), which adds a second, global
 * signature over the first signature followed by the trusted comment.
 */
#include "MinisignTestKey.h"

#include <QString>
#include <sodium.h>

MinisignTestKey MinisignTestKey::generate()
{
    // libsodium must be started before the keypair and random calls; if it fails, qFatal ends the
    // whole test run.
    if (sodium_init() < 0)
        qFatal("libsodium does not start");
    MinisignTestKey key;
    key.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    key.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(key.publicKey.data()),
                        reinterpret_cast<unsigned char *>(key.secretKey.data()));
    // The key id is random and not derived from the key, so two keys from generate() are told
    // apart only by chance.
    key.keyId.resize(8);
    randombytes_buf(key.keyId.data(), 8);
    return key;
}

QByteArray MinisignTestKey::publicKeyFile() const
{
    QByteArray id;
    // The id is printed from the last byte to the first, two upper-case hex digits each, so bytes
    // 01 02 … 08 show as "0807060504030201".
    for (int i = 7; i >= 0; --i)
        id += QByteArray::number(static_cast<unsigned char>(keyId[i]), 16).rightJustified(2, '0').toUpper();
    // 2-byte algorithm tag, 8-byte id and 32-byte key: 42 bytes, base64 on one line.
    const QByteArray raw = "Ed" + keyId + publicKey;
    return "untrusted comment: minisign public key " + id + "\n" + raw.toBase64() + "\n";
}

QByteArray MinisignTestKey::detached(const QByteArray &message) const
{
    // Left uninitialised because crypto_sign_detached writes all crypto_sign_BYTES (64) bytes;
    // nullptr skips reporting that length.
    QByteArray sig(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return sig;
}

QByteArray MinisignTestKey::signature(const QByteArray &algorithm, const QByteArray &message,
                                      const QByteArray &trustedComment) const
{
    const QByteArray sig = detached(message);
    // The global signature covers the 64 signature bytes and the trusted comment joined with no
    // separator, so changing either one breaks it.
    const QByteArray global = detached(QByteArray(sig + trustedComment));
    // The signature line is 2 + 8 + 64 = 74 bytes before base64.
    const QByteArray raw = algorithm + keyId + sig;
    return "untrusted comment: signature from minisign secret key\n" + raw.toBase64() + "\n" + "trusted comment: "
           + trustedComment + "\n" + global.toBase64() + "\n";
}

QByteArray MinisignTestKey::sign(const QByteArray &file, const QByteArray &trustedComment) const
{
    // An unkeyed hash (nullptr, 0) at the largest output size, 64 bytes.
    QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), hash.size(),
                       reinterpret_cast<const unsigned char *>(file.constData()),
                       static_cast<unsigned long long>(file.size()), nullptr, 0);
    return signature("ED", hash, trustedComment);
}

QByteArray MinisignTestKey::signUnhashed(const QByteArray &file) const
{
    // A fixed trusted comment without the "hashed" word that sign() puts in its default.
    return signature("Ed", file, "timestamp:1767225600\tfile:storyfold.exe");
}
