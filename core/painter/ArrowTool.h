#pragma once

#include "painter/ArrowShape.h"
#include "painter/PainterTool.h"

// The arrow tool: a drag shows a preview (drawn by the window over the
// view) and the release draws the arrow opaque and without anti-aliasing,
// in the pen colour, with the tool size as its pen width.
class ArrowTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;
    void move(ToolContext &context, const PointerSample &s) override;
    void release(ToolContext &context, const PointerSample &s) override;
    void abandon() override { m_arrowing = false; }

    bool arrowing() const { return m_arrowing; }
    // The arrow being dragged, in paint-box pixels.
    ArrowShape preview(int size) const { return ArrowShape::between(m_from, m_to, size); }

private:
    bool m_arrowing = false;
    QPoint m_from; // paint box
    QPoint m_to;   // paint box
};
