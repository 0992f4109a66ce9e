#pragma once

#include "painter/ToolId.h"

#include <QtGlobal>

// Width and alpha of one freehand stroke step for the pen tools.
struct StrokeStyle
{
    float width = 1;
    quint32 alpha = 255;

    // Without pressure the three pen tools draw alike: width = size, alpha =
    // opacity. With pressure the pencil varies width and alpha, the pen
    // width only, the ruling pen neither. `scaleX` is canvas pixels
    // per paint-box pixel.
    static StrokeStyle forTool(ToolId tool, int size, int opacity, double pressure, bool pressureAvailable,
                               double scaleX);
};
