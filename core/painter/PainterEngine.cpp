/*
 * Runs the painter's raster work behind a window: two layers, a veiled copy of the first for
 * tracing-paper mode, the composition built from them, and a view image sampled from that
 * composite. A press picks the current tool as the gesture, moves and the release go to it, and
 * each release pushes an undo snapshot of the active layer. Every layer change goes through
 * changed(), which records a canvas-dirty rectangle and tells the undo ring. refresh() recomposes
 * only that rectangle and adds the view pixels it touched to m_viewDirty, together with the
 * overlay areas found by trackOverlays(). The window collects that sum with takeViewDirty().
 */
#include "painter/PainterEngine.h"

#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "formats/PictureSaver.h"
#include "painter/PixelOps.h"
#include "painter/ToolContext.h"

#include <QCoreApplication>

using namespace PixelOps;

namespace {
QString saveFailurePrefix()
{
    // The prefix runGuarded puts before a save failure's message; it is translated under the
    // PainterEngine context on each call.
    return QCoreApplication::translate("PainterEngine", "Что-то не так при сохранении картинки: \r");
}
} // namespace

// The engine's parts as the tools reach them.
class PainterEngine::Context final : public ToolContext
{
public:
    // Tools reach the engine's members only through these references and the overrides below, so a
    // tool never holds the engine itself.
    explicit Context(PainterEngine &engine)
        : ToolContext(engine.m_coverage, engine.m_view, engine.m_settings, engine.m_selection, engine.m_pointer)
        , m_engine(engine)
    {
    }

    // Asked on each call, so a tool follows a tracing-mode switch made after it was created.
    PainterLayer &activeLayer() override { return m_engine.active(); }
    bool drawsOnFirstLayer() const override { return m_engine.drawsOnFirst(); }
    // Routed through changed(), so a tool's edit both dirties the composite and reaches the undo
    // ring.
    void layerChanged(const QRect &canvasRect) override { m_engine.changed(canvasRect); }
    void refresh() override { m_engine.refresh(); }
    void viewMoved() override { m_engine.reconfigureView(); }
    void setNotice(const QString &text) override { m_engine.m_notice = text; }

private:
    PainterEngine &m_engine;
};

// The first layer starts opaque white, the second transparent, and the tracing copy white.
PainterEngine::PainterEngine(QSize paintBoxSize)
    : m_view(paintBoxSize)
    , m_first(OpaqueWhite)
    , m_second(TransparentWhite)
    , m_tracing(OpaqueWhite)
    , m_selection(m_view, m_coverage)
    , m_context(std::make_unique<Context>(*this))
{
    m_undo.setLastAction(UndoRing::Action::Undo);
    // The view image is configured before repaintAll, so the full recompose lands in an image of
    // the paint box's size.
    reconfigureView();
    repaintAll();
}

PainterEngine::~PainterEngine() = default;

// ---------------------------------------------------------------- opening

void PainterEngine::openPicture(const QImage &picture)
{
    // The mode is set first so that mergeVisible takes its FirstLayerOnly case: the first layer is
    // kept and only the second is cleared.
    m_tracingMode = TracingMode::FirstLayerOnly;
    mergeVisibleLayers(); // with the first layer alone: only clears the second layer
    m_first.fill(OpaqueWhite);
    m_second.fill(TransparentWhite);
    m_tracing.fill(OpaqueWhite);
    // With a null picture the first layer stays the white fill above.
    if (!picture.isNull())
        m_first.assignPicture(picture);
    m_selection.setPasting(false);
    m_pasted.reset();
    m_selection.clear();
    // Any tool still holding a press from the last opening is abandoned.
    endGesture();
    m_pointer.buttonDown = false;
    m_pointer.pressureAvailable = false;
    // A new opening starts unchanged: closing it untouched asks nothing,
    // whatever the previous opening was left with.
    m_pictureModified = false;
    // The merge restarted the ring from the first layer; it is now filled from the new picture.
    m_undo.fillFrom(m_first);
    repaintAll();
}

// ---------------------------------------------------------------- view

void PainterEngine::resizePaintBox(QSize size)
{
    // Nothing else changes when m_view reports no resize.
    if (!m_view.resize(size))
        return;
    m_selection.clear();
    m_selection.setPasting(false);
    reconfigureView();
    refresh();
}

void PainterEngine::wheel(QPoint pos, int notches)
{
    // Each notch is its own zoom step at pos; for example, -3 zooms out three times. The selection
    // is cleared after any step that leaves the zoom level above 0.
    for (int i = 0; i < std::abs(notches); ++i) {
        m_view.wheelNotch(pos, notches > 0);
        if (m_view.zoomLevel() > 0)
            m_selection.clear();
    }
    // Reconfigured once, after all the notches.
    reconfigureView();
    refresh();
}

void PainterEngine::reconfigureView()
{
    // The view image is resampled from the composite and redrawn in full only when configure
    // reports a change.
    if (m_viewImage.configure(m_view.paintBoxSize(), m_view.sourceRect())) {
        m_viewImage.update(m_composition.image(), canvasBounds());
        redrawWholeView();
    }
}

// ---------------------------------------------------------------- pointer

void PainterEngine::press(const PointerSample &s)
{
    if (s.button == Qt::RightButton)
        return;
    // Any other button's press marks the picture modified, even when the tool then draws nothing.
    m_undo.setLastAction(UndoRing::Action::Point);
    m_pictureModified = true;
    endGesture();
    m_selection.resetPressFlags();
    takePressure(s);
    const QPoint c = m_view.scalePoint(s.position);
    // An armed picker takes the press without becoming the gesture, so the release calls no tool's
    // release.
    if (m_settings.pickerArmed()) {
        m_tools.colourPicker().press(*m_context, s);
        return;
    }
    m_pointer.buttonDown = true;
    m_pointer.ctrlAtPress = s.modifiers & Qt::ControlModifier;
    // The gesture is fixed at the press, so changing tools mid-drag does not redirect the move or
    // the release.
    m_gesture = &m_tools.tool(m_settings.currentTool());
    m_gesture->press(*m_context, s);
    // While a paste is being placed, the press may also grab the pasted picture, whatever the
    // tool.
    if (m_selection.pasting())
        SelectionTool::grabPastedPicture(*m_context, s);
    m_pointer.previous = c;
    refresh();
}

void PainterEngine::move(const PointerSample &s)
{
    takePressure(s);
    // With no gesture (hovering, or after a picker press), moves go to the current tool.
    PainterTool &tool = m_gesture ? *m_gesture : m_tools.tool(m_settings.currentTool());
    tool.move(*m_context, s);
    // Only the overlays are tracked here; the composite is rebuilt when a tool calls refresh
    // through the context.
    trackOverlays();
}

void PainterEngine::release(const PointerSample &s)
{
    takePressure(s);
    if (m_gesture) {
        m_gesture->release(*m_context, s);
        m_gesture = nullptr;
    }
    // A grabbed selection lets go whatever tool dragged it.
    m_selection.endDrag();
    m_pointer.buttonDown = false;
    refresh();
    // Taken after refresh, on every release, of whichever layer is active now.
    m_undo.push(active());
}

void PainterEngine::leave()
{
    // The gesture is kept, so a later release still reaches the tool.
    if (m_gesture)
        m_gesture->leave(*m_context);
}

void PainterEngine::endGesture()
{
    if (m_gesture)
        m_gesture->abandon();
    m_gesture = nullptr;
}

// ---------------------------------------------------------------- layers

void PainterEngine::setTracingMode(TracingMode mode)
{
    m_tracingMode = mode;
    tracingModeChanged();
}

void PainterEngine::mergeVisibleLayers()
{
    // mergeVisible leaves the mode at FirstLayerOnly, so the ring restarts from the first layer.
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
    // Each case makes the first layer look as that mode showed it. In TracingPaper, for example,
    // the first layer is veiled with VeilColor and the second is drawn over it; in SecondLayerOnly
    // the first becomes plain white under the second.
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
    // The second layer is emptied in every case.
    m_second.fill(TransparentWhite);
    m_tracingMode = TracingMode::FirstLayerOnly;
    changed(canvasBounds());
}

void PainterEngine::restartUndoRing()
{
    // The tracing copy shares the first layer's bands until the veil writes make them its own.
    m_undo.restart(activeLayer());
    m_tracing.copyFrom(m_first);
    m_tracing.veil(VeilColor);
}

// ---------------------------------------------------------------- commands

void PainterEngine::clearPictureOrSelection()
{
    // The snapshot comes before the clear, so the clear can be undone.
    m_undo.push(activeLayer());
    const Ltrb r = m_selection.canvasRect();
    // For a selection of left 10, top 20, right 50, bottom 60: rx = 20, ry = 20, and the disc's
    // centre is (30, 40).
    const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
    const SelectionShape shape = m_selection.shape();
    if (shape == SelectionShape::Oval)
        m_coverage.fillPath(Shapes::disc(QPointF(r.left + rx, r.top + ry), rx, ry));
    else if (shape != SelectionShape::None)
        m_coverage.fillPath(Shapes::rect(r.left, r.top, r.right, r.bottom));

    if (shape == SelectionShape::None) {
        // With no selection the whole active layer is refilled.
        active().fill(drawsOnFirst() ? OpaqueWhite : TransparentWhite);
        changed(canvasBounds());
    } else {
        if (drawsOnFirst())
            m_first.paint(m_coverage, OpaqueWhite, 255);
        else
            m_second.erase(m_coverage);
        changed(m_coverage.rect());
        // The coverage is emptied so that the next shape starts from nothing.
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
    // The paint-box extent times the view scale, rounded half to even: 100 paint-box pixels at
    // scale 1.5 give 150.
    const int w = roundHalfEven((sel.right - sel.left) * m_view.scaleX());
    const int h = roundHalfEven((sel.bottom - sel.top) * m_view.scaleY());
    // The box shape is set before the size check, so even an empty result leaves a box selection.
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
        // Each output row samples the source row at its centre: with sh = 10 and h = 5, y = 0
        // gives top + 1 and y = 4 gives top + 9. qint64 keeps the product from overflowing.
        const int sy = src.top + int((qint64(2 * y + 1) * sh) / (2 * h));
        if (sy < 0 || sy >= CanvasHeight)
            continue;
        // Only the first layer is read, whatever the tracing mode.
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
    // The copy comes first; after it the selection is a box, and that box is what the clear works
    // on.
    const QImage picture = copySelection();
    clearPictureOrSelection();
    return picture;
}

void PainterEngine::paste(const QImage &picture)
{
    if (picture.isNull())
        return;
    m_selection.setPasting(true);
    m_settings.selectTool(ToolId::Hand);
    // The picture sits at the canvas origin at its own size, until the frame moves or stretches
    // it.
    m_pasted.set(picture);
    m_selection.set(SelectionShape::Pasted, {0, 0, picture.width(), picture.height()});
    redrawWholeView();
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
    redrawWholeView();
    refresh();
}

void PainterEngine::dropPaste()
{
    if (!m_selection.pasting())
        return;
    m_selection.setPasting(false);
    m_selection.clear();
    redrawWholeView();
    refresh();
}

void PainterEngine::clearSelection()
{
    if (m_selection.shape() == SelectionShape::None && !m_selection.pasting())
        return;
    m_selection.setPasting(false);
    m_selection.clear();
    redrawWholeView();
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
    // Every step runs under the guard; the result is runGuarded's.
    return runGuarded(dialogs, saveFailurePrefix(), [&] {
        // The ring holds snapshots of the layer that was active; once the
        // second layer is merged away they would land on the first layer, so
        // the ring starts again from the saved picture.
        const bool ringHeldSecondLayer = !drawsOnFirst();
        mergeVisible(flattenAs);
        if (ringHeldSecondLayer)
            restartUndoRing();
        repaintAll();
        // What is written is the first layer after the merge.
        PictureSaver::writePicture(m_first.image(), pictureFileName);
        PictureSaver::writeThumbnail(m_first.image(), ProjectLayout::thumbnailPath(projectFolderPath, pictureFileName));
        // Reached only after both writes have returned.
        m_pictureModified = false;
    });
}

// ---------------------------------------------------------------- composition

Composition::Sources PainterEngine::sources() const
{
    // pasted and pasteRect stay unset here; refresh adds them only while a paste is being placed.
    Composition::Sources s;
    s.mode = m_tracingMode;
    s.first = &m_first;
    s.second = &m_second;
    s.tracing = &m_tracing;
    return s;
}

void PainterEngine::changed(const QRect &canvasRect)
{
    // Clipped to the canvas before it dirties anything or reaches the ring.
    const QRect r = canvasRect.intersected(canvasBounds());
    m_canvasDirty |= r;
    m_undo.layerChanged(r);
}

void PainterEngine::refresh()
{
    trackOverlays();
    // The pasted picture is part of the composite: where it was and where it
    // is now must both be rebuilt.
    const Ltrb pasteRect = m_selection.canvasRect();
    // Empty when nothing is being pasted, so a dropped or committed paste dirties its old area.
    const QRect nowShown = m_selection.pasting() ? PastedPicture::targetPixels(pasteRect).intersected(canvasBounds())
                                               : QRect();
    // Both areas are dirtied only when the shown area moved; a paste that stays put costs nothing.
    if (nowShown != m_shownPaste) {
        m_canvasDirty |= m_shownPaste;
        m_canvasDirty |= nowShown;
        m_shownPaste = nowShown;
    }
    // With nothing dirty, m_viewDirty keeps only what trackOverlays added.
    if (m_canvasDirty.isEmpty())
        return;
    Composition::Sources s = sources();
    if (m_selection.pasting()) {
        s.pasted = &m_pasted;
        s.pasteRect = &pasteRect;
    }
    m_composition.compose(s, m_canvasDirty);
    // The view image reports which paint-box pixels its update touched; they add to the pending
    // sum.
    m_viewDirty |= m_viewImage.update(m_composition.image(), m_canvasDirty);
    m_canvasDirty = QRect();
}

void PainterEngine::repaintAll()
{
    m_canvasDirty = canvasBounds();
    // The paste area is forgotten so that it is compared afresh; the canvas is already wholly
    // dirty.
    m_shownPaste = QRect();
    refresh();
    // The whole view is marked, even where the update touched less.
    redrawWholeView();
}

void PainterEngine::redrawWholeView() { m_viewDirty = m_viewImage.image().rect(); }

QRect PainterEngine::overlayBounds() const
{
    QRect bounds;
    if (m_selection.shape() != SelectionShape::None) {
        // A rubber band may be unnormalised; the outline's pen is one pixel.
        const Ltrb &r = m_selection.paintBoxRect();
        // The rectangle is normalised, then grown by 2 around the one-pixel pen.
        bounds = QRect(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                       QPoint(std::max(r.left, r.right), std::max(r.top, r.bottom)))
                     .adjusted(-2, -2, 2, 2);
    }
    if (arrowing()) {
        // The preview is stroked with the tool size as its pen width; mitred
        // corners of the head reach out up to that width.
        const ArrowShape arrow = arrowPreview();
        // The tool size, at least 3, plus 2: size 10 reaches 12 pixels on each side.
        const int reach = std::max(m_settings.size(), 3) + 2;
        bounds |= (arrow.head.boundingRect() | QRect(arrow.shaftFrom, arrow.shaftTo).normalized())
                      .adjusted(-reach, -reach, reach, reach);
    }
    return bounds;
}

PainterEngine::OverlayKey PainterEngine::overlayKey() const
{
    OverlayKey key;
    key.shape = m_selection.shape();
    key.rect = m_selection.paintBoxRect();
    key.arrowing = arrowing();
    if (key.arrowing) {
        const ArrowShape arrow = arrowPreview();
        key.arrowFrom = arrow.shaftFrom;
        // The head's first point when there is a head, otherwise the shaft's end.
        key.arrowTo = arrow.head.isEmpty() ? arrow.shaftTo : arrow.head.first();
        // The size is only recorded while arrowing, so changing it with no arrow shown repaints
        // nothing.
        key.size = m_settings.size();
    }
    return key;
}

// Called after every pointer step. One rectangle round the old and the new
// place: a single blit costs less than repainting many thin strips.
void PainterEngine::trackOverlays()
{
    const OverlayKey key = overlayKey();
    // An unchanged key repaints nothing, however often the pointer moves.
    if (key == m_shownOverlayKey)
        return;
    const QRect now = overlayBounds();
    // The old and new areas are joined into one rectangle and clipped to the view image.
    m_viewDirty |= (now | m_shownOverlays).intersected(m_viewImage.image().rect());
    m_shownOverlays = now;
    m_shownOverlayKey = key;
}

QRect PainterEngine::takeViewDirty()
{
    // Handed out once; the next call starts from empty.
    const QRect r = m_viewDirty;
    m_viewDirty = QRect();
    return r;
}
