/*
 * Both entries hand the press position and the current tool to Selection::press, which decides
 * between grabbing and starting a box or oval band.
 */
#include "painter/SelectionTool.h"

#include "painter/Selection.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"

void SelectionTool::press(ToolContext &context, const PointerSample &s)
{
    context.selection().press(s.position, context.settings().currentTool());
}

void SelectionTool::grabPastedPicture(ToolContext &context, const PointerSample &s)
{
    context.selection().press(s.position, context.settings().currentTool());
}
