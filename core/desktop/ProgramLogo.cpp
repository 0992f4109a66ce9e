/*
 * Draws the program's logo from one Layout, either painted into a square transparent image or
 * written as SVG text with the same rectangles and colours. Layout derives every measure from the
 * width, so both outputs scale together.
 */
#include "desktop/ProgramLogo.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

#include <algorithm>

namespace {

const QColor Outline(0x30, 0x30, 0x30);
const QColor Paper(0xfa, 0xf7, 0xf0);
const QColor FrameColors[] = {QColor(0x30, 0x8c, 0xc6), QColor(0x5a, 0xa8, 0x5c), QColor(0xe0, 0x8a, 0x2c)};

// One set of measures for the raster and the vector picture, so the icons
// at every size and the one in the window are the same drawing.
struct Layout
{
    explicit Layout(int width)
    {
        // The sheet keeps A-series proportions, standing in a square picture.
        const qreal sheetWidth = width * 0.94;
        // The divisor is close to the square root of two; at width 256 the sheet is about 240.6
        // wide and 170.2 high, placed 7.68 from the left and about 42.9 from the top.
        const qreal sheetHeight = sheetWidth / 1.4142857142857144;
        sheet = QRectF((width - sheetWidth) / 2, (width - sheetHeight) / 2, sheetWidth, sheetHeight);
        // The outline never drops below one pixel, so small icons keep a visible edge: 1 at width
        // 32, 4 at width 256.
        outline = std::max(1.0, width / 64.0);
        corner = width / 40.0;
        const qreal gap = sheetWidth / 28;
        // Four gaps, one at each side and two between frames, leave three equal frames per row and
        // column; at width 256 a gap is about 8.59 and a frame about 68.8 by 45.3.
        const qreal frameWidth = (sheetWidth - 4 * gap) / 3;
        const qreal frameHeight = (sheetHeight - 4 * gap) / 3;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                frames[row * 3 + col] = QRectF(sheet.left() + gap + col * (frameWidth + gap),
                                               sheet.top() + gap + row * (frameHeight + gap), frameWidth, frameHeight);
    }
    // Frame i sits at row i/3 and column i%3, and their sum mod 3 picks the colour, so frame 4
    // gets FrameColors[2] and neighbours in a row or column never share a colour.
    static const QColor &colorOf(int frame) { return FrameColors[(frame / 3 + frame % 3) % 3]; }

    QRectF sheet;
    qreal outline = 1;
    qreal corner = 0;
    QRectF frames[9];
};

// QByteArray::number writes a dot whatever the locale, which the SVG numbers need.
QByteArray number(qreal value)
{
    return QByteArray::number(value, 'f', 3);
}

} // namespace

QImage ProgramLogo::image(int width)
{
    const Layout layout(width);
    QImage picture(width, width, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Outline, layout.outline));
    p.setBrush(Paper);
    p.drawRoundedRect(layout.sheet, layout.corner, layout.corner);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        p.setBrush(Layout::colorOf(i));
        p.drawRect(layout.frames[i]);
    }
    return picture;
}

QByteArray ProgramLogo::svg(int width)
{
    const Layout layout(width);
    const QByteArray size = QByteArray::number(width);
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                      + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + ' ' + size + "\">\n";
    text += "  <rect x=\"" + number(layout.sheet.x()) + "\" y=\"" + number(layout.sheet.y()) + "\" width=\""
            + number(layout.sheet.width()) + "\" height=\"" + number(layout.sheet.height()) + "\" rx=\""
            + number(layout.corner) + "\" fill=\"" + Paper.name().toLatin1() + "\" stroke=\""
            + Outline.name().toLatin1() + "\" stroke-width=\"" + number(layout.outline) + "\"/>\n";
    for (int i = 0; i < 9; ++i) {
        const QRectF &f = layout.frames[i];
        text += "  <rect x=\"" + number(f.x()) + "\" y=\"" + number(f.y()) + "\" width=\"" + number(f.width())
                + "\" height=\"" + number(f.height()) + "\" fill=\"" + Layout::colorOf(i).name().toLatin1() + "\"/>\n";
    }
    text += "</svg>\n";
    return text;
}
