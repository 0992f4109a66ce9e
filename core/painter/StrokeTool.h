#pragma once

#include "painter/PainterTool.h"

#include <QPoint>

// The freehand tools: pencil, pen, ruling pen and eraser. A drag draws
// segment by segment from the previous point; each segment's open end is a
// notch the next one fills, so joints do not double the alpha. With Ctrl
// held, a pen click draws one straight line from the previous point. The
// eraser paints white on the first layer (it has no transparency) and
// clears discs to transparency on the second.
class StrokeTool final : public PainterTool
{
public:
    void press(ToolContext &context, const PointerSample &s) override;
    void move(ToolContext &context, const PointerSample &s) override;
    void release(ToolContext &context, const PointerSample &s) override;
    // Leaving the paint box ends the stroke without its closing step.
    void leave(ToolContext &) override { m_stroking = false; }
    void abandon() override { m_stroking = false; }

    bool stroking() const { return m_stroking; }

private:
    void strokeTo(ToolContext &context, QPoint to, bool closed);

    bool m_stroking = false;
};
