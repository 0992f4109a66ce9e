#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class XmlConfig;

// How every reader of a scene file — the editor's grid loader, the time
// count, the script, the exports and the inspector — reads the row count and
// the stored cells. One set of rules, so that no two of them can disagree
// about what a file holds:
//   - the row count is "grid/design/rowcount": a whole number from 0 to
//     SceneGrid::MaxRows; a missing count is 5 when the file stores the grid's
//     layout ("grid/saveoptions/create" True, the grid's own default) and 0
//     otherwise; anything else refuses the whole file;
//   - a cell entry whose column or row is missing or not a whole number is
//     dropped and reported, never moved;
//   - a cell outside the 3 columns and the stored rows is left out and
//     reported; where two entries name one place the lower-numbered one wins
//     and the other is reported.
namespace SceneFileReader {

struct Entry
{
    int k = 0; // the entry's number, from 1
    int column = 0;
    int row = 0;
    QString text;
};

struct Placed
{
    int index = 0; // row × 3 + column
    QString text;
};

struct Scene
{
    int rows = 0;
    QVector<Entry> cells; // the well-formed entries, in entry order
    QStringList problems; // what was dropped or left out, for the user
    // "tree/options/type" is "episodes": a project file, not a scene; it has
    // no rows or cells.
    bool projectFile = false;
    // The frame texts by frame index (row × 3 + column), rows × 3 of them.
    QVector<QString> frames() const;
    // Only the frames that are stored, by frame index: a scene of many empty
    // rows costs nothing here.
    QVector<Placed> placedCells() const;
};

// The stored row count by the rule above. Throws Failure when it is not a
// whole number from 0 to SceneGrid::MaxRows.
int rowCount(const XmlConfig &config);

// Entries cell1 … cellN, N = "grid/content/cells/cellcount". Only entries
// present in the file are visited, so a huge stored count costs nothing.
// Malformed entries are left out; with `problems` given, each is reported.
QVector<Entry> cellEntries(const XmlConfig &config, QStringList *problems = nullptr);

// Where entries land in a grid of `rows` rows, by frame index; what is left
// out is reported in `problems` when given.
QVector<Placed> placeCells(const QVector<Entry> &entries, int rows, QStringList *problems = nullptr);

// Throws Failure on a row count out of range.
Scene read(const XmlConfig &config);
// Reads a file from disk; throws Failure when it cannot be read or parsed.
Scene readFile(const QString &path);

} // namespace SceneFileReader
