// Speed of the painter engine's hot paths, each printed beside a plain memcpy
// of one canvas (1169 x 826 x 4 bytes) measured in the same run. The figures
// are taken in rounds, each round with its own memcpy just before: a figure
// is the median of its rounds' ratios, so a load that comes and goes on a
// shared machine moves a figure and its baseline together.

#include "MedianTime.h"
#include "painter/CanvasGeometry.h"
#include "painter/ColourReplacement.h"
#include "painter/Composition.h"
#include "painter/FloodFill.h"
#include "painter/PainterEngine.h"
#include "painter/PainterLayer.h"
#include "painter/PixelOps.h"
#include "painter/UndoRing.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median microseconds of `work`, with `prepare` run untimed before each go.
double measure(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    return medianNanoseconds(runs, work, prepare) / 1000.0;
}

constexpr int Rounds = 5;

double g_memcpy = 0;
int g_failures = 0;

// One figure over the rounds; a bound of 0 means none.
struct Figure
{
    const char *name;
    double bound;
    std::vector<double> us;
    std::vector<double> ratios;
};
std::vector<Figure> g_figures;

void record(const char *name, double us, double bound)
{
    auto it = std::find_if(g_figures.begin(), g_figures.end(),
                           [&](const Figure &f) { return std::strcmp(f.name, name) == 0; });
    if (it == g_figures.end())
        it = g_figures.insert(g_figures.end(), Figure{name, bound, {}, {}});
    it->us.push_back(us);
    it->ratios.push_back(us / g_memcpy);
}

void report(const char *name, double us, double bound) { record(name, us, bound); }
void note(const char *name, double us) { record(name, us, 0); }

void printFigures()
{
    for (const Figure &f : g_figures) {
        const double ratio = median(f.ratios);
        const auto [low, high] = std::minmax_element(f.ratios.begin(), f.ratios.end());
        std::printf("%-52s %9.1f us  = %5.2f x memcpy  (rounds %.2f-%.2f)", f.name, median(f.us), ratio, *low, *high);
        if (f.bound > 0) {
            const bool ok = ratio <= f.bound;
            if (!ok)
                ++g_failures;
            std::printf("  bound %.1f x  %s", f.bound, ok ? "meets" : "EXCEEDS");
        }
        std::printf("\n");
    }
}

QImage discPicture(int diameter)
{
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(CanvasWidth / 2.0, CanvasHeight / 2.0), diameter / 2.0, diameter / 2.0);
    return im;
}

PointerSample sample(QPoint p)
{
    PointerSample s;
    s.position = p;
    return s;
}

void strokeStep()
{
    PainterEngine e(QSize(1014, 716));
    e.openPicture(QImage());
    e.selectTool(ToolId::Pencil);
    std::vector<double> t;
    QElapsedTimer timer;
    for (int stroke = 0; stroke < 6; ++stroke) {
        e.press(sample(QPoint(50, 60 + 100 * stroke)));
        for (int i = 1; i <= 180; ++i) {
            const QPoint p(50 + 5 * i, 60 + 100 * stroke + (i % 7));
            timer.start();
            e.move(sample(p));
            t.push_back(timer.nsecsElapsed() / 1000.0);
            e.takeViewDirty();
        }
        e.release(sample(QPoint(950, 60 + 100 * stroke)));
    }
    report("stroke step (segment + composition + view)", median(t), 0.5);
}

// The step that follows a whole-canvas change and its snapshot: whatever
// copying the snapshot put off lands here.
void strokeStepAfterWholeCanvasSnapshot()
{
    PainterEngine e(QSize(1014, 716));
    e.openPicture(QImage());
    int go = 0;
    const double us = measure(
        25, [&] { e.move(sample(QPoint(420, 300 + go % 5 * 40))); },
        [&] {
            e.release(sample(QPoint(420, 300 + go % 5 * 40)));
            ++go;
            // A flood fill over the uniform canvas changes every pixel; its
            // release takes the snapshot.
            e.selectTool(ToolId::Fill);
            e.toolSettings().setBrushColor(go % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            e.press(sample(QPoint(500, 100)));
            e.release(sample(QPoint(500, 100)));
            e.selectTool(ToolId::Pencil);
            e.press(sample(QPoint(400, 300 + go % 5 * 40)));
            e.takeViewDirty();
        });
    report("first stroke step after a whole-canvas snapshot", us, 0.5);
}

void floodFill()
{
    PainterLayer layer(PixelOps::OpaqueWhite);
    FloodFill fill;
    const double us = measure(
        15, [&] { fill.fill(layer, QPoint(600, 400), 0xFF0000u, 255, 50); },
        [&] { layer.fill(PixelOps::OpaqueWhite); });
    report("flood fill of the white canvas", us, 8.0);
    const double half = measure(
        15, [&] { fill.fill(layer, QPoint(600, 400), 0xFF0000u, 128, 50); },
        [&] { layer.fill(PixelOps::OpaqueWhite); });
    note("  same at opacity 128 (blending)", half);
}

void colourReplacement()
{
    PainterLayer layer(PixelOps::OpaqueWhite);
    const double us = measure(
        15, [&] { ColourReplacement::apply(layer, nullptr, QPoint(10, 10), 0x80FF0000u, 50); },
        [&] { layer.fill(PixelOps::OpaqueWhite); });
    report("colour replacement over the canvas", us, 4.0);
}

void contour()
{
    PainterEngine e;
    e.openPicture(discPicture(600));
    e.selectTool(ToolId::Contour);
    e.toolSettings().setSize(3);
    // The press traces and draws; undoing after each go restores the disc
    // without rewriting the whole canvas, so the picture stays in cache as
    // it would under the user's pen.
    const QPoint centre(1014 / 2, 716 / 2);
    const double us = measure(
        15, [&] { e.press(sample(centre)); },
        [&] {
            e.release(sample(centre));
            e.undo();
        });
    e.release(sample(centre));
    report("contour around a 600-pixel disc", us, 6.0);
}

void undoSnapshot()
{
    PainterLayer layer(PixelOps::OpaqueWhite);
    UndoRing ring;
    // A snapshot copies what changed since its slot last matched the layer:
    // after a stroke a small block, after a whole-canvas change all of it.
    const double stroke = measure(25, [&] { ring.push(layer); },
                                  [&] { ring.layerChanged(QRect(300, 200, 220, 40)); });
    report("one undo snapshot after a stroke", stroke, 1.2);
    const double whole = measure(25, [&] { ring.push(layer); }, [&] { ring.layerChanged(canvasBounds()); });
    report("one undo snapshot after a whole-canvas change", whole, 1.2);
    // A snapshot that defers its copying must not hide the cost: the writes
    // after it pay for whatever it put off. Here every go changes the whole
    // layer, snapshots it, then draws and snapshots eleven small strokes, so
    // each ring slot in turn is taken after a whole-canvas change.
    int shade = 0;
    const double series = measure(15, [&] {
        layer.fill(shade++ % 2 ? PixelOps::OpaqueWhite : PixelOps::OpaqueBlack);
        ring.layerChanged(canvasBounds());
        ring.push(layer);
        for (int i = 0; i < UndoRing::Slots - 1; ++i) {
            const QRect r(40 + 90 * i, 100 + 50 * i, 200, 12);
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill(layer.row(y) + r.left(), layer.row(y) + r.right() + 1, 0xFF204080u);
            ring.layerChanged(r);
            ring.push(layer);
        }
    });
    note("  whole-canvas fill, then 11 strokes, 12 snapshots", series);
    // The baseline copies between two buffers that stay in cache; a ring
    // slot was last written twelve snapshots ago and is not.
    std::vector<std::vector<char>> slots(UndoRing::Slots, std::vector<char>(size_t(CanvasWidth) * CanvasHeight * 4, 3));
    const std::vector<char> canvas(slots[0].size(), 5);
    int next = 0;
    const double cold = measure(25, [&] {
        std::memcpy(slots[size_t(next)].data(), canvas.data(), canvas.size());
        next = (next + 1) % UndoRing::Slots;
    });
    note("  for comparison: memcpy into a ring of 12 canvases", cold);
}

// Premultiplied storage rounds colour under translucent alpha: count which
// straight values survive the trip, and compare composition speed.
void premultiplied()
{
    int kept = 0, total = 0;
    for (int a = 1; a < 256; ++a)
        for (int v = 0; v < 256; ++v) {
            const QRgb straight = qRgba(v, v, v, a);
            const QRgb back = qUnpremultiply(qPremultiply(straight));
            kept += back == straight;
            ++total;
        }
    const QRgb brush = qRgba(0xCC, 0xCC, 0xCC, 128);
    const QRgb brushBack = qUnpremultiply(qPremultiply(brush));
    std::printf("premultiplied storage: %d of %d value/alpha pairs read back unchanged (%.1f%%);\n"
                "  brush $cccccc at opacity 128 would read back as %02x%02x%02x alpha %d\n",
                kept, total, 100.0 * kept / total, qRed(brushBack), qGreen(brushBack), qBlue(brushBack),
                qAlpha(brushBack));

    PainterLayer first(PixelOps::OpaqueWhite), second(PixelOps::TransparentWhite), tracing(PixelOps::OpaqueWhite);
    Composition comp;
    Composition::Sources s;
    s.mode = TracingMode::BothLayers;
    s.first = &first;
    s.second = &second;
    s.tracing = &tracing;
    const double straightUs = measure(15, [&] { comp.compose(s, canvasBounds()); });
    QImage pFirst = first.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pSecond = second.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(pFirst.size(), QImage::Format_ARGB32_Premultiplied);
    const double premulUs = measure(15, [&] {
        std::memcpy(out.bits(), pFirst.constBits(), size_t(out.sizeInBytes()));
        QPainter p(&out);
        p.drawImage(0, 0, pSecond);
    });
    std::printf("  full composition, mode 4: straight %.1f us (%.2f x memcpy), premultiplied with QPainter %.1f us "
                "(%.2f x memcpy)\n",
                straightUs, straightUs / g_memcpy, premulUs, premulUs / g_memcpy);
}

QString imageMagick()
{
    for (const QString &tool : {QStringLiteral("magick"), QStringLiteral("convert")}) {
        QProcess p;
        p.start(tool, {QStringLiteral("-version")});
        if (p.waitForFinished(5000) && p.readAllStandardOutput().contains("ImageMagick"))
            return tool;
    }
    return QString();
}

void imageMagickFloodFill()
{
    const QString tool = imageMagick();
    if (tool.isEmpty()) {
        std::printf("ImageMagick flood fill: skipped (no ImageMagick installed)\n");
        return;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("white.png")), out = dir.filePath(QStringLiteral("out.png"));
    QImage white(CanvasWidth, CanvasHeight, QImage::Format_ARGB32);
    white.fill(Qt::white);
    white.save(in);
    const double us = measure(5, [&] {
        QProcess::execute(tool, {in, QStringLiteral("-fuzz"), QStringLiteral("20%"), QStringLiteral("-fill"),
                                 QStringLiteral("red"), QStringLiteral("-draw"), QStringLiteral("color 600,400 floodfill"),
                                 out});
    });
    std::printf("ImageMagick flood fill with fuzz (process, file in and out): %.1f us = %.2f x memcpy\n", us,
                us / g_memcpy);
}

} // namespace

int main(int argc, char **argv)
{
    // The engine needs no display; run anywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char> a(size_t(CanvasWidth) * CanvasHeight * 4, 1), b(a.size(), 2);
    std::vector<double> baselines;
    for (int round = 0; round < Rounds; ++round) {
        g_memcpy = measure(41, [&] { std::memcpy(b.data(), a.data(), a.size()); });
        baselines.push_back(g_memcpy);
        strokeStep();
        strokeStepAfterWholeCanvasSnapshot();
        floodFill();
        colourReplacement();
        contour();
        undoSnapshot();
    }
    const auto [fastest, slowest] = std::minmax_element(baselines.begin(), baselines.end());
    g_memcpy = median(baselines);
    std::printf("baseline: memcpy of one %d x %d x 4 canvas: %.1f us (rounds %.1f-%.1f us)\n", CanvasWidth,
                CanvasHeight, g_memcpy, *fastest, *slowest);
    std::printf("median of %d rounds, each figure against the memcpy of its own round\n\n", Rounds);
    printFigures();
    std::printf("\n");
    premultiplied();
    imageMagickFloodFill();
    std::printf("\n%s\n", g_failures ? "some figures exceed their bounds" : "all figures meet their bounds");
    return 0;
}
