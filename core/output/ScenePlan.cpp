/*
 * Reads every scene's grid file up front into its frame cells, so that the page and image totals
 * are known before drawing. Per-cell helpers turn a cell's duration into a count of video frames
 * and collect the durations that are not numbers.
 */
#include "output/ScenePlan.h"

#include "base/Guard.h"
#include "formats/SceneFileReader.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "output/PageComposer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ScenePlan ScenePlan::read(const QVector<ExportScene> &scenes)
{
    ScenePlan plan;
    for (const ExportScene &scene : scenes) {
        // A path that is not a file is dropped silently, with no entry in problems.
        if (!QFileInfo(scene.path).isFile())
            continue;
        // Any exception from reading adds one problem line, with the native path and the current
        // error text. That scene is left out and the loop goes on with the next one.
        try {
            plan.scenes.append({scene, SceneFileReader::readFile(scene.path).frames()});
        } catch (...) {
            plan.problems.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(scene.path), currentErrorText()));
        }
    }
    return plan;
}

int ScenePlan::pageCount() const
{
    int pages = 0;
    for (const PlannedScene &s : scenes)
        pages += PageComposer::lastPageIndex(s.rows()) + 1;
    return pages;
}

qint64 ScenePlan::frameImageCount(int framesPerSecond) const
{
    qint64 images = 0;
    for (const PlannedScene &s : scenes)
        for (const QString &cell : s.frames)
            images += frameImages(cell, framesPerSecond);
    return images;
}

qint64 frameImages(const QString &cell, int framesPerSecond)
{
    const FrameCell parsed = FrameCell::parse(cell);
    // A cell with no duration, or an empty one, gives one image.
    if (!parsed.hasDuration || parsed.duration.isEmpty())
        return 1;
    // A duration that does not convert counts as 1, and so does one that converts to 0 or less.
    return std::max<qint64>(1, durationToVideoFrames(parsed.duration, framesPerSecond).value_or(1));
}

void noteBadDuration(const QString &sceneTitle, int index, const QString &cell, int framesPerSecond,
                     QStringList &problems)
{
    const FrameCell parsed = FrameCell::parse(cell);
    // This is the same failed-conversion case that frameImages counts as one image, so each such
    // fallback is listed for the user.
    if (parsed.hasDuration && !parsed.duration.isEmpty() && !durationToVideoFrames(parsed.duration, framesPerSecond))
        problems.append(QCoreApplication::translate("ScenePlan", "%1, кадр %2: длительность \"%3\" не число")
                            .arg(sceneTitle)
                            .arg(index + 1)
                            .arg(parsed.duration));
}
