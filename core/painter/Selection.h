#pragma once

#include "painter/CanvasGeometry.h"
#include "painter/ToolId.h"

#include <QImage>
#include <QPoint>

class CoverageCanvas;
class ViewMapping;

namespace Shape {
constexpr int None = 0;
constexpr int Box = 1;
constexpr int Oval = 2;
constexpr int Pasted = 7;
} // namespace Shape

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

    int SelectionShape = Shape::None;
    Ltrb SelectionRect;
    bool Pasting = false;

    bool selecting() const { return m_selecting; }
    bool grabbed() const { return m_grabbed; }
    int grabbedEdge() const { return m_grabbedEdge; }

    // Flags cleared at every press.
    void resetPressFlags();
    // A press with the box or oval tool, or any press while pasting.
    void mouseDownSelect(QPoint p, ToolId tool);
    // A move while no stroke is drawn. Returns true when the selection took
    // the move (the hand tool then does not pan).
    bool mouseMove(QPoint p, ToolId tool, bool ctrlAtPress);
    // The end of a drag: a rubber band that never moved is dropped.
    void endDrag();
    void clear();

    // The selection in canvas pixels.
    Ltrb canvasRect() const;
    void updateMask();
    const QImage &mask() const { return m_mask; }

private:
    bool edgeHandling(QPoint p);
    void mouseMoveSelect(QPoint p, bool ctrlAtPress);

    const ViewMapping &m_mapping;
    CoverageCanvas &m_coverage;
    QImage m_mask;
    QRect m_maskRect; // where the mask may be non-zero
    Ltrb m_saved;
    QPoint m_press;
    bool m_selecting = false;
    bool m_moved = false;
    bool m_grabbed = false;
    int m_grabbedEdge = NoEdge;
};
