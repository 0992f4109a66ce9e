/*
 * Freehand drawing: a press either starts a stroke or, for a Ctrl click with a pen tool, draws one
 * straight line at once. Each stroking move rasterises a segment from the shared previous point on
 * the coverage canvas, paints it onto the active layer, reports the changed pixels and clears the
 * coverage. Release draws the closing segment; leave and abandon end the stroke without it.
 */
#include "painter/StrokeTool.h"

#include "painter/CoverageCanvas.h"
#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"
#include "painter/PointerState.h"
#include "painter/Selection.h"
#include "painter/StrokeStyle.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"
#include "painter/ViewMapping.h"

namespace {
// Integer canvas points are used as shape coordinates unchanged.
QPointF centre(QPoint p) { return QPointF(p); }
} // namespace

void StrokeTool::press(ToolContext &context, const PointerSample &s)
{
    ToolSettings &settings = context.settings();
    // The eraser always strokes. Other tools without Ctrl start a stroke; with Ctrl they draw one
    // line from the previous point instead, and no stroke begins.
    if (settings.currentTool() == ToolId::Eraser || !context.pointer().ctrlAtPress) {
        m_stroking = true;
        return;
    }
    CoverageCanvas &coverage = context.coverage();
    coverage.fillPath(Shapes::segment(centre(context.pointer().previous), centre(context.canvasPoint(s)),
                                      settings.size(), true));
    context.activeLayer().paint(coverage, settings.penColor(), quint32(settings.opacity()));
    context.layerChanged(coverage.rect());
    coverage.clear();
}

void StrokeTool::move(ToolContext &context, const PointerSample &s)
{
    if (!m_stroking) {
        // Without a stroke in progress, the move behaves as any tool's: it can drag a grabbed
        // selection.
        PainterTool::move(context, s);
        return;
    }
    const QPoint c = context.canvasPoint(s);
    strokeTo(context, c, false);
    // Recorded only after the segment is drawn, so the next segment starts where this one ended.
    context.trackPointer(c);
}

void StrokeTool::release(ToolContext &context, const PointerSample &s)
{
    if (!m_stroking)
        return;
    // The closing step draws a closed segment end, filling the notch the last open segment left.
    strokeTo(context, context.canvasPoint(s), true);
    m_stroking = false;
}

// The tool is read at every step, as the keyboard may change it mid-stroke.
void StrokeTool::strokeTo(ToolContext &context, QPoint to, bool closed)
{
    const ToolSettings &settings = context.settings();
    const PointerState &pointer = context.pointer();
    CoverageCanvas &coverage = context.coverage();
    const int size = settings.size();
    if (settings.currentTool() == ToolId::Eraser) {
        if (context.drawsOnFirstLayer()) {
            coverage.fillPath(Shapes::segment(centre(pointer.previous), centre(to), size, true));
            // The first layer is painted opaque white at full alpha.
            context.activeLayer().paint(coverage, PixelOps::OpaqueWhite, 255);
        } else {
            // Only the current point is erased, not the segment to it.
            coverage.fillPath(Shapes::disc(centre(to), size, size));
            context.activeLayer().erase(coverage);
        }
    } else {
        const StrokeStyle style = StrokeStyle::forTool(settings.currentTool(), size, settings.opacity(),
                                                       pointer.pressure, pointer.pressureAvailable,
                                                       context.view().scaleX());
        coverage.fillPath(Shapes::segment(centre(pointer.previous), centre(to), style.width, closed));
        const Selection &selection = context.selection();
        // Only pen strokes are clipped to the selection mask; the eraser ignores the selection.
        const bool clipped = selection.shape() != SelectionShape::None;
        context.activeLayer().paint(coverage, settings.penColor(), style.alpha,
                                    clipped ? &selection.mask() : nullptr);
    }
    // The changed rectangle must be reported before the coverage is cleared.
    context.layerChanged(coverage.rect());
    coverage.clear();
    context.refresh();
}
