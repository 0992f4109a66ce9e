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

    // From `from` to the tip at `to`. Sizes below 3 are drawn as 3 so that
    // the head stays visible.
    static ArrowShape between(QPoint from, QPoint to, int size);
    // The head at `tip` for a shaft at `angle` (radians, y upwards).
    static QPolygon headAt(QPoint tip, int size, double angle);
};
