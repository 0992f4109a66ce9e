#pragma once

#include "painter/PainterTool.h"

// The colour-replacement tool: a click gives every pixel of the active
// layer similar to the clicked one the fill colour at the tool's opacity,
// written as is, not blended. With a box or oval selected, only pixels
// fully inside it change; a pasted picture's frame lets nothing change.
class ColourReplaceTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;
};
