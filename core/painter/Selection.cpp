/*
 * Tracks the one box, oval or pasted-picture frame and keeps its anti-aliased mask in step. Press
 * decides between grabbing and starting a rubber band; drag then resizes by an edge, moves the
 * whole frame or stretches the band; endDrag settles it. Every change of shape or rectangle ends
 * in updateMask, which rasterises on the shared coverage canvas and then clears that canvas again.
 */
#include "painter/Selection.h"

#include "painter/CoverageCanvas.h"
#include "painter/ViewMapping.h"

#include <cstdlib>
#include <cstring>

Selection::Selection(const ViewMapping &mapping, CoverageCanvas &coverage)
    : m_mapping(mapping)
    , m_coverage(coverage)
    , m_mask(CanvasWidth, CanvasHeight, QImage::Format_Grayscale8)
{
    // updateMask clears only the area it last painted, so everything outside m_maskRect must stay
    // zero from here on.
    m_mask.fill(0);
}

void Selection::setShape(SelectionShape shape)
{
    m_shape = shape;
    updateMask();
}

void Selection::set(SelectionShape shape, const Ltrb &paintBoxRect)
{
    m_shape = shape;
    m_rect = paintBoxRect;
    updateMask();
}

void Selection::resetPressFlags()
{
    m_moved = false;
    m_grabbed = false;
    m_grabbedEdge = NoEdge;
}

void Selection::press(QPoint p, ToolId tool)
{
    m_grabbed = false;
    // A whole-frame move shifts this saved rectangle by the pointer's offset from the press point,
    // so it does not drift over many steps.
    m_saved = m_rect;
    m_press = p;
    const Ltrb &r = m_rect;
    // The press grabs anywhere up to GrabMargin (8) pixels outside the frame: for a frame starting
    // at left 10, a press at x 2 still grabs.
    if (r.left - GrabMargin <= p.x() && p.x() <= r.right + GrabMargin && r.top - GrabMargin <= p.y()
        && p.y() <= r.bottom + GrabMargin) {
        m_grabbed = true;
        return;
    }
    // While pasting, a press away from the frame neither grabs nor starts a band.
    if (m_pasting)
        return;
    m_selecting = true;
    m_rect.left = p.x();
    m_rect.top = p.y();
    // Only left and top are set here; right and bottom follow the first drag step.
    m_shape = tool == ToolId::OvalSelect ? SelectionShape::Oval : SelectionShape::Box;
}

bool Selection::drag(QPoint p, ToolId tool, bool ctrlAtPress)
{
    if (!m_grabbed)
        m_grabbedEdge = NoEdge;
    bool took = false;
    if (tool == ToolId::BoxSelect || tool == ToolId::OvalSelect || m_pasting) {
        const Ltrb &r = m_rect;
        const bool near = r.left - GrabMargin <= p.x() && p.x() <= r.right + GrabMargin
                          && r.top - GrabMargin <= p.y() && p.y() <= r.bottom + GrabMargin;
        if (near || m_grabbedEdge != NoEdge) {
            took = true;
            // An edge found near the pointer, or kept from an earlier step, resizes instead; only
            // otherwise does a grabbed frame move whole.
            if (!dragEdge(p) && m_grabbed) {
                m_rect = m_saved.shifted(p.x() - m_press.x(), p.y() - m_press.y());
                updateMask();
            }
        }
    }
    if (m_selecting)
        stretchRubberBand(p, ctrlAtPress);
    return took;
}

bool Selection::dragEdge(QPoint p)
{
    // The edge held since an earlier step follows the pointer first; the search below then runs on
    // the updated rectangle.
    if (m_grabbed) {
        switch (m_grabbedEdge) {
        case LeftEdge: m_rect.left = p.x(); break;
        case RightEdge: m_rect.right = p.x(); break;
        case TopEdge: m_rect.top = p.y(); break;
        case BottomEdge: m_rect.bottom = p.y(); break;
        default: break;
        }
    }
    const Ltrb &r = m_rect;
    int found = NoEdge;
    // Tested in the order left, right, top, bottom, so where two edges lie within the margin the
    // earlier one in that order wins.
    if (std::abs(p.x() - r.left) <= GrabMargin)
        found = LeftEdge;
    else if (std::abs(p.x() - r.right) <= GrabMargin)
        found = RightEdge;
    else if (std::abs(p.y() - r.top) <= GrabMargin)
        found = TopEdge;
    else if (std::abs(p.y() - r.bottom) <= GrabMargin)
        found = BottomEdge;
    updateMask();
    if (found != NoEdge) {
        m_grabbedEdge = found;
        return true;
    }
    return m_grabbedEdge != NoEdge;
}

void Selection::stretchRubberBand(QPoint p, bool square)
{
    m_moved = true;
    m_rect.right = p.x();
    m_rect.bottom = p.y();
    // Square: width is set equal to height, keeping its sign; with left 10, top 20 and the pointer
    // at (50, 35), right becomes 25.
    if (square)
        m_rect.right = m_rect.left + (p.y() - m_rect.top);
    updateMask();
}

void Selection::endDrag()
{
    // A click that never stretched the band drops it; any other band is normalised so left and top
    // are the smaller coordinates.
    if (m_selecting && !m_moved)
        clear();
    else
        m_rect = m_rect.normalised();
    m_selecting = false;
    m_grabbed = false;
    m_grabbedEdge = NoEdge;
}

void Selection::clear()
{
    m_shape = SelectionShape::None;
    m_rect = Ltrb();
    updateMask();
}

Ltrb Selection::canvasRect() const { return m_mapping.mapRectToCanvas(m_rect); }

void Selection::updateMask()
{
    for (int y = m_maskRect.top(); y <= m_maskRect.bottom(); ++y)
        std::memset(m_mask.scanLine(y) + m_maskRect.left(), 0, size_t(m_maskRect.width()));
    m_maskRect = QRect();
    // With no shape, or with right and bottom both below 1, the mask stays all zero.
    if (m_shape == SelectionShape::None || (m_rect.right < 1 && m_rect.bottom < 1))
        return;
    const Ltrb r = canvasRect().normalised();
    QRect touched;
    if (m_shape == SelectionShape::Oval) {
        // Radii come from integer halving: a width of 9 gives rx 4 and a centre at left + 4.
        const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
        // Filled and outlined with a 1-pixel pen: the outline adds half a pixel.
        touched = m_coverage.fillPath(Shapes::disc(QPointF(r.left + rx, r.top + ry), rx + 0.5, ry + 0.5));
    } else if (m_shape == SelectionShape::Box || m_shape == SelectionShape::Pasted) {
        // Pasted frames mask like boxes. Half a pixel beyond each edge covers every pixel from
        // left to right and top to bottom inclusive.
        touched = m_coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5));
    } else {
        // Any other shape value leaves the mask empty.
        return;
    }
    for (int y = touched.top(); y <= touched.bottom(); ++y)
        std::memcpy(m_mask.scanLine(y) + touched.left(), m_coverage.row(y) + touched.left(), size_t(touched.width()));
    // The coverage canvas is shared scratch space, so it is cleared once its rows are copied into
    // the mask.
    m_coverage.clear();
    m_maskRect = touched;
}
