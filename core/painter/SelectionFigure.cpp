/*
 * Rasterises the selection as a fill or contour figure on the coverage canvas in canvas pixels,
 * returning whether there was a box or oval to draw.
 */
#include "painter/SelectionFigure.h"

#include "painter/CoverageCanvas.h"
#include "painter/Selection.h"

bool SelectionFigure::rasterise(CoverageCanvas &coverage, const Selection &selection, Style style, int outlineWidth)
{
    const Ltrb r = selection.canvasRect();
    // Radii round half to even: a height of 5 gives 2.5 and so 2, a height of 7 gives 3.5 and so
    // 4.
    const int ry = roundHalfEven((r.bottom - r.top) * 0.5);
    const int rx = roundHalfEven((r.right - r.left) * 0.5);
    const QPointF mid(r.left + rx, r.top + ry);
    const bool outlined = style == Style::Outlined;
    switch (selection.shape()) {
    case SelectionShape::Box:
        if (outlined)
            coverage.strokePath(Shapes::rect(r.left, r.top, r.right, r.bottom), outlineWidth);
        else
            coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5));
        return true;
    case SelectionShape::Oval:
        if (outlined)
            coverage.strokePath(Shapes::disc(mid, rx, ry), outlineWidth);
        else
            coverage.fillPath(Shapes::disc(mid, rx + 0.5, ry + 0.5));
        return true;
    case SelectionShape::None:
    // No selection and a pasted frame fall through and draw nothing.
    case SelectionShape::Pasted:
        break;
    }
    return false;
}
