#include "painter/ContourTracer.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"

#include <algorithm>

ContourTracer::ContourTracer()
    : m_probes{{{0, -1}, {-1, -1}, {-1, 0}},
               {{-1, 0}, {-1, 1}, {0, 1}},
               {{0, 1}, {1, 1}, {1, 0}},
               {{1, 0}, {1, -1}, {0, -1}}}
{
}

bool ContourTracer::similar(int x, int y) const { return m_range.contains(m_layer->row(y)[x]); }

bool ContourTracer::inside(int x, int y) const
{
    return y >= 1 && y <= CanvasHeight - 1 && x >= 1 && x <= CanvasWidth - 1 && similar(x, y);
}

void ContourTracer::append(QPolygon &points, QPoint p)
{
    const int n = points.size();
    if (n >= 2) {
        const QPoint &twoBack = points[n - 2];
        if (twoBack.x() == p.x() || twoBack.y() == p.y()) {
            points[n - 1] = p;
            return;
        }
    }
    points.append(p);
}

ContourTracer::Outline ContourTracer::trace(const PainterLayer &layer, QPoint click, int tolerance)
{
    Outline out;
    if (!canvasBounds().contains(click))
        return out;
    m_layer = &layer;
    m_range = ColourRange(layer.pixel(click.x(), click.y()), tolerance);

    // Row 0 and column 0 count as outside, so the walk up stops on row 1: a
    // start on row 0 could never be reached again and the walk would circle
    // the region until it gave up.
    int x = std::max(click.x(), 1), y = std::max(click.y(), 1);
    if (!inside(x, y))
        return out;
    while (y >= 2 && similar(x, y - 1))
        --y;
    out.start = QPoint(x, y);
    out.points.reserve(4096);

    // The walk must come back to its start; a bound on the number of steps
    // keeps a region it cannot close on from hanging the painter.
    const qint64 maxSteps = qint64(8) * CanvasWidth * CanvasHeight;
    int d = 0;
    int turns = 0;
    bool record = true;
    for (qint64 step = 0; record; ++step) {
        const QPoint *probe = m_probes[d];
        if (inside(x + probe[0].x(), y + probe[0].y()) && turns < 4) {
            d -= 2;
            ++turns;
            record = false;
        } else if (inside(x + probe[1].x(), y + probe[1].y())) {
            x += probe[1].x();
            y += probe[1].y();
            turns = 0;
        } else if (inside(x + probe[2].x(), y + probe[2].y())) {
            x += probe[2].x();
            y += probe[2].y();
            turns = 0;
        } else {
            record = false;
            if (++turns > 8)
                break; // an isolated pixel
        }
        if (record)
            append(out.points, QPoint(x, y));
        else
            record = true;
        d += 1;
        if (d > 3)
            d = 0;
        else if (d < 0)
            d = 3;
        if (out.points.size() > MaxPoints || step > maxSteps) {
            out.tooManyPoints = true;
            out.points.clear();
            record = false;
        }
        if (out.points.size() > 1 && QPoint(x, y) == out.start)
            record = false;
    }
    return out;
}
