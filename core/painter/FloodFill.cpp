#include "painter/FloodFill.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Mask values: 0 not similar, Open similar and not filled yet, Filled done.
// Open is the only value with bit 0 set, so eight flags are tested at once.
constexpr quint8 Open = 1;
constexpr quint8 Filled = 2;
constexpr quint64 AllOpen = 0x0101010101010101ull;

quint64 word(const quint8 *p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

// First index in [x, last] whose flag is not Open, or last + 1.
int openRunEnd(const quint8 *m, int x, int last)
{
    while (x + 7 <= last && word(m + x) == AllOpen)
        x += 8;
    while (x <= last && m[x] == Open)
        ++x;
    return x;
}

// First index in [x, last] whose flag is Open, or last + 1.
int nextOpen(const quint8 *m, int x, int last)
{
    while (x + 7 <= last && (word(m + x) & AllOpen) == 0)
        x += 8;
    while (x <= last && m[x] != Open)
        ++x;
    return x;
}

// Lowest index in [0, x] from which everything up to x is Open.
int openRunStart(const quint8 *m, int x)
{
    while (x >= 8 && word(m + x - 8) == AllOpen)
        x -= 8;
    while (x > 0 && m[x - 1] == Open)
        --x;
    return x;
}

void blendSpan(quint32 *d, int count, quint32 rgb, quint32 alpha)
{
    if (alpha == 255) {
        std::fill(d, d + count, rgb | 0xFF000000u);
        return;
    }
    quint32 opaque = 0xFF000000u;
    for (int i = 0; i < count; ++i)
        opaque &= d[i];
    if (opaque != 0xFF000000u) {
        for (int i = 0; i < count; ++i)
            d[i] = PixelOps::blendOver(d[i], rgb, alpha);
        return;
    }
    // Opaque destination: colour * a + pixel * (255 - a), per channel.
    const quint32 ia = 255 - alpha;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(int(rgb | 0xFF000000u)), zero);
    const __m128i srcTerm = _mm_add_epi16(_mm_mullo_epi16(src, _mm_set1_epi16(short(alpha))), _mm_set1_epi16(128));
    const __m128i inv = _mm_set1_epi16(short(ia));
    auto blend2 = [&](__m128i px16) { // two pixels as 16-bit channels
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(px16, inv), srcTerm);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        __m128i *p = reinterpret_cast<__m128i *>(d + i);
        const __m128i px = _mm_loadu_si128(p);
        const __m128i out = _mm_packus_epi16(blend2(_mm_unpacklo_epi8(px, zero)), blend2(_mm_unpackhi_epi8(px, zero)));
        _mm_storeu_si128(p, out); // alpha: (255 * ia + 255 * a) / 255 = 255
    }
#endif
    for (; i < count; ++i)
        d[i] = PixelOps::blendOver(d[i], rgb, alpha);
}
} // namespace

QRect FloodFill::fill(PainterLayer &layer, QPoint start, quint32 rgb, quint32 alpha, int tolerance)
{
    if (!canvasBounds().contains(start))
        return QRect();
    m_mask.build(layer, layer.pixel(start.x(), start.y()), tolerance);

    int minX = start.x(), maxX = start.x(), minY = start.y(), maxY = start.y();
    const int last = CanvasWidth - 1;
    m_starts.clear();
    m_starts.push_back(start);
    while (!m_starts.empty()) {
        const QPoint s = m_starts.back();
        m_starts.pop_back();
        const int y = s.y();
        quint8 *m = m_mask.row(y);
        if (m[s.x()] != Open)
            continue;
        const int xl = openRunStart(m, s.x());
        const int xr = openRunEnd(m, s.x(), last) - 1;
        std::memset(m + xl, Filled, size_t(xr - xl + 1));
        blendSpan(layer.row(y) + xl, xr - xl + 1, rgb, alpha);
        minX = std::min(minX, xl);
        maxX = std::max(maxX, xr);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);

        // One start point per open run touching the span in the rows above and below.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= CanvasHeight)
                continue;
            const quint8 *n = m_mask.row(ny);
            for (int x = nextOpen(n, xl, xr); x <= xr; x = nextOpen(n, x, xr)) {
                m_starts.push_back(QPoint(x, ny));
                x = openRunEnd(n, x, xr);
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}
