#pragma once

#include "painter/ArrowShape.h"
#include "painter/Composition.h"
#include "painter/ContourTracer.h"
#include "painter/CoverageCanvas.h"
#include "painter/FloodFill.h"
#include "painter/PainterLayer.h"
#include "painter/PastedPicture.h"
#include "painter/PointerSample.h"
#include "painter/Selection.h"
#include "painter/ToolSettings.h"
#include "painter/UndoRing.h"
#include "painter/ViewImage.h"
#include "painter/ViewMapping.h"

#include <QImage>
#include <QString>

class Dialogs;

// The painter's raster engine, free of any window: the two layers and their
// tracing modes, the composition shown on screen, the tools, the selection,
// the undo ring and the picture save. A window drives it event by event and
// shows viewImage(); after each call, takeViewDirty() tells which part of
// the paint box changed.
class PainterEngine
{
public:
    // White with alpha 88: the tracing veil over the first layer in mode 3.
    static constexpr quint32 VeilColor = 0x58FFFFFFu;
    static constexpr int MergeTag = 5;

    explicit PainterEngine(QSize paintBoxSize = QSize(1014, 716));

    // --- opening ---------------------------------------------------------
    // What happens each time the painter is opened on a frame: mode 1, fresh
    // layers, `picture` (or white when null) on the first layer, the undo
    // ring filled with it.
    void openPicture(const QImage &picture);

    // --- view --------------------------------------------------------------
    void resizePaintBox(QSize size);
    // Positive notches zoom in at `pos`, negative ones zoom out.
    void wheel(QPoint pos, int notches);

    // --- pointer -------------------------------------------------------------
    void press(const PointerSample &s);
    void move(const PointerSample &s);
    void release(const PointerSample &s);
    // The pointer left the paint box: a stroke ends without its closing step.
    void leave();

    // --- tools and layers --------------------------------------------------
    ToolSettings &tools() { return m_tools; }
    const ToolSettings &tools() const { return m_tools; }
    void selectTool(int n) { m_tools.selectTool(n); }
    // A tracing-mode menu item by its tag: 1..4 switch the mode, anything
    // else merges what is visible into the first layer.
    void MenuItemKalka1Click(int tag);

    // --- commands ------------------------------------------------------------
    void actClearPictureOrRectExecute();
    // The selection's part of the first layer as a picture (null when there
    // is no selection). Copy makes the selection a box.
    QImage CopyPictureExecute();
    QImage CutPictureExecute();
    void PastePictureExecute(const QImage &picture);
    // Double click or Enter: a pasted picture lands on the first layer.
    void PaintBox1DblClick();
    // Delete while placing a pasted picture drops it.
    void dropPaste();
    bool undo();
    bool redo();
    // Flattens by `mode` (1..4, the save dialog's line + 1), writes the
    // picture by its extension and the 425 x 300 thumbnail into
    // images/tub of the project. Failures are reported through `dialogs`;
    // whatever was written before the failure stays.
    bool SavePictureSave(Dialogs &dialogs, int mode, const QString &pictureFileName,
                         const QString &projectFolderPath);

    // --- state ---------------------------------------------------------------
    int KalkaMode() const { return m_kalkaMode; }
    const PainterLayer &FirstLayer() const { return m_first; }
    const PainterLayer &SecondLayer() const { return m_second; }
    const PainterLayer &TracingCopy() const { return m_tracing; }
    const PainterLayer &activeLayer() const { return m_kalkaMode == 1 ? m_first : m_second; }
    const QImage &composite() const { return m_composition.image(); }
    const QImage &viewImage() const { return m_viewImage.image(); }
    QRect takeViewDirty();
    const ViewMapping &view() const { return m_view; }
    const Selection &selection() const { return m_selection; }
    const UndoRing &undoRing() const { return m_undo; }
    bool PictureModified() const { return m_pictureModified; }
    bool stroking() const { return m_stroking; }
    // The arrow being dragged, in paint-box pixels, for the window to preview.
    bool arrowing() const { return m_arrowing; }
    ArrowShape arrowPreview() const;
    // A text for the window caption after a long operation gave up.
    const QString &notice() const { return m_notice; }
    void clearNotice() { m_notice.clear(); }

    // Rebuilds the whole composition and view; partial updates must give the
    // same pixels.
    void repaintAll();

private:
    PainterLayer &active() { return m_kalkaMode == 1 ? m_first : m_second; }
    void toDrawPencil(QPoint to, bool closed);
    void drawArrowOnLayer(QPoint from, QPoint to);
    void PaintBox1FillAndSelect(QPoint c);
    void PaintBox1FillByColor(QPoint c);
    void pickColour(QPoint c);
    void MergeVisible(int previousMode);
    void ResetUndoRing();
    void changed(const QRect &canvasRect);
    void refresh();
    void reconfigureView();
    Composition::Sources sources() const;

    ToolSettings m_tools;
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
    FloodFill m_flood;
    ContourTracer m_tracer;

    int m_kalkaMode = 1;
    bool m_pictureModified = false;
    QString m_notice;

    // Stroke state.
    QPoint m_prev;           // canvas
    QPoint m_down;           // paint box
    QPoint m_arrowEnd;       // paint box
    bool m_buttonDown = false;
    bool m_ctrl = false, m_shift = false, m_alt = false;
    bool m_stroking = false;
    bool m_arrowing = false;
    bool m_panning = false;
    double m_pressure = 1.0;
    bool m_pressureAvailable = false;

    // Composition bookkeeping.
    QRect m_canvasDirty;
    QRect m_viewDirty;
    QRect m_shownPaste; // canvas pixels the pasted picture covers on the composite
};
