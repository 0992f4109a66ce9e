/*
 * Writes a SceneGrid into an XmlConfig document and loads one back into a grid. toConfig() emits
 * the layout, the fixed list of grid-control options, the cursor and selection, and then the
 * non-empty cells numbered column by column. load() reads the layout, position and content
 * sections, each only when its saveoptions flag is True. It builds the new row count, cells and
 * position in locals and applies them to the grid only at the end. Row counts and cells are
 * checked through SceneFileReader, so this loader refuses exactly the files the other readers
 * refuse.
 */
#include "formats/SceneGridFile.h"

#include "model/SceneGrid.h"
#include "formats/SceneFileReader.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"

namespace {

// One grid-control option: its name under grid/design/options and the value written for it.
struct GridOption
{
    const char *name;
    bool on;
};

// The grid control's options in the order the file lists them.
constexpr GridOption kOptions[] = {
    {"goFixedVertLine", true},   {"goFixedHorzLine", true},  {"goVertLine", true},
    {"goHorzLine", true},        {"goRangeSelect", true},    {"goDrawFocusSelected", false},
    {"goRowSizing", false},      {"goColSizing", false},     {"goRowMoving", false},
    {"goColMoving", false},      {"goEditing", false},       {"goAutoAddRows", false},
    {"goTabs", false},           {"goRowSelect", false},     {"goAlwaysShowEditor", false},
    {"goThumbTracking", false},  {"goColSpanning", false},   {"goRelaxedRowSelect", false},
    {"goDblClickAutoSize", false}, {"goSmoothScroll", true}, {"goAutoAddRowsSkipContentCheck", false},
    {"goRowHighlight", false},   {"goScrollToLastCol", false}, {"goScrollToLastRow", false},
};

} // namespace

namespace SceneGridFile {

XmlConfig toConfig(const SceneGrid &grid)
{
    XmlConfig c;
    c.setValue(u"grid/version", 3);
    // The create flag marks that the layout is stored, so the row count and row height below are
    // applied on load.
    c.setValue(u"grid/saveoptions/create", true);
    c.setValue(u"grid/design/columncount", SceneGrid::Columns);
    c.setValue(u"grid/design/rowcount", grid.rowCount());
    c.setValue(u"grid/design/fixedcols", 0);
    c.setValue(u"grid/design/fixedrows", 0);
    c.setValue(u"grid/design/defaultcolwidth", SceneGrid::DefaultColWidth);
    c.setValue(u"grid/design/isdefaultcolwidth", 1);
    c.setValue(u"grid/design/defaultrowheight", grid.defaultRowHeight());
    c.setValue(u"grid/design/isdefaultrowheight", 1);
    c.setValue(u"grid/design/color", "clWindow");
    // Every column and row has the default size, so no column or row list.
    for (const GridOption &option : kOptions)
        c.setValue(QStringLiteral("grid/design/options/%1/value").arg(QLatin1String(option.name)), option.on);

    const GridPosition &p = grid.position();
    c.setValue(u"grid/saveoptions/position", true);
    c.setValue(u"grid/position/topleftcol", p.topLeftCol);
    c.setValue(u"grid/position/topleftrow", p.topLeftRow);
    c.setValue(u"grid/position/col", p.col);
    c.setValue(u"grid/position/row", p.row);
    c.setValue(u"grid/position/selection/left", p.selection.left());
    c.setValue(u"grid/position/selection/top", p.selection.top());
    c.setValue(u"grid/position/selection/right", p.selection.right());
    c.setValue(u"grid/position/selection/bottom", p.selection.bottom());

    c.setValue(u"grid/saveoptions/content", true);
    // Cells go column by column, each column from the top down.
    int k = 0;
    // Numbering runs column by column. With 2 rows and every cell filled, cell1 is (0,0), cell2 is
    // (0,1) and cell3 is (1,0).
    for (int col = 0; col < SceneGrid::Columns; ++col) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QString &text = grid.cell(col, row);
            // A cell of nothing XML can carry would be written empty and not
            // read back: it is left out now, so a second write is the same.
            if (XmlConfig::writesNothingOf(text))
                continue;
            // k counts only the cells actually written, so the numbers stay 1…k with no gaps where
            // cells were skipped.
            ++k;
            const QString prefix = QStringLiteral("grid/content/cells/cell%1/").arg(k);
            // Rewritten for every cell, so it ends equal to the last k. When no cell is written it
            // is never set, and readers take their fallback of 0.
            c.setValue(u"grid/content/cells/cellcount", k);
            c.setValue(QString(prefix + QLatin1String("column")), col);
            c.setValue(QString(prefix + QLatin1String("row")), row);
            c.setValue(QString(prefix + QLatin1String("text")), text);
        }
    }
    return c;
}

void write(const SceneGrid &grid, const QString &path)
{
    toConfig(grid).save(path);
}

QStringList load(const XmlConfig &config, SceneGrid &grid)
{
    QStringList problems;
    // Starts from the grid's current state, so a section whose flag is off leaves those values
    // unchanged.
    QVector<QString> cells = grid.cells();
    int rows = grid.rowCount();
    int rowHeight = grid.defaultRowHeight();
    // Checked whether or not the layout is applied: every reader refuses the
    // same files.
    const int storedRows = SceneFileReader::rowCount(config);
    if (config.boolValue(u"grid/saveoptions/create", false)) {
        rows = storedRows;
        // Applying a stored layout clears every cell to empty. Only the content section fills them
        // again.
        cells = QVector<QString>(rows * SceneGrid::Columns);
        // The stored row height is taken only when isdefaultrowheight is non-zero.
        if (config.intValue(u"grid/design/isdefaultrowheight", 0) != 0)
            rowHeight = config.intValue(u"grid/design/defaultrowheight", rowHeight);
    }

    GridPosition position = grid.position();
    if (config.boolValue(u"grid/saveoptions/position", false)) {
        position.topLeftCol = config.intValue(u"grid/position/topleftcol", 0);
        position.topLeftRow = config.intValue(u"grid/position/topleftrow", 0);
        position.col = config.intValue(u"grid/position/col", 0);
        position.row = config.intValue(u"grid/position/row", 0);
        // Missing selection corners default to the cursor: left and top to col and row, then right
        // and bottom to left and top. A file with no selection therefore selects the single cursor
        // cell.
        const int left = config.intValue(u"grid/position/selection/left", position.col);
        const int top = config.intValue(u"grid/position/selection/top", position.row);
        const int right = config.intValue(u"grid/position/selection/right", left);
        const int bottom = config.intValue(u"grid/position/selection/bottom", top);
        position.selection = QRect(QPoint(left, top), QPoint(right, bottom));
    }

    if (config.boolValue(u"grid/saveoptions/content", false)) {
        // Cells are placed against the stored row count when the layout was applied, and against
        // the grid's current rows otherwise.
        const QVector<SceneFileReader::Entry> entries = SceneFileReader::cellEntries(config, &problems);
        for (const SceneFileReader::Placed &placed : SceneFileReader::placeCells(entries, rows, &problems))
            cells[placed.index] = placed.text;
    }

    // The grid changes only here, after every step that can throw has passed.
    grid.setDefaultRowHeight(rowHeight);
    grid.setPosition(position);
    grid.setCells(std::move(cells));
    return problems;
}

} // namespace SceneGridFile
