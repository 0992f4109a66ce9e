/*
 * Counts a film's running time in video frames from its saved scene files. sceneTime reads one
 * file's cells and sums their durations. forTree runs sceneTime for each scene node in parallel,
 * one result slot per scene, then walks parts, episodes and scenes, taking those slots in sequence
 * and adding totals at each level. forProjectFile loads a project file into a tree before calling
 * forTree. lines and toJson render the finished report, using formatFrames to turn frame counts
 * into seconds and frames.
 */
#include "script/FilmTimeReport.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ParallelFor.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "formats/SceneFileReader.h"
#include "formats/XmlConfig.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {
// Clamps the rate to at least 1, so the division and remainder in formatFrames and the seconds in
// toJson never divide by zero; 0 and -5 both become 1.
int usableRate(int framesPerSecond)
{
    return std::max(1, framesPerSecond);
}
} // namespace

FilmTimeReport::SceneTime FilmTimeReport::sceneTime(const QString &framesFolder, const QString &file,
                                                    int framesPerSecond)
{
    const int fps = usableRate(framesPerSecond);
    SceneTime out;
    // An empty frames folder, or an empty result from pathIn, is treated as a missing file: it
    // counts 0 and gives no failure.
    const QString path = framesFolder.isEmpty() ? QString() : ProjectLayout::pathIn(framesFolder, file);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        out.fileMissing = true;
        return out;
    }
    QVector<SceneFileReader::Entry> entries;
    // Any exception from reading becomes this scene's failure text with frames left at 0, and the
    // report goes on with the other scenes.
    try {
        entries = SceneFileReader::readFile(path).cells;
    } catch (...) {
        out.failure = file + QLatin1String(": ") + currentErrorText();
        return out;
    }
    // Every stored cell counts, wherever it stands in the grid, in the
    // file's order (column by column).
    for (const SceneFileReader::Entry &entry : entries) {
        const QString duration = FrameCell::parse(entry.text).duration;
        if (duration.trimmed().isEmpty())
            continue; // never set: the frame lasts nothing
        // The result is empty for a duration that cannot be read; out.frames then keeps the sum of
        // the frames before it.
        const std::optional<qint64> value = durationToVideoFrames(duration, fps);
        if (!value) {
            out.failure = tr("%1, кадр № %2: длительность \"%3\" не число")
                              .arg(file)
                              .arg(qint64(entry.row) * 3 + entry.column + 1)
                              .arg(duration);
            return out;
        }
        out.frames += *value;
    }
    return out;
}

FilmTimeReport FilmTimeReport::forTree(const ProjectTree &tree, const QString &framesFolder, int framesPerSecond)
{
    FilmTimeReport report;
    report.source = Source::Project;
    report.framesPerSecond = usableRate(framesPerSecond);

    // The scene files are counted side by side, each into its own slot;
    // the report is then put together in the tree's order.
    std::vector<const TreeNode *> sceneNodes;
    // Only Scene-level nodes get a slot. The nested walk below takes slots with next++, so it
    // relies on nodesInOrder listing scenes in the same order as the part, episode and scene
    // nesting.
    for (const TreeNode *node : tree.nodesInOrder())
        if (node->level() == TreeNode::Scene)
            sceneNodes.push_back(node);
    std::vector<SceneTime> times(sceneNodes.size());
    // Each call writes only its own element of times, and framesPerSecond has already been clamped
    // before the workers start.
    parallelFor(int(sceneNodes.size()), QThread::idealThreadCount(), [&](int n) {
        times[size_t(n)] = sceneTime(framesFolder, sceneNodes[size_t(n)]->file, report.framesPerSecond);
    });

    size_t next = 0;
    for (int i = 0; i < tree.partCount(); ++i) {
        const TreeNode *partNode = tree.part(i);
        Part part{partNode->name, 0, {}};
        for (int j = 0; j < partNode->childCount(); ++j) {
            const TreeNode *episodeNode = partNode->child(j);
            Episode episode{episodeNode->name, 0, {}};
            for (int k = 0; k < episodeNode->childCount(); ++k) {
                const TreeNode *sceneNode = episodeNode->child(k);
                const SceneTime &time = times[next++];
                // A failed scene still adds the frames counted before its failure. It is marked
                // both in the messages and in its Scene entry.
                if (!time.failure.isEmpty())
                    report.messages.append(sceneFailurePrefix() + time.failure);
                episode.scenes.append(Scene{sceneNode->name, sceneNode->file, time.frames, time.fileMissing,
                                            !time.failure.isEmpty()});
                episode.frames += time.frames;
                part.frames += time.frames;
                report.frames += time.frames;
            }
            part.episodes.append(episode);
        }
        report.parts.append(part);
    }
    return report;
}

FilmTimeReport FilmTimeReport::forProjectFile(const QString &projectFile, const QString &framesFolder,
                                              int framesPerSecond)
{
    FilmTimeReport report;
    report.framesPerSecond = usableRate(framesPerSecond);
    // A missing path leaves source as NoProject with no message; a readable file that is not a
    // project file does the same below.
    if (projectFile.isEmpty() || !QFileInfo(projectFile).isFile())
        return report;
    XmlConfig config;
    try {
        config = XmlConfig::load(projectFile);
    } catch (...) {
        // Load and parse failures both set Unreadable, but each has its own prefix, so the message
        // tells which step failed.
        report.source = Source::Unreadable;
        report.messages.append(openFailurePrefix() + currentErrorText());
        return report;
    }
    if (!ProjectFile::isProjectFile(config))
        return report;
    ProjectTree tree;
    try {
        ProjectFile::load(config, tree);
    } catch (...) {
        report.source = Source::Unreadable;
        report.messages.append(loadFailurePrefix() + currentErrorText());
        return report;
    }
    return forTree(tree, framesFolder, framesPerSecond);
}

QString FilmTimeReport::formatFrames(qint64 frames, int framesPerSecond, QChar decimalSeparator)
{
    // Durations are never negative, so neither is a sum of them.
    const int fps = usableRate(framesPerSecond);
    // 149 frames at 24 fps gives 149 / 24 = 6 and 149 % 24 = 5, padded to two digits, so "6,05"
    // with a comma separator.
    return QString::number(frames / fps) + decimalSeparator
           + QStringLiteral("%1").arg(frames % fps, 2, 10, QLatin1Char('0'));
}

QStringList FilmTimeReport::lines(QChar separator) const
{
    QStringList out;
    // A NoProject or Unreadable report gives no lines at all, not even the film total.
    if (source != Source::Project)
        return out;
    const auto time = [&](qint64 frameCount) { return formatFrames(frameCount, framesPerSecond, separator); };
    for (const Part &part : parts) {
        out.append(part.name);
        for (const Episode &episode : part.episodes) {
            out.append(QLatin1String("   ") + episode.name);
            for (const Scene &scene : episode.scenes)
                out.append(QLatin1String("      ") + time(scene.frames) + QLatin1String(" = ") + scene.name);
            out.append(tr("      всего в эпизоде: %1").arg(time(episode.frames)));
        }
        out.append(tr("   всего в части: %1").arg(time(part.frames)));
    }
    // A line holding one space separates the last part from the film total.
    out.append(QStringLiteral(" "));
    out.append(tr(" итого в фильме: %1").arg(time(frames)));
    return out;
}

QJsonObject FilmTimeReport::toJson(QChar separator) const
{
    // The object is taken by value, given the three time fields and returned, so every level
    // reports time the same way; seconds is a fraction, for example 149 frames at 24 fps gives
    // about 6.208.
    const auto withTime = [&](QJsonObject object, qint64 frameCount) {
        object.insert(QStringLiteral("time"), formatFrames(frameCount, framesPerSecond, separator));
        object.insert(QStringLiteral("frames"), frameCount);
        object.insert(QStringLiteral("seconds"), static_cast<double>(frameCount) / framesPerSecond);
        return object;
    };
    QJsonArray partsJson;
    for (const Part &part : parts) {
        QJsonArray episodesJson;
        for (const Episode &episode : part.episodes) {
            QJsonArray scenesJson;
            for (const Scene &scene : episode.scenes) {
                QJsonObject s{{QStringLiteral("name"), scene.name}, {QStringLiteral("file"), scene.file}};
                if (scene.fileMissing)
                    s.insert(QStringLiteral("missing"), true);
                if (scene.failed)
                    s.insert(QStringLiteral("failed"), true);
                scenesJson.append(withTime(s, scene.frames));
            }
            episodesJson.append(withTime(
                QJsonObject{{QStringLiteral("name"), episode.name}, {QStringLiteral("scenes"), scenesJson}},
                episode.frames));
        }
        partsJson.append(withTime(
            QJsonObject{{QStringLiteral("name"), part.name}, {QStringLiteral("episodes"), episodesJson}}, part.frames));
    }
    QJsonArray messagesJson;
    // Each message is a copy, so the '\r' that ends each prefix can become '\n' without changing
    // the stored messages.
    for (QString message : messages)
        messagesJson.append(message.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Source is not checked here, so a NoProject report still gives an object with empty parts and
    // zero time.
    return withTime(QJsonObject{{QStringLiteral("framesPerSecond"), framesPerSecond},
                                {QStringLiteral("parts"), partsJson},
                                {QStringLiteral("messages"), messagesJson}},
                    frames);
}
