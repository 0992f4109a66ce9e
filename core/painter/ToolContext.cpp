/*
 * Lets a move drag the selection, and repaints the whole view only when the selection's paint-box
 * rectangle actually changed.
 */
#include "painter/ToolContext.h"

#include "painter/Selection.h"
#include "painter/ToolSettings.h"

bool ToolContext::dragSelection(const PointerSample &s)
{
    const Ltrb before = selection().paintBoxRect();
    const bool took = selection().drag(s.position, settings().currentTool(), pointer().ctrlAtPress);
    if (selection().paintBoxRect() != before)
        redrawWholeView(); // the outline moved
    return took;
}
