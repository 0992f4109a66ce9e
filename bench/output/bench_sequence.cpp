// Speed of the sequence writer, each figure beside baselines from the same run:
//
// - frame sequence (animatic) of a 60-second scene at 24 fps: 20 storyboard
//   frames with pictures, 3 seconds each, 1,440 images of 1169 x 826;
//   against the plain way (compose, draw the caption on a copy, QImage::save
//   PNG, one by one on one thread) and against writing the same images as
//   BMP bytes (the disk's share);
//   and against its processor floor (frameFloorSeconds below says what
//   that includes);
// - page sequence of 20 pages of 3508 x 2480 against QImage::save.
//
// Images per second are medians of whole runs, all measurements taking
// turns round by round so that each meets the machine's load as its
// baselines do. "--tune" also prints the
// PNG filter and zlib level table the writer's defaults were chosen from.
// "--quick" runs each measurement once.

#include "MedianTime.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "output/AtomicFile.h"
#include "output/BmpWriter.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"
#include "output/PngWriter.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "output/WorkerPool.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

int g_runs = 3;

// A storyboard sketch: anti-aliased strokes, a few grey fills, hatching.
QImage sketch(int variant)
{
    QImage image(1169, 826, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(quint32(variant * 7919 + 17));
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(0, 520 + variant * 7 % 80, 1169, 470);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor::fromHsv(int(random.bounded(360)), 40, 200 + int(random.bounded(40))));
        p.drawEllipse(QPointF(random.bounded(1000) + 80, random.bounded(600) + 100), 60 + random.bounded(90),
                      50 + random.bounded(70));
    }
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    QPainterPath figure;
    for (int i = 0; i < 40; ++i) {
        const QPointF a(random.bounded(1169), random.bounded(826));
        figure.moveTo(a);
        figure.cubicTo(a + QPointF(random.bounded(200) - 100, random.bounded(200) - 100),
                       a + QPointF(random.bounded(200) - 100, random.bounded(200) - 100),
                       a + QPointF(random.bounded(300) - 150, random.bounded(300) - 150));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(figure);
    for (int i = 0; i < 30; ++i) // hatching of a shadow
        p.drawLine(700 + i * 8, 600, 640 + i * 8, 780);
    return image;
}

struct Project
{
    QString folder;
    ScenePlan plan;
};

// One part, one episode; `scenes` scenes of `frames` frames, frame i lasting
// `duration(i)`, every frame with its own picture.
Project makeProject(const QString &folder, int scenes, int frames, const std::function<QString(int)> &duration)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("images"));
    dir.mkpath(QStringLiteral("frames"));
    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    QVector<ExportScene> list;
    int picture = 0;
    for (int s = 0; s < scenes; ++s) {
        SceneGrid grid((frames + 2) / 3);
        for (int i = 0; i < frames; ++i) {
            const QString name = QStringLiteral("pic%1.png").arg(picture);
            sketch(picture++).save(dir.filePath(QStringLiteral("images/") + name));
            grid.setCell(i, FrameCell::format(QStringLiteral("Иван идёт по улице, оглядывается. Кадр %1").arg(i + 1),
                                              QStringLiteral("C:\\images\\") + name, duration(i)));
        }
        const QString file = QStringLiteral("scene%1.rka").arg(s);
        SceneGridFile::write(grid, dir.filePath(QStringLiteral("frames/") + file));
        TreeNode *node = tree.appendNode(episode, QStringLiteral("Сцена%1").arg(s + 1));
        tree.setSceneFile(node, file);
        list.append({dir.filePath(QStringLiteral("frames/") + file), QStringLiteral("Часть1 Эпизод1 Сцена%1").arg(s + 1)});
    }
    return {folder, ScenePlan::read(list)};
}

void clearFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

// Processor time of the whole process so far, all threads, user and system.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The plain way of the frame sequence: per storyboard frame compose once,
// then per image copy, caption, QImage::save. The first `frames` frames.
qint64 plainFrames(const Project &p, const QString &out, int frames, const char *format, const OutputStyle &style)
{
    FramePictures pictures(p.folder);
    FrameComposer composer(style, pictures);
    const PlannedScene &scene = p.plan.scenes.first();
    qint64 image = 0;
    for (int i = 0; i < frames; ++i) {
        QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        const qint64 copies = composer.compose(frame, scene.frames.at(i)).videoFrames;
        for (qint64 k = 0; k < copies; ++k) {
            ++image;
            QImage copy = frame.copy();
            {
                QPainter painter(&copy);
                FrameComposer::drawCaption(painter, style,
                                           FrameComposer::caption(scene.scene.title, i, k, 24, image));
            }
            copy.save(out + QStringLiteral("/plain_%1.").arg(image) + QLatin1String(format), format);
        }
    }
    return image;
}

// The same images' bytes as BMP files, written with plain file writes.
qint64 bmpBytes(const Project &p, const QString &out, int frames, const OutputStyle &style)
{
    FramePictures pictures(p.folder);
    FrameComposer composer(style, pictures);
    const PlannedScene &scene = p.plan.scenes.first();
    qint64 image = 0;
    for (int i = 0; i < frames; ++i) {
        QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        const qint64 copies = composer.compose(frame, scene.frames.at(i)).videoFrames;
        const QByteArray bytes = BmpWriter::encode(frame);
        for (qint64 k = 0; k < copies; ++k) {
            QFile file(out + QStringLiteral("/bytes_%1.bmp").arg(++image));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    }
    return image;
}

// The frame sequence's processor floor: the least the export must compute.
// Every storyboard frame of the film is composed and every copy's caption
// band drawn beforehand, untimed. Timed are only the compression of each
// frame's shared rows, once (CaptionedPng), and of each copy's band
// (CaptionedPng::tail), with the export's compression settings, on as many
// threads as the export's processor threads: all frames' shared rows side by
// side, then all bands side by side. Nothing else: no picture read, no
// composing, no caption drawn, no file written. `processor` is set to the
// processor time of the timed parts.
double frameFloorSeconds(const Project &p, const SequenceRequest &request, double &processor)
{
    const int threads = WorkerPool::threadCountFor(request.jobs);
    const int fps = std::max(1, request.style.framesPerSecond);
    const PlannedScene &scene = p.plan.scenes.first();
    const int bandTop = FrameComposer::captionBand().top();
    FramePictures pictures(p.folder);
    FrameComposer composer(request.style, pictures);
    std::vector<QImage> frames;
    struct Band
    {
        size_t frame;
        QImage image;
    };
    std::vector<Band> bands;
    qint64 image = 0;
    for (const QString &cell : scene.frames) {
        QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        composer.compose(frame, cell);
        for (qint64 k = 0; k < frameImages(cell, fps); ++k) {
            QImage band = frame.copy(FrameComposer::captionBand());
            QPainter painter(&band);
            painter.translate(0, -bandTop);
            FrameComposer::drawCaption(painter, request.style,
                                       FrameComposer::caption(scene.scene.title, int(frames.size()), k, fps, ++image));
            bands.push_back({frames.size(), band});
        }
        frames.push_back(frame);
    }
    // Runs job(thread, 0 … count − 1) on `threads` threads; returns the
    // seconds taken.
    const auto sideBySide = [threads](int count, const std::function<void(int, int)> &job) {
        std::atomic<int> next{0};
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] {
                for (int i = next++; i < count; i = next++)
                    job(t, i);
            });
        for (std::thread &thread : running)
            thread.join();
        return timer.nsecsElapsed() / 1e9;
    };
    const double processorBefore = processorSeconds();
    std::vector<std::unique_ptr<CaptionedPng>> shared(frames.size());
    const double sharedSeconds = sideBySide(int(frames.size()), [&](int, int i) {
        shared[size_t(i)] = std::make_unique<CaptionedPng>(frames[size_t(i)], bandTop, request.compression);
    });
    std::vector<BandEncoder> encoders(static_cast<size_t>(threads));
    const double bandSeconds = sideBySide(int(bands.size()), [&](int t, int k) {
        const Band &band = bands[size_t(k)];
        shared[band.frame]->tail(band.image, encoders[size_t(t)]);
    });
    processor = processorSeconds() - processorBefore;
    return sharedSeconds + bandSeconds;
}

void tune(const Project &p)
{
    const OutputStyle style;
    FramePictures pictures(p.folder);
    FrameComposer composer(style, pictures);
    QImage frame(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
    composer.compose(frame, p.plan.scenes.first().frames.first());
    QImage band = frame.copy(FrameComposer::captionBand());
    {
        QPainter painter(&band);
        painter.translate(0, -FrameComposer::CaptionTop);
        FrameComposer::drawCaption(painter, style, QStringLiteral("Часть1 Эпизод1 Сцена1 стр.1/1 кадр1 время0:1 (1)"));
    }
    PageComposer pages(style, pictures);
    QImage page(PageLayout::size(), QImage::Format_RGB32);
    const double composeNs = medianNanoseconds(3, [&] {
        QPainter painter(&page);
        pages.drawPage(painter, p.plan.scenes.first().frames, 0, 1);
    });
    // A fresh reader each time: the export's readers keep what they decoded.
    const double decodeNs = medianNanoseconds(3, [&] {
        FramePictures fresh(p.folder);
        fresh.load(QStringLiteral("pic0.png"), PageLayout::workingRect(0).size());
    });
    std::printf("page composition %.1f ms, one picture read %.1f ms\n", composeNs / 1e6, decodeNs / 1e6);
    std::printf("\nPNG filter and zlib level (medians; frame copy = shared rows over 72 copies + one band;\n"
                "adaptive = the best of none, sub and up per row)\n");
    std::printf("%-10s %5s  %12s %10s  %12s %10s\n", "filter", "level", "frame copy", "bytes", "page", "bytes");
    const char *names[] = {"none", "sub", "up", "average", "paeth", "adaptive"};
    for (int f : {0, 1, 2, 4, 5}) {
        for (int level : {1, 2, 3, 6, -1}) {
            PngCompression c;
            c.runLengthOnly = level < 0; // shown as level 0: run lengths only, pages only
            level = std::max(1, level);
            c.filter = c.tailFilter = PngEncoding::Filter(f);
            c.level = c.tailLevel = level;
            QByteArray tail;
            qint64 headBytes = 0;
            const double shared = medianNanoseconds(3, [&] {
                CaptionedPng png(frame, FrameComposer::CaptionTop, c);
                headBytes = png.head().size();
            });
            CaptionedPng png(frame, FrameComposer::CaptionTop, c);
            const double copy = medianNanoseconds(9, [&] { tail = png.tail(band); });
            QByteArray pageBytes;
            const double pageNs = medianNanoseconds(1, [&] { pageBytes = encodePng(page, c); });
            std::printf("%-10s %5d  %9.2f ms %10lld  %9.1f ms %10lld\n", names[f], c.runLengthOnly ? 0 : level,
                        (shared / 72 + copy) / 1e6, headBytes + tail.size(), pageNs / 1e6, qint64(pageBytes.size()));
        }
    }
    const double qtFrame = medianNanoseconds(3, [&] {
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        frame.save(&buffer, "PNG");
    });
    const double qtPage = medianNanoseconds(1, [&] {
        QByteArray b;
        QBuffer buffer(&b);
        buffer.open(QIODevice::WriteOnly);
        page.save(&buffer, "PNG");
    });
    std::printf("%-16s  %9.2f ms %10s  %9.1f ms\n", "QImage::save", qtFrame / 1e6, "", qtPage / 1e6);

    // The other parts of one frame copy.
    const double caption = medianNanoseconds(21, [&] {
        QImage b = frame.copy(FrameComposer::captionBand());
        QPainter painter(&b);
        painter.translate(0, -FrameComposer::CaptionTop);
        FrameComposer::drawCaption(painter, style, QStringLiteral("Часть1 Эпизод1 Сцена1 стр.1/1 кадр1 время0:1 (1)"));
    });
    CaptionedPng png(frame, FrameComposer::CaptionTop, PngCompression{});
    const QByteArray tail = png.tail(band);
    QTemporaryDir files;
    int n = 0;
    const double atomic = medianNanoseconds(51, [&] {
        AtomicFile::write(files.filePath(QStringLiteral("a%1.png").arg(++n)), {&png.head(), &tail});
    });
    const double plainWrite = medianNanoseconds(51, [&] {
        QFile f(files.filePath(QStringLiteral("b%1.png").arg(++n)));
        f.open(QIODevice::WriteOnly);
        f.write(png.head());
        f.write(tail);
    });
    int pageNo = 0;
    const double pageWrite = medianNanoseconds(5, [&] {
        writeSequenceImage(page, files.filePath(QStringLiteral("p%1.png").arg(++pageNo)), ImageFormat::Png,
                           PngCompression{});
    });
    const double pageEncode = medianNanoseconds(5, [&] { encodePng(page, PngCompression{}); });
    std::printf("page: encode %.1f ms, encode + atomic write %.1f ms\n", pageEncode / 1e6, pageWrite / 1e6);
    std::printf("caption band copy + text %.3f ms, atomic write %.3f ms, plain write %.3f ms (%lld bytes)\n",
                caption / 1e6, atomic / 1e6, plainWrite / 1e6, qint64(png.head().size() + tail.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--quick")))
        g_runs = 1;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);

    // 60 seconds at 24 fps = 1,440 images: 18 frames of 3,00 s and 3 of 2,00 s.
    const Project film = makeProject(dir.filePath(QStringLiteral("film")), 1, 21, [](int i) {
        return i < 18 ? QStringLiteral("3,00") : QStringLiteral("2,00");
    });
    // 20 pages: 4 scenes of 45 frames (5 pages each).
    const Project book = makeProject(dir.filePath(QStringLiteral("book")), 4, 45,
                                     [](int) { return QStringLiteral("1,00"); });
    if (args.contains(QStringLiteral("--tune")) || args.contains(QStringLiteral("--tune-only")))
        tune(film);
    if (args.contains(QStringLiteral("--tune-only")))
        return 0;

    SequenceRequest request;
    request.projectFolder = film.folder;
    request.folder = out;
    request.prefix = QStringLiteral("film_");
    ExportProgress quiet;
    const qint64 frameImages = film.plan.frameImageCount(24);
    SequenceRequest pageRequest = request;
    pageRequest.projectFolder = book.folder;
    const qint64 pages = book.plan.pageCount();

    // Peak memory of each export alone, before anything else has run.
    clearFolder(out);
    const long before = peakKilobytes();
    exportFrameSequence(film.plan, request, quiet);
    const long afterFrames = peakKilobytes();
    clearFolder(out);
    exportPageSequence(book.plan, pageRequest, quiet);
    const long afterPages = peakKilobytes();

    // The same pages composed once, for the writers alone.
    std::vector<QImage> composed;
    {
        FramePictures pictures(book.folder);
        PageComposer composer(request.style, pictures);
        int n = 0;
        for (const PlannedScene &scene : book.plan.scenes) {
            for (int p = 0; p <= PageComposer::lastPageIndex(scene.rows()); ++p) {
                QImage page(PageLayout::size(), QImage::Format_RGB32);
                QPainter painter(&page);
                composer.drawPage(painter, scene.frames, p, quint16(++n));
                composer.drawFooter(painter, scene.scene.title, p, PageLayout::ExportFooterX);
                composed.push_back(page);
            }
        }
    }

    // Every measurement once per round, rounds repeated: on a shared machine
    // each one and its baselines see the same load.
    constexpr int BaselineFrames = 2; // the baselines write the images of the first 2 frames (144)
    struct Measure
    {
        qint64 images;
        std::function<void()> work;
        std::vector<double> seconds;
        double perSecond() const
        {
            std::vector<double> v = seconds;
            std::sort(v.begin(), v.end());
            return double(images) / v[v.size() / 2];
        }
    };
    SequenceRequest bmpRequest = request;
    bmpRequest.format = ImageFormat::Bmp;
    std::vector<Measure> m = {
        {frameImages, [&] { exportFrameSequence(film.plan, request, quiet); }, {}},
        {144, [&] { plainFrames(film, out, BaselineFrames, "png", request.style); }, {}},
        {144, [&] { bmpBytes(film, out, BaselineFrames, request.style); }, {}},
        {frameImages, [&] { exportFrameSequence(film.plan, bmpRequest, quiet); }, {}},
        // The sequence writer as the page export runs it: pages encoded on the
        // processor threads, written on threads that wait for the disk.
        {pages, [&] {
             WorkerPool disk(16, 4, WorkerPool::Work::DiskWaits);
             WorkerPool pool(0, WorkerPool::defaultThreadCount() + 2);
             for (size_t i = 0; i < composed.size(); ++i)
                 pool.submit([&, i] {
                     const QByteArray bytes = encodePng(composed[i], PngCompression{});
                     const QString path = sequenceFileName(out, QStringLiteral("page_"), qint64(i), ImageFormat::Png);
                     disk.submit([path, bytes] { AtomicFile::write(path, {&bytes}); });
                 });
             pool.finish();
             disk.finish();
         }, {}},
        {pages, [&] {
             for (size_t i = 0; i < composed.size(); ++i)
                 composed[i].save(out + QStringLiteral("/save_%1.png").arg(i), "PNG");
         }, {}},
        {pages, [&] { exportPageSequence(book.plan, pageRequest, quiet); }, {}},
        {pages, [&] {
             FramePictures pictures(book.folder);
             PageComposer composer(request.style, pictures);
             int n = 0;
             for (const PlannedScene &scene : book.plan.scenes) {
                 for (int p = 0; p <= PageComposer::lastPageIndex(scene.rows()); ++p) {
                     QImage page(PageLayout::size(), QImage::Format_RGB32);
                     {
                         QPainter painter(&page);
                         composer.drawPage(painter, scene.frames, p, quint16(++n));
                         composer.drawFooter(painter, scene.scene.title, p, PageLayout::ExportFooterX);
                     }
                     page.save(out + QStringLiteral("/page_%1.png").arg(n), "PNG");
                 }
             }
         }, {}},
    };
    QElapsedTimer timer;
    // The export's time over its floor's, round by round.
    // And in processor time, all threads counted: on a machine shared with
    // other work, more threads get more turns, which the elapsed time of the
    // export (many threads waiting for the disk) shows as speed.
    std::vector<double> floorRatios, processorRatios;
    double floorSeconds = 0, exportProcessor = 0, floorProcessor = 0;
    for (int round = 0; round < g_runs; ++round) {
        for (Measure &one : m) {
            clearFolder(out);
            const double processorBefore = processorSeconds();
            timer.start();
            one.work();
            one.seconds.push_back(timer.nsecsElapsed() / 1e9);
            if (&one == &m[0])
                exportProcessor = processorSeconds() - processorBefore;
        }
        double processor = 0;
        const double floor = frameFloorSeconds(film, request, processor);
        floorRatios.push_back(m[0].seconds.back() / floor);
        processorRatios.push_back(exportProcessor / processor);
        floorSeconds += floor / g_runs;
        floorProcessor += processor / g_runs;
    }
    std::sort(floorRatios.begin(), floorRatios.end());
    std::sort(processorRatios.begin(), processorRatios.end());
    const double floorRatio = floorRatios[floorRatios.size() / 2];
    clearFolder(out);
    const double ours = m[0].perSecond(), plain = m[1].perSecond(), bmp = m[2].perSecond(),
                 oursBmp = m[3].perSecond(), writerPages = m[4].perSecond(), savePages = m[5].perSecond(),
                 oursPages = m[6].perSecond(), plainPages = m[7].perSecond();

    int failures = 0;
    const auto line = [&](const char *name, double value, double baseline, double bound) {
        const double ratio = value / baseline;
        const bool ok = bound <= 0 || ratio >= bound;
        failures += ok ? 0 : 1;
        QByteArray verdict;
        if (bound > 0)
            verdict = QByteArray("  (at least ") + QByteArray::number(bound) + (ok ? " x: meets)" : " x: FALLS SHORT)");
        std::printf("%-48s %9.1f images/s  %6.2f x baseline%s\n", name, value, ratio, verdict.constData());
    };
    std::printf("\nFrame sequence, %lld images of 1169 x 826, %d writer threads, medians of %d rounds\n",
                frameImages, WorkerPool::defaultThreadCount(), g_runs);
    std::printf("%-48s %9.1f images/s\n", "baseline: QImage::save PNG, one by one", plain);
    std::printf("%-48s %9.1f images/s\n", "baseline: same images as BMP bytes (disk share)", bmp);
    line("storyfold frame sequence, PNG", ours, plain, 20);
    line("storyfold frame sequence, PNG, against BMP bytes", ours, bmp, 0);
    line("storyfold frame sequence, BMP", oursBmp, bmp, 0);
    std::printf("%-48s %9.1f images/s (mean of the rounds)\n", "floor: shared rows once, then each band",
                double(frameImages) / floorSeconds);
    std::printf("%-48s %9.2f x the floor's time (rounds %.2f-%.2f; at most 1.5 x: %s)\n",
                "storyfold frame sequence, PNG", floorRatio, floorRatios.front(), floorRatios.back(),
                floorRatio <= 1.5 ? "meets" : "FALLS SHORT");
    failures += floorRatio <= 1.5 ? 0 : 1;
    std::printf("%-48s %9.2f x the floor's (floor %.0f ms; rounds %.2f-%.2f)\n",
                "  the same in processor time", processorRatios[processorRatios.size() / 2], floorProcessor * 1e3,
                processorRatios.front(), processorRatios.back());
    std::printf("peak memory: %ld MB before, %ld MB after a frame sequence export\n", before / 1024, afterFrames / 1024);

    std::printf("\nPage sequence, %lld pages of 3508 x 2480, medians of %d rounds\n", pages, g_runs);
    std::printf("%-48s %9.2f images/s\n", "baseline: QImage::save PNG of composed pages", savePages);
    line("storyfold sequence writer, same pages, PNG", writerPages, savePages, 4);
    std::printf("%-48s %9.2f images/s\n", "baseline: compose + QImage::save PNG", plainPages);
    line("storyfold page sequence export (with composing)", oursPages, plainPages, 0);
    std::printf("peak memory: %ld MB after a page sequence export\n", afterPages / 1024);
    return failures == 0 ? 0 : 1;
}
