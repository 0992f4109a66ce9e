#pragma once

class CoverageCanvas;
class Selection;

// The box or oval selection as a figure, for the fill and the contour tools
// when something is selected: filled half a pixel beyond the selection's
// edge (where a 1-pixel outline of the same colour would reach), or its
// outline drawn with a given width.
class SelectionFigure
{
public:
    enum class Style { Filled, Outlined };

    // Rasterises the figure onto `coverage`. Returns false, drawing
    // nothing, when there is no box or oval (a pasted picture's frame is
    // not a figure).
    static bool rasterise(CoverageCanvas &coverage, const Selection &selection, Style style, int outlineWidth);
};
