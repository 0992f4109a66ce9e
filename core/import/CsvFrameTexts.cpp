/*
 * Works out which frame cells a CSV table would change in a scene, without touching the scene, and
 * then applies that plan. plan() chooses the layout from the first row. A header with a text
 * column goes through readColumns, one frame per row; any other table goes through readGridRows,
 * where every cell is a frame. Both give Incoming frames in grid order, and trailing empty frames
 * are then dropped. merged() builds each new cell from the old one so its picture survives, and
 * apply() expects a Plan made against the same grid, since each Change holds a frame index.
 */
#include "import/CsvFrameTexts.h"

#include "import/CsvTable.h"
#include "import/TextInput.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "base/Failure.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace CsvFrameTexts {

QString Plan::summary() const
{
    // Rows are never removed, so a negative difference counts as none. With SceneGrid::Columns of
    // 3, going from 4 to 6 rows reports 2 rows and 6 frames added.
    const int added = std::max(0, rowsAfter - rowsBefore) * SceneGrid::Columns;
    return QCoreApplication::translate("CsvFrameTexts", "прочитано кадров: %1, изменится: %2, добавится строк раскадровки: %3 (кадров: %4)")
        .arg(framesRead)
        .arg(int(changes.size()))
        .arg(std::max(0, rowsAfter - rowsBefore))
        .arg(added);
}

namespace {

// A frame as the table gives it.
struct Incoming
{
    QString text;
    // Empty when the table gives no duration for the frame.
    QString duration;
    bool hasBlock = false; // written as a frame cell with its "<q>…</q>" block
};

// Ignored covers every title that is neither a text nor a duration column, including the export's
// own "Кадр 1"-style titles.
enum class Column { Ignored, Text, Duration };

// Matching is on the trimmed, lower-cased title, so " TEXT " and "Текст" both give Text.
Column columnOf(const QString &title)
{
    const QString t = title.trimmed().toLower();
    if (t == QStringLiteral("текст") || t == QLatin1String("text"))
        return Column::Text;
    if (t == QStringLiteral("длительность") || t == QLatin1String("duration") || t == QStringLiteral("время")
        || t == QLatin1String("time"))
        return Column::Duration;
    return Column::Ignored;
}

// Accepts the text and duration titles, plus the frame, number and picture words of the pattern
// with an optional number, e.g. "Frame 2" or "№". This only decides whether a row is a header, not
// which column is read.
bool isColumnTitle(const QString &field)
{
    static const QRegularExpression other(
        QStringLiteral("^(кадр|frame|№|#|номер|number|картинка|picture|изображение|image)\\s*\\d*$"),
        QRegularExpression::CaseInsensitiveOption);
    return columnOf(field) != Column::Ignored || other.match(field.trimmed()).hasMatch();
}

// A first row of nothing but column titles (at least one of them written).
// In the program's own layout ("|" between three frames) every field must be
// a title: a first row of frames, some of them blank, is frames.
bool isHeader(const QStringList &row, bool framesLayout)
{
    bool any = false;
    for (const QString &field : row) {
        // In the "|" layout a blank field is a blank frame, so the row is data; in other layouts
        // an unnamed column is allowed.
        if (field.trimmed().isEmpty()) {
            if (framesLayout)
                return false;
            continue;
        }
        if (!isColumnTitle(field))
            return false;
        any = true;
    }
    // A row of only blank fields is not a header, so it is read as frames.
    return any;
}

// FrameCell::parse takes the text out of its block, so a parsed text that differs from the raw
// cell means the cell carried a block. hasBlock keeps it written as one even with an empty
// duration.
Incoming fromCell(const QString &cell)
{
    const FrameCell parsed = FrameCell::parse(cell);
    return {parsed.text, parsed.duration, parsed.text != cell};
}

// The frame cell `incoming` makes of `before`: its text and duration, the
// picture it had. A frame whose parts do not change keeps its string.
QString merged(const QString &before, const Incoming &incoming)
{
    const FrameCell old = FrameCell::parse(before);
    // Parsed parts are compared rather than strings, so a frame whose parts are unchanged keeps
    // its exact old string and yields no Change.
    if (old.text == incoming.text && old.duration == incoming.duration)
        return before;
    // A frame with no picture, no duration and no block stays bare text: old "hello" and incoming
    // "hi" give "hi". Text holding "</q>" goes through format() instead.
    if (old.picture.isEmpty() && !incoming.hasBlock && incoming.duration.isEmpty()
        && !incoming.text.contains(QLatin1String("</q>")))
        return incoming.text;
    return FrameCell::format(incoming.text, old.picture, incoming.duration);
}

std::vector<Incoming> readColumns(const CsvTable &table, const QString &fileName)
{
    // The first text column and the first duration column win; later ones with the same title are
    // ignored.
    int textColumn = -1, durationColumn = -1;
    const QStringList &header = table.rows.front();
    for (int c = 0; c < header.size(); ++c) {
        const Column kind = columnOf(header.at(c));
        if (kind == Column::Text && textColumn < 0)
            textColumn = c;
        else if (kind == Column::Duration && durationColumn < 0)
            durationColumn = c;
    }
    std::vector<Incoming> frames;
    // Row 0 is the header, so frame k comes from row k+1.
    for (size_t r = 1; r < table.rows.size(); ++r) {
        const QStringList &row = table.rows[r];
        Incoming frame;
        // textColumn is set here because plan() calls this only when the header names a text
        // column. CsvTable gives every row the header's field count, so at() stays in range.
        frame.text = row.at(textColumn);
        if (durationColumn >= 0) {
            frame.duration = row.at(durationColumn).trimmed();
            // An empty duration is allowed. A non-empty one that parseDuration rejects aborts the
            // whole plan, naming the line the row starts on.
            if (!frame.duration.isEmpty() && !parseDuration(frame.duration))
                throw Failure(TextInput::lineMessage(
                    fileName, table.rowLines[r],
                    QCoreApplication::translate("CsvFrameTexts", "длительность «%1» не число вида 2,05").arg(frame.duration)));
        }
        // A frame given a duration must be written as a block to hold it; without one it may stay
        // bare text.
        frame.hasBlock = !frame.duration.isEmpty();
        frames.push_back(frame);
    }
    return frames;
}

// Cells are taken row by row, left to right, so field f of the k-th data row becomes frame
// k*Columns+f, counting rows from firstRow.
std::vector<Incoming> readGridRows(const CsvTable &table, size_t firstRow, const QString &fileName)
{
    const int fields = int(table.rows.front().size());
    // Every row has the first row's field count, so checking the first row covers the whole table.
    if (fields != SceneGrid::Columns)
        throw Failure(TextInput::lineMessage(
            fileName, table.rowLines.front(),
            QCoreApplication::translate("CsvFrameTexts", "полей %1: ожидаются три кадра в строке, как пишет экспорт в CSV, или строка заголовка со столбцом «Текст»")
                .arg(fields)));
    std::vector<Incoming> frames;
    frames.reserve((table.rows.size() - firstRow) * SceneGrid::Columns);
    for (size_t r = firstRow; r < table.rows.size(); ++r)
        for (const QString &cell : table.rows[r])
            frames.push_back(fromCell(cell));
    return frames;
}

} // namespace

Plan plan(const CsvTable &table, const SceneGrid &grid, const QString &fileName)
{
    Plan result;
    // Both start at the current size, so an empty table gives a Plan whose isEmpty() is true.
    result.rowsBefore = grid.rowCount();
    result.rowsAfter = grid.rowCount();
    if (table.rows.empty())
        return result;

    std::vector<Incoming> frames;
    const QStringList &first = table.rows.front();
    // Only the "|" separator marks the export's layout, where a blank field in the first row makes
    // that row frames.
    if (isHeader(first, table.separator == QLatin1Char('|'))) {
        result.headerSkipped = true;
        bool hasTextColumn = false;
        for (const QString &title : first)
            hasTextColumn = hasTextColumn || columnOf(title) == Column::Text;
        // A header without a text column, e.g. "Кадр 1|Кадр 2|Кадр 3", is skipped, and the rows
        // below are read as grid rows.
        frames = hasTextColumn ? readColumns(table, fileName) : readGridRows(table, 1, fileName);
    } else {
        frames = readGridRows(table, 0, fileName);
    }
    // The export writes trailing empty cells of the last row; they are no frames.
    while (!frames.empty() && frames.back().text.isEmpty() && frames.back().duration.isEmpty()
           && !frames.back().hasBlock)
        frames.pop_back();

    // Rounds up: 7 frames in rows of 3 need (7 + 2) / 3 = 3 rows.
    const qsizetype needed = (qsizetype(frames.size()) + SceneGrid::Columns - 1) / SceneGrid::Columns;
    if (needed > SceneGrid::MaxRows)
        throw Failure(QCoreApplication::translate("CsvFrameTexts", "%1: больше %2 строк раскадровки").arg(fileName, QString::number(SceneGrid::MaxRows)));
    // The grid never shrinks, so a table shorter than the scene leaves the later frames as they
    // are.
    result.rowsAfter = std::max(result.rowsBefore, int(needed));
    result.framesRead = int(frames.size());
    for (int i = 0; i < int(frames.size()); ++i) {
        // Frames past the current end are compared with an empty string as their old cell.
        const QString before = i < grid.frameCount() ? grid.cell(i) : QString();
        const QString after = merged(before, frames[size_t(i)]);
        // Only differing cells are recorded, so changes.size() in summary() counts real edits.
        if (after != before)
            result.changes.push_back({i, before, after});
    }
    return result;
}

void apply(const Plan &plan, SceneGrid &grid)
{
    // The grid grows first, since changes may address frames that only exist after growing.
    if (grid.rowCount() < plan.rowsAfter)
        grid.setRowCount(plan.rowsAfter);
    for (const Change &change : plan.changes)
        grid.setCell(change.frame, change.after);
}

} // namespace CsvFrameTexts
