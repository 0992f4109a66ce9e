#pragma once

#include "painter/ArrowShape.h"
#include "painter/CanvasGeometry.h"
#include "painter/Selection.h"

#include <QRegion>

// The paint-box pixels the window draws over the view: a selection outline
// (a one-pixel pen) and an arrow preview (a pen as wide as the tool size).
// Thin bands along the lines rather than their bounding boxes, so that a
// large rubber band or a long arrow moved by a pixel repaints a few strips,
// not the whole area it spans.
namespace OverlayRegion {

QRegion outline(SelectionShape shape, const Ltrb &rect);
QRegion arrow(const ArrowShape &arrow, int size);

} // namespace OverlayRegion
