#include "painter/PainterEngine.h"
#include "document/FrameCell.h"

#include "painter/ColourReplacement.h"
#include "painter/PictureSaver.h"
#include "painter/PixelOps.h"
#include "painter/StrokeStyle.h"
#include "shell/Guard.h"

using namespace PixelOps;

namespace {
const QString SaveFailurePrefix = QStringLiteral("Что-то не так при сохранении картинки: \r");
const QString TooManyPointsNotice = QStringLiteral("Много точек - остановлено");
constexpr int TolerancePerSize = 10;

QPointF centre(QPoint p) { return QPointF(p); }
} // namespace

PainterEngine::PainterEngine(QSize paintBoxSize)
    : m_view(paintBoxSize)
    , m_first(OpaqueWhite)
    , m_second(TransparentWhite)
    , m_tracing(OpaqueWhite)
    , m_selection(m_view, m_coverage)
{
    m_undo.setLastAction(UndoRing::Action::Undo);
    reconfigureView();
    repaintAll();
}

// ---------------------------------------------------------------- opening

void PainterEngine::openPicture(const QImage &picture)
{
    m_tracingMode = TracingMode::FirstLayerOnly;
    mergeVisibleLayers(); // with the first layer alone: only clears the second layer
    m_first.fill(OpaqueWhite);
    m_second.fill(TransparentWhite);
    m_tracing.fill(OpaqueWhite);
    if (!picture.isNull())
        m_first.assignPicture(picture);
    m_selection.setPasting(false);
    m_pasted.reset();
    m_selection.clear();
    m_stroking = m_arrowing = m_panning = m_buttonDown = false;
    m_pressureAvailable = false;
    m_undo.fillFrom(m_first);
    repaintAll();
}

// ---------------------------------------------------------------- view

void PainterEngine::resizePaintBox(QSize size)
{
    if (!m_view.resize(size))
        return;
    m_selection.clear();
    m_selection.setPasting(false);
    reconfigureView();
    refresh();
}

void PainterEngine::wheel(QPoint pos, int notches)
{
    for (int i = 0; i < std::abs(notches); ++i) {
        m_view.wheelNotch(pos, notches > 0);
        if (m_view.zoomLevel() > 0)
            m_selection.clear();
    }
    reconfigureView();
    refresh();
}

void PainterEngine::reconfigureView()
{
    if (m_viewImage.configure(m_view.paintBoxSize(), m_view.sourceRect())) {
        m_viewImage.update(m_composition.image(), canvasBounds());
        m_viewDirty = m_viewImage.image().rect();
    }
}

ArrowShape PainterEngine::arrowPreview() const
{
    return ArrowShape::between(m_down, m_arrowEnd, m_tools.size());
}

// ---------------------------------------------------------------- pointer

void PainterEngine::press(const PointerSample &s)
{
    if (s.button == Qt::RightButton)
        return;
    m_undo.setLastAction(UndoRing::Action::Point);
    m_pictureModified = true;
    m_arrowing = m_stroking = false;
    m_selection.resetPressFlags();
    m_pressure = s.pressure;
    m_pressureAvailable = s.pressureAvailable;
    const QPoint c = m_view.scalePoint(s.position);
    if (m_tools.pickerArmed()) {
        pickColour(c);
        return;
    }
    m_buttonDown = true;
    m_down = s.position;
    m_arrowEnd = s.position;
    m_alt = s.modifiers & Qt::AltModifier;
    m_ctrl = s.modifiers & Qt::ControlModifier;
    m_shift = s.modifiers & Qt::ShiftModifier;

    switch (m_tools.currentTool()) {
    case ToolId::Pencil:
    case ToolId::Pen:
    case ToolId::RulingPen:
        if (m_ctrl) {
            m_coverage.fillPath(Shapes::segment(centre(m_prev), centre(c), m_tools.size(), true));
            active().paint(m_coverage, m_tools.penColor(), quint32(m_tools.opacity()));
            changed(m_coverage.rect());
            m_coverage.clear();
        } else {
            m_stroking = true;
        }
        break;
    case ToolId::Contour:
        fillOrOutline(c);
        break;
    case ToolId::Fill:
        if (m_selection.shape() == SelectionShape::None)
            changed(m_flood.fill(active(), c, m_tools.brushColor(), quint32(m_tools.opacity()),
                                 TolerancePerSize * m_tools.size()));
        else
            fillOrOutline(c);
        break;
    case ToolId::BoxSelect:
    case ToolId::OvalSelect:
        m_selection.press(s.position, m_tools.currentTool());
        break;
    case ToolId::Eraser:
        m_stroking = true;
        break;
    case ToolId::Hand:
        m_panning = true;
        m_view.startPan(s.position);
        break;
    case ToolId::ColourReplace:
        replaceColour(c);
        break;
    case ToolId::Arrows:
        m_arrowing = true;
        break;
    default:
        break;
    }
    if (m_selection.pasting())
        m_selection.press(s.position, m_tools.currentTool());
    m_prev = c;
    refresh();
}

void PainterEngine::move(const PointerSample &s)
{
    const QPoint c = m_view.scalePoint(s.position);
    m_pressure = s.pressure;
    m_pressureAvailable = s.pressureAvailable;
    if (m_arrowing) {
        m_arrowEnd = s.position;
        m_viewDirty = m_viewImage.image().rect(); // the preview is drawn over the view
        return;
    }
    if (m_stroking) {
        toDrawPencil(c, false);
    } else {
        const Ltrb before = m_selection.paintBoxRect();
        const bool took = m_selection.drag(s.position, m_tools.currentTool(), m_ctrl);
        if (m_selection.paintBoxRect() != before)
            m_viewDirty = m_viewImage.image().rect(); // the outline moved
        if (m_panning && !took && m_view.panTo(s.position))
            reconfigureView();
        refresh();
    }
    // Only a drag moves the start of the next Ctrl-line; hovering does not.
    if (!m_ctrl && m_buttonDown)
        m_prev = c;
}

void PainterEngine::release(const PointerSample &s)
{
    const QPoint u = m_view.scalePoint(s.position);
    m_pressure = s.pressure;
    m_pressureAvailable = s.pressureAvailable;
    if (m_stroking) {
        toDrawPencil(u, true);
        m_stroking = false;
    } else if (m_arrowing) {
        drawArrowOnLayer(m_view.scalePoint(m_down), u);
        m_arrowing = false;
        m_viewDirty = m_viewImage.image().rect();
    }
    const Ltrb before = m_selection.paintBoxRect();
    m_selection.endDrag();
    if (m_selection.paintBoxRect() != before)
        m_viewDirty = m_viewImage.image().rect();
    m_panning = false;
    m_buttonDown = false;
    refresh();
    m_undo.push(active());
    m_alt = m_shift = false;
}

void PainterEngine::leave() { m_stroking = false; }

void PainterEngine::toDrawPencil(QPoint to, bool closed)
{
    const int s = m_tools.size();
    if (m_tools.currentTool() == ToolId::Eraser) {
        if (drawsOnFirst()) {
            // The first layer has no transparency: erasing paints white.
            m_coverage.fillPath(Shapes::segment(centre(m_prev), centre(to), s, true));
            m_first.paint(m_coverage, OpaqueWhite, 255);
        } else {
            // Only the current point is erased, not the segment to it.
            m_coverage.fillPath(Shapes::disc(centre(to), s, s));
            m_second.erase(m_coverage);
        }
    } else {
        const StrokeStyle style = StrokeStyle::forTool(m_tools.currentTool(), s, m_tools.opacity(), m_pressure,
                                                       m_pressureAvailable, m_view.scaleX());
        m_coverage.fillPath(Shapes::segment(centre(m_prev), centre(to), style.width, closed));
        const bool clipped = m_selection.shape() != SelectionShape::None;
        active().paint(m_coverage, m_tools.penColor(), style.alpha, clipped ? &m_selection.mask() : nullptr);
    }
    changed(m_coverage.rect());
    m_coverage.clear();
    refresh();
}

void PainterEngine::drawArrowOnLayer(QPoint from, QPoint to)
{
    // Opaque and not anti-aliased, with a round pen as wide as the tool size.
    const int size = m_tools.size();
    const ArrowShape arrow = ArrowShape::between(from, to, size);
    m_coverage.strokeLineAliased(arrow.shaftFrom, arrow.shaftTo, size);
    active().paint(m_coverage, m_tools.penColor(), 255);
    changed(m_coverage.rect());
    m_coverage.fillPolygonWithOutline(QPolygonF(arrow.head), size);
    active().paint(m_coverage, m_tools.penColor(), 255);
    changed(m_coverage.rect());
    m_coverage.clear();
}

void PainterEngine::pickColour(QPoint c)
{
    if (canvasBounds().contains(c))
        m_tools.takePickedColor(activeLayer().pixel(c.x(), c.y()));
    m_tools.selectTool(m_tools.currentTool());
}

// ---------------------------------------------------------------- areas

void PainterEngine::fillOrOutline(QPoint c)
{
    const ToolId tool = m_tools.currentTool();
    const quint32 alpha = quint32(m_tools.opacity());
    if (m_selection.shape() != SelectionShape::None) {
        const Ltrb r = m_selection.canvasRect();
        const int ry = roundHalfEven((r.bottom - r.top) * 0.5);
        const int rx = roundHalfEven((r.right - r.left) * 0.5);
        const QPointF mid(r.left + rx, r.top + ry);
        const quint32 colour = tool == ToolId::Contour ? m_tools.penColor() : m_tools.brushColor();
        const int width = m_tools.toolSize(ToolId::Contour);
        if (m_selection.shape() == SelectionShape::Box) {
            if (tool == ToolId::Contour)
                m_coverage.strokePath(Shapes::rect(r.left, r.top, r.right, r.bottom), width);
            else // filled, with a 1-pixel outline of the same colour around it
                m_coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5));
        } else if (m_selection.shape() == SelectionShape::Oval) {
            if (tool == ToolId::Contour)
                m_coverage.strokePath(Shapes::disc(mid, rx, ry), width);
            else
                m_coverage.fillPath(Shapes::disc(mid, rx + 0.5, ry + 0.5));
        } else {
            return;
        }
        active().paint(m_coverage, colour, alpha);
        changed(m_coverage.rect());
        m_coverage.clear();
        return;
    }
    if (tool != ToolId::Contour)
        return;
    const ContourTracer::Outline outline = m_tracer.trace(activeLayer(), c, TolerancePerSize * m_tools.size());
    if (outline.tooManyPoints)
        m_notice = TooManyPointsNotice;
    if (outline.points.size() < 2)
        return;
    m_coverage.strokePolyline(QPolygonF(outline.points), m_tools.size());
    active().paint(m_coverage, m_tools.penColor(), alpha);
    m_coverage.clear();
    // An outline changes a thin band, not its whole bounding box: rebuild
    // the view piece by piece along it.
    constexpr int PointsPerPiece = 32;
    const int margin = m_tools.size() / 2 + 3;
    for (int i = 0; i < outline.points.size(); i += PointsPerPiece) {
        const QPolygon piece = outline.points.mid(i, PointsPerPiece + 1);
        changed(piece.boundingRect().adjusted(-margin, -margin, margin, margin));
        refresh();
    }
}

void PainterEngine::replaceColour(QPoint c)
{
    const QImage *mask = nullptr;
    const SelectionShape shape = m_selection.shape();
    if (shape != SelectionShape::None) {
        // Only pixels fully inside the shape may change.
        const Ltrb r = m_selection.canvasRect();
        if (shape == SelectionShape::Box) {
            m_coverage.fillPath(Shapes::rect(r.left - 0.5, r.top - 0.5, r.right - 0.5, r.bottom - 0.5), false);
        } else if (shape == SelectionShape::Oval) {
            const QPointF mid(r.left + roundHalfEven((r.right - r.left) * 0.5),
                              r.top + roundHalfEven((r.bottom - r.top) * 0.5));
            m_coverage.fillPath(Shapes::disc(mid, (r.right - r.left) * 0.5, (r.bottom - r.top) * 0.5));
        } else {
            return; // a pasted picture's frame allows nothing
        }
        mask = &m_coverage.plane();
    }
    const quint32 pixel = withAlpha(m_tools.brushColor(), quint32(m_tools.opacity()));
    changed(ColourReplacement::apply(active(), mask, c, pixel, TolerancePerSize * m_tools.size()));
    m_coverage.clear();
}

// ---------------------------------------------------------------- layers

void PainterEngine::setTracingMode(TracingMode mode)
{
    m_tracingMode = mode;
    tracingModeChanged();
}

void PainterEngine::mergeVisibleLayers()
{
    mergeVisible(m_tracingMode);
    tracingModeChanged();
}

void PainterEngine::applyTracingTag(int tag)
{
    // Menus and files carry numbers; whatever is not a mode merges, so the
    // mode never leaves the four.
    if (const std::optional<TracingMode> mode = tracingModeFromTag(tag))
        setTracingMode(*mode);
    else
        mergeVisibleLayers();
}

void PainterEngine::tracingModeChanged()
{
    restartUndoRing();
    // On the second layer the first stroke after the switch cannot be undone.
    if (!drawsOnFirst())
        m_undo.setCount(0);
    repaintAll();
}

void PainterEngine::mergeVisible(TracingMode shown)
{
    switch (shown) {
    case TracingMode::SecondLayerOnly:
        m_first.fill(OpaqueWhite);
        m_first.drawOver(m_second, canvasBounds());
        break;
    case TracingMode::TracingPaper:
        m_first.veil(VeilColor);
        m_first.drawOver(m_second, canvasBounds());
        break;
    case TracingMode::BothLayers:
        m_first.drawOver(m_second, canvasBounds());
        break;
    case TracingMode::FirstLayerOnly:
        break;
    }
    m_second.fill(TransparentWhite);
    m_tracingMode = TracingMode::FirstLayerOnly;
    changed(canvasBounds());
}

void PainterEngine::restartUndoRing()
{
    m_undo.restart(activeLayer());
    m_tracing.copyFrom(m_first);
    m_tracing.veil(VeilColor);
}

// ---------------------------------------------------------------- commands

void PainterEngine::clearPictureOrSelection()
{
    m_undo.push(activeLayer());
    const Ltrb r = m_selection.canvasRect();
    const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
    const SelectionShape shape = m_selection.shape();
    if (shape == SelectionShape::Oval)
        m_coverage.fillPath(Shapes::disc(QPointF(r.left + rx, r.top + ry), rx, ry));
    else if (shape != SelectionShape::None)
        m_coverage.fillPath(Shapes::rect(r.left, r.top, r.right, r.bottom));

    if (shape == SelectionShape::None) {
        active().fill(drawsOnFirst() ? OpaqueWhite : TransparentWhite);
        changed(canvasBounds());
    } else {
        if (drawsOnFirst())
            m_first.paint(m_coverage, OpaqueWhite, 255);
        else
            m_second.erase(m_coverage);
        changed(m_coverage.rect());
        m_coverage.clear();
    }
    m_pictureModified = true;
    refresh();
}

QImage PainterEngine::copySelection()
{
    m_selection.setPasting(false);
    const Ltrb &sel = m_selection.paintBoxRect();
    if (sel.right < 1)
        return QImage();
    const int w = roundHalfEven((sel.right - sel.left) * m_view.scaleX());
    const int h = roundHalfEven((sel.bottom - sel.top) * m_view.scaleY());
    m_selection.setShape(SelectionShape::Box);
    refresh();
    if (w <= 0 || h <= 0)
        return QImage();

    // Sample the selected canvas part into the whole picture; what lies off
    // the canvas stays white.
    const Ltrb src = m_selection.canvasRect();
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(OpaqueWhite);
    const qint64 sw = src.right - src.left, sh = src.bottom - src.top;
    for (int y = 0; y < h; ++y) {
        const int sy = src.top + int((qint64(2 * y + 1) * sh) / (2 * h));
        if (sy < 0 || sy >= CanvasHeight)
            continue;
        const quint32 *s = m_first.constRow(sy);
        quint32 *d = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = src.left + int((qint64(2 * x + 1) * sw) / (2 * w));
            if (sx >= 0 && sx < CanvasWidth)
                d[x] = s[sx];
        }
    }
    return out;
}

QImage PainterEngine::cutSelection()
{
    const QImage picture = copySelection();
    clearPictureOrSelection();
    return picture;
}

void PainterEngine::paste(const QImage &picture)
{
    if (picture.isNull())
        return;
    m_selection.setPasting(true);
    m_tools.selectTool(ToolId::Hand);
    m_pasted.set(picture);
    m_selection.set(SelectionShape::Pasted, {0, 0, picture.width(), picture.height()});
    m_viewDirty = m_viewImage.image().rect();
    refresh();
}

void PainterEngine::commitPaste()
{
    if (m_selection.shape() == SelectionShape::None)
        return;
    if (m_selection.pasting()) // always onto the first layer, whatever the mode
        changed(m_pasted.drawInto(m_first, m_selection.canvasRect(), canvasBounds()));
    m_selection.setPasting(false);
    m_selection.clear();
    m_viewDirty = m_viewImage.image().rect();
    refresh();
}

void PainterEngine::dropPaste()
{
    if (!m_selection.pasting())
        return;
    m_selection.setPasting(false);
    m_selection.clear();
    m_viewDirty = m_viewImage.image().rect();
    refresh();
}

bool PainterEngine::undo()
{
    QRect r;
    if (!m_undo.undo(active(), &r))
        return false;
    m_canvasDirty |= r; // the ring already knows
    refresh();
    return true;
}

bool PainterEngine::redo()
{
    QRect r;
    if (!m_undo.redo(active(), &r))
        return false;
    m_canvasDirty |= r;
    refresh();
    return true;
}

bool PainterEngine::savePicture(Dialogs &dialogs, TracingMode flattenAs, const QString &pictureFileName,
                                const QString &projectFolderPath)
{
    return runGuarded(dialogs, SaveFailurePrefix, [&] {
        // The ring holds snapshots of the layer that was active; once the
        // second layer is merged away they would land on the first layer, so
        // the ring starts again from the saved picture.
        const bool ringHeldSecondLayer = !drawsOnFirst();
        mergeVisible(flattenAs);
        if (ringHeldSecondLayer)
            restartUndoRing();
        repaintAll();
        PictureSaver::writePicture(m_first.image(), pictureFileName);
        PictureSaver::writeThumbnail(m_first.image(), FrameThumbnailPath(projectFolderPath, pictureFileName));
        m_pictureModified = false;
    });
}

// ---------------------------------------------------------------- composition

Composition::Sources PainterEngine::sources() const
{
    Composition::Sources s;
    s.mode = m_tracingMode;
    s.first = &m_first;
    s.second = &m_second;
    s.tracing = &m_tracing;
    return s;
}

void PainterEngine::changed(const QRect &canvasRect)
{
    const QRect r = canvasRect.intersected(canvasBounds());
    m_canvasDirty |= r;
    m_undo.layerChanged(r);
}

void PainterEngine::refresh()
{
    // The pasted picture is part of the composite: where it was and where it
    // is now must both be rebuilt.
    const Ltrb pasteRect = m_selection.canvasRect();
    const QRect nowShown = m_selection.pasting() ? PastedPicture::targetPixels(pasteRect).intersected(canvasBounds())
                                               : QRect();
    if (nowShown != m_shownPaste) {
        m_canvasDirty |= m_shownPaste;
        m_canvasDirty |= nowShown;
        m_shownPaste = nowShown;
    }
    if (m_canvasDirty.isEmpty())
        return;
    Composition::Sources s = sources();
    if (m_selection.pasting()) {
        s.pasted = &m_pasted;
        s.pasteRect = &pasteRect;
    }
    m_composition.compose(s, m_canvasDirty);
    m_viewDirty |= m_viewImage.update(m_composition.image(), m_canvasDirty);
    m_canvasDirty = QRect();
}

void PainterEngine::repaintAll()
{
    m_canvasDirty = canvasBounds();
    m_shownPaste = QRect();
    refresh();
    m_viewDirty = m_viewImage.image().rect();
}

QRect PainterEngine::takeViewDirty()
{
    const QRect r = m_viewDirty;
    m_viewDirty = QRect();
    return r;
}
