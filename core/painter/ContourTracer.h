#pragma once

#include "painter/ColourRange.h"

#include <QPoint>
#include <QPolygon>

class PainterLayer;

// The contour tool's outline of a colour region: from the clicked pixel walk
// up to the top of the region in that column, then follow the region's edge
// with a fixed table of probe directions until the walk comes back to its
// start. Row 0 and column 0 of the canvas always count as outside, so a
// region touching them is outlined along row 1 and column 1.
class ContourTracer
{
public:
    // Beyond this many stored points the tracer gives up and nothing is drawn.
    static constexpr int MaxPoints = 240000;

    struct Outline
    {
        QPoint start;       // where the walk up ended
        QPolygon points;    // runs along a row or column keep only their ends
        bool tooManyPoints = false;
    };

    ContourTracer();

    Outline trace(const PainterLayer &layer, QPoint click, int tolerance);

private:
    bool inside(int x, int y) const;
    bool similar(int x, int y) const;
    static void append(QPolygon &points, QPoint p);

    // The walk touches only the pixels along the outline, so the colour test
    // runs where it is needed instead of over the whole canvas first.
    const PainterLayer *m_layer = nullptr;
    ColourRange m_range{0, 0};
    // Three probe offsets per direction, tried in order.
    QPoint m_probes[4][3];
};
