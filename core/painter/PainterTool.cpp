/*
 * Base tool behaviour: press, release, leave and abandon do nothing, and a move drags any grabbed
 * selection or pasted frame, repaints, then records the pointer.
 */
#include "painter/PainterTool.h"

#include "painter/ToolContext.h"

void PainterTool::press(ToolContext &, const PointerSample &) {}

void PainterTool::move(ToolContext &context, const PointerSample &s)
{
    const QPoint c = context.canvasPoint(s);
    context.dragSelection(s);
    context.refresh();
    // Runs after the refresh and only counts during a button-down drag without Ctrl, so hovering
    // never moves the start of the next Ctrl-line.
    context.trackPointer(c);
}

void PainterTool::release(ToolContext &, const PointerSample &) {}

void PainterTool::leave(ToolContext &) {}

void PainterTool::abandon() {}
