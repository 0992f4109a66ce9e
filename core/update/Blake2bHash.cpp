/*
 * Wraps libsodium's generic hash, unkeyed, at its largest digest. The sodium state is hidden
 * behind `State` so the header needs no sodium include. add may be called any number of times
 * before a single result, and of() runs all three steps for one buffer.
 */
#include "update/Blake2bHash.h"

#include "base/Failure.h"

#include <QCoreApplication>

#include <sodium.h>

struct Blake2bHash::State
{
    crypto_generichash_state state;
};

void startCryptoLibrary()
{
    // 0: started now, 1: already started, -1: failure.
    if (sodium_init() < 0)
        throw Failure(QCoreApplication::translate("Blake2bHash", "библиотека libsodium не запускается"));
}

Blake2bHash::Blake2bHash() : m_state(std::make_unique<State>())
{
    // This ties the 64-byte digest to libsodium's maximum at compile time.
    static_assert(Bytes == crypto_generichash_BYTES_MAX);
    startCryptoLibrary();
    // A null key of length 0 makes the hash unkeyed.
    crypto_generichash_init(&m_state->state, nullptr, 0, Bytes);
}

Blake2bHash::~Blake2bHash() = default;

void Blake2bHash::add(const char *data, qint64 size)
{
    Q_ASSERT(!m_done);
    crypto_generichash_update(&m_state->state, reinterpret_cast<const unsigned char *>(data),
                              static_cast<unsigned long long>(size));
}

QByteArray Blake2bHash::result()
{
    Q_ASSERT(!m_done);
    m_done = true;
    QByteArray digest(Bytes, Qt::Uninitialized);
    crypto_generichash_final(&m_state->state, reinterpret_cast<unsigned char *>(digest.data()), Bytes);
    return digest;
}

QByteArray Blake2bHash::of(const QByteArray &data)
{
    Blake2bHash hash;
    hash.add(data);
    return hash.result();
}
