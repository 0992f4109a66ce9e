#include "painter/OverlayRegion.h"

#include <QLineF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// A line's pixels within `reach` of it, as boxes along it no longer than
// `piece`, so a diagonal line stays a thin band.
QRegion band(QPointF from, QPointF to, int reach)
{
    constexpr double Piece = 48.0;
    const QLineF line(from, to);
    const int pieces = std::max(1, int(std::ceil(line.length() / Piece)));
    QRegion region;
    for (int i = 0; i < pieces; ++i) {
        const QPointF a = line.pointAt(double(i) / pieces);
        const QPointF b = line.pointAt(double(i + 1) / pieces);
        region += QRectF(a, b).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    }
    return region;
}

} // namespace

namespace OverlayRegion {

QRegion outline(SelectionShape shape, const Ltrb &r)
{
    if (shape == SelectionShape::None)
        return QRegion();
    // A rubber band may be unnormalised; the outline's pen is one pixel wide.
    constexpr int Reach = 2;
    const QPointF tl(std::min(r.left, r.right), std::min(r.top, r.bottom));
    const QPointF br(std::max(r.left, r.right), std::max(r.top, r.bottom));
    if (shape != SelectionShape::Oval) {
        const QPointF tr(br.x(), tl.y()), bl(tl.x(), br.y());
        return band(tl, tr, Reach) + band(tr, br, Reach) + band(br, bl, Reach) + band(bl, tl, Reach);
    }
    // The ellipse as a polygon of short chords; each chord's band holds the
    // arc it cuts off (its sagitta is well under a pixel at this step).
    const QPointF centre = (tl + br) / 2;
    const double rx = (br.x() - tl.x()) / 2, ry = (br.y() - tl.y()) / 2;
    const int steps = std::clamp(int((rx + ry) / 4), 8, 512);
    QRegion region;
    QPointF previous(centre.x() + rx, centre.y());
    for (int i = 1; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const QPointF p(centre.x() + rx * std::cos(a), centre.y() + ry * std::sin(a));
        region += band(previous, p, Reach + 1);
        previous = p;
    }
    return region;
}

QRegion arrow(const ArrowShape &arrow, int size)
{
    // Mitred corners of the head reach out up to the pen width.
    const int reach = std::max(size, 3) + 2;
    return band(arrow.shaftFrom, arrow.shaftTo, reach)
           + QRegion(arrow.head.boundingRect().adjusted(-reach, -reach, reach, reach));
}

} // namespace OverlayRegion
