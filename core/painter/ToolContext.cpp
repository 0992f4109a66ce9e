#include "painter/ToolContext.h"

#include "painter/Selection.h"
#include "painter/ToolSettings.h"

// The engine repaints where the outline was and is after the step.
bool ToolContext::dragSelection(const PointerSample &s)
{
    return selection().drag(s.position, settings().currentTool(), pointer().ctrlAtPress);
}
