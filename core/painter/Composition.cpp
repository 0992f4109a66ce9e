/*
 * Rebuilds any rectangle of the canvas-sized composite from the layers named in Sources.
 * FirstLayerOnly copies the first layer's rows; every other mode lays the second layer over a
 * base, which is white, the tracing layer or the first layer. A pasted picture, when both it and
 * its rectangle are set, is drawn last over the same rectangle. The composite starts opaque white,
 * and each call rewrites only its clipped rectangle.
 */
#include "painter/Composition.h"

#include "painter/CanvasGeometry.h"
#include "painter/PastedPicture.h"
#include "painter/PixelOps.h"

#include <cstring>

using PixelOps::blendOver;

Composition::Composition()
    : m_composite(CanvasWidth, CanvasHeight, QImage::Format_ARGB32)
{
    m_composite.fill(PixelOps::OpaqueWhite);
}

void Composition::compose(const Sources &s, const QRect &rect)
{
    // Clipping keeps every row and column index below on the canvas; a rectangle wholly off the
    // canvas draws nothing, not even the pasted picture.
    const QRect r = rect.intersected(canvasBounds());
    if (r.isEmpty())
        return;
    const size_t bytes = size_t(r.width()) * 4;
    const PainterLayer *base = s.mode == TracingMode::TracingPaper ? s.tracing : s.first;
    const bool overWhite = s.mode == TracingMode::SecondLayerOnly;
    uchar *const target = m_composite.bits();
    const qsizetype stride = m_composite.bytesPerLine();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        quint32 *d = reinterpret_cast<quint32 *>(target + y * stride) + r.left();
        if (s.mode == TracingMode::FirstLayerOnly) {
            std::memcpy(d, s.first->row(y) + r.left(), bytes);
            continue;
        }
        const quint32 *top = s.second->row(y) + r.left();
        const quint32 *under = base->row(y) + r.left();
        // The second layer is mostly transparent: copy the base in runs and
        // blend only where it has paint.
        const int n = r.width();
        // Each pass copies one run of transparent top pixels from the base, or fills it with
        // white, then blends the run of painted pixels after it.
        int i = 0;
        while (i < n) {
            int j = i;
            while (j < n && (top[j] >> 24) == 0)
                ++j;
            if (overWhite)
                std::fill(d + i, d + j, PixelOps::OpaqueWhite);
            else
                std::memcpy(d + i, under + i, size_t(j - i) * 4);
            for (i = j; i < n && (top[i] >> 24) != 0; ++i) {
                const quint32 b = overWhite ? PixelOps::OpaqueWhite : under[i];
                const quint32 a = top[i] >> 24;
                // A fully opaque top pixel replaces the base outright; any other alpha, such as
                // 128, is blended over the base.
                d[i] = a == 255 ? top[i] : blendOver(b, top[i], a);
            }
        }
    }
    if (s.pasted && s.pasteRect)
        s.pasted->drawInto(m_composite, *s.pasteRect, r);
}
