#pragma once

#include "painter/PointerAdapter.h"
#include "painter/ToolId.h"

#include <QWidget>

class Dialogs;
class PainterEngine;
class QPainter;

// `PaintBox1`: shows the engine's view image and feeds the engine the
// pointer. It owns no pixels: after every engine call it repaints only the
// rectangle the engine reports changed, by one unscaled copy from the view
// image, and draws the selection outline and the arrow preview over it.
// Mouse and pen arrive as one stream of samples (PointerAdapter).
class PaintBox : public QWidget
{
    Q_OBJECT
public:
    PaintBox(PainterEngine &engine, Dialogs &dialogs, QWidget *parent = nullptr);

    // A new opening: the devices are looked at again.
    void reset();
    // Repaints what the engine reports changed since the last call.
    void showChanges();

    const PointerAdapter &pointer() const { return m_pointer; }

    // What a failed press says before the error's text: fill, contour and
    // colour replacement name themselves.
    static QString pressFailurePrefix(ToolId tool, bool pickerArmed);

Q_SIGNALS:
    // A press went to the engine (the picture counts as modified).
    void pressed();
    // A gesture ended.
    void released();
    // A right click's release: the paint box's menu is wanted at `globalPos`.
    void menuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void take(const PointerAdapter::Input &in, const QPointF &globalPos);
    void press(const PointerSample &s);
    void move(const PointerSample &s);
    void release(const PointerSample &s, const QPointF &globalPos);
    // `PaintBox1DblClick`: a pasted picture lands where it is.
    void commitPaste();
    void updateCursor(QPoint at);
    void drawOverlays(QPainter &p) const;

    PainterEngine &m_engine;
    Dialogs &m_dialogs;
    PointerAdapter m_pointer;
    bool m_buttonDown = false;
    int m_wheelRest = 0; // eighths of a degree not yet worth a notch
    // Translated once per window, not on every pointer move: the language
    // is set before any window is built and stays for the run.
    const QString m_pointerFailure;
};
