#include "output/Adler32.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

constexpr uint32_t Base = 65521;
// The most bytes after which the sums, taken modulo Base only then, still
// fit in 32 bits (zlib's NMAX); a multiple of 16.
constexpr size_t MaxBlock = 5552;

} // namespace

uint32_t adler32Update(uint32_t adler, const uint8_t *data, size_t size)
{
    uint64_t s1 = adler & 0xffff;
    uint64_t s2 = adler >> 16;
#if defined(__SSE2__) || defined(_M_X64)
    // Over a block of n bytes b[j]: s1 gains the sum of the bytes, s2 gains
    // n × s1 plus the sum of (n − j) × b[j]. In steps of sixteen bytes that
    // is, per step, the sum of the bytes of the steps before it (times 16)
    // and the step's bytes weighted 16 down to 1.
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    const auto sum = [](__m128i v) {
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), v);
        return uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    };
    while (size >= 16) {
        const size_t n = (size < MaxBlock ? size : MaxBlock) & ~size_t(15);
        __m128i bytes = zero, before = zero, weighted = zero;
        for (size_t at = 0; at < n; at += 16) {
            const __m128i step = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
            before = _mm_add_epi32(before, bytes);
            bytes = _mm_add_epi32(bytes, _mm_sad_epu8(step, zero));
            weighted = _mm_add_epi32(weighted, _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(step, zero), firstWeights),
                                                             _mm_madd_epi16(_mm_unpackhi_epi8(step, zero), lastWeights)));
        }
        s2 = (s2 + n * s1 + 16 * sum(before) + sum(weighted)) % Base;
        s1 = (s1 + sum(bytes)) % Base;
        data += n;
        size -= n;
    }
#endif
    while (size > 0) {
        const size_t n = size < MaxBlock ? size : MaxBlock;
        for (size_t at = 0; at < n; ++at) {
            s1 += data[at];
            s2 += s1;
        }
        s1 %= Base;
        s2 %= Base;
        data += n;
        size -= n;
    }
    return uint32_t(s2 << 16 | s1);
}
