#pragma once

#include "painter/PainterTool.h"

// The box and oval selections, and moving a pasted picture: a press near
// the selection grabs it (its edges resize it, its inside moves it), else
// it starts a rubber band; Ctrl held at the press makes it a square or a
// circle. Dragging and the end of the drag are the engine's for every tool,
// as a grabbed selection follows any tool's drag.
class SelectionTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;

    // While a pasted picture is being placed, a press with any tool may
    // grab its frame: pasting chooses the hand, but the user may switch.
    static void grabPastedPicture(ToolContext &context, const PointerSample &s);
};
