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
#include <memory>
#include <mutex>

namespace {

// Jobs queued beyond the running ones: enough to keep the writers busy
// while the next page or frame is composed, few enough to bound memory.
constexpr int ExtraQueuedJobs = 2;

QString writtenNote(qint64 count)
{
    return QCoreApplication::translate("SequenceExport", "\rЗаписано файлов: %1").arg(count);
}

// Shared bookkeeping of one run.
class Run
{
public:
    Run(const SequenceRequest &request, ExportProgress &progress, qint64 total)
        : m_progress(progress), m_total(total),
          m_pool(request.jobs, WorkerPool::threadCountFor(request.jobs) + ExtraQueuedJobs)
    {
    }

    WorkerPool &pool() { return m_pool; }
    std::atomic<qint64> &written() { return m_written; }

    // Between steps: lets the caller breathe and says whether to go on.
    bool goOn(ExportOutcome &outcome)
    {
        m_progress.idle();
        report();
        if (m_pool.failed())
            return false;
        if (m_progress.stopRequested()) {
            outcome.status = ExportOutcome::Status::Stopped;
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

    void finish(ExportOutcome &outcome)
    {
        m_pool.finish(waiting());
        report();
        outcome.written = m_written.load();
        if (m_pool.failed()) {
            outcome.status = ExportOutcome::Status::Failed;
            outcome.failure = m_pool.failure() + writtenNote(outcome.written);
        }
    }

private:
    void report() { m_progress.written(m_written.load(), m_total); }

    ExportProgress &m_progress;
    qint64 m_total;
    std::atomic<qint64> m_written{0};
    WorkerPool m_pool;
};

// One storyboard frame and what all its copies share. It is composed, and
// its shared rows compressed, by a writer thread one frame ahead of its
// copies, so the copies of one frame are written while the next is drawn.
class FrameTemplate
{
public:
    FrameTemplate(FrameComposer &composer, QString cell, ImageFormat format, const PngCompression &compression)
        : m_composer(composer), m_cell(std::move(cell)), m_format(format), m_compression(compression)
    {
    }

    void prepare()
    {
        std::call_once(m_once, [this] { compose(); });
    }

    // Copy `copy` with `caption`, written to `path`.
    void write(const QString &path, const OutputStyle &style, const QString &caption)
    {
        prepare();
        const QRect bandRect = FrameComposer::captionBand();
        QImage band = m_frame.copy(bandRect);
        {
            QPainter painter(&band);
            painter.translate(-bandRect.topLeft());
            FrameComposer::drawCaption(painter, style, caption);
        }
        if (m_format == ImageFormat::Png) {
            const QByteArray tail = m_png->tail(band);
            AtomicFile::write(path, {&m_png->head(), &tail});
        } else {
            const QByteArray bandRows = BmpWriter::rows(band, 0, band.height());
            AtomicFile::write(path, {&m_bmpHeader, &bandRows, &m_bmpShared});
        }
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
            m_bmpHeader = BmpWriter::header(m_frame.width(), m_frame.height());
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
    QByteArray m_bmpHeader;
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
    Run run(request, progress, plan.pageCount());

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
            auto &written = run.written();
            going = run.submit([&composer, &scene, p, number, path, format = request.format,
                                compression = request.compression, &written] {
                QImage page(PageLayout::size(), QImage::Format_RGB32);
                {
                    QPainter painter(&page);
                    composer.drawPage(painter, scene.frames, p, number);
                    composer.drawFooter(painter, scene.scene.title, p, PageLayout::ExportFooterX);
                }
                writeSequenceImage(page, path, format, compression);
                ++written;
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
    Run run(request, progress, plan.frameImageCount(fps));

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
            auto &written = run.written();
            going = run.submit([current, caption, path, style = request.style, &written] {
                current->write(path, style, caption);
                ++written;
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
