#pragma once

#include "painter/RegionMask.h"

#include <QPoint>
#include <QRect>
#include <vector>

class PainterLayer;

// The fill tool's flood fill: the 4-connected region of pixels similar to
// the start pixel gets the colour blended over it. A span fill over a region
// mask that doubles as the visited mask, so each row run is found once.
class FloodFill
{
public:
    // Returns the rectangle of changed pixels (empty when `start` is off the
    // canvas).
    QRect fill(PainterLayer &layer, QPoint start, quint32 rgb, quint32 alpha, int tolerance);

private:
    RegionMask m_mask;
    std::vector<QPoint> m_starts;
};
