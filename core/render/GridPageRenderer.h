#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class SceneGrid;
class ThumbnailCache;

// Colours and fonts of the storyboard grid. The window passes its palette's
// colours; tests use the plain defaults.
struct GridStyle
{
    QFont font;           // cell text, duration and frame number (size 12)
    QFont pageNumberFont; // the page number in its circle (size 12)
    QColor background = Qt::white;
    QColor text = Qt::black;
    QColor highlight = QColor(0x30, 0x8c, 0xc6);
    QColor gridLine = QColor(0xc0, 0xc0, 0xc0);
    QColor outside = QColor(0xf0, 0xf0, 0xf0); // below the last row

    static GridStyle standard();
};

// Where the parts of one frame cell go.
// Rectangles follow the string grid's convention: right and bottom are
// exclusive edges, written here as x + width and y + height.
struct GridCellLayout
{
    static constexpr int Margin = 12;

    QRect cell;       // R as given
    QRect inner;      // R shrunk by 12 at the right and at the bottom
    QRect text;       // the frame text: from 12 right of and 12 below R's top-left to inner's corner
    QRect number;     // the frame number goes at its bottom right: inner, but left of the page circle
    int frameNumber = 0;
    bool pageEnd = false; // the last frame of a page carries the page circle
    int pageNumber = 0;
    QRect circle;         // the circle's square; m = round(inner right × 0.05)

    static constexpr int CircleGap = 4; // between the frame number and the circle

    static GridCellLayout of(const QRect &cell, int frameIndex);
};

// The rectangles of the visible cells: three columns filling the width (the
// last takes the remainder), rows of `rowHeight` from the top, each cell one
// pixel smaller than its column and row for the grid line.
struct GridMetrics
{
    QSize viewport;
    int rowHeight = 102;

    int columnLeft(int col) const;
    int columnWidth(int col) const;
    // `visibleRow` counts from the top row shown (0 = top).
    QRect cellRect(int col, int visibleRow) const;
    // Rows at least partly inside the viewport.
    int visibleRows() const;
    // The cell under a point as (column, visible row); (-1, -1) outside.
    QPoint cellAt(const QPoint &pos) const;
};

// Draws the storyboard grid on any QPainter: a widget, or a QImage
// in tests and benchmarks. Reads thumbnails through the shared cache only;
// holds no frames of its own.
class GridPageRenderer
{
public:
    explicit GridPageRenderer(ThumbnailCache &cache, GridStyle style = GridStyle::standard());

    void setStyle(const GridStyle &style) { m_style = style; }
    const GridStyle &style() const { return m_style; }

    // The folder of the open project file, where "images/tub/" is looked for.
    void setProjectFolder(const QString &folder) { m_projectFolder = folder; }
    const QString &projectFolder() const { return m_projectFolder; }

    // One frame cell: background, thumbnail stretched over the cell, text with
    // word wrap and ellipsis, duration at the top right, frame number at the
    // bottom right, and on every ninth frame the page number in a circle.
    void drawCell(QPainter &painter, const QRect &rect, int frameIndex, const QString &cell, bool selected);

    // The grid from `topRow` down, as much as the viewport holds; the area
    // below the last row is filled with the outside colour. `currentIndex` is
    // the frame drawn selected (-1 for none).
    void drawView(QPainter &painter, const GridMetrics &metrics, const SceneGrid &grid, int topRow,
                  int currentIndex);

    // The lines the frame text takes in a box of `width` × `height` pixels:
    // line breaks kept, long lines wrapped at word boundaries, and when the
    // text does not fit the last line that fits ends in "…".
    // The first `narrowLines` lines are only `narrowWidth` wide; when that
    // holds too little to be worth a line, they are left empty.
    static QStringList wrapWithEllipsis(const QString &text, const QFont &font, int width, int height,
                                        int narrowLines = 0, int narrowWidth = 0);
    // The lines of a text laid out from the top-left of `textRect` that keep
    // clear of `keepClear` (the duration at the cell's top right): the lines
    // beside it end a blank's width before its left edge.
    static QStringList wrapAround(const QString &text, const QFont &font, const QRect &textRect,
                                  const QRect &keepClear);

private:
    ThumbnailCache &m_cache;
    GridStyle m_style;
    QString m_projectFolder;
};
