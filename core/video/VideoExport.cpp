/*
 * Turns a ScenePlan into one MP4. exportVideo() checks the target path, builds the VideoFormat and
 * opens the soundtrack. It then creates a VideoFile and an H264Writer over that file's url, and
 * lets Run push every composed storyboard frame through the writer. Run composes each frame once
 * on a worker thread and writes as many copies as its duration needs, each with its own caption,
 * while polling the progress object for a stop. Only a run whose status stays Done finishes the
 * writer and commits the file. Anything thrown in that part becomes the Failed status, while
 * failures raised before it throw to the caller.
 */
#include "video/VideoExport.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "video/H264Writer.h"
#include "video/Soundtrack.h"
#include "video/VideoFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <future>
#include <memory>

namespace {

// Bounds for parseVideoSize(); both sides must also be even.
constexpr int MinSide = 16;
constexpr int MaxSide = 8192;
// Copies of one storyboard frame between looks at the stop request.
constexpr qint64 CopiesBetweenPolls = 64;

// The caption rows of a copy, widened to start on an even row: yuv420p
// shares chroma between row pairs.
QRect evenCaptionBand()
{
    // A band that starts at row 801 is widened to start at row 800, one row taller, so no chroma
    // row pair is split between the band and the rest of the picture.
    QRect band = FrameComposer::captionBand();
    band.setTop(band.top() & ~1);
    return band;
}

class Run
{
public:
    Run(const VideoRequest &request, ExportProgress &progress, qint64 total)
        : m_request(request), m_progress(progress), m_total(total)
    {
    }

    // Composes every storyboard frame once and writes its copies. The next
    // frame is composed on a thread of its own while the copies of the one
    // before are encoded: composing (reading and scaling its picture) takes
    // as long as encoding a dozen copies, and the encoder's threads would
    // stand idle meanwhile.
    void writeAll(const ScenePlan &plan, H264Writer &writer, ExportOutcome &outcome, FrameComposer &composer)
    {
        // At least 1, so frameImages() and the captions get a usable rate even when the style
        // gives 0 or less.
        const int fps = std::max(1, m_request.style.framesPerSecond);
        // Pointers into the plan's frame texts, flattened in play order so composition can run one
        // frame ahead across scene boundaries; they stay valid because the plan outlives the run.
        QVector<const QString *> cells;
        for (const PlannedScene &scene : plan.scenes)
            for (const QString &cell : scene.frames)
                cells.append(&cell);
        // Only one composition is in flight at a time: the next one starts only after next.get()
        // has returned, so two threads never use the composer at once.
        const auto composeAsync = [&composer](const QString *cell) {
            return std::async(std::launch::async, [&composer, cell] {
                QImage image(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
                composer.compose(image, *cell);
                return image;
            });
        };
        std::future<QImage> next;
        if (!cells.isEmpty())
            next = composeAsync(cells.front());
        const QRect bandRect = evenCaptionBand();
        qint64 image = 0;
        qsizetype composed = 0;
        for (const PlannedScene &scene : plan.scenes) {
            m_progress.sceneStarted(scene.scene, int(scene.frames.size()));
            for (int i = 0; i < scene.frames.size(); ++i) {
                // An early return can leave a composition running; the std::async future's
                // destructor waits for it, so it finishes while the composer is still alive.
                if (stopped(outcome))
                    return;
                const QString &cell = scene.frames.at(i);
                const QImage frame = next.get();
                // Starts composing the next frame right away, so that work overlaps the encoding
                // of this frame's copies.
                if (++composed < cells.size())
                    next = composeAsync(cells.at(composed));
                noteBadDuration(scene.scene.title, i, cell, fps, outcome.problems);
                const qint64 copies = frameImages(cell, fps);
                // With bands, the full frame is converted once per storyboard frame and each copy
                // replaces only the caption rows; without them, every copy is a full picture.
                const bool bands = writer.takesBands();
                if (bands)
                    writer.setPicture(frame);
                for (qint64 k = 0; k < copies; ++k) {
                    // A running count over the whole video, 1 for its first frame, that both the
                    // caption and the progress report use.
                    ++image;
                    const QString caption = FrameComposer::caption(scene.scene.title, i, k, fps, image);
                    if (bands) {
                        QImage band = frame.copy(bandRect);
                        {
                            QPainter painter(&band);
                            // Shifts the painter so that drawCaption() can use whole-picture
                            // coordinates while it draws into the band.
                            painter.translate(-bandRect.topLeft());
                            FrameComposer::drawCaption(painter, m_request.style, caption);
                        }
                        writer.setBand(band, bandRect.top());
                    } else {
                        QImage copy = frame.copy();
                        {
                            QPainter painter(&copy);
                            FrameComposer::drawCaption(painter, m_request.style, caption);
                        }
                        writer.setPicture(copy);
                    }
                    writer.writeFrame();
                    m_progress.written(image, m_total);
                    // Besides the check before each storyboard frame, a long hold is polled every
                    // 64 copies: a frame of 200 copies polls after copies 64, 128 and 192.
                    if ((k + 1) % CopiesBetweenPolls == 0 && stopped(outcome))
                        return;
                }
                m_progress.stepDone(i + 1);
            }
        }
    }

private:
    // Calls idle() before reading the stop request; a stop marks the outcome Stopped, so no
    // finish() or commit() follows.
    bool stopped(ExportOutcome &outcome)
    {
        m_progress.idle();
        if (!m_progress.stopRequested())
            return false;
        outcome.status = ExportOutcome::Status::Stopped;
        return true;
    }

    const VideoRequest &m_request;
    ExportProgress &m_progress;
    qint64 m_total;
};

} // namespace

QSize defaultVideoSize()
{
    return H264Writer::evenSize(QSize(FrameComposer::Width, FrameComposer::Height));
}

std::optional<QSize> parseVideoSize(const QString &text)
{
    // One to five digits per side keep toInt() in range, and the separator may be x, X or the
    // multiplication sign. "1280x720" gives 1280 × 720, while "1281x720" gives nothing because its
    // width is odd.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX×](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    const auto fits = [](int side) { return side >= MinSide && side <= MaxSide && side % 2 == 0; };
    if (!fits(width) || !fits(height))
        return std::nullopt;
    return QSize(width, height);
}

ExportOutcome exportVideo(const ScenePlan &plan, const VideoRequest &request, ExportProgress &progress)
{
    const QFileInfo target(request.path);
    // The folder must already exist; nothing here creates it.
    if (request.path.isEmpty() || !target.absoluteDir().exists())
        throw Failure(QCoreApplication::translate("VideoExport", "Нет такой папки: \"%1\"").arg(QDir::toNativeSeparators(target.absolutePath())));
    if (target.isDir())
        throw Failure(QCoreApplication::translate("VideoExport", "\"%1\" - это папка").arg(QDir::toNativeSeparators(request.path)));
    VideoFormat format;
    format.size = request.size.isEmpty() ? defaultVideoSize() : request.size;
    format.framesPerSecond = std::max(1, request.style.framesPerSecond);
    // Clamped into libx264's range, so 60 becomes 51 and -3 becomes 0.
    format.crf = std::clamp(request.crf, 0, 51);
    format.encoder = request.encoder;
    // The soundtrack is read before anything is written: a sound file that
    // does not decode refuses the run.
    std::unique_ptr<Soundtrack> soundtrack;
    if (!request.soundtrack.isEmpty())
        soundtrack = std::make_unique<Soundtrack>(request.soundtrack);

    ExportOutcome outcome;
    outcome.problems = plan.problems;
    FramePictures pictures(request.projectFolder);
    FrameComposer composer(request.style, pictures);
    VideoFile file(request.path);
    // The writer's source is always the composition size, which it scales or crops to format.size.
    H264Writer writer(file.url(), request.path, format, QSize(FrameComposer::Width, FrameComposer::Height),
                      soundtrack.get());
    try {
        // A stop leaves the status Stopped, so neither finish() nor commit() runs, and VideoFile's
        // destructor discards the unfinished file.
        Run run(request, progress, plan.frameImageCount(format.framesPerSecond));
        run.writeAll(plan, writer, outcome, composer);
        if (outcome.status == ExportOutcome::Status::Done) {
            writer.finish();
            file.commit();
        }
    } catch (...) {
        outcome.status = ExportOutcome::Status::Failed;
        outcome.failure = currentErrorText();
    }
    // Read after a stop or a failure as well, so the outcome tells how far the run got.
    outcome.written = writer.framesWritten();
    outcome.problems += pictures.problems();
    return outcome;
}
