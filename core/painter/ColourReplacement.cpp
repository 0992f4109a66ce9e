#include "painter/ColourReplacement.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"

#include <algorithm>

QRect ColourReplacement::apply(PainterLayer &layer, const QImage *mask, QPoint click, quint32 newPixel,
                               int tolerance)
{
    if (!canvasBounds().contains(click))
        return QRect();
    const quint32 ref = layer.pixel(click.x(), click.y());
    auto low = [&](int shift) { return quint32(std::max(0, int((ref >> shift) & 0xFF) - tolerance)); };
    auto span = [&](int shift) {
        const int c = int((ref >> shift) & 0xFF);
        return quint32(std::min(255, c + tolerance) - std::max(0, c - tolerance));
    };
    const quint32 rLow = low(16), gLow = low(8), bLow = low(0);
    const quint32 rSpan = span(16), gSpan = span(8), bSpan = span(0);

    int firstRow = CanvasHeight, lastRow = -1;
    for (int y = 0; y < CanvasHeight; ++y) {
        quint32 *d = layer.row(y);
        const uchar *m = mask ? mask->constScanLine(y) : nullptr;
        quint32 hits = 0;
        for (int x = 0; x < CanvasWidth; ++x) {
            const quint32 p = d[x];
            const quint32 in = ((((p >> 16) & 0xFF) - rLow) <= rSpan) & ((((p >> 8) & 0xFF) - gLow) <= gSpan)
                               & (((p & 0xFF) - bLow) <= bSpan) & (m ? m[x] == 255 : 1u);
            d[x] = in ? newPixel : p;
            hits |= in;
        }
        if (hits) {
            firstRow = std::min(firstRow, y);
            lastRow = y;
        }
    }
    return lastRow < 0 ? QRect() : QRect(0, firstRow, CanvasWidth, lastRow - firstRow + 1);
}
