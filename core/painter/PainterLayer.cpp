#include "painter/PainterLayer.h"

#include "painter/CanvasGeometry.h"
#include "painter/CoverageCanvas.h"
#include "painter/PixelOps.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

using namespace PixelOps;

namespace {
constexpr size_t BandBytes = size_t(PainterLayer::BandRows) * CanvasWidth * 4;
// A block holds the band's header and, one cache line later, its pixels.
constexpr size_t HeaderBytes = 64;
constexpr size_t BlockBytes = HeaderBytes + BandBytes;
constexpr std::align_val_t BandAlignment{64};

// Blocks of bands whose last reference went, kept for the next band: their
// pages are mapped already, so a write that copies a band into one takes no
// page faults. Whole-canvas changes free and need a canvas of bands at a
// time; two canvases are kept at most. Never destroyed, so layers that
// outlive static destruction can still let go of their bands.
struct BandPool
{
    static constexpr size_t Keep = 2 * size_t(PainterLayer::BandCount);
    std::mutex lock;
    std::vector<void *> spare;
};

BandPool &pool()
{
    static BandPool *p = new BandPool;
    return *p;
}

void *takeBlock()
{
    BandPool &p = pool();
    {
        const std::lock_guard<std::mutex> guard(p.lock);
        if (!p.spare.empty()) {
            void *block = p.spare.back();
            p.spare.pop_back();
            return block;
        }
    }
    return ::operator new(BlockBytes, BandAlignment);
}

void giveBlock(void *block)
{
    BandPool &p = pool();
    {
        const std::lock_guard<std::mutex> guard(p.lock);
        if (p.spare.size() < BandPool::Keep) {
            p.spare.push_back(block);
            return;
        }
    }
    ::operator delete(block, BandAlignment);
}
} // namespace

PainterLayer::Band *PainterLayer::newBand()
{
    static_assert(sizeof(Band) <= HeaderBytes);
    void *block = takeBlock();
    Band *b = new (block) Band;
    b->refs.store(1, std::memory_order_relaxed);
    b->pixels = reinterpret_cast<quint32 *>(static_cast<uchar *>(block) + HeaderBytes);
    return b;
}

void PainterLayer::release(Band *b)
{
    if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        b->~Band();
        giveBlock(b);
    }
}

void PainterLayer::detach(size_t index, bool keep)
{
    Band *&b = m_bands[index];
    Band *own = newBand();
    if (keep) {
        const size_t rows = size_t(std::min(BandRows, CanvasHeight - int(index) * BandRows));
        std::memcpy(own->pixels, b->pixels, rows * CanvasWidth * 4);
    }
    release(b);
    b = own;
}

PainterLayer::PainterLayer(quint32 fillPixel)
{
    for (Band *&b : m_bands)
        b = newBand();
    fill(fillPixel);
}

PainterLayer::PainterLayer(const PainterLayer &other)
    : m_bands(other.m_bands)
{
    for (Band *b : m_bands)
        b->refs.fetch_add(1, std::memory_order_relaxed);
}

PainterLayer &PainterLayer::operator=(const PainterLayer &other)
{
    for (size_t i = 0; i < m_bands.size(); ++i) {
        Band *b = other.m_bands[i];
        if (b == m_bands[i])
            continue;
        b->refs.fetch_add(1, std::memory_order_relaxed);
        release(m_bands[i]);
        m_bands[i] = b;
    }
    return *this;
}

PainterLayer::~PainterLayer()
{
    for (Band *b : m_bands)
        release(b);
}

QImage PainterLayer::image() const
{
    QImage out(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    copyTo(out);
    return out;
}

void PainterLayer::fill(quint32 pixel)
{
    // Every row is overwritten: a shared band is replaced, not copied.
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bands[i]->refs.load(std::memory_order_acquire) != 1)
            detach(i, false);
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *r = row(y);
        std::fill(r, r + CanvasWidth, pixel);
    }
}

void PainterLayer::copyFrom(const QImage &source)
{
    Q_ASSERT(source.size() == QSize(CanvasWidth, CanvasHeight) && source.format() == QImage::Format_ARGB32);
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bands[i]->refs.load(std::memory_order_acquire) != 1)
            detach(i, false);
    for (int y = 0; y < CanvasHeight; ++y)
        std::memcpy(row(y), source.constScanLine(y), size_t(CanvasWidth) * 4);
}

void PainterLayer::copyTo(QImage &destination) const
{
    Q_ASSERT(destination.size() == QSize(CanvasWidth, CanvasHeight) && destination.format() == QImage::Format_ARGB32);
    for (int y = 0; y < CanvasHeight; ++y)
        std::memcpy(destination.scanLine(y), constRow(y), size_t(CanvasWidth) * 4);
}

void PainterLayer::assignPicture(const QImage &picture)
{
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32);
    if (converted.size() != QSize(CanvasWidth, CanvasHeight))
        converted = converted.scaled(CanvasWidth, CanvasHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    copyFrom(converted);
}

namespace {
// Index of the first non-zero byte in [x, last], or last + 1. An outline's
// coverage is mostly long gaps between thin crossings: they are skipped 32
// bytes at a time, then eight.
int nextCovered(const uchar *c, int x, int last)
{
    for (; x + 31 <= last; x += 32) {
        quint64 w[4];
        std::memcpy(w, c + x, 32);
        if (w[0] | w[1] | w[2] | w[3])
            break;
    }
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
        // Gaps are skipped many bytes at a time, then a run of covered
        // pixels is blended to its end.
        for (int x = nextCovered(c, r.left(), r.right()); x <= r.right(); x = nextCovered(c, x, r.right())) {
            for (; x <= r.right() && c[x]; ++x) {
                quint32 cov = c[x];
                if (m)
                    cov = div255(cov * m[x]);
                if (cov)
                    d[x] = blendOver(d[x], rgb, cov == 255 ? alpha : div255(alpha * cov));
            }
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
