/*
 * Draws pages of the scene grid. GridMetrics divides the viewport into SceneGrid::Columns equal
 * columns (the last takes the remainder) and rows of rowHeight. GridCellLayout places a cell's
 * text, duration, frame number and page-end circle. GridPageRenderer paints each visible cell with
 * its thumbnail, selection frame and wrapped text. drawView fills the whole view with the
 * grid-line colour first, and each cell leaves its last pixel column and row uncovered as grid
 * lines.
 */
#include "render/GridPageRenderer.h"

#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"
#include "base/Rounding.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace {
// U+2026, the single-character horizontal ellipsis.
const QChar Ellipsis(0x2026);

QColor tint(const QColor &base, const QColor &over)
{
    // Each channel is weighted three parts base to one part over: base 255 with over 0 gives 191.
    const auto mix = [](int a, int b) { return (a * 3 + b) / 4; };
    return QColor(mix(base.red(), over.red()), mix(base.green(), over.green()), mix(base.blue(), over.blue()));
}

QFont sizedFont(int pointSize)
{
    QFont font;
    // Only the point size is set; everything else is QFont's default.
    font.setPointSize(pointSize);
    return font;
}
} // namespace

GridStyle GridStyle::standard()
{
    GridStyle style;
    style.font = sizedFont(12);
    style.pageNumberFont = sizedFont(12);
    return style;
}

GridCellLayout GridCellLayout::of(const QRect &cell, int frameIndex)
{
    GridCellLayout l;
    l.cell = cell;
    // The inner box drops Margin pixels at the right and bottom and never gets a negative size.
    l.inner = QRect(cell.x(), cell.y(), std::max(0, cell.width() - Margin), std::max(0, cell.height() - Margin));
    const int right = l.inner.x() + l.inner.width();
    const int bottom = l.inner.y() + l.inner.height();
    // The text box starts Margin in from the left and top and ends where the inner box ends, so it
    // sits Margin inside on every side.
    l.text = QRect(cell.x() + Margin, cell.y() + Margin, std::max(0, right - cell.x() - Margin),
                   std::max(0, bottom - cell.y() - Margin));
    l.frameNumber = frameIndex + 1;
    // Every FramesPerPage-th frame, counted from 1, ends a page. There the frame number divided by
    // FramesPerPage gives the page number, starting at 1.
    l.pageEnd = l.frameNumber % SceneGrid::FramesPerPage == 0;
    l.pageNumber = l.frameNumber / SceneGrid::FramesPerPage;
    l.number = l.inner;
    if (l.pageEnd) {
        // The circle's side is 5% of the x coordinate of the inner box's right end, taken in view
        // coordinates: a right end at 400 gives a 20-pixel square in the inner box's bottom-right
        // corner.
        const int m = roundHalfEven(right * 0.05);
        l.circle = QRect(right - m, bottom - m, m, m);
        // The circle sits where the number would; both stay readable when
        // the number moves to the circle's left.
        l.number.setRight(std::max(l.inner.left() - 1, l.circle.left() - CircleGap - 1));
    }
    return l;
}

int GridMetrics::columnLeft(int col) const
{
    // Every column starts at a multiple of the truncated base width; only the last column's width
    // differs.
    return col * (viewport.width() / SceneGrid::Columns);
}

int GridMetrics::columnWidth(int col) const
{
    const int base = viewport.width() / SceneGrid::Columns;
    // The last column absorbs the remainder of the division, so the columns together span the
    // whole viewport width.
    return col < SceneGrid::Columns - 1 ? base : viewport.width() - base * (SceneGrid::Columns - 1);
}

QRect GridMetrics::cellRect(int col, int visibleRow) const
{
    // One pixel at the right and bottom of every cell is its grid line.
    return QRect(columnLeft(col), visibleRow * rowHeight, std::max(0, columnWidth(col) - 1),
                 std::max(0, rowHeight - 1));
}

int GridMetrics::visibleRows() const
{
    // Ceiling division counts a partly visible last row: height 250 with rows of 100 gives 3. A
    // zero row height gives 0 rows.
    return rowHeight > 0 ? (viewport.height() + rowHeight - 1) / rowHeight : 0;
}

QPoint GridMetrics::cellAt(const QPoint &pos) const
{
    // Points outside the viewport, or a grid without row height, give (-1, -1).
    if (rowHeight <= 0 || pos.x() < 0 || pos.y() < 0 || pos.x() >= viewport.width() || pos.y() >= viewport.height())
        return {-1, -1};
    // The scan runs from the last column leftward to the first one starting at or before the
    // point.
    int col = SceneGrid::Columns - 1;
    while (col > 0 && pos.x() < columnLeft(col))
        --col;
    // The row is counted in visible rows; the caller adds its top row.
    return {col, pos.y() / rowHeight};
}

GridPageRenderer::GridPageRenderer(ThumbnailCache &cache, GridStyle style) : m_cache(cache), m_style(std::move(style))
{
}

void GridPageRenderer::drawCell(QPainter &painter, const QRect &rect, int frameIndex, const QString &cell,
                                bool selected)
{
    // A selected cell keeps dark text on a light tint: its text must stay
    // readable over a thumbnail, which covers the tint anyway.
    const QColor background = selected ? tint(m_style.background, m_style.highlight) : m_style.background;
    const QColor ink = m_style.text;
    painter.fillRect(rect, background);

    // The cell string is split into text, duration and picture.
    const FrameCell parsed = FrameCell::parse(cell);
    const QString &text = parsed.text;
    const QString &duration = parsed.duration;
    if (parsed.hasDuration) {
        // Only cells with a duration get a thumbnail; a failed lookup leaves the plain background.
        if (const QImage *thumb = m_cache.lookup(frameIndex, parsed.picture, m_projectFolder))
            painter.drawImage(rect, *thumb); // stretched; the aspect ratio is not kept
    }
    if (selected) {
        // The thumbnail covers the selection colour; a frame keeps it visible.
        painter.setPen(QPen(m_style.highlight, 3));
        painter.setBrush(Qt::NoBrush);
        // The inset keeps the 3-pixel frame inside the cell.
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }

    const GridCellLayout l = GridCellLayout::of(rect, frameIndex);
    painter.setFont(m_style.font);
    painter.setPen(ink);
    const QFontMetrics fm(m_style.font);
    const int durationFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    // The duration's box at the inner box's top right is measured first so the text can flow
    // around it. An empty duration gives an empty box and no narrowing.
    const QRect durationBox = duration.isEmpty() ? QRect() : fm.boundingRect(l.inner, durationFlags, duration);
    const QStringList lines = wrapAround(text, m_style.font, l.text, durationBox);
    // The first baseline sits one ascent below the text box's top, and each further line is one
    // line spacing lower.
    int y = l.text.y() + fm.ascent();
    for (const QString &line : lines) {
        painter.drawText(QPoint(l.text.x(), y), line);
        y += fm.lineSpacing();
    }
    if (!duration.isEmpty())
        painter.drawText(l.inner, durationFlags, duration);
    // The frame number is drawn at the bottom right of the number box, which is narrowed on page
    // ends.
    painter.drawText(l.number, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, QString::number(l.frameNumber));

    // A circle side of 0 (a right end under 10) draws no circle.
    if (l.pageEnd && l.circle.width() > 0) {
        painter.setBrush(background);
        painter.setPen(ink);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The half-pixel inset keeps the antialiased outline inside the circle's box.
        painter.drawEllipse(QRectF(l.circle).adjusted(0.5, 0.5, -0.5, -0.5));
        // Antialiasing is switched back off so the cells drawn after this one are painted without
        // it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(m_style.pageNumberFont);
        painter.drawText(l.circle, Qt::AlignCenter | Qt::TextSingleLine, QString::number(l.pageNumber));
        painter.setBrush(Qt::NoBrush);
    }
}

void GridPageRenderer::drawView(QPainter &painter, const GridMetrics &metrics, const SceneGrid &grid, int topRow,
                                int currentIndex)
{
    const QRect all(QPoint(0, 0), metrics.viewport);
    // Only grid rows from topRow onward are drawn; a topRow at or past the end draws none.
    const int rows = std::min(metrics.visibleRows(), std::max(0, grid.rowCount() - topRow));
    const int gridBottom = rows * metrics.rowHeight;
    // This fill is what shows through as grid lines around every cell.
    painter.fillRect(all, m_style.gridLine);
    if (gridBottom < all.height())
        painter.fillRect(QRect(0, gridBottom, all.width(), all.height() - gridBottom), m_style.outside);
    for (int v = 0; v < rows; ++v) {
        for (int c = 0; c < SceneGrid::Columns; ++c) {
            // Cells are indexed row by row, and the cell at currentIndex is drawn selected.
            const int index = (topRow + v) * SceneGrid::Columns + c;
            drawCell(painter, metrics.cellRect(c, v), index, grid.cell(index), index == currentIndex);
        }
    }
}

QStringList GridPageRenderer::wrapAround(const QString &text, const QFont &font, const QRect &textRect,
                                         const QRect &keepClear)
{
    const QFontMetrics fm(font);
    const int spacing = std::max(1, fm.lineSpacing());
    int narrowLines = 0;
    int narrowWidth = 0;
    // Narrowing applies only when the box reaches down into the text box and starts within its
    // width.
    if (!keepClear.isEmpty() && keepClear.bottom() >= textRect.top() && keepClear.left() <= textRect.right()) {
        // This counts the lines the box touches: text top 4, box bottom 20 and spacing 15 give 16
        // / 15 + 1 = 2 lines.
        narrowLines = (keepClear.bottom() - textRect.top()) / spacing + 1;
        // The narrow width ends one space short of the box.
        narrowWidth = keepClear.left() - fm.horizontalAdvance(QLatin1Char(' ')) - textRect.left();
    }
    return wrapWithEllipsis(text, font, textRect.width(), textRect.height(), narrowLines, narrowWidth);
}

QStringList GridPageRenderer::wrapWithEllipsis(const QString &text, const QFont &font, int width, int height,
                                               int narrowLines, int narrowWidth)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0 || height <= 0)
        return lines;
    const QFontMetrics fm(font);
    // At least one line is allowed even when the height is below one line spacing.
    const int maxLines = std::max(1, height / std::max(1, fm.lineSpacing()));
    // A gap narrower than a few letters would only hold broken words: the
    // text starts below it instead.
    if (narrowLines > 0 && narrowWidth < 4 * fm.horizontalAdvance(QLatin1Char('M'))) {
        // The blank lines always leave at least one line for text; with a single allowed line none
        // are added.
        for (int i = 0; i < narrowLines && i < maxLines - 1; ++i)
            lines.append(QString());
        narrowLines = 0;
    }
    // Lines are indexed from 0, counting any leading blank ones, so only the first narrowLines
    // lines are narrowed.
    const auto widthOf = [&](qsizetype line) { return line < narrowLines ? std::min(width, narrowWidth) : width; };

    QString normal = text;
    // Converting CRLF first and then lone CR means all three line endings split paragraphs the
    // same way.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));

    bool overflow = false;
    for (const QString &paragraph : paragraphs) {
        // A paragraph still waiting when the lines are full counts as overflow.
        if (lines.size() >= maxLines) {
            overflow = true;
            break;
        }
        // An empty paragraph keeps its blank line.
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width comes from the index this line would get; the limit check follows, so a
            // line beyond maxLines marks overflow and is dropped.
            line.setLineWidth(widthOf(lines.size()));
            if (lines.size() >= maxLines) {
                overflow = true;
                break;
            }
            // This copies the layout's slice of the paragraph; trailing spaces are trimmed only at
            // the end.
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (overflow)
            break;
    }
    if (overflow && !lines.isEmpty()) {
        QString last = lines.last();
        const int lastWidth = widthOf(lines.size() - 1);
        // Characters are chopped until the last line plus the ellipsis fits that line's width. The
        // line may shrink to the ellipsis alone.
        while (!last.isEmpty() && fm.horizontalAdvance(last + Ellipsis) > lastWidth)
            last.chop(1);
        lines.last() = last + Ellipsis;
    }
    for (QString &line : lines) {
        // Trailing spaces are removed from every line; a space before an appended ellipsis is not
        // at the end and stays.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    return lines;
}
