#include "painter/StrokeStyle.h"

#include "painter/CanvasGeometry.h"
#include "painter/ToolSettings.h"

#include <algorithm>

StrokeStyle StrokeStyle::forTool(ToolId tool, int size, int opacity, double pressure, bool pressureAvailable,
                                 double scaleX)
{
    double factor = 16;
    // Pressure outside 0..1 comes only from a misreporting device.
    pressure = std::clamp(pressure, 0.0, 1.0);
    double w = size * 0.5 / scaleX * (1 + 24 * pressure);
    if (!pressureAvailable) {
        w = 2.0 * size;
        pressure = 1.0;
        factor = 1;
    }
    StrokeStyle style;
    style.width = float(w * 0.5);
    // opacity x pressure x 16 overshoots 255 for most pressures; it saturates
    // to full opacity instead of wrapping round to a faint stroke.
    style.alpha = quint32(std::clamp(roundHalfEven(opacity * pressure * factor), 0, 255));
    if (tool == ToolId::Pen) {
        style.alpha = quint32(opacity);
    } else if (tool == ToolId::RulingPen) {
        style.width = float(size);
        style.alpha = quint32(opacity);
    }
    return style;
}
