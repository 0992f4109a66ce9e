#pragma once

#include "painter/CanvasGeometry.h"
#include "painter/ToolId.h"

#include <QImage>
#include <QPoint>

class CoverageCanvas;
class ViewMapping;

enum class SelectionShape : int {
    None = 0,
    Box = 1,
    Oval = 2,
    Pasted = 7, // the frame of a pasted picture being placed
};

// The one selection of the painter: a box, an oval, or the frame of a pasted
// picture, kept in paint-box coordinates, drawn as a rubber band and moved or
// resized by dragging. Its mask (255 inside, 0 outside, anti-aliased edges in
// between) clips strokes and limits colour replacement.
class Selection
{
public:
    static constexpr int GrabMargin = 8;

    enum Edge { NoEdge = 0, LeftEdge = 1, RightEdge = 2, TopEdge = 3, BottomEdge = 4 };

    Selection(const ViewMapping &mapping, CoverageCanvas &coverage);

    SelectionShape shape() const { return m_shape; }
    // Where the selection lies on the paint box; unnormalised while a
    // rubber band is being drawn.
    const Ltrb &paintBoxRect() const { return m_rect; }
    // A pasted picture is being placed inside the selection's frame.
    bool pasting() const { return m_pasting; }
    void setPasting(bool pasting) { m_pasting = pasting; }
    void setShape(SelectionShape shape);
    void set(SelectionShape shape, const Ltrb &paintBoxRect);

    bool selecting() const { return m_selecting; }
    bool grabbed() const { return m_grabbed; }
    int grabbedEdge() const { return m_grabbedEdge; }

    // Flags cleared at every press.
    void resetPressFlags();
    // A press with the box or oval tool, or any press while pasting: grabs
    // the selection when near it, else starts a rubber band (not while
    // pasting).
    void press(QPoint p, ToolId tool);
    // A move while no stroke is drawn. Returns true when the selection took
    // the move (the hand tool then does not pan). Ctrl held at the press
    // makes the rubber band square.
    bool drag(QPoint p, ToolId tool, bool ctrlAtPress);
    // The end of a drag: a rubber band that never moved is dropped.
    void endDrag();
    void clear();

    // The selection in canvas pixels.
    Ltrb canvasRect() const;
    const QImage &mask() const { return m_mask; }

private:
    void updateMask();
    bool dragEdge(QPoint p);
    void stretchRubberBand(QPoint p, bool square);

    const ViewMapping &m_mapping;
    CoverageCanvas &m_coverage;
    QImage m_mask;
    SelectionShape m_shape = SelectionShape::None;
    Ltrb m_rect;
    bool m_pasting = false;
    QRect m_maskRect; // where the mask may be non-zero
    Ltrb m_saved;
    QPoint m_press;
    bool m_selecting = false;
    bool m_moved = false;
    bool m_grabbed = false;
    int m_grabbedEdge = NoEdge;
};
