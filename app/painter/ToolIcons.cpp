/*
 * Draws each glyph by hand with antialiasing on a transparent 32-pixel square and wraps the pixmap
 * in a QIcon. forTool maps a tool id to its glyph. Every glyph starts from a dark grey, 2-pixel,
 * round-capped pen with no brush, and a case changes the pen or brush only for its own shapes.
 * Each call paints a new pixmap; nothing is cached.
 */
#include "painter/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ToolIcons {

namespace {

// All glyph coordinates lie in this 32x32 box, and the Redo mirror uses it as the width to flip
// across.
constexpr int Size = 32;

void drawGlyph(QPainter &p, Glyph glyph)
{
    const QColor ink(40, 40, 40);
    // The default stroke for every glyph. A case that wants a fill or a dashed outline changes the
    // brush or pen before drawing its shapes.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Pencil:
        p.drawPolygon(QPolygon({{8, 24}, {22, 10}, {26, 14}, {12, 28}, {6, 28}}));
        p.drawLine(20, 12, 24, 16);
        break;
    case Glyph::Eraser:
        p.setBrush(QColor(240, 150, 170));
        p.drawPolygon(QPolygon({{6, 20}, {18, 8}, {27, 17}, {15, 29}, {11, 29}}));
        p.drawLine(12, 14, 21, 23);
        break;
    case Glyph::Arrows:
        p.drawLine(6, 26, 24, 8);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({{26, 6}, {16, 9}, {23, 16}}));
        break;
    case Glyph::Pen: {
        QPainterPath nib;
        nib.moveTo(16, 28);
        nib.lineTo(9, 14);
        nib.lineTo(16, 4);
        nib.lineTo(23, 14);
        nib.closeSubpath();
        p.drawPath(nib);
        p.drawLine(16, 14, 16, 27);
        break;
    }
    case Glyph::RulingPen:
        p.drawLine(13, 4, 13, 22);
        p.drawLine(19, 4, 19, 22);
        p.drawLine(13, 22, 16, 28);
        p.drawLine(19, 22, 16, 28);
        p.drawLine(4, 29, 28, 29);
        break;
    case Glyph::Contour:
        // A dashed outline stands for a region rather than a solid shape; the oval selection uses
        // dots to differ from it.
        p.setPen(QPen(ink, 2, Qt::DashLine));
        p.drawEllipse(QRect(5, 7, 22, 18));
        break;
    case Glyph::Fill:
        p.setBrush(QColor(90, 140, 220));
        p.drawPolygon(QPolygon({{6, 16}, {16, 6}, {26, 16}, {16, 26}}));
        p.drawLine(27, 20, 27, 26);
        break;
    case Glyph::ColourReplace:
        p.setBrush(QColor(220, 60, 60));
        p.drawRect(5, 5, 12, 12);
        p.setBrush(QColor(60, 160, 80));
        p.drawRect(15, 15, 12, 12);
        break;
    case Glyph::BoxSelect:
        p.setPen(QPen(ink, 2, Qt::DashLine));
        p.drawRect(5, 7, 22, 18);
        break;
    case Glyph::OvalSelect:
        p.setPen(QPen(ink, 2, Qt::DotLine));
        p.drawEllipse(QRect(4, 7, 24, 18));
        break;
    case Glyph::Picker:
        p.drawLine(7, 25, 18, 14);
        p.setBrush(ink);
        p.drawEllipse(QRect(18, 5, 9, 9));
        p.drawLine(5, 27, 7, 25);
        break;
    case Glyph::Hand:
        // Four fingers 4 pixels apart, at x 9, 13, 17 and 21. The outer two (i 0 and 3) start 4
        // pixels lower, at y 10 instead of 6.
        for (int i = 0; i < 4; ++i)
            p.drawLine(9 + 4 * i, 17, 9 + 4 * i, 6 + (i == 0 || i == 3 ? 4 : 0));
        // Qt takes arc angles in sixteenths of a degree, so this is a half turn starting at 180
        // degrees: the lower half of the ellipse, which forms the palm.
        p.drawArc(QRect(7, 12, 18, 16), 180 * 16, 180 * 16);
        p.drawLine(7, 20, 4, 15);
        break;
    case Glyph::Clear:
        p.drawRect(7, 7, 18, 18);
        p.drawLine(10, 10, 22, 22);
        p.drawLine(22, 10, 10, 22);
        break;
    case Glyph::Undo:
    case Glyph::Redo: {
        // Redo is Undo mirrored. Translating by Size and scaling x by -1 maps x to 32 - x, so the
        // arrowhead at x 6..13 moves to 19..26.
        if (glyph == Glyph::Redo) {
            p.translate(Size, 0);
            p.scale(-1, 1);
        }
        // Starts at -90 degrees (the bottom) and sweeps 180 counter-clockwise, giving the right
        // half of the ellipse as the curved arrow shaft.
        p.drawArc(QRect(8, 9, 18, 16), -90 * 16, 180 * 16);
        p.drawLine(17, 25, 11, 25);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({{6, 9}, {13, 4}, {13, 14}}));
        break;
    }
    case Glyph::Save:
        p.drawRect(6, 6, 20, 20);
        p.drawRect(11, 6, 10, 7);
        p.drawRect(10, 18, 12, 8);
        break;
    case Glyph::Layers:
        p.setBrush(QColor(255, 255, 255));
        p.drawPolygon(QPolygon({{4, 20}, {16, 14}, {28, 20}, {16, 26}}));
        // The upper sheet is grey with alpha 180, so the white lower sheet shows through where the
        // two overlap.
        p.setBrush(QColor(200, 200, 200, 180));
        p.drawPolygon(QPolygon({{4, 12}, {16, 6}, {28, 12}, {16, 18}}));
        break;
    case Glyph::CurrentMode:
        p.setPen(QPen(QColor(30, 130, 50), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({{6, 17}, {13, 24}, {26, 8}}));
        break;
    case Glyph::Merge:
        p.drawLine(6, 6, 16, 16);
        p.drawLine(26, 6, 16, 16);
        p.drawLine(16, 16, 16, 27);
        p.drawLine(11, 22, 16, 27);
        p.drawLine(21, 22, 16, 27);
        break;
    }
}

} // namespace

QIcon icon(Glyph glyph)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, glyph);
    // Ends painting before the pixmap is handed to the icon, so the painter is no longer active on
    // it.
    p.end();
    return QIcon(pixmap);
}

QIcon forTool(ToolId tool)
{
    switch (tool) {
    case ToolId::ColorPicker:
        return icon(Glyph::Picker);
    case ToolId::Pencil:
        return icon(Glyph::Pencil);
    case ToolId::Contour:
        return icon(Glyph::Contour);
    case ToolId::Fill:
        return icon(Glyph::Fill);
    case ToolId::BoxSelect:
        return icon(Glyph::BoxSelect);
    case ToolId::OvalSelect:
        return icon(Glyph::OvalSelect);
    case ToolId::Eraser:
        return icon(Glyph::Eraser);
    case ToolId::Hand:
        return icon(Glyph::Hand);
    case ToolId::ColourReplace:
        return icon(Glyph::ColourReplace);
    case ToolId::Arrows:
        return icon(Glyph::Arrows);
    case ToolId::Pen:
        return icon(Glyph::Pen);
    case ToolId::RulingPen:
        return icon(Glyph::RulingPen);
    }
    // A value that matches none of the cases gets an empty icon. Glyphs such as Clear, Undo or
    // Save are not tools and are reached only through icon.
    return QIcon();
}

} // namespace ToolIcons
