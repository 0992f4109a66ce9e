/*
 * Takes the active layer's colour at the pressed canvas point when that point lies on the canvas.
 */
#include "painter/ColourPickerTool.h"

#include "painter/CanvasGeometry.h"
#include "painter/PainterLayer.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"

void ColourPickerTool::press(ToolContext &context, const PointerSample &s)
{
    ToolSettings &settings = context.settings();
    const QPoint c = context.canvasPoint(s);
    if (canvasBounds().contains(c))
        settings.takePickedColor(context.activeLayer().pixel(c.x(), c.y()));
    // This runs even for a press off the canvas, so the picker disarms whether or not a colour was
    // taken.
    settings.selectTool(settings.currentTool());
}
