/*
 * Cells live in one flat vector of Columns times rows entries, and every row count is bounded by
 * MaxRows. Whole-content changes emit contentReset, while a single edit emits cellChanged.
 */
#include "model/SceneGrid.h"

#include <algorithm>

static int boundedRows(int rows)
{
    return std::clamp(rows, 0, SceneGrid::MaxRows);
}

SceneGrid::SceneGrid(int rows, QObject *parent)
    : QObject(parent), m_cells(boundedRows(rows) * Columns)
{
}

bool SceneGrid::isEmpty() const
{
    return std::all_of(m_cells.cbegin(), m_cells.cend(), [](const QString &c) { return c.isEmpty(); });
}

void SceneGrid::setCell(int index, const QString &text)
{
    // Out-of-range indexes and unchanged text are ignored, and no signal fires.
    if (index < 0 || index >= m_cells.size() || m_cells.at(index) == text)
        return;
    m_cells[index] = text;
    Q_EMIT cellChanged(index);
}

void SceneGrid::setRowCount(int rows)
{
    rows = boundedRows(rows);
    if (rows == rowCount())
        return;
    m_cells.resize(rows * Columns);
    Q_EMIT contentReset();
}

void SceneGrid::setCells(QVector<QString> cells)
{
    if (cells.size() > MaxRows * Columns)
        cells.resize(MaxRows * Columns);
    // Rounded up to whole rows: 7 cells become 9, the two added cells empty.
    const int whole = int((cells.size() + Columns - 1) / Columns) * Columns;
    cells.resize(whole);
    m_cells = std::move(cells);
    Q_EMIT contentReset();
}

void SceneGrid::clear(int rows)
{
    m_cells = QVector<QString>(boundedRows(rows) * Columns);
    // Only clear resets the stored grid position; setCells and setRowCount keep it.
    m_position = GridPosition{};
    Q_EMIT contentReset();
}
