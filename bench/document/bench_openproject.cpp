// Opening a project of 200 scenes with 100 rows each (the tree and the
// selected scene's grid, through the document life) and paging through one
// scene (per page: the nine frame cells taken apart and their nine
// thumbnails decoded from disk), each timed beside reading the same files raw
// with QFile::readAll in the same run. Figures are medians of several runs.

#include "BenchProject.h"
#include "MedianTime.h"
#include "document/DocumentLife.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "document/RunState.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using BenchProject::Rows;
using BenchProject::Scenes;
// Each timed figure below is the median of this many runs, and the printed header reports the
// count.
constexpr int Runs = 7;

// Answers every dialog and file dialog with no user present: messages go to stderr, every question
// gets No, and both file choosers return an empty path. This lets DocumentLife open the project
// unattended.
class Quiet : public Dialogs, public FileDialogs
{
public:
    void showMessage(const QString &text) override { QTextStream(stderr) << "message: " << text << '\n'; }
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::No; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

// Returns the median of Runs calls of work in milliseconds. medianNanoseconds returns nanoseconds,
// so a median of 2,500,000 ns becomes 2.5 ms.
double median(const std::function<void()> &work)
{
    return medianNanoseconds(Runs, work) / 1e6;
}

// Reads the whole file and returns its byte count. A file that cannot be opened counts as 0 bytes
// and does not stop the run.
qint64 readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
}

// Parses the cell and maps its picture to the thumbnail path, so the raw baselines read the same
// files that loadPage decodes.
QString thumbnailOf(const QString &folder, const QString &cell)
{
    return ProjectLayout::thumbnailPath(folder, FrameCell::parse(cell).picture);
}

// What the core does for one page: take the nine cells apart and decode
// their thumbnails. Returns the number of thumbnails decoded.
int loadPage(const QString &folder, const SceneGrid &grid, int page)
{
    int decoded = 0;
    for (int slot = 0; slot < SceneGrid::FramesPerPage; ++slot) {
        // Frame index of this slot; with nine frames per page, page 2 slot 4 is frame 2 * 9 + 4 =
        // 22.
        const int frame = page * SceneGrid::FramesPerPage + slot;
        // The last page may be partial: with 100 frames, page 11 covers only frame 99, and frame
        // 100 breaks the loop.
        if (frame >= grid.frameCount())
            break;
        const FrameCell cell = FrameCell::parse(grid.cell(frame));
        // Cells without a duration are skipped, so no thumbnail is decoded for them.
        if (!cell.hasDuration)
            continue;
        // The thumbnail is fully decoded. An image that reads as null is not counted, so the
        // result can be below nine.
        QImageReader reader(ProjectLayout::thumbnailPath(folder, cell.picture));
        if (!reader.read().isNull())
            ++decoded;
    }
    return decoded;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Exits with 1 when no temporary folder can be made.
    if (!dir.isValid())
        return 1;
    const QString folder = dir.path() + QStringLiteral("/film/");
    // Building the project is timed once, outside the medians, and shown only in the header.
    QElapsedTimer making;
    making.start();
    const QString project = BenchProject::make(folder, true);
    const qint64 makingMs = making.elapsed();

    RunState state;
    SceneGrid grid;
    ProjectTree tree;
    Quiet quiet;
    // The document life works on the same state, grid and tree that the checks and page loads
    // below read, and uses quiet for both kinds of dialog.
    DocumentLife life(state, grid, tree, quiet, quiet);

    // Each run repeats the whole sequence of marking the opening as started, choosing the project
    // file and opening it, so every run opens the project afresh.
    const double open = median([&] {
        state.openingStarted();
        state.fileToOpenChosen(project);
        life.openProject(true);
    });
    // After opening, the tree must hold Scenes + 2 nodes and the grid Rows rows. Otherwise the run
    // stops with 1 before any timings are printed.
    if (tree.nodeCount() != Scenes + 2 || grid.rowCount() != Rows) {
        QTextStream(stderr) << "the project did not open\n";
        return 1;
    }
    // The scene file that the open selected, read by the raw baseline beside the project file.
    const QString selectedScene = folder + QStringLiteral("frames/") + state.sceneFileName();
    const double openRaw = median([&] {
        readRaw(project);
        readRaw(selectedScene);
    });

    const int pages = grid.pageCount();
    int decoded = 0;
    // decoded keeps the count from the last run and appears in the first-page label.
    const double firstPage = median([&] { decoded = loadPage(folder, grid, 0); });
    const double firstPageRaw = median([&] {
        for (int slot = 0; slot < SceneGrid::FramesPerPage; ++slot)
            readRaw(thumbnailOf(folder, grid.cell(slot)));
    });
    const double paging = median([&] {
        for (int page = 0; page < pages; ++page)
            loadPage(folder, grid, page);
    });
    const double pagingRaw = median([&] {
        for (int frame = 0; frame < grid.frameCount(); ++frame)
            readRaw(thumbnailOf(folder, grid.cell(frame)));
    });

    QTextStream out(stdout);
    out << "project of " << Scenes << " scenes x " << Rows << " rows (made in " << makingMs << " ms), "
        << "median of " << Runs << " runs, ms\n";
    // Prints the label left-aligned in 44 characters and the time right-aligned in 10 with two
    // decimals. The width is then reset to 0 so the raw figure is not padded.
    const auto line = [&](const QString &what, double ms, double raw) {
        out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(10) << Qt::right << QString::number(ms, 'f', 2)
            << qSetFieldWidth(0) << "   raw read of the same files " << QString::number(raw, 'f', 2) << '\n';
    };
    line(QStringLiteral("open: tree + selected scene"), open, openRaw);
    line(QStringLiteral("first page: 9 cells + %1 thumbnails").arg(decoded), firstPage, firstPageRaw);
    line(QStringLiteral("page through %1 pages").arg(pages), paging, pagingRaw);
    // The paging totals divided by the page count; for example, 300 ms over 34 pages prints 8.82.
    line(QStringLiteral("per page"), paging / pages, pagingRaw / pages);
    return 0;
}
