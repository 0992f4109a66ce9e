/*
 * Fills the similarity mask from a layer one row at a time, then zeroes the spare column and row.
 */
#include "painter/RegionMask.h"

#include "painter/CanvasGeometry.h"
#include "painter/ColourRange.h"
#include "painter/PainterLayer.h"

#include <algorithm>

RegionMask::RegionMask()
    : m_flags(size_t(Stride) * Rows, 0)
{
    static_assert(Stride > CanvasWidth && Rows > CanvasHeight, "the mask needs its spare column and row");
}

void RegionMask::build(const PainterLayer &layer, quint32 reference, int tolerance)
{
    const ColourRange range(reference, tolerance);
    for (int y = 0; y < CanvasHeight; ++y) {
        range.classifyRow(layer.row(y), row(y), CanvasWidth);
        // Zeroing the spare column and row makes neighbour tests just past the right or bottom
        // edge read 0.
        row(y)[CanvasWidth] = 0;
    }
    std::fill(row(CanvasHeight), row(CanvasHeight) + Stride, quint8(0));
}
