#pragma once

#include "painter/ArrowShape.h"
#include "painter/Composition.h"
#include "painter/CoverageCanvas.h"
#include "painter/PainterLayer.h"
#include "painter/PastedPicture.h"
#include "painter/PointerSample.h"
#include "painter/PointerState.h"
#include "painter/Selection.h"
#include "painter/ToolManager.h"
#include "painter/ToolSettings.h"
#include "painter/TracingMode.h"
#include "painter/UndoRing.h"
#include "painter/ViewImage.h"
#include "painter/ViewMapping.h"

#include <QImage>
#include <QString>
#include <memory>

class Dialogs;

// The painter's raster engine, free of any window: the two layers and their
// tracing modes, the composition shown on screen, the selection, the undo
// ring and the picture save. Pointer events go to the tools (ToolManager)
// through a ToolContext. A window drives the engine event by event and
// shows viewImage(); after each call, takeViewDirty() tells which part of
// the paint box changed.
class PainterEngine
{
public:
    // White with alpha 88: the tracing veil over the first layer in
    // tracing-paper mode.
    static constexpr quint32 VeilColor = 0x58FFFFFFu;

    explicit PainterEngine(QSize paintBoxSize = QSize(1014, 716));
    ~PainterEngine();
    // The selection and the tools hold references into the engine.
    PainterEngine(const PainterEngine &) = delete;
    PainterEngine &operator=(const PainterEngine &) = delete;

    // --- opening -------------------------------------------------------------
    // What happens each time the painter is opened on a frame: the first
    // layer alone, fresh layers, `picture` (or white when null) on the first
    // layer, the undo ring filled with it, and the picture unmodified.
    void openPicture(const QImage &picture);

    // --- view ----------------------------------------------------------------
    void resizePaintBox(QSize size);
    // Positive notches zoom in at `pos`, negative ones zoom out.
    void wheel(QPoint pos, int notches);

    // --- pointer -------------------------------------------------------------
    // The right button never draws (it opens the window's menu), though its
    // release still ends a drag and takes an undo snapshot.
    void press(const PointerSample &s);
    void move(const PointerSample &s);
    void release(const PointerSample &s);
    // The pointer left the paint box: a stroke ends without its closing step.
    void leave();

    // --- tools and layers ----------------------------------------------------
    ToolSettings &toolSettings() { return m_settings; }
    const ToolSettings &toolSettings() const { return m_settings; }
    void selectTool(ToolId id) { m_settings.selectTool(id); }
    // Switching the mode starts the undo ring again from the layer that is
    // now drawn on.
    void setTracingMode(TracingMode mode);
    // Flattens what is visible into the first layer and returns to drawing
    // on it alone; the second layer becomes empty.
    void mergeVisibleLayers();
    // A tracing menu item by its stored tag (see tracingModeFromTag): a mode,
    // or the merge for any other tag.
    void applyTracingTag(int tag);

    // --- commands ------------------------------------------------------------
    // The selection's part of the active layer, or all of it, becomes white
    // on the first layer and transparent on the second.
    void clearPictureOrSelection();
    // The selection's part of the first layer as a picture (null when there
    // is no selection). Copy makes the selection a box.
    QImage copySelection();
    QImage cutSelection();
    // The picture is placed over the canvas's top left corner, to be moved
    // or stretched by its frame; the hand tool is chosen.
    void paste(const QImage &picture);
    // Double click or Enter: a pasted picture lands on the first layer.
    void commitPaste();
    // Delete while placing a pasted picture drops it.
    void dropPaste();
    // No selection any more; a pasted picture still being placed is dropped.
    void clearSelection();
    bool undo();
    bool redo();
    // Flattens what `flattenAs` shows (the save dialog's choice), writes the
    // picture by its extension and the 425 x 300 thumbnail into images/tub
    // of the project. Failures are reported through `dialogs`; whatever was
    // written before the failure stays.
    bool savePicture(Dialogs &dialogs, TracingMode flattenAs, const QString &pictureFileName,
                     const QString &projectFolderPath);

    // --- state ---------------------------------------------------------------
    TracingMode tracingMode() const { return m_tracingMode; }
    const PainterLayer &firstLayer() const { return m_first; }
    const PainterLayer &secondLayer() const { return m_second; }
    // The first layer under the veil, shown in tracing-paper mode.
    const PainterLayer &tracingCopy() const { return m_tracing; }
    // The layer drawn on: the first when it is shown alone, else the second.
    const PainterLayer &activeLayer() const { return drawsOnFirst() ? m_first : m_second; }
    const QImage &composite() const { return m_composition.image(); }
    const QImage &viewImage() const { return m_viewImage.image(); }
    // The paint-box pixels to repaint since the last call: where the view
    // changed, and where the window's overlays (the selection outline, the
    // arrow preview) were and are.
    QRect takeViewDirty();
    const ViewMapping &view() const { return m_view; }
    const Selection &selection() const { return m_selection; }
    const UndoRing &undoRing() const { return m_undo; }
    bool pictureModified() const { return m_pictureModified; }
    bool stroking() const { return m_tools.strokes().stroking(); }
    // The arrow being dragged, in paint-box pixels, for the window to preview.
    bool arrowing() const { return m_tools.arrows().arrowing(); }
    ArrowShape arrowPreview() const { return m_tools.arrows().preview(m_settings.size()); }
    // A text for the window caption after a long operation gave up.
    const QString &notice() const { return m_notice; }
    void clearNotice() { m_notice.clear(); }

    // Rebuilds the whole composition and view; partial updates must give the
    // same pixels.
    void repaintAll();

private:
    class Context;

    bool drawsOnFirst() const { return m_tracingMode == TracingMode::FirstLayerOnly; }
    PainterLayer &active() { return drawsOnFirst() ? m_first : m_second; }
    void takePressure(const PointerSample &s)
    {
        m_pointer.pressure = s.pressure;
        m_pointer.pressureAvailable = s.pressureAvailable;
    }
    void endGesture();
    // `shown` is the mode whose picture is flattened.
    void mergeVisible(TracingMode shown);
    void restartUndoRing();
    void tracingModeChanged();
    void changed(const QRect &canvasRect);
    void refresh();
    void redrawWholeView();
    // The paint-box pixels of what the window draws over the view: the
    // selection outline and the arrow preview.
    QRect overlayBounds() const;
    // Where the overlays were and are now is repainted when they changed.
    void trackOverlays();
    void reconfigureView();
    Composition::Sources sources() const;

    ToolSettings m_settings;
    ViewMapping m_view;
    CoverageCanvas m_coverage;
    PainterLayer m_first;
    PainterLayer m_second;
    PainterLayer m_tracing;
    Composition m_composition;
    ViewImage m_viewImage;
    Selection m_selection;
    PastedPicture m_pasted;
    UndoRing m_undo;
    ToolManager m_tools;
    std::unique_ptr<Context> m_context;

    TracingMode m_tracingMode = TracingMode::FirstLayerOnly;
    bool m_pictureModified = false;
    QString m_notice;

    PointerState m_pointer;
    PainterTool *m_gesture = nullptr; // the tool that took the press, until the release

    // Composition bookkeeping.
    QRect m_canvasDirty;
    QRect m_viewDirty;
    QRect m_shownPaste; // canvas pixels the pasted picture covers on the composite
    // What the overlays were at the last look, and the pixels they covered.
    struct OverlayKey
    {
        SelectionShape shape = SelectionShape::None;
        Ltrb rect;
        bool arrowing = false;
        QPoint arrowFrom, arrowTo;
        int size = 0;
        bool operator==(const OverlayKey &o) const
        {
            return shape == o.shape && rect == o.rect && arrowing == o.arrowing && arrowFrom == o.arrowFrom
                   && arrowTo == o.arrowTo && size == o.size;
        }
    };
    OverlayKey overlayKey() const;
    OverlayKey m_shownOverlayKey;
    QRect m_shownOverlays;
};
