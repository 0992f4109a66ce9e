#pragma once

#include "painter/CanvasGeometry.h"
#include "painter/PainterEngine.h"
#include "painter/PixelOps.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <initializer_list>

// Helpers shared by the painter tests. With a paint box of the canvas size,
// paint-box and canvas points coincide, so tests speak in canvas pixels.
namespace fixture {

inline QSize canvasSize() { return QSize(CanvasWidth, CanvasHeight); }

inline PointerSample at(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier, double pressure = 1.0,
                        bool tablet = false)
{
    PointerSample s;
    s.position = QPoint(x, y);
    s.modifiers = mods;
    s.pressure = pressure;
    s.pressureAvailable = tablet;
    return s;
}

// Press at the first point, move through the middle ones, release at the last.
inline void drag(PainterEngine &e, std::initializer_list<QPoint> points, Qt::KeyboardModifiers mods = Qt::NoModifier,
                 double pressure = 1.0, bool tablet = false)
{
    const QPoint *p = points.begin();
    e.press(at(p->x(), p->y(), mods, pressure, tablet));
    for (++p; p != points.end(); ++p)
        e.move(at(p->x(), p->y(), mods, pressure, tablet));
    const QPoint last = *(points.end() - 1);
    e.release(at(last.x(), last.y(), mods, pressure, tablet));
}

inline void click(PainterEngine &e, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) { drag(e, {p, p}, mods); }

inline void useTool(PainterEngine &e, ToolId tool, int size = 5, int opacity = 255)
{
    e.selectTool(tool);
    e.toolSettings().setSize(size);
    e.toolSettings().setOpacity(opacity);
}

// A white canvas-sized picture with something drawn on it.
template <typename Draw>
QImage picture(Draw draw)
{
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    draw(p);
    return im;
}

inline QImage whitePicture()
{
    return picture([](QPainter &) {});
}

// An engine opened on `pic` with paint-box pixels equal to canvas pixels.
inline void open(PainterEngine &e, const QImage &pic = whitePicture())
{
    e.resizePaintBox(canvasSize());
    e.openPicture(pic);
}

inline int countPixels(const PainterLayer &layer, const QRect &area, quint32 value, bool inside = true)
{
    int n = 0;
    for (int y = 0; y < CanvasHeight; ++y) {
        const quint32 *row = layer.row(y);
        for (int x = 0; x < CanvasWidth; ++x)
            if (area.contains(x, y) == inside && row[x] == value)
                ++n;
    }
    return n;
}

} // namespace fixture
