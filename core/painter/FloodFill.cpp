#include "painter/FloodFill.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"

#include <algorithm>

namespace {
constexpr quint8 Open = 1;   // similar, not filled yet
constexpr quint8 Filled = 2;
} // namespace

QRect FloodFill::fill(PainterLayer &layer, QPoint start, quint32 rgb, quint32 alpha, int tolerance)
{
    if (!canvasBounds().contains(start))
        return QRect();
    m_mask.build(layer, layer.pixel(start.x(), start.y()), tolerance);

    int minX = start.x(), maxX = start.x(), minY = start.y(), maxY = start.y();
    const quint32 opaque = rgb | 0xFF000000u;
    m_seeds.clear();
    m_seeds.push_back(start);
    while (!m_seeds.empty()) {
        const QPoint s = m_seeds.back();
        m_seeds.pop_back();
        const int y = s.y();
        quint8 *m = m_mask.row(y);
        if (m[s.x()] != Open)
            continue;
        int xl = s.x(), xr = s.x();
        while (xl > 0 && m[xl - 1] == Open)
            --xl;
        while (xr < CanvasWidth - 1 && m[xr + 1] == Open)
            ++xr;
        std::fill(m + xl, m + xr + 1, Filled);

        quint32 *d = layer.row(y);
        if (alpha == 255) {
            std::fill(d + xl, d + xr + 1, opaque);
        } else {
            for (int x = xl; x <= xr; ++x)
                d[x] = PixelOps::blendOver(d[x], rgb, alpha);
        }
        minX = std::min(minX, xl);
        maxX = std::max(maxX, xr);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);

        // One seed per open run touching the span in the rows above and below.
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= CanvasHeight)
                continue;
            const quint8 *n = m_mask.row(ny);
            int x = xl;
            while (x <= xr) {
                while (x <= xr && n[x] != Open)
                    ++x;
                if (x > xr)
                    break;
                m_seeds.push_back(QPoint(x, ny));
                while (x <= xr && n[x] == Open)
                    ++x;
            }
        }
    }
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}
