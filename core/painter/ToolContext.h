#pragma once

#include "painter/PointerSample.h"
#include "painter/PointerState.h"
#include "painter/ViewMapping.h"

#include <QPoint>
#include <QRect>
#include <QString>

class CoverageCanvas;
class PainterLayer;
class Selection;
class ToolSettings;

// The painter engine as its tools see it: what they draw on and read, and
// how they tell the engine what changed. The engine keeps the layers, the
// composition and the undo ring; a tool only reports the canvas pixels it
// changed and the engine does the rest. The parts every pointer event reads
// are plain references, so a stroke step pays no call for them.
class ToolContext
{
public:
    ToolContext(CoverageCanvas &coverage, ViewMapping &view, ToolSettings &settings, Selection &selection,
                PointerState &pointer)
        : m_coverage(coverage)
        , m_view(view)
        , m_settings(settings)
        , m_selection(selection)
        , m_pointer(pointer)
    {
    }

    // The scratch plane shapes are rasterised on; a tool clears it after use.
    CoverageCanvas &coverage() { return m_coverage; }
    ViewMapping &view() { return m_view; }
    ToolSettings &settings() { return m_settings; }
    Selection &selection() { return m_selection; }
    PointerState &pointer() { return m_pointer; }

    // The layer drawn on: the first when it is shown alone, else the second.
    virtual PainterLayer &activeLayer() = 0;
    virtual bool drawsOnFirstLayer() const = 0;

    // Canvas pixels of the active layer that may have changed: they are
    // composed again at the next refresh and the undo ring learns of them.
    virtual void layerChanged(const QRect &canvasRect) = 0;
    // Rebuilds the composition and the view where anything changed.
    virtual void refresh() = 0;
    // The view's canvas part moved (panning).
    virtual void viewMoved() = 0;
    // Something the window draws over the view (an outline, a preview)
    // moved, so the whole paint box needs repainting.
    virtual void redrawWholeView() = 0;
    // A text for the window caption after a long operation gave up.
    virtual void setNotice(const QString &text) = 0;

    QPoint canvasPoint(const PointerSample &s) const { return m_view.scalePoint(s.position); }
    // The selection or a pasted picture being placed follows a drag when
    // the pointer grabbed it. Returns whether it took the move.
    bool dragSelection(const PointerSample &s);
    // A drag step moves the start of the next Ctrl-line; hovering does not,
    // nor does a drag that began with Ctrl held.
    void trackPointer(QPoint canvasPoint)
    {
        if (!m_pointer.ctrlAtPress && m_pointer.buttonDown)
            m_pointer.previous = canvasPoint;
    }

protected:
    ~ToolContext() = default;

private:
    CoverageCanvas &m_coverage;
    ViewMapping &m_view;
    ToolSettings &m_settings;
    Selection &m_selection;
    PointerState &m_pointer;
};
