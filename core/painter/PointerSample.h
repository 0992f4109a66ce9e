#pragma once

#include <QPoint>
#include <Qt>

// One pointer event as the painter sees it, whether it came from a mouse or
// a pen tablet. Positions are paint-box pixels. A mouse reports pressure 1.0
// and no pressure; a tablet pen reports its tip pressure (0..1).
struct PointerSample
{
    QPoint position;
    Qt::MouseButton button = Qt::LeftButton; // the button pressed or released
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    double pressure = 1.0;
    bool pressureAvailable = false;
};
