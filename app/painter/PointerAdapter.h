#pragma once

#include "painter/PointerSample.h"

class QMouseEvent;
class QTabletEvent;

// Turns the paint box's mouse and tablet events into one stream of pointer
// samples. A pen reports its tip pressure through tablet events; the mouse
// events a system or Qt makes from the same pen are dropped, so every pen
// sample reaches the engine once. A pen whose device reports no pressure
// draws as a mouse does, and the window says so once per opening.
class PointerAdapter
{
public:
    enum class Phase { None, Press, Move, Release };

    struct Input
    {
        Phase phase = Phase::None;
        PointerSample sample;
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
    bool m_penDown = false;
    bool m_tabletSeen = false;
    bool m_noticeDue = false;
    bool m_noticeGiven = false;
};
