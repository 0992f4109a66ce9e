/*
 * Handles the arrow tool's pointer events. press records the start, move tracks the end for the
 * preview, and release rasterises the shaft and head through the coverage canvas into the active
 * layer.
 */
#include "painter/ArrowTool.h"

#include "painter/CoverageCanvas.h"
#include "painter/PainterLayer.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"
#include "painter/ViewMapping.h"

void ArrowTool::press(ToolContext &, const PointerSample &s)
{
    m_arrowing = true;
    m_from = m_to = s.position;
}

// The drag only moves the preview: the previous point stays where the
// press was.
void ArrowTool::move(ToolContext &context, const PointerSample &s)
{
    if (!m_arrowing) {
        // Without a press in progress, the base tool's move handling runs instead.
        PainterTool::move(context, s);
        return;
    }
    m_to = s.position;
    context.redrawWholeView(); // the preview is drawn over the view
}

void ArrowTool::release(ToolContext &context, const PointerSample &s)
{
    if (!m_arrowing)
        return;
    m_arrowing = false;
    const ToolSettings &settings = context.settings();
    const int size = settings.size();
    // The start is kept in paint-box pixels and mapped to the canvas here, while the tip comes
    // from the release sample, not from the last moved point.
    const ArrowShape arrow = ArrowShape::between(context.view().scalePoint(m_from), context.canvasPoint(s), size);
    CoverageCanvas &coverage = context.coverage();
    PainterLayer &layer = context.activeLayer();
    // The shaft and head are painted onto the layer in two passes, each followed by its own
    // layerChanged; the coverage is cleared only once both are on the layer.
    coverage.strokeLineAliased(arrow.shaftFrom, arrow.shaftTo, size);
    layer.paint(coverage, settings.penColor(), 255);
    context.layerChanged(coverage.rect());
    coverage.fillPolygonWithOutline(QPolygonF(arrow.head), size);
    layer.paint(coverage, settings.penColor(), 255);
    context.layerChanged(coverage.rect());
    coverage.clear();
    context.redrawWholeView();
}
