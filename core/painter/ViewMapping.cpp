/*
 * Converts paint-box points to canvas points. It first scales by canvas size over paint-box size,
 * and when zoomed in it also divides by the zoom factor and offsets by the view rectangle's
 * corner. A wheel notch moves the level between 0 and 54 and re-centres a view rectangle of canvas
 * size divided by the factor near the pointer. Panning moves that rectangle relative to what
 * startPan saved, so startPan must come before panTo. sourceRect gives the part the view image
 * shows.
 */
#include "painter/ViewMapping.h"

#include <algorithm>

ViewMapping::ViewMapping(QSize paintBoxSize)
{
    resize(paintBoxSize);
}

bool ViewMapping::resize(QSize paintBoxSize)
{
    // Refusing an empty box keeps a zero divisor out of the scales; the old size and scales stay.
    if (paintBoxSize.width() <= 0 || paintBoxSize.height() <= 0)
        return false;
    m_size = paintBoxSize;
    m_scaleX = double(CanvasWidth) / paintBoxSize.width();
    m_scaleY = double(CanvasHeight) / paintBoxSize.height();
    return true;
}

int ViewMapping::toCanvasX(double v) const
{
    const int c = roundHalfEven(v * m_scaleX);
    // At level 0 the scaled value is already a canvas coordinate. When zoomed in it is shrunk by
    // the factor and moved by the view's left edge: with factor 1.1 and left 100, a scaled x of 55
    // becomes 100 + 50 = 150.
    return m_zoomLevel > 0 ? m_viewRect.left + roundHalfEven(c / m_zoomFactor) : c;
}

int ViewMapping::toCanvasY(double v) const
{
    const int c = roundHalfEven(v * m_scaleY);
    return m_zoomLevel > 0 ? m_viewRect.top + roundHalfEven(c / m_zoomFactor) : c;
}

QPoint ViewMapping::scalePoint(QPoint p) const { return {toCanvasX(p.x()), toCanvasY(p.y())}; }

Ltrb ViewMapping::mapRectToCanvas(const Ltrb &r) const
{
    return {toCanvasX(r.left), toCanvasY(r.top), toCanvasX(r.right), toCanvasY(r.bottom)};
}

void ViewMapping::wheelNotch(QPoint pos, bool up)
{
    // The level changes first and the view follows from the new level, so
    // the first notch in already shows a zoomed part of the canvas.
    if (up && m_zoomLevel < MaxZoomLevel)
        ++m_zoomLevel;
    else if (!up && m_zoomLevel > 0)
        --m_zoomLevel;

    // Zooming back out to level 0 resets the factor to 1 and leaves the old view rectangle unused,
    // because sourceRect and toCanvasX/Y ignore it at level 0.
    m_zoomFactor = 1.0;
    if (m_zoomLevel == 0)
        return;
    // Level 1 gives 55/54, about 1.02, and level 54 gives 55. Since the factor is never below 1, w
    // and h never exceed the canvas size.
    m_zoomFactor = 55.0 / (55 - m_zoomLevel);
    const int h = roundHalfEven(CanvasHeight / m_zoomFactor);
    const int w = roundHalfEven(CanvasWidth / m_zoomFactor);
    // The new edge is the old edge plus the pointer's canvas offset at the new factor, minus half
    // the new width, which centres the view near the pointer.
    int left = m_viewRect.left + roundHalfEven(pos.x() / m_zoomFactor * m_scaleX - w * 0.5);
    int top = m_viewRect.top + roundHalfEven(pos.y() / m_zoomFactor * m_scaleY - h * 0.5);
    // The edges are clamped to 0 first. The shifts below then pull an overrunning rectangle back
    // inside, and because w and h fit the canvas this cannot push the left or top edge below 0.
    left = std::max(left, 0);
    top = std::max(top, 0);
    m_viewRect = {left, top, left + w, top + h};
    if (m_viewRect.bottom > CanvasHeight)
        m_viewRect = m_viewRect.shifted(0, CanvasHeight - m_viewRect.bottom);
    if (m_viewRect.right > CanvasWidth)
        m_viewRect = m_viewRect.shifted(CanvasWidth - m_viewRect.right, 0);
}

void ViewMapping::startPan(QPoint paintBoxPoint)
{
    // Each panTo measures from this saved rectangle and point rather than from the last move, so
    // rounding does not build up over a drag.
    m_panStartRect = m_viewRect;
    m_panStartPoint = paintBoxPoint;
}

bool ViewMapping::panTo(QPoint p)
{
    // At levels 0 and 1 the view is (nearly) the whole canvas: nothing to pan.
    if (m_zoomLevel < 2)
        return false;
    const int savedH = m_panStartRect.height();
    const int savedW = m_panStartRect.width();
    // Dragging down or right moves the view up or left by the drag distance divided by the factor.
    // The edge is clamped at 0, and the saved height and width are kept when the far edge is
    // pulled back to the canvas.
    int top = std::max(0, m_panStartRect.top - roundHalfEven((p.y() - m_panStartPoint.y()) / m_zoomFactor));
    int left = std::max(0, m_panStartRect.left - roundHalfEven((p.x() - m_panStartPoint.x()) / m_zoomFactor));
    int bottom = top + savedH;
    if (CanvasHeight < bottom) {
        bottom = CanvasHeight;
        top = bottom - savedH;
    }
    int right = left + savedW;
    if (CanvasWidth < right) {
        right = CanvasWidth;
        left = right - savedW;
    }
    m_viewRect = {left, top, right, bottom};
    return true;
}

QRect ViewMapping::sourceRect() const
{
    if (m_zoomLevel == 0)
        return canvasBounds();
    const Ltrb &v = m_viewRect;
    // The intersection keeps the reported part within the canvas bounds.
    return QRect(v.left, v.top, v.width(), v.height()).intersected(canvasBounds());
}
