#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// The text calls of the sheets and frames. Text is drawn as Unicode text, so
// a printer or a PDF receives characters, not pixels.
namespace OutputText {

enum class Background { Transparent, White };

// One line with its top-left corner at `topLeft`.
void drawAt(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font,
            Background background);

// One line inside `rect`, aligned by `alignment` (Qt::AlignRight | Qt::AlignTop, …).
void drawAligned(QPainter &painter, const QRect &rect, int alignment, const QString &text, const QFont &font,
                 Background background);

// A frame text from the top-left of `rect`: line breaks kept, long lines
// wrapped at word boundaries, "…" where it is cut, nothing outside `rect`.
// Lines beside `keepClear` (the duration's box) end before it.
void drawBlock(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, Background background,
               const QRect &keepClear = QRect());
// Where drawAligned puts `text`: its box inside `rect` (empty for no text).
QRect alignedBox(const QRect &rect, int alignment, const QString &text, const QFont &font);

} // namespace OutputText
