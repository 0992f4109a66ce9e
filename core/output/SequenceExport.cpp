#include "output/SequenceExport.h"

#include "base/Failure.h"
#include "base/ProjectLayout.h"
#include "output/AtomicFile.h"
#include "output/BmpWriter.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/PageComposer.h"
#include "output/PageLayout.h"
#include "output/ScenePlan.h"
#include "output/WorkerPool.h"
#include "model/Duration.h"
#include "model/FrameCell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Jobs queued beyond the running ones: enough to keep the writers busy
// while the next page or frame is composed, few enough to bound memory.
constexpr int ExtraQueuedJobs = 2;

QString writtenNote(qint64 count)
{
    return QCoreApplication::translate("SequenceExport", "\rЗаписано файлов: %1").arg(count);
}

// Threads that wait for the disk to flush the files: many flushes in flight
// let the disk take them in its own order, while the processor threads go on
// encoding.
constexpr int DiskWaitThreads = 16;

// Shared bookkeeping of one run: the processor threads compose and encode,
// the disk threads write what they hand over. `diskQueue` bounds the encoded
// files waiting for the disk.
class Run
{
public:
    Run(const SequenceRequest &request, ExportProgress &progress, qint64 total, int diskQueue)
        : m_progress(progress), m_total(total),
          // Asked for a number of writer threads, the run writes with no
          // more than that: one writes the files in order.
          m_disk(request.jobs > 0 ? request.jobs : DiskWaitThreads, diskQueue, WorkerPool::Work::DiskWaits),
          m_pool(request.jobs, WorkerPool::threadCountFor(request.jobs) + ExtraQueuedJobs)
    {
    }

    // Between steps: lets the caller breathe and says whether to go on.
    bool goOn(ExportOutcome &outcome)
    {
        m_progress.idle();
        report();
        if (m_pool.failed())
            return false;
        if (m_disk.failed()) {
            m_pool.cancel();
            return false;
        }
        if (m_progress.stopRequested()) {
            outcome.status = ExportOutcome::Status::Stopped;
            // What is encoded is still written: the copies finish out of
            // order, and the files written must be a run without gaps.
            m_pool.cancel();
            return false;
        }
        return true;
    }

    std::function<void()> waiting()
    {
        return [this] {
            m_progress.idle();
            report();
        };
    }

    bool submit(std::function<void()> job) { return m_pool.submit(std::move(job), waiting()); }

    // From a processor thread: writes `head`, `bytes` and `end` as the file
    // `path`, atomically, on a disk thread; waits while the disk is that far
    // behind. `keep` holds `head` and `end` until they are written.
    void write(const QString &path, std::shared_ptr<const void> keep, const QByteArray *head, QByteArray bytes,
               const QByteArray *end = nullptr)
    {
        m_disk.submit([this, path, keep = std::move(keep), head, bytes = std::move(bytes), end] {
            AtomicFile::write(path, {head, &bytes, end});
            ++m_written;
        });
    }

    void finish(ExportOutcome &outcome)
    {
        m_pool.finish(waiting());
        m_disk.finish(waiting());
        report();
        outcome.written = m_written.load();
        const WorkerPool *failed = m_pool.failed() ? &m_pool : m_disk.failed() ? &m_disk : nullptr;
        if (failed) {
            outcome.status = ExportOutcome::Status::Failed;
            outcome.failure = failed->failure() + writtenNote(outcome.written);
        }
    }

private:
    void report() { m_progress.written(m_written.load(), m_total); }

    ExportProgress &m_progress;
    qint64 m_total;
    std::atomic<qint64> m_written{0};
    // The processor threads hand files to the disk threads: they stop first.
    WorkerPool m_disk;
    WorkerPool m_pool;
};

// The band encoders of the processor threads, each taken by one copy at a
// time and put back for the next.
class BandEncoders
{
public:
    class Lease
    {
    public:
        explicit Lease(BandEncoders &shelf) : m_shelf(shelf), m_encoder(shelf.take()) {}
        ~Lease() { m_shelf.give(std::move(m_encoder)); }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        BandEncoder &operator*() const { return *m_encoder; }

    private:
        BandEncoders &m_shelf;
        std::unique_ptr<BandEncoder> m_encoder;
    };

private:
    std::unique_ptr<BandEncoder> take()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_free.empty())
            return std::make_unique<BandEncoder>();
        std::unique_ptr<BandEncoder> encoder = std::move(m_free.back());
        m_free.pop_back();
        return encoder;
    }
    void give(std::unique_ptr<BandEncoder> encoder)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(std::move(encoder));
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<BandEncoder>> m_free;
};

// One storyboard frame and what all its copies share. It is composed, and
// its shared rows compressed, by a writer thread one frame ahead of its
// copies, so the copies of one frame are written while the next is drawn.
class FrameTemplate
{
public:
    FrameTemplate(FrameComposer &composer, QString cell, ImageFormat format, const PngCompression &compression)
        : m_composer(composer), m_cell(std::move(cell)), m_format(format), m_compression(compression)
    {}

    void prepare()
    {
        std::call_once(m_once, [this] { compose(); });
    }

    // What every copy's file starts with, and ends with (none for PNG).
    const QByteArray *head() const { return m_format == ImageFormat::Png ? &m_png->head() : &m_bmpHead; }
    const QByteArray *end() const { return m_format == ImageFormat::Png ? nullptr : &m_bmpShared; }

    // What lies between for the copy with `caption`: its band drawn on the
    // encoder's band image, then encoded.
    QByteArray copy(const OutputStyle &style, const QString &caption, BandEncoder &encoder)
    {
        prepare();
        const QRect bandRect = FrameComposer::captionBand();
        QImage &band = encoder.band();
        if (band.size() != bandRect.size() || band.format() != QImage::Format_RGB32)
            band = QImage(bandRect.size(), QImage::Format_RGB32);
        const qsizetype rowBytes = qsizetype(bandRect.width()) * 4;
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(band.scanLine(y), m_frame.constScanLine(bandRect.top() + y), size_t(rowBytes));
        {
            QPainter painter(&band);
            painter.translate(-bandRect.topLeft());
            FrameComposer::drawCaption(painter, style, caption);
        }
        if (m_format == ImageFormat::Png)
            return m_png->tail(band, encoder);
        // BMP rows go bottom up: the band's come first, the shared rows after.
        return BmpWriter::rows(band, 0, band.height());
    }

private:
    void compose()
    {
        m_frame = QImage(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        m_composer.compose(m_frame, m_cell);
        const int bandTop = FrameComposer::captionBand().top();
        if (m_format == ImageFormat::Png) {
            m_png = std::make_unique<CaptionedPng>(m_frame, bandTop, m_compression);
        } else {
            m_bmpHead = BmpWriter::header(m_frame.width(), m_frame.height());
            m_bmpShared = BmpWriter::rows(m_frame, 0, bandTop);
        }
    }

    FrameComposer &m_composer;
    QString m_cell;
    ImageFormat m_format;
    PngCompression m_compression;
    std::once_flag m_once;
    QImage m_frame;
    std::unique_ptr<CaptionedPng> m_png;
    QByteArray m_bmpHead;
    QByteArray m_bmpShared;
};

QByteArray encodeImage(const QImage &image, ImageFormat format, const PngCompression &compression)
{
    return format == ImageFormat::Png ? encodePng(image, compression) : BmpWriter::encode(image);
}

} // namespace

void writeSequenceImage(const QImage &image, const QString &path, ImageFormat format,
                        const PngCompression &compression)
{
    const QByteArray bytes = encodeImage(image, format, compression);
    AtomicFile::write(path, {&bytes});
}

void checkSequenceRequest(const SequenceRequest &request)
{
    const QFileInfo folder(request.folder);
    if (request.folder.isEmpty() || !folder.isDir())
        throw Failure(QCoreApplication::translate("SequenceExport", "Нет такой папки: \"%1\"").arg(QDir::toNativeSeparators(request.folder)));
    // The prefix starts every file name; it must not lead out of the folder.
    if (!request.prefix.isEmpty() && !ProjectLayout::isBareFileName(request.prefix))
        throw Failure(QCoreApplication::translate("SequenceExport", "Префикс \"%1\" не годится для имени файла").arg(request.prefix));
}

ExportOutcome exportPageSequence(const ScenePlan &plan, const SequenceRequest &request, ExportProgress &progress)
{
    checkSequenceRequest(request);
    ExportOutcome outcome;
    outcome.problems = plan.problems;
    FramePictures pictures(request.projectFolder);
    // Pages are composed, encoded and written on the writer threads, one page
    // per job; this thread only hands them out and keeps the caller informed.
    PageComposer composer(request.style, pictures);
    // A page's file is large: only a few wait for the disk.
    Run run(request, progress, plan.pageCount(), 4);

    quint16 number = request.firstPage;
    bool going = true;
    for (const PlannedScene &scene : plan.scenes) {
        const int last = PageComposer::lastPageIndex(scene.rows());
        progress.sceneStarted(scene.scene, last + 1);
        for (int p = 0; p <= last && going; ++p) {
            going = run.goOn(outcome);
            if (!going)
                break;
            const QString path = sequenceFileName(request.folder, request.prefix, number, request.format);
            going = run.submit(
                [&composer, &scene, p, number, path, format = request.format, compression = request.compression, &run] {
                    QImage page(PageLayout::size(), QImage::Format_RGB32);
                    {
                        QPainter painter(&page);
                        composer.drawPage(painter, scene.frames, p, number);
                        composer.drawFooter(painter, scene.scene.title, p, PageLayout::ExportFooterX);
                    }
                    run.write(path, nullptr, nullptr, encodeImage(page, format, compression));
                });
            progress.stepDone(p + 1);
            ++number; // 16 bits: 65535 is followed by 0
        }
        if (!going)
            break;
    }
    run.finish(outcome);
    outcome.problems += pictures.problems();
    return outcome;
}

ExportOutcome exportFrameSequence(const ScenePlan &plan, const SequenceRequest &request, ExportProgress &progress)
{
    checkSequenceRequest(request);
    ExportOutcome outcome;
    outcome.problems = plan.problems;
    FramePictures pictures(request.projectFolder);
    FrameComposer composer(request.style, pictures);
    const int fps = std::max(1, request.style.framesPerSecond);
    BandEncoders encoders;
    // A copy's own bytes are few: many may wait for the disk.
    Run run(request, progress, plan.frameImageCount(fps), 4 * DiskWaitThreads);

    // Every storyboard frame of the run in order, so that the next one can be
    // prepared while the copies of the current one are written.
    struct Step
    {
        const PlannedScene *scene;
        int index;
    };
    std::vector<Step> steps;
    for (const PlannedScene &scene : plan.scenes)
        for (int i = 0; i < scene.frames.size(); ++i)
            steps.push_back({&scene, i});
    const auto templateOf = [&](const Step &step) {
        return std::make_shared<FrameTemplate>(composer, step.scene->frames.at(step.index), request.format,
                                               request.compression);
    };

    qint64 image = 0;
    bool going = true;
    std::shared_ptr<FrameTemplate> next = steps.empty() ? nullptr : templateOf(steps.front());
    if (next)
        going = run.submit([next] { next->prepare(); });
    for (size_t s = 0; s < steps.size() && going; ++s) {
        const PlannedScene &scene = *steps[s].scene;
        const int i = steps[s].index;
        if (i == 0)
            progress.sceneStarted(scene.scene, int(scene.frames.size()));
        going = run.goOn(outcome);
        if (!going)
            break;
        const std::shared_ptr<FrameTemplate> current = next;
        if (s + 1 < steps.size()) {
            next = templateOf(steps[s + 1]);
            going = run.submit([next] { next->prepare(); });
        }
        const QString &cell = scene.frames.at(i);
        const qint64 copies = frameImages(cell, fps);
        noteBadDuration(scene.scene.title, i, cell, fps, outcome.problems);
        for (qint64 k = 0; k < copies && going; ++k) {
            ++image;
            const QString caption = FrameComposer::caption(scene.scene.title, i, k, fps, image);
            const QString path = sequenceFileName(request.folder, request.prefix, image, request.format);
            going = run.submit([current, caption, path, style = request.style, &run, &encoders] {
                QByteArray bytes;
                {
                    const BandEncoders::Lease encoder(encoders);
                    bytes = current->copy(style, caption, *encoder);
                }
                run.write(path, current, current->head(), std::move(bytes), current->end());
            });
            // A long frame is stopped between its copies too.
            if (going && (k + 1) % 64 == 0)
                going = run.goOn(outcome);
        }
        progress.stepDone(i + 1);
    }
    run.finish(outcome);
    outcome.problems += pictures.problems();
    return outcome;
}
