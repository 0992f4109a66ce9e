/*
 * Handles a fill-tool click. Without a selection, the flood fill at the click returns the
 * rectangle it changed. With a selection, the selection's filled figure is rasterised into the
 * shared coverage, painted in the brush colour at the tool's opacity, reported, and then cleared.
 */
#include "painter/FillTool.h"

#include "painter/CoverageCanvas.h"
#include "painter/PainterLayer.h"
#include "painter/Selection.h"
#include "painter/SelectionFigure.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"

void FillTool::press(ToolContext &context, const PointerSample &s)
{
    const ToolSettings &settings = context.settings();
    const quint32 alpha = quint32(settings.opacity());
    if (context.selection().shape() == SelectionShape::None) {
        context.layerChanged(m_flood.fill(context.activeLayer(), context.canvasPoint(s), settings.brushColor(), alpha,
                                          settings.tolerance()));
        return;
    }
    CoverageCanvas &coverage = context.coverage();
    if (!SelectionFigure::rasterise(coverage, context.selection(), SelectionFigure::Style::Filled, 0))
        return;
    context.activeLayer().paint(coverage, settings.brushColor(), alpha);
    context.layerChanged(coverage.rect());
    coverage.clear();
}
