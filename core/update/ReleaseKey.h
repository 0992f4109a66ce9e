#pragma once

#include <QByteArray>

// The public half of the key that signs the program's releases (minisign,
// key id FC3550C579B385F0). It is built into the program and never fetched:
// a key that came with the download could come from whoever sent the download.
// A new release key means a new build of the program.
inline QByteArray releasePublicKey()
{
    return QByteArrayLiteral("untrusted comment: minisign public key FC3550C579B385F0\n"
                             "RWTwhbN5xVA1/KJ3wNe64wnzSdav1NpDZAuMZUYlGoyjt60M6wXPpAF4\n");
}
