#pragma once

#include "painter/FloodFill.h"
#include "painter/PainterTool.h"

// The fill tool: a click flood-fills the region of similar colour around
// it with the fill colour at the tool's opacity. With a box or oval
// selected, the click fills the selection's figure instead, wherever it is.
class FillTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;

private:
    FloodFill m_flood;
};
