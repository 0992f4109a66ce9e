#include "painter/RegionMask.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"

#include <algorithm>

RegionMask::RegionMask()
    : m_flags(size_t(Stride) * Rows, 0)
{
    static_assert(Stride > CanvasWidth && Rows > CanvasHeight, "the mask needs its spare column and row");
}

void RegionMask::build(const PainterLayer &layer, quint32 reference, int tolerance)
{
    // Each channel is in range when (c - low) <= span as unsigned: one
    // subtraction and one compare, which the compiler turns into vector code.
    auto low = [&](int shift) { return quint32(std::max(0, int((reference >> shift) & 0xFF) - tolerance)); };
    auto span = [&](int shift) {
        const int c = int((reference >> shift) & 0xFF);
        return quint32(std::min(255, c + tolerance) - std::max(0, c - tolerance));
    };
    const quint32 rLow = low(16), gLow = low(8), bLow = low(0);
    const quint32 rSpan = span(16), gSpan = span(8), bSpan = span(0);
    for (int y = 0; y < CanvasHeight; ++y) {
        const quint32 *src = layer.row(y);
        quint8 *dst = row(y);
        for (int x = 0; x < CanvasWidth; ++x) {
            const quint32 p = src[x];
            const quint32 inR = (((p >> 16) & 0xFF) - rLow) <= rSpan;
            const quint32 inG = (((p >> 8) & 0xFF) - gLow) <= gSpan;
            const quint32 inB = ((p & 0xFF) - bLow) <= bSpan;
            dst[x] = quint8(inR & inG & inB);
        }
        dst[CanvasWidth] = 0;
    }
    std::fill(row(CanvasHeight), row(CanvasHeight) + Stride, quint8(0));
}
