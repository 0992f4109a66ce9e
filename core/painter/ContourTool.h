#pragma once

#include "painter/ContourTracer.h"
#include "painter/PainterTool.h"

// The contour tool: a click outlines the region of similar colour around it
// in the pen colour, as wide as the tool size. With a box or oval selected,
// the click outlines the selection's figure instead, wherever it is.
class ContourTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;

private:
    void outlineRegion(ToolContext &context, QPoint click);

    ContourTracer m_tracer;
};
