#pragma once

#include "base/Rounding.h"
#include "model/FramePicture.h"

#include <QRect>
#include <algorithm>

// Every painter bitmap has the frame picture's size for the whole run.
constexpr int CanvasWidth = FramePicture::Width;
constexpr int CanvasHeight = FramePicture::Height;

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
