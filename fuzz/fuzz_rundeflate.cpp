// The quick picture compressor: whatever bytes come, cut into whatever
// pieces, the zlib stream inflates back to them (zlib checks every code and
// the checksum).

#include "FuzzCheck.h"
#include "output/RunLengthDeflate.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the piece length: 1 to 256 bytes, so that runs
    // and blocks meet the pieces' ends in every way.
    const size_t piece = size_t(data[0]) + 1;
    const uint8_t *bytes = data + 1;
    const size_t total = size - 1;
    RunLengthDeflate deflate(qsizetype(total), QByteArrayLiteral("head"));
    size_t at = 0;
    do {
        const size_t length = std::min(piece, total - at);
        deflate.add(bytes + at, qsizetype(length), at + length == total);
        at += length;
    } while (at < total);
    const QByteArray out = deflate.take();
    FUZZ_CHECK(out.startsWith("head"), fuzzBytes(out.left(16)));
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(quint32(total), framed.data());
    const QByteArray back = qUncompress(framed + out.mid(4));
    FUZZ_CHECK(back == QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(total)),
               fuzzBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
