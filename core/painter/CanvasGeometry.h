#pragma once

#include <QRect>
#include <cmath>

// Every painter bitmap has this size for the whole run: the proportion of an
// A4 sheet in landscape.
constexpr int CanvasWidth = 1169;
constexpr int CanvasHeight = 826;

inline QRect canvasBounds() { return QRect(0, 0, CanvasWidth, CanvasHeight); }

// Rectangles given by their four edges, as the painter keeps them. Unlike
// QRect, right and bottom are plain values (not left + width - 1) and the
// rectangle may be unnormalised while a rubber band is being drawn.
struct Ltrb
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Ltrb &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Ltrb &o) const { return !(*this == o); }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Ltrb normalised() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    Ltrb shifted(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

// The painter rounds to the nearest integer with ties to even everywhere, so
// 2.5 gives 2 and 3.5 gives 4. Written out rather than relying on the FPU
// rounding mode, which a host application may have changed.
inline int roundHalfEven(double v)
{
    const double r = std::round(v); // ties away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return int(2.0 * std::round(v / 2.0));
    return int(r);
}
