/*
 * Handles a contour-tool click. Without a selection, it traces the outline of the similar-colour
 * region under the click and strokes it at the tool size. With a selection, it rasterises the
 * selection's figure as an outline. Either way the shape lands on the shared coverage canvas, is
 * painted into the active layer in the pen colour at the tool's opacity, and is then cleared.
 */
#include "painter/ContourTool.h"

#include "painter/CoverageCanvas.h"
#include "painter/PainterLayer.h"
#include "painter/Selection.h"
#include "painter/SelectionFigure.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"

#include <QCoreApplication>

namespace {
QString tooManyPointsNotice()
{
    return QCoreApplication::translate("ContourTool", "Много точек - остановлено");
}
} // namespace

void ContourTool::press(ToolContext &context, const PointerSample &s)
{
    if (context.selection().shape() == SelectionShape::None) {
        outlineRegion(context, context.canvasPoint(s));
        return;
    }
    const ToolSettings &settings = context.settings();
    CoverageCanvas &coverage = context.coverage();
    if (!SelectionFigure::rasterise(coverage, context.selection(), SelectionFigure::Style::Outlined,
                                    settings.toolSize(ToolId::Contour)))
        return;
    context.activeLayer().paint(coverage, settings.penColor(), quint32(settings.opacity()));
    // This must come before clear(), because clear() empties coverage.rect().
    context.layerChanged(coverage.rect());
    coverage.clear();
}

void ContourTool::outlineRegion(ToolContext &context, QPoint click)
{
    const ToolSettings &settings = context.settings();
    PainterLayer &layer = context.activeLayer();
    const ContourTracer::Outline outline = m_tracer.trace(layer, click, settings.tolerance());
    // The tracer has already emptied the points in this case, so the notice is the only result the
    // user sees.
    if (outline.tooManyPoints)
        context.setNotice(tooManyPointsNotice());
    // An off-canvas click, a click outside any region or an isolated pixel leaves fewer than two
    // points, so there is nothing to stroke.
    if (outline.points.size() < 2)
        return;
    CoverageCanvas &coverage = context.coverage();
    coverage.strokePolyline(QPolygonF(outline.points), settings.size());
    layer.paint(coverage, settings.penColor(), quint32(settings.opacity()));
    coverage.clear();
    // An outline changes a thin band, not its whole bounding box: rebuild
    // the view piece by piece along it.
    constexpr int PointsPerPiece = 32;
    // Half the stroke width plus room for its soft edge: a size of 10 gives a margin of 8.
    const int margin = settings.size() / 2 + 3;
    for (int i = 0; i < outline.points.size(); i += PointsPerPiece) {
        // Each piece takes one point more than the step, so neighbouring pieces share an end and
        // no segment between them is missed.
        const QPolygon piece = outline.points.mid(i, PointsPerPiece + 1);
        context.layerChanged(piece.boundingRect().adjusted(-margin, -margin, margin, margin));
        context.refresh();
    }
}
