/*
 * Turns scenes into still images and an edit list. The timeline is built first, which fixes every
 * clip's image path; each frame is then composed and written as a PNG under that path, and the
 * list is written last. Progress is reported per scene and per image, and a stop request is
 * checked before each frame.
 */
#include "timeline/TimelineExport.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "output/AtomicFile.h"
#include "output/FrameComposer.h"
#include "output/FramePictures.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "timeline/TimelineFiles.h"
#include "timeline/TimelineScenes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

QString defaultMediaFolder(const QString &listPath)
{
    const QFileInfo list(listPath);
    // completeBaseName drops only the last suffix, so "/work/cut.v2.edl" gives
    // "/work/cut.v2_media".
    return QDir(list.absolutePath()).filePath(list.completeBaseName() + QStringLiteral("_media"));
}

ExportOutcome exportTimeline(const QVector<TimelineScene> &scenes, const TimelineRequest &request,
                             ExportProgress &progress)
{
    ExportOutcome outcome;
    FramePictures pictures(request.projectFolder);
    try {
        if (!QDir().mkpath(request.mediaFolder))
            throw Failure(QCoreApplication::translate("TimelineExport", "Не удалось создать папку \"%1\"")
                              .arg(QDir::toNativeSeparators(request.mediaFolder)));
        const int fps = std::max(1, request.style.framesPerSecond);
        const Timeline timeline = buildTimeline(scenes, fps, request.mediaFolder, request.name);
        FrameComposer composer(request.style, pictures);
        QImage image(FrameComposer::Width, FrameComposer::Height, QImage::Format_RGB32);
        const PngCompression compression;
        qsizetype clip = 0;
        for (const TimelineScene &scene : scenes) {
            progress.sceneStarted(scene.scene, int(scene.frames.size()));
            // The clip counter runs across scenes in the order buildTimeline appended the clips,
            // so timeline.clips.at(clip) is this frame's clip.
            for (int i = 0; i < scene.frames.size(); ++i, ++clip) {
                progress.idle();
                if (progress.stopRequested()) {
                    outcome.status = ExportOutcome::Status::Stopped;
                    // A stop returns at once, before the edit list is written.
                    return outcome;
                }
                const QString &cell = scene.frames.at(i);
                noteBadDuration(scene.scene.title, i, cell, fps, outcome.problems);
                composer.compose(image, cell);
                writeSequenceImage(image, timeline.clips.at(clip).imagePath, ImageFormat::Png, compression);
                ++outcome.written;
                progress.written(outcome.written, timeline.clips.size());
                progress.stepDone(i + 1);
            }
        }
        const QByteArray list = TimelineFiles::write(timeline, request.format);
        AtomicFile::write(request.out, {&list});
    } catch (...) {
        outcome.status = ExportOutcome::Status::Failed;
        outcome.failure = currentErrorText();
    }
    outcome.problems += pictures.problems();
    return outcome;
}
