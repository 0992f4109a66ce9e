#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>

#include <functional>

// A canvas-sized 8-bit scratch plane on which shapes are rasterised as
// coverage (0 = untouched, 255 = fully covered). Layers then blend or erase
// through it with exact straight-alpha arithmetic, which QPainter cannot do on
// a straight-alpha image without a round trip through premultiplied values.
// Only the rectangle of the last shape is ever non-zero, so each shape costs
// in proportion to its own size.
//
// Coordinates are the painter's pixel-centred ones: (x, y) is the centre of
// pixel (x, y). The +0.5 shift to QPainter's corner-based grid happens here.
class CoverageCanvas
{
public:
    CoverageCanvas();

    // The rectangle (clipped to the canvas) that the last shape may touch.
    QRect rect() const { return m_rect; }
    const uchar *row(int y) const { return m_plane.constScanLine(y); }
    const QImage &plane() const { return m_plane; }

    QRect fillPath(const QPainterPath &path, bool antialias = true);
    QRect strokePolyline(const QPolygonF &points, double width);
    QRect strokePath(const QPainterPath &path, double width);
    // The polygon filled and outlined with a round pen of `penWidth`, without
    // anti-aliasing: how the arrow head is drawn.
    QRect fillPolygonWithOutline(const QPolygonF &polygon, double penWidth);
    QRect strokeLineAliased(QPointF from, QPointF to, double penWidth);

    // Drops the last shape so the plane is all zero again.
    void clear();

private:
    QRect render(const QRectF &bounds, bool antialias, const std::function<void(QPainter &)> &draw);

    QImage m_plane;
    QRect m_rect;
};

// Shapes in pixel-centred coordinates.
namespace Shapes {
// One stroke segment: a round cap at `from`, the body, and at `to` either a
// round cap (closed) or a round notch that the next segment's start cap fills
// exactly (open), so joined segments do not double their alpha.
QPainterPath segment(QPointF from, QPointF to, double width, bool closed);
QPainterPath disc(QPointF centre, double rx, double ry);
// An axis-aligned rectangle whose edges run through the given pixel centres.
QPainterPath rect(double left, double top, double right, double bottom);
} // namespace Shapes
