// The look at a picture file's header before it is read: any bytes give an
// answer, the same answer every time; a picture passed as whole is no larger
// than the limit; a PNG passed as whole is refused once its last byte is cut.

#include "FuzzCheck.h"
#include "formats/PictureFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace {

PictureFile::Check checkBytes(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return PictureFile::checkHeader(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PictureFile::Check check = checkBytes(bytes);
    const PictureFile::Check again = checkBytes(bytes);
    FUZZ_CHECK(again.problem == check.problem && again.format == check.format && again.size == check.size,
               fuzzBytes(bytes));

    const qint64 pixels = check.size.isValid() ? qint64(check.size.width()) * check.size.height() : 0;
    if (check.problem == PictureFile::Problem::TooLarge)
        FUZZ_CHECK(pixels > PictureFile::MaxPixels, fuzzBytes(bytes));
    if (!check.ok())
        return 0;
    FUZZ_CHECK(pixels <= PictureFile::MaxPixels, fuzzBytes(bytes));
    FUZZ_CHECK(!check.format.isEmpty(), fuzzBytes(bytes));
    FUZZ_CHECK(PictureFile::reason(check).isEmpty(), fuzzBytes(bytes));
    if (check.format == "png")
        FUZZ_CHECK(checkBytes(bytes.left(bytes.size() - 1)).problem == PictureFile::Problem::Damaged, fuzzBytes(bytes));
    return 0;
}
