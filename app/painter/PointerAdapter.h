#pragma once

#include "painter/PointerSample.h"

#include <QPointF>
#include <QtGlobal>

class QMouseEvent;
class QTabletEvent;

// Turns the paint box's mouse and tablet events into one stream of pointer
// samples. A pen reports its tip pressure through tablet events; the mouse
// events a system or Qt makes from the same pen are dropped, so every pen
// sample reaches the engine once, and a mouse release counts only for a
// press that was taken. A pen whose device reports no pressure draws as a
// mouse does, and the window says so once per opening.
class PointerAdapter
{
public:
    enum class Phase { None, Press, Move, Release };

    struct Input
    {
        Phase phase = Phase::None;
        PointerSample sample;
        // A second tap of the pen close in time and place to the first: what
        // a double click is to the mouse.
        bool doubleTap = false;
    };

    Input fromMouse(const QMouseEvent &event);
    Input fromTablet(const QTabletEvent &event);

    // A new opening: the devices are looked at again.
    void reset();

    // True once after a pen without pressure was used, so the window can
    // tell the user when the stroke has ended.
    bool takeNoPressureNotice();

    bool penDown() const { return m_penDown; }

private:
    bool isDoubleTap(const QTabletEvent &event);

    bool m_penDown = false;
    Qt::MouseButtons m_mouseTaken; // mouse buttons whose press went to the engine
    quint64 m_lastTapTime = 0;
    QPointF m_lastTapAt;
    bool m_tapArmed = false; // the last pen press may be the first of a double tap
    bool m_tabletSeen = false;
    bool m_noticeDue = false;
    bool m_noticeGiven = false;
};
