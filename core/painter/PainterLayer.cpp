#include "painter/PainterLayer.h"

#include "painter/CanvasGeometry.h"
#include "painter/CoverageCanvas.h"
#include "painter/PixelOps.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace PixelOps;

PainterLayer::PainterLayer(quint32 fillPixel)
    : m_image(CanvasWidth, CanvasHeight, QImage::Format_ARGB32)
{
    fill(fillPixel);
}

void PainterLayer::fill(quint32 pixel)
{
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *r = row(y);
        std::fill(r, r + CanvasWidth, pixel);
    }
}

void PainterLayer::copyFrom(const PainterLayer &source) { copyFrom(source.m_image); }

void PainterLayer::copyFrom(const QImage &source)
{
    // Both images have the canvas size and format, so one block copy does it
    // when the strides agree (they always do for images made here).
    Q_ASSERT(source.size() == m_image.size() && source.format() == m_image.format());
    if (source.bytesPerLine() == m_image.bytesPerLine()) {
        std::memcpy(m_image.bits(), source.constBits(), size_t(m_image.sizeInBytes()));
        return;
    }
    for (int y = 0; y < CanvasHeight; ++y)
        std::memcpy(row(y), source.constScanLine(y), size_t(CanvasWidth) * 4);
}

void PainterLayer::copyTo(QImage &destination) const
{
    Q_ASSERT(destination.size() == m_image.size() && destination.format() == m_image.format());
    std::memcpy(destination.bits(), m_image.constBits(), size_t(m_image.sizeInBytes()));
}

namespace {
// Copies whole rows with stores that bypass the cache: for snapshots into
// the undo ring, whose slots are not read again soon.
void streamRows(uchar *to, const uchar *from, size_t bytes)
{
#if defined(__SSE2__)
    if ((reinterpret_cast<quintptr>(to) | reinterpret_cast<quintptr>(from)) % 16 == 0) {
        size_t i = 0;
        for (; i + 64 <= bytes; i += 64) {
            const __m128i *s = reinterpret_cast<const __m128i *>(from + i);
            __m128i *d = reinterpret_cast<__m128i *>(to + i);
            const __m128i a = _mm_load_si128(s), b = _mm_load_si128(s + 1), c = _mm_load_si128(s + 2),
                          e = _mm_load_si128(s + 3);
            _mm_stream_si128(d, a);
            _mm_stream_si128(d + 1, b);
            _mm_stream_si128(d + 2, c);
            _mm_stream_si128(d + 3, e);
        }
        std::memcpy(to + i, from + i, bytes - i);
        _mm_sfence();
        return;
    }
#endif
    std::memcpy(to, from, bytes);
}

void copyRect(const QImage &from, QImage &to, const QRect &rect, bool stream)
{
    const QRect r = rect.intersected(canvasBounds());
    if (r.isEmpty())
        return;
    if (r.width() == CanvasWidth && from.bytesPerLine() == to.bytesPerLine()) {
        const size_t bytes = size_t(from.bytesPerLine()) * size_t(r.height());
        if (stream)
            streamRows(to.scanLine(r.top()), from.constScanLine(r.top()), bytes);
        else
            std::memcpy(to.scanLine(r.top()), from.constScanLine(r.top()), bytes);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(to.scanLine(y) + r.left() * 4, from.constScanLine(y) + r.left() * 4, size_t(r.width()) * 4);
}
} // namespace

void PainterLayer::copyFrom(const QImage &source, const QRect &rect) { copyRect(source, m_image, rect, false); }

void PainterLayer::copyTo(QImage &destination, const QRect &rect) const { copyRect(m_image, destination, rect, true); }

void PainterLayer::assignPicture(const QImage &picture)
{
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32);
    if (converted.size() != m_image.size())
        converted = converted.scaled(m_image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    copyFrom(converted);
}

namespace {
// Index of the first non-zero byte in [x, last], or last + 1; eight at a time.
int nextCovered(const uchar *c, int x, int last)
{
    for (; x + 7 <= last; x += 8) {
        quint64 w;
        std::memcpy(&w, c + x, 8);
        if (w)
            break;
    }
    while (x <= last && !c[x])
        ++x;
    return x;
}
} // namespace

void PainterLayer::paint(const CoverageCanvas &coverage, quint32 rgb, quint32 alpha, const QImage *mask)
{
    const QRect r = coverage.rect();
    if (r.isEmpty() || alpha == 0)
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar *c = coverage.row(y);
        const uchar *m = mask ? mask->constScanLine(y) : nullptr;
        quint32 *d = row(y);
        for (int x = nextCovered(c, r.left(), r.right()); x <= r.right(); x = nextCovered(c, x + 1, r.right())) {
            quint32 cov = c[x];
            if (m)
                cov = div255(cov * m[x]);
            if (cov)
                d[x] = blendOver(d[x], rgb, cov == 255 ? alpha : div255(alpha * cov));
        }
    }
}

void PainterLayer::erase(const CoverageCanvas &coverage)
{
    const QRect r = coverage.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const uchar *c = coverage.row(y);
        quint32 *d = row(y);
        for (int x = r.left(); x <= r.right(); ++x)
            if (c[x])
                d[x] = PixelOps::erase(d[x], c[x]);
    }
}

void PainterLayer::drawOver(const PainterLayer &other, const QRect &rect)
{
    const QRect r = rect.intersected(canvasBounds());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const quint32 *s = other.row(y);
        quint32 *d = row(y);
        for (int x = r.left(); x <= r.right(); ++x) {
            const quint32 a = s[x] >> 24;
            if (a)
                d[x] = blendOver(d[x], s[x], a);
        }
    }
}

void PainterLayer::veil(quint32 colour)
{
    const quint32 a = alphaOf(colour);
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *d = row(y);
        for (int x = 0; x < CanvasWidth; ++x)
            d[x] = blendOver(d[x], colour, a);
    }
}
