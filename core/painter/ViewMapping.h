#pragma once

#include "painter/CanvasGeometry.h"

#include <QPoint>
#include <QSize>

// Maps paint-box points to canvas points and keeps zoom and pan: the view
// shows either the whole canvas or viewRect() of it, stretched to the paint
// box.
class ViewMapping
{
public:
    static constexpr int MaxZoomLevel = 54;

    explicit ViewMapping(QSize paintBoxSize);

    // Returns false (and keeps the scale factors) for an empty paint box.
    bool resize(QSize paintBoxSize);
    QSize paintBoxSize() const { return m_size; }

    QPoint scalePoint(QPoint p) const;
    Ltrb mapRectToCanvas(const Ltrb &r) const;

    // One wheel notch at paint-box point `pos`: up zooms in, down zooms out.
    void wheelNotch(QPoint pos, bool up);

    void startPan(QPoint paintBoxPoint);
    // Returns true when the view moved.
    bool panTo(QPoint paintBoxPoint);

    // The canvas part the paint box shows.
    QRect sourceRect() const;

    // Canvas pixels per paint-box pixel.
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    int zoomLevel() const { return m_zoomLevel; }
    double zoomFactor() const { return m_zoomFactor; }
    // The canvas part shown while zoomed in.
    const Ltrb &viewRect() const { return m_viewRect; }

private:
    int toCanvasX(double v) const;
    int toCanvasY(double v) const;

    QSize m_size;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    int m_zoomLevel = 0;
    double m_zoomFactor = 1.0;
    Ltrb m_viewRect;
    Ltrb m_panStartRect;
    QPoint m_panStartPoint;
};
