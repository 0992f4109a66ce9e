#include "painter/ToolContext.h"

#include "painter/PointerState.h"
#include "painter/Selection.h"
#include "painter/ToolSettings.h"
#include "painter/ViewMapping.h"

QPoint ToolContext::canvasPoint(const PointerSample &s) { return view().scalePoint(s.position); }

bool ToolContext::dragSelection(const PointerSample &s)
{
    const Ltrb before = selection().paintBoxRect();
    const bool took = selection().drag(s.position, settings().currentTool(), pointer().ctrlAtPress);
    if (selection().paintBoxRect() != before)
        redrawWholeView(); // the outline moved
    return took;
}

void ToolContext::trackPointer(QPoint canvasPoint)
{
    if (!pointer().ctrlAtPress && pointer().buttonDown)
        pointer().previous = canvasPoint;
}
