#include "formats/CsvWriter.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "model/SceneGrid.h"

namespace {
const QChar Delimiter = QLatin1Char('|');
const QChar Quote = QLatin1Char('"');

bool needsQuotes(const QString &cell)
{
    // A text starting with U+FEFF, first in the file, would read back as the
    // file's byte order mark and lose it; quoted, it stays text.
    if (cell.startsWith(QChar(0xFEFF)))
        return true;
    for (const QChar c : cell)
        if (c == Quote || c == Delimiter || c.unicode() <= 32)
            return true;
    return false;
}
} // namespace

QString csvField(const QString &cell)
{
    if (!needsQuotes(cell))
        return cell;
    QString quoted = cell;
    quoted.replace(Quote, QStringLiteral("\"\""));
    return Quote + quoted + Quote;
}

QByteArray sceneGridToCsv(const SceneGrid &grid)
{
    QString text;
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int col = 0; col < SceneGrid::Columns; ++col) {
            if (col > 0)
                text += Delimiter;
            text += csvField(grid.cell(col, row));
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void writeSceneGridCsv(const SceneGrid &grid, const QString &filePath)
{
    const QString reason = writeFileAtomically(filePath, sceneGridToCsv(grid));
    if (!reason.isEmpty())
        throw Failure(filePath + QStringLiteral(": ") + reason);
}
