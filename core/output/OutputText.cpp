/*
 * Draws the text of pages and frames through calls that share one pattern. Each call returns at
 * once for empty text. Each drawing call sets the font, a black pen and the background through a
 * TextState guard, so the painter's state is restored on return. drawBlock gets its line breaks
 * from GridPageRenderer::wrapAround and places the lines itself. alignedBox measures where
 * drawAligned puts a line, so that drawBlock can keep clear of it.
 */
#include "output/OutputText.h"

#include "render/GridPageRenderer.h"

#include <QFontMetrics>
#include <QPainter>

namespace OutputText {

namespace {
// Sets font, pen and background for one call and restores them after it.
class TextState
{
public:
    TextState(QPainter &painter, const QFont &font, Background background) : m_painter(painter)
    {
        // Saving first lets the destructor undo the font, pen and background, and also any clip a
        // caller adds after this.
        m_painter.save();
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.setBackground(Qt::white);
        // The white background is painted behind the glyphs only in opaque mode.
        m_painter.setBackgroundMode(background == Background::White ? Qt::OpaqueMode : Qt::TransparentMode);
    }
    ~TextState() { m_painter.restore(); }
    TextState(const TextState &) = delete;
    TextState &operator=(const TextState &) = delete;

private:
    QPainter &m_painter;
};
} // namespace

void drawAt(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font, Background background)
{
    if (text.isEmpty())
        return;
    const TextState state(painter, font, background);
    const QFontMetrics metrics(font);
    // drawText takes a baseline point, so the ascent is added to turn `topLeft` into the text's
    // top edge.
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void drawAligned(QPainter &painter, const QRect &rect, int alignment, const QString &text, const QFont &font,
                 Background background)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    const TextState state(painter, font, background);
    // The clip stops a line longer than rect from spilling out; the guard undoes it together with
    // the rest of the state.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, alignment | Qt::TextSingleLine, text);
}

QRect alignedBox(const QRect &rect, int alignment, const QString &text, const QFont &font)
{
    if (text.isEmpty() || rect.isEmpty())
        return QRect();
    // Clipped to rect so that the box matches what drawAligned can show; with nothing to draw the
    // result is an empty rect.
    return QFontMetrics(font).boundingRect(rect, alignment | Qt::TextSingleLine, text).intersected(rect);
}

void drawBlock(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, Background background,
               const QRect &keepClear)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    // Wrapping uses the font passed in and runs before the guard changes the painter.
    const QStringList lines = GridPageRenderer::wrapAround(text, font, rect, keepClear);
    const TextState state(painter, font, background);
    painter.setClipRect(rect, Qt::IntersectClip);
    const QFontMetrics metrics(font);
    // The first baseline sits one ascent below the top, and each later line one line spacing
    // lower.
    int y = rect.top() + metrics.ascent();
    for (const QString &line : lines) {
        painter.drawText(QPoint(rect.left(), y), line);
        y += metrics.lineSpacing();
    }
}

} // namespace OutputText
