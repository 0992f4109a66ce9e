#pragma once

#include <QPoint>

// What the engine keeps between pointer events for every tool: the tools
// share one previous point (a Ctrl-click with a pen draws a line from
// wherever the last press or drag ended, whatever tool made it) and the
// pressure of the latest event.
struct PointerState
{
    // Canvas pixels: the last press, or the last drag step without Ctrl.
    QPoint previous;
    // A press the tools took (the colour picker's does not count) awaits
    // its release.
    bool buttonDown = false;
    bool ctrlAtPress = false;
    // The pen tip's pressure (0..1) when the device reports one.
    double pressure = 1.0;
    bool pressureAvailable = false;
};
