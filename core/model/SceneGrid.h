#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

// Where the grid stood when it was last written: the top-left visible cell,
// the current cell and the selected range. Stored with the scene so a scene
// reopens at the page that was on top.
struct GridPosition
{
    int topLeftCol = 0;
    int topLeftRow = 0;
    int col = 0;
    int row = 0;
    QRect selection{0, 0, 1, 1}; // in cells: x = column, y = row

    bool operator==(const GridPosition &o) const
    {
        return topLeftCol == o.topLeftCol && topLeftRow == o.topLeftRow && col == o.col
               && row == o.row && selection == o.selection;
    }
};

// One scene's frames: 3 columns by any number of rows of frame cell strings.
// Frame i sits in row i / 3, column i % 3; nine frames make a page. This is
// the only in-memory copy of the open scene; views observe its signals.
class SceneGrid : public QObject
{
    Q_OBJECT
public:
    static constexpr int Columns = 3;
    static constexpr int RowsPerPage = 3;
    static constexpr int FramesPerPage = Columns * RowsPerPage;
    // Bounds a hostile row count from a file; far beyond any real storyboard.
    static constexpr int MaxRows = 200000;
    static constexpr int DefaultColWidth = 144;
    static constexpr int DefaultRowHeight = 102;

    explicit SceneGrid(int rows = RowsPerPage, QObject *parent = nullptr);

    int rowCount() const { return int(m_cells.size() / Columns); }
    int frameCount() const { return int(m_cells.size()); }
    int pageCount() const { return (rowCount() + RowsPerPage - 1) / RowsPerPage; }

    const QString &cell(int index) const { return m_cells.at(index); }
    const QString &cell(int col, int row) const { return m_cells.at(row * Columns + col); }
    const QVector<QString> &cells() const { return m_cells; }
    bool isEmpty() const;

    void setCell(int index, const QString &text);
    void setCell(int col, int row, const QString &text) { setCell(row * Columns + col, text); }

    // Grows with empty rows or drops rows at the end.
    void setRowCount(int rows);
    // Replaces the whole content; the size is padded to whole rows.
    void setCells(QVector<QString> cells);
    // Empties every cell and sets the row count (a new scene has 3 rows).
    void clear(int rows = RowsPerPage);

    const GridPosition &position() const { return m_position; }
    void setPosition(const GridPosition &position) { m_position = position; }

    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height) { m_defaultRowHeight = height; }


Q_SIGNALS:
    // One cell's text changed.
    void cellChanged(int index);
    // Row count or the content as a whole changed: views re-read everything.
    void contentReset();

private:
    QVector<QString> m_cells;
    GridPosition m_position;
    int m_defaultRowHeight = DefaultRowHeight;
};
