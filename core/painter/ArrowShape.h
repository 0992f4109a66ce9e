#pragma once

#include <QPoint>
#include <QPolygon>

// The arrow tool's figure: a shaft that stops short of the tip and a filled
// four-point head, in canvas or paint-box pixels alike.
struct ArrowShape
{
    QPoint shaftFrom;
    QPoint shaftTo;
    QPolygon head;

    // Sizes below 3 are drawn as 3 so that the head stays visible.
    static ArrowShape DrawArrow(int x1, int y1, int size, int x2, int y2);
    // The head at tip (x, y) for a shaft at `angle` (radians, y upwards).
    static QPolygon DrawArrowHead(int x, int y, int size, double angle);
};
