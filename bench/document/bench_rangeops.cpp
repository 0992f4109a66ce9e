// Frame range operations on a long scene, each followed by the working-copy
// write the grid menu does after it, timed beside writing the same scene file
// alone. Each figure is the median of several runs on a fresh copy of the scene.

#include "MedianTime.h"
#include "model/FrameBuffer.h"
#include "model/FrameCell.h"
#include "edits/FrameRangeOps.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int Rows = 2000;
constexpr int Runs = 7;

QVector<QString> sceneCells()
{
    QVector<QString> cells(Rows * SceneGrid::Columns);
    for (int i = 0; i < cells.size(); ++i)
        cells[i] = FrameCell::format(QStringLiteral("Кадр %1. Иван входит в комнату и садится у окна.").arg(i + 1),
                                   QStringLiteral("C:\\film\\images\\2019-03-07-14-05-09-%1.png").arg(i),
                                   QStringLiteral("2,%1").arg(i % 24, 2, 10, QLatin1Char('0')));
    return cells;
}

// Median milliseconds of `work` over fresh copies of the scene.
double median(const QVector<QString> &cells, const std::function<void(SceneGrid &)> &work)
{
    SceneGrid grid;
    return medianNanoseconds(Runs, [&] { work(grid); }, [&] { grid.setCells(cells); }) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString workingCopy = dir.filePath(QStringLiteral("~frame-2019-03-07-14-05-09-123.rka"));
    const QVector<QString> cells = sceneCells();

    QStringList copied;
    for (int i = 0; i < 900; ++i)
        copied << cells.at(i);
    const FrameBuffer buffer(copied);

    const double write = median(cells, [&](SceneGrid &grid) { SceneGridFile::write(grid, workingCopy); });
    const double insert = median(cells, [&](SceneGrid &grid) {
        FrameRangeOps::insertEmptyCells(grid, {1, 9}, 0);
        SceneGridFile::write(grid, workingCopy);
    });
    const double paste = median(cells, [&](SceneGrid &grid) {
        FrameRangeOps::pasteBuffer(grid, FrameRange::single(0), buffer, 0);
        SceneGridFile::write(grid, workingCopy);
    });

    QTextStream out(stdout);
    out << "scene of " << Rows << " rows, median of " << Runs << " runs\n";
    auto line = [&](const char *what, double ms) {
        out << qSetFieldWidth(40) << Qt::left << what << qSetFieldWidth(0) << QString::number(ms, 'f', 2)
            << " ms   " << QString::number(ms / write, 'f', 2) << " x baseline\n";
    };
    line("write scene file (baseline)", write);
    line("insert 9 empty frames + write", insert);
    line("paste 900-frame buffer + write", paste);
    return 0;
}
