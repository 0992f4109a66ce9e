// Drawing the storyboard grid: the first page with nine thumbnails, paging
// through a scene of 100 rows, and a redraw of a page whose thumbnails are
// cached; beside a baseline that reads (and decodes) the same thumbnail files
// raw in the same run.
#include "model/FrameCell.h"
#include "render/GridPageRenderer.h"
#include "model/SceneGrid.h"
#include "render/ThumbnailCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// A scene of 100 rows; the grid is built with this row count.
constexpr int Rows = 100;
constexpr int GridWidth = 1533;
// The viewport is one page tall: RowHeight times RowsPerPage.
constexpr int RowHeight = 356;
// Each timing is the best of this many runs.
constexpr int Repeats = 7;

// A thumbnail with some texture so the JPEG is not trivially small.
void writeThumbnail(const QString &path, int variant)
{
    QImage image(425, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Seeded by variant + 1, so each thumbnail is the same on every run but differs from its
    // neighbours.
    QRandomGenerator rng(quint32(variant + 1));
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor::fromHsv(int(rng.bounded(360)), 160, 160), 1 + rng.bounded(6)));
        p.drawLine(rng.bounded(425), rng.bounded(300), rng.bounded(425), rng.bounded(300));
    }
    p.end();
    // Saved as JPEG at quality 85, so the baseline has a real decode to do.
    image.save(path, "JPG", 85);
}

// Best of `Repeats` runs, in milliseconds.
double best(const std::function<void()> &work)
{
    // Starts huge so the first run always replaces it.
    double bestMs = 1e300;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // Keeping the minimum drops runs slowed by other load on the machine.
        bestMs = std::min(bestMs, t.nsecsElapsed() / 1e6);
    }
    return bestMs;
}

void row(const char *what, double ms, double baselineMs)
{
    // A zero baseline prints a ratio of 0.0 rather than dividing by zero.
    std::printf("%-46s %9.2f ms   baseline %9.2f ms   ratio %5.2f\n", what, ms, baselineMs,
                baselineMs > 0 ? ms / baselineMs : 0.0);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    // Ends in a slash because paths are built by plain concatenation below.
    const QString folder = dir.path() + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("images/tub"));
    SceneGrid grid(Rows);
    QStringList thumbnails;
    for (int i = 0; i < grid.frameCount(); ++i) {
        // Zero-padded to four digits, e.g. pic-0007. The thumbnail file and the cell's .png path
        // share this base name.
        const QString name = QStringLiteral("pic-%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString thumb = folder + QStringLiteral("images/tub/") + name + QStringLiteral(".jpg");
        writeThumbnail(thumb, i);
        thumbnails << thumb;
        grid.setCell(i, FrameCell::format(QStringLiteral("Кадр %1: герой идёт по улице, камера следует за ним.").arg(i + 1),
                                        QStringLiteral("C:\\film\\images\\") + name + QStringLiteral(".png"),
                                        QStringLiteral("2,12")));
    }

    GridMetrics metrics;
    metrics.viewport = QSize(GridWidth, RowHeight * SceneGrid::RowsPerPage);
    metrics.rowHeight = RowHeight;
    QImage canvas(metrics.viewport, QImage::Format_ARGB32_Premultiplied);
    // Draws into the one shared canvas; the first row drawn is page * RowsPerPage.
    const auto drawPage = [&](GridPageRenderer &renderer, int page) {
        QPainter painter(&canvas);
        renderer.drawView(painter, metrics, grid, page * SceneGrid::RowsPerPage, -1);
    };
    // Rounded down, so rows after the last full page are not drawn while paging.
    const int pages = Rows / SceneGrid::RowsPerPage;

    // Baselines: the same files read raw, and read and decoded.
    const auto readRaw = [&](int first, int count) {
        // Returns the byte count so the read data is used.
        qint64 bytes = 0;
        for (int i = first; i < first + count; ++i) {
            QFile f(thumbnails[i]);
            f.open(QIODevice::ReadOnly);
            bytes += f.readAll().size();
        }
        return bytes;
    };
    const auto readDecode = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            QFile f(thumbnails[i]);
            f.open(QIODevice::ReadOnly);
            QImage::fromData(f.readAll(), "JPG");
        }
    };
    // The baselines read exactly as many thumbnails as paging draws.
    const int pagedFrames = pages * SceneGrid::FramesPerPage;

    // A new cache on each repeat, so every timed first page starts cold.
    const double firstPage = best([&] {
        ThumbnailCache cache;
        GridPageRenderer renderer(cache);
        renderer.setProjectFolder(folder);
        drawPage(renderer, 0);
    });
    // One cache per repeat, shared across all pages of that repeat.
    const double pageThrough = best([&] {
        ThumbnailCache cache;
        GridPageRenderer renderer(cache);
        renderer.setProjectFolder(folder);
        for (int p = 0; p < pages; ++p)
            drawPage(renderer, p);
    });
    ThumbnailCache warmCache;
    GridPageRenderer warm(warmCache);
    warm.setProjectFolder(folder);
    // An untimed first draw fills the warm cache, so the timed redraws find page 0's thumbnails
    // already in it.
    drawPage(warm, 0);
    const double redraw = best([&] { drawPage(warm, 0); });

    const double raw9 = best([&] { readRaw(0, 9); });
    const double decode9 = best([&] { readDecode(0, 9); });
    const double rawAll = best([&] { readRaw(0, pagedFrames); });
    const double decodeAll = best([&] { readDecode(0, pagedFrames); });

    std::printf("Grid %dx%d, row height %d, scene of %d rows (%d pages), thumbnails 425x300 JPEG, best of %d\n",
                GridWidth, metrics.viewport.height(), RowHeight, Rows, pages, Repeats);
    row("first page, 9 thumbnails (vs raw read of 9)", firstPage, raw9);
    row("first page, 9 thumbnails (vs read+decode of 9)", firstPage, decode9);
    row("page through 33 pages (vs raw read of 297)", pageThrough, rawAll);
    row("page through 33 pages (vs read+decode of 297)", pageThrough, decodeAll);
    row("redraw, thumbnails cached (vs raw read of 9)", redraw, raw9);
    // Subtracting one page of frames, the count the untimed first draw is expected to decode,
    // leaves the decodes made by the timed redraws. The label reads these as decodes after the
    // first draw.
    std::printf("per page while paging: %.2f ms; thumbnails decoded in a warm redraw: %d after the first draw\n",
                pageThrough / pages, warmCache.decodeCount() - SceneGrid::FramesPerPage);
    return 0;
}
