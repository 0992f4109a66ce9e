#include "painter/CoverageCanvas.h"

#include "painter/CanvasGeometry.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstring>

namespace {
// Margin for anti-aliased edges and rounding when turning float bounds into
// the pixel rectangle that may be touched.
constexpr int EdgeMargin = 2;
const QPointF CornerShift(0.5, 0.5);
} // namespace

CoverageCanvas::CoverageCanvas()
    : m_plane(CanvasWidth, CanvasHeight, QImage::Format_Grayscale8)
{
    m_plane.fill(0);
}

void CoverageCanvas::clear()
{
    if (m_rect.isEmpty())
        return;
    const int w = m_rect.width();
    for (int y = m_rect.top(); y <= m_rect.bottom(); ++y)
        std::memset(m_plane.scanLine(y) + m_rect.left(), 0, size_t(w));
    m_rect = QRect();
}

QRect CoverageCanvas::render(const QRectF &bounds, bool antialias, const std::function<void(QPainter &)> &draw)
{
    clear();
    const QRect touched = bounds.toAlignedRect().adjusted(-EdgeMargin, -EdgeMargin, EdgeMargin, EdgeMargin)
                              .intersected(canvasBounds());
    if (touched.isEmpty())
        return QRect();
    m_rect = touched;
    QPainter p(&m_plane);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setClipRect(touched);
    p.translate(CornerShift);
    draw(p);
    return m_rect;
}

QRect CoverageCanvas::fillPath(const QPainterPath &path, bool antialias)
{
    return render(path.boundingRect().translated(CornerShift), antialias, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    });
}

QRect CoverageCanvas::strokePolyline(const QPolygonF &points, double width)
{
    // A polyline of round-capped, round-joined segments, rasterised from the
    // distance of each pixel centre to the nearest segment. Overlapping
    // segments take the larger coverage, so joins are never doubled; and the
    // cost stays proportional to the line's length however many points it
    // has (the general path stroker is far slower on long outlines).
    clear();
    if (points.isEmpty() || width <= 0)
        return QRect();
    const double h = width / 2;
    const double reach = h + 1;
    const QRect touched = points.boundingRect().adjusted(-reach, -reach, reach, reach).toAlignedRect()
                              .adjusted(-1, -1, 1, 1).intersected(canvasBounds());
    if (touched.isEmpty())
        return QRect();
    m_rect = touched;
    // Coverage is h + 0.5 - distance: full inside `inner`, none beyond `outer`.
    const double inner = std::max(0.0, h - 0.5), outer = h + 0.5;
    const double inner2 = inner * inner, outer2 = outer * outer;
    uchar *const plane = m_plane.bits();
    const qsizetype stride = m_plane.bytesPerLine();
    const int n = points.size();
    for (int i = 0; i < std::max(n - 1, 1); ++i) {
        const QPointF a = points[i];
        const QPointF b = n > 1 ? points[i + 1] : a;
        const QPointF ab = b - a;
        const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
        // A pixel centre whose distance from the segment's line is clearly
        // beyond `outer` is passed over before the division below: most of
        // a segment's box lies there. The margin keeps every centre that
        // rounding could bring within reach to the exact test.
        const double farFromLine = outer2 * len2 * (1 + 1e-6) + 1e-6;
        // Only pixel centres nearer than `outer` to the segment can be covered.
        const QRect box = QRect(QPoint(int(std::ceil(std::min(a.x(), b.x()) - outer)),
                                       int(std::ceil(std::min(a.y(), b.y()) - outer))),
                                QPoint(int(std::floor(std::max(a.x(), b.x()) + outer)),
                                       int(std::floor(std::max(a.y(), b.y()) + outer))))
                              .intersected(touched);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            uchar *row = plane + y * stride;
            const double py = y - a.y();
            for (int x = box.left(); x <= box.right(); ++x) {
                if (row[x] == 255) // an earlier segment already covers it
                    continue;
                const double px = x - a.x();
                // The nearest point of the segment: its start, its end or,
                // in between, the foot of the perpendicular. The ends need
                // no division, and t comes out as the clamped quotient would.
                const double along = px * ab.x() + py * ab.y();
                double dx = px, dy = py;
                if (len2 > 0 && along >= len2) {
                    dx = px - ab.x();
                    dy = py - ab.y();
                } else if (len2 > 0 && along > 0) {
                    const double across = px * ab.y() - py * ab.x();
                    if (across * across > farFromLine)
                        continue;
                    const double t = along / len2;
                    dx = px - t * ab.x();
                    dy = py - t * ab.y();
                }
                const double d2 = dx * dx + dy * dy;
                if (d2 >= outer2)
                    continue;
                int v = 255;
                if (d2 > inner2) // on the anti-aliased edge
                    v = int((h + 0.5 - std::sqrt(d2)) * 255 + 0.5);
                if (v > row[x])
                    row[x] = uchar(v);
            }
        }
    }
    return m_rect;
}

QRect CoverageCanvas::strokePath(const QPainterPath &path, double width)
{
    const double h = width / 2 + 1;
    return render(path.boundingRect().translated(CornerShift).adjusted(-h, -h, h, h), true, [&](QPainter &p) {
        // Outlines of boxes keep square corners.
        p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

QRect CoverageCanvas::fillPolygonWithOutline(const QPolygonF &polygon, double penWidth)
{
    const double h = penWidth / 2 + 1;
    return render(polygon.boundingRect().translated(CornerShift).adjusted(-h, -h, h, h), false, [&](QPainter &p) {
        p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPolygon(polygon);
    });
}

QRect CoverageCanvas::strokeLineAliased(QPointF from, QPointF to, double penWidth)
{
    const double h = penWidth / 2 + 1;
    const QRectF bounds = QRectF(from, to).normalized().translated(CornerShift).adjusted(-h, -h, h, h);
    return render(bounds, false, [&](QPainter &p) {
        p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(from, to);
    });
}

namespace Shapes {

QPainterPath disc(QPointF centre, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(centre, std::fabs(rx), std::fabs(ry));
    return path;
}

QPainterPath rect(double left, double top, double right, double bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)).normalized());
    return path;
}

QPainterPath segment(QPointF from, QPointF to, double width, bool closed)
{
    const double h = width / 2;
    QPainterPath path;
    if (h <= 0)
        return path;
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return closed ? disc(from, h, h) : path;

    const QPointF n(-d.y() / len * h, d.x() / len * h); // normal, half-width long
    const double angle = qRadiansToDegrees(std::atan2(-n.y(), n.x()));
    const QRectF startBox(from.x() - h, from.y() - h, 2 * h, 2 * h);
    const QRectF endBox(to.x() - h, to.y() - h, 2 * h, 2 * h);

    // Outline: from one side, the start cap round the back of `from`, along
    // the other side, then the end (cap or notch) back to the first side.
    path.moveTo(from + n);
    path.arcTo(startBox, angle, -180);
    path.lineTo(to - n);
    if (closed || len >= h) {
        // Closed: bulge outwards. Open: the same arc bent inwards.
        path.arcTo(endBox, angle + 180, closed ? -180 : 180);
        path.closeSubpath();
        return path;
    }
    // A notch deeper than the segment is long would cut into the start cap;
    // subtract the disc properly instead.
    path.lineTo(to + n);
    path.closeSubpath();
    return path.subtracted(disc(to, h, h));
}

} // namespace Shapes
