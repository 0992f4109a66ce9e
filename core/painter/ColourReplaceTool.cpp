/*
 * Turns the current selection into a mask on the coverage canvas, then has ColourReplacement
 * rewrite the active layer and reports the changed area.
 */
#include "painter/ColourReplaceTool.h"

#include "painter/ColourReplacement.h"
#include "painter/CoverageCanvas.h"
#include "painter/PixelOps.h"
#include "painter/Selection.h"
#include "painter/ToolContext.h"
#include "painter/ToolSettings.h"

void ColourReplaceTool::press(ToolContext &context, const PointerSample &s)
{
    const Selection &selection = context.selection();
    const ToolSettings &settings = context.settings();
    CoverageCanvas &coverage = context.coverage();
    const QImage *mask = nullptr;
    if (selection.shape() != SelectionShape::None) {
        // Only pixels fully inside the shape may change.
        const Ltrb r = selection.canvasRect();
        if (selection.shape() == SelectionShape::Box) {
            // The edges are shifted by half a pixel before the box is filled, so the box covers
            // whole pixels from left up to right.
            coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right - 0.5, r.bottom - 0.5), false);
        } else if (selection.shape() == SelectionShape::Oval) {
            // The centre is rounded half to even to whole pixels while the radii stay fractional:
            // left 10, right 15 gives centre x 10 + round(2.5) = 12 and radius 2.5.
            const QPointF mid(r.left + roundHalfEven((r.right - r.left) * 0.5),
                              r.top + roundHalfEven((r.bottom - r.top) * 0.5));
            coverage.fillPath(Shapes::disc(mid, (r.right - r.left) * 0.5, (r.bottom - r.top) * 0.5));
        } else {
            // Any other selection shape returns before anything changes.
            return;
        }
        // replaceRow treats only mask value 255 as inside, so partly covered edge pixels keep
        // their colour.
        mask = &coverage.plane();
    }
    // The opacity becomes the alpha byte of the written pixel.
    const quint32 pixel = PixelOps::withAlpha(settings.brushColor(), quint32(settings.opacity()));
    context.layerChanged(ColourReplacement::apply(context.activeLayer(), mask, context.canvasPoint(s), pixel,
                                                  settings.tolerance()));
    // Cleared only after apply, because the mask points into the coverage plane.
    coverage.clear();
}
