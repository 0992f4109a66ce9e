/*
 * Pans the view while a drag that began with a press is held, unless the move is taken by
 * dragSelection.
 */
#include "painter/HandTool.h"

#include "painter/ToolContext.h"
#include "painter/ViewMapping.h"

void HandTool::press(ToolContext &context, const PointerSample &s)
{
    m_panning = true;
    context.view().startPan(s.position);
}

void HandTool::move(ToolContext &context, const PointerSample &s)
{
    const QPoint c = context.canvasPoint(s); // where the pointer was before the view moved
    const bool took = context.dragSelection(s);
    if (m_panning && !took && context.view().panTo(s.position))
        context.viewMoved();
    context.refresh();
    context.trackPointer(c);
}
