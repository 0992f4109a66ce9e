/*
 * Computes the arrow's geometry in whole pixels. between finds the shaft's direction, pulls the
 * shaft's end back from the tip and asks headAt for a four-point head around the tip, rounding
 * every offset half to even.
 */
#include "painter/ArrowShape.h"

#include "painter/CanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double HeadHalfAngle = 0.322; // radians
constexpr double HeadLength = 4.74;     // in arrow sizes
constexpr double Pi = 3.14159265358979323846;
} // namespace

ArrowShape ArrowShape::between(QPoint from, QPoint to, int size)
{
    const int x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
    size = std::max(size, 3);
    // Pixel y grows downwards, so y1 - y2 measures the angle with y upwards; this is why cos is
    // subtracted from x and sin added to y below.
    const double angle = std::atan2(double(y1 - y2), double(x2 - x1));
    ArrowShape a;
    a.shaftFrom = QPoint(x1, y1);
    // The shaft ends 2 × size before the tip, inside the head whose notch lies 3 × size back, so
    // the wide line does not poke through the head's point; size 3 pointing right ends the shaft 6
    // px left of the tip.
    a.shaftTo = QPoint(x2 - roundHalfEven(2.0 * size * std::cos(angle)),
                       y2 + roundHalfEven(2.0 * size * std::sin(angle)));
    a.head = headAt(to, size, angle);
    return a;
}

QPolygon ArrowShape::headAt(QPoint tip, int size, double angle)
{
    const int x = tip.x(), y = tip.y();
    // Turned by pi, the angle points back along the shaft; the barbs lie HeadHalfAngle either side
    // of it, HeadLength sizes away, and the notch point lies 3 sizes straight back.
    const double a = angle + Pi;
    const double a1 = a - HeadHalfAngle;
    const double a2 = a + HeadHalfAngle;
    const double d = size * HeadLength;
    QPolygon head;
    head << QPoint(x, y)
         << QPoint(x + roundHalfEven(d * std::cos(a1)), y - roundHalfEven(d * std::sin(a1)))
         << QPoint(x + roundHalfEven(3.0 * size * std::cos(a)), y - roundHalfEven(3.0 * size * std::sin(a)))
         << QPoint(x + roundHalfEven(d * std::cos(a2)), y - roundHalfEven(d * std::sin(a2)));
    return head;
}
