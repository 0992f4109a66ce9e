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
    m_mask.fill(0);
}

void Selection::resetPressFlags()
{
    m_moved = false;
    m_grabbed = false;
    m_grabbedEdge = NoEdge;
}

void Selection::mouseDownSelect(QPoint p, ToolId tool)
{
    m_grabbed = false;
    m_saved = SelectionRect;
    m_press = p;
    const Ltrb &r = SelectionRect;
    if (r.left - GrabMargin <= p.x() && p.x() <= r.right + GrabMargin && r.top - GrabMargin <= p.y()
        && p.y() <= r.bottom + GrabMargin) {
        m_grabbed = true;
        return;
    }
    if (Pasting)
        return;
    m_selecting = true;
    SelectionRect.left = p.x();
    SelectionRect.top = p.y();
    SelectionShape = tool == ToolId::OvalSelect ? Shape::Oval : Shape::Box;
}

bool Selection::mouseMove(QPoint p, ToolId tool, bool ctrlAtPress)
{
    if (!m_grabbed)
        m_grabbedEdge = NoEdge;
    bool took = false;
    if (tool == ToolId::BoxSelect || tool == ToolId::OvalSelect || Pasting) {
        const Ltrb &r = SelectionRect;
        const bool near = r.left - GrabMargin <= p.x() && p.x() <= r.right + GrabMargin
                          && r.top - GrabMargin <= p.y() && p.y() <= r.bottom + GrabMargin;
        if (near || m_grabbedEdge != NoEdge) {
            took = true;
            if (!edgeHandling(p) && m_grabbed) {
                SelectionRect = m_saved.shifted(p.x() - m_press.x(), p.y() - m_press.y());
                updateMask();
            }
        }
    }
    if (m_selecting)
        mouseMoveSelect(p, ctrlAtPress);
    return took;
}

bool Selection::edgeHandling(QPoint p)
{
    if (m_grabbed) {
        switch (m_grabbedEdge) {
        case LeftEdge: SelectionRect.left = p.x(); break;
        case RightEdge: SelectionRect.right = p.x(); break;
        case TopEdge: SelectionRect.top = p.y(); break;
        case BottomEdge: SelectionRect.bottom = p.y(); break;
        default: break;
        }
    }
    const Ltrb &r = SelectionRect;
    int found = NoEdge;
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

void Selection::mouseMoveSelect(QPoint p, bool ctrlAtPress)
{
    m_moved = true;
    SelectionRect.right = p.x();
    SelectionRect.bottom = p.y();
    if (ctrlAtPress)
        SelectionRect.right = SelectionRect.left + (p.y() - SelectionRect.top);
    updateMask();
}

void Selection::endDrag()
{
    if (m_selecting && !m_moved)
        clear();
    else
        SelectionRect = SelectionRect.normalised();
    m_selecting = false;
    m_grabbed = false;
    m_grabbedEdge = NoEdge;
}

void Selection::clear()
{
    SelectionShape = Shape::None;
    SelectionRect = Ltrb();
    updateMask();
}

Ltrb Selection::canvasRect() const { return m_mapping.MapRectToCanvas(SelectionRect); }

void Selection::updateMask()
{
    for (int y = m_maskRect.top(); y <= m_maskRect.bottom(); ++y)
        std::memset(m_mask.scanLine(y) + m_maskRect.left(), 0, size_t(m_maskRect.width()));
    m_maskRect = QRect();
    if (SelectionShape == Shape::None || (SelectionRect.right < 1 && SelectionRect.bottom < 1))
        return;
    const Ltrb r = canvasRect().normalised();
    QRect touched;
    if (SelectionShape == Shape::Oval) {
        const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
        // Filled and outlined with a 1-pixel pen: the outline adds half a pixel.
        touched = m_coverage.fillPath(Shapes::disc(QPointF(r.left + rx, r.top + ry), rx + 0.5, ry + 0.5));
    } else if (SelectionShape == Shape::Box || SelectionShape == Shape::Pasted) {
        touched = m_coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5));
    } else {
        return;
    }
    for (int y = touched.top(); y <= touched.bottom(); ++y)
        std::memcpy(m_mask.scanLine(y) + touched.left(), m_coverage.row(y) + touched.left(), size_t(touched.width()));
    m_coverage.clear();
    m_maskRect = touched;
}
