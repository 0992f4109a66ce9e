/*
 * Tests pixels against per-channel bounds built from a reference colour and a tolerance. The
 * constructor clamps each bound to 0..255 and stores it twice: as a low value plus a span for the
 * scalar test, and packed into two words for the SSE2 test. The row functions handle pixels in
 * vector blocks and finish the tail with contains.
 */
#include "painter/ColourRange.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Bounds are clamped to the byte range: a red of 250 with tolerance 10 gives low 240 and high 255,
// not 260, so the span is 15.
quint32 lowOf(quint32 ref, int shift, int tol) { return quint32(std::max(0, int((ref >> shift) & 0xFF) - tol)); }
quint32 highOf(quint32 ref, int shift, int tol) { return quint32(std::min(255, int((ref >> shift) & 0xFF) + tol)); }
} // namespace

ColourRange::ColourRange(quint32 ref, int tol)
    : m_lowR(lowOf(ref, 16, tol))
    , m_lowG(lowOf(ref, 8, tol))
    , m_lowB(lowOf(ref, 0, tol))
    , m_spanR(highOf(ref, 16, tol) - m_lowR)
    , m_spanG(highOf(ref, 8, tol) - m_lowG)
    , m_spanB(highOf(ref, 0, tol) - m_lowB)
    , m_low((m_lowR << 16) | (m_lowG << 8) | m_lowB)
    , m_high(0xFF000000u | (highOf(ref, 16, tol) << 16) | (highOf(ref, 8, tol) << 8) | highOf(ref, 0, tol))
{
}

#if defined(__SSE2__)
namespace {
// One 32-bit lane of all ones per pixel whose four bytes lie in [low, high].
inline __m128i inRange(__m128i px, __m128i low, __m128i high)
{
    // Clamping each unsigned byte into [low, high] leaves it unchanged only if it already lay
    // inside; alpha bounds 0 and 255 let every alpha byte pass, matching contains.
    const __m128i clamped = _mm_max_epu8(_mm_min_epu8(px, high), low);
    const __m128i sameBytes = _mm_cmpeq_epi8(clamped, px);
    // Comparing each 32-bit lane with all ones turns four byte matches into a single verdict for
    // the whole pixel.
    return _mm_cmpeq_epi32(sameBytes, _mm_set1_epi32(-1));
}
} // namespace
#endif

void ColourRange::classifyRow(const quint32 *src, quint8 *flags, int count) const
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi32(int(m_low)), high = _mm_set1_epi32(int(m_high));
    const __m128i one = _mm_set1_epi8(1);
    for (; x + 16 <= count; x += 16) {
        const __m128i a = inRange(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x)), low, high);
        const __m128i b = inRange(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x + 4)), low, high);
        const __m128i c = inRange(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x + 8)), low, high);
        const __m128i d = inRange(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x + 12)), low, high);
        // Signed saturation keeps -1 as -1 and 0 as 0, narrowing sixteen lane masks into sixteen
        // bytes in pixel order; the AND turns 0xFF into 1.
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(flags + x), _mm_and_si128(bytes, one));
    }
#endif
    for (; x < count; ++x)
        flags[x] = quint8(contains(src[x]));
}

bool ColourRange::replaceRow(quint32 *row, const quint8 *mask, int count, quint32 pixel) const
{
    int x = 0;
    bool any = false;
#if defined(__SSE2__)
    // The vector path runs only without a mask; with a mask, every pixel goes through the scalar
    // loop below.
    if (!mask) {
        const __m128i low = _mm_set1_epi32(int(m_low)), high = _mm_set1_epi32(int(m_high));
        const __m128i value = _mm_set1_epi32(int(pixel));
        __m128i hits = _mm_setzero_si128();
        for (; x + 4 <= count; x += 4) {
            __m128i *p = reinterpret_cast<__m128i *>(row + x);
            const __m128i px = _mm_loadu_si128(p);
            const __m128i in = inRange(px, low, high);
            hits = _mm_or_si128(hits, in);
            // Pixels in range take `pixel` and the rest keep their value, selected lane by lane
            // with the mask.
            _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(in, value), _mm_andnot_si128(in, px)));
        }
        any = _mm_movemask_epi8(hits) != 0;
    }
#endif
    for (; x < count; ++x) {
        if ((!mask || mask[x] == 255) && contains(row[x])) {
            row[x] = pixel;
            any = true;
        }
    }
    return any;
}
