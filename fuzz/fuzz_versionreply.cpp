// The update server's version reply: whatever the body, the reader either
// refuses it or gives a number that is exactly the body's digits (at most one
// final line break besides), and that number written out reads back the same.

#include "FuzzCheck.h"
#include "base/Failure.h"
#include "update/VersionReply.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    int version = -1;
    try {
        version = VersionReply::offeredVersion(body);
    } catch (const Failure &) {
        return 0;
    }
    if (body.isEmpty()) {
        FUZZ_CHECK(version == 0, fuzzBytes(body));
        return 0;
    }
    QByteArray digits = body;
    if (digits.endsWith("\r\n"))
        digits.chop(2);
    else if (digits.endsWith('\n'))
        digits.chop(1);
    FUZZ_CHECK(!digits.isEmpty() && digits.size() <= VersionReply::MaxDigits, fuzzBytes(body));
    for (const char c : digits)
        FUZZ_CHECK(c >= '0' && c <= '9', fuzzBytes(body));
    FUZZ_CHECK(version >= 0, fuzzBytes(body));
    const QByteArray written = QByteArray::number(version);
    FUZZ_CHECK(VersionReply::offeredVersion(written) == version, fuzzBytes(body));
    // The same number: the digits without their leading zeros.
    qsizetype firstSignificant = 0;
    while (firstSignificant + 1 < digits.size() && digits[firstSignificant] == '0')
        ++firstSignificant;
    FUZZ_CHECK(digits.mid(firstSignificant) == written, fuzzBytes(body));
    return 0;
}
