/*
 * Replaces every pixel across the whole canvas, not only the connected region, that lies within
 * tolerance of the clicked pixel, and returns the band of rows that changed.
 */
#include "painter/ColourReplacement.h"

#include "painter/CanvasGeometry.h"
#include "painter/ColourRange.h"
#include "painter/PainterLayer.h"

#include <algorithm>

QRect ColourReplacement::apply(PainterLayer &layer, const QImage *mask, QPoint click, quint32 newPixel,
                               int tolerance)
{
    // A click off the canvas changes nothing and reports an empty rectangle.
    if (!canvasBounds().contains(click))
        return QRect();
    const ColourRange range(layer.pixel(click.x(), click.y()), tolerance);
    int firstRow = CanvasHeight, lastRow = -1;
    for (int y = 0; y < CanvasHeight; ++y) {
        if (range.replaceRow(layer.row(y), mask ? mask->constScanLine(y) : nullptr, CanvasWidth, newPixel)) {
            firstRow = std::min(firstRow, y);
            lastRow = y;
        }
    }
    // A full-width band from the first to the last changed row: changes in rows 5 and 40 give
    // QRect(0, 5, CanvasWidth, 36), even if the rows between are unchanged.
    return lastRow < 0 ? QRect() : QRect(0, firstRow, CanvasWidth, lastRow - firstRow + 1);
}
