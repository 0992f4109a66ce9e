#pragma once

#include <QByteArray>
#include <memory>

// BLAKE2b with a 64-byte digest, fed piece by piece as a download arrives:
// the hash minisign signs for large files.
class Blake2bHash
{
public:
    static constexpr int Bytes = 64;

    Blake2bHash(); // throws Failure when the crypto library cannot start
    ~Blake2bHash();
    Blake2bHash(const Blake2bHash &) = delete;
    Blake2bHash &operator=(const Blake2bHash &) = delete;

    void add(const char *data, qint64 size);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // The digest of everything added; the hash cannot be fed afterwards.
    QByteArray result();

    static QByteArray of(const QByteArray &data);

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_done = false;
};

// Starts the crypto library (once; safe to call again). Throws Failure.
void startCryptoLibrary();
