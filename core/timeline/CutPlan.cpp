/*
 * Turns the clips of an edit list into changes per scene, then applies and describes them. planCut
 * indexes the scenes by part, episode and scene, and matches each clip through its parsed name. It
 * refuses unknown scenes, frames out of range, two clips naming one frame and overlong clips. For
 * each scene the cut touches it builds a map from new positions to old indices and a list of
 * retimes. applyCut replays one SceneCut on a grid, retiming by old index first and reordering
 * second, and describeCut renders a plan as lines for the user.
 */
#include "timeline/CutPlan.h"

#include "base/Failure.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "output/ScenePlan.h"
#include "timeline/TimelineFiles.h"
#include "timeline/TimelineScenes.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// A key that leaves the frame out: address 1-2-3 with frame 5 gives "1-2-3", so every frame of a
// scene shares it.
QString sceneKey(const FrameAddress &a)
{
    return QStringLiteral("%1-%2-%3").arg(a.part).arg(a.episode).arg(a.scene);
}

// The first ',' or '.' wins: "2.12" gives '.', while "3" has neither and gives the fallback.
QChar separatorOf(const QString &duration, QChar fallback)
{
    for (const QChar c : duration)
        if (c == u',' || c == u'.')
            return c;
    return fallback;
}

// Longer than this cannot be a storyboard frame, and its seconds would not
// fit the duration's whole number.
constexpr qint64 MaxSeconds = 24 * 3600;

} // namespace

bool SceneCut::reordered() const
{
    // The order is the identity exactly when order[i] == i for every i; any other entry means some
    // frame moved.
    for (int i = 0; i < order.size(); ++i)
        if (order.at(i) != i)
            return true;
    return false;
}

// Whole seconds, then the remaining frames padded to two digits: 53 frames at 24 fps gives "2,05".
QString durationOfFrames(qint64 frames, int framesPerSecond, QChar separator)
{
    return QStringLiteral("%1%2%3")
        .arg(frames / framesPerSecond)
        .arg(separator)
        .arg(frames % framesPerSecond, 2, 10, QLatin1Char('0'));
}

CutPlan planCut(const QVector<CutClip> &clips, const QVector<TimelineScene> &scenes, int fps, QChar separator)
{
    // A frame rate below 1 would break the division in durationOfFrames and the length limit
    // below.
    if (fps < 1)
        throw Failure(QStringLiteral("no frame rate"));
    QHash<QString, int> sceneAt;
    for (int s = 0; s < scenes.size(); ++s)
        sceneAt.insert(sceneKey(scenes.at(s).address), s);

    struct Match
    {
        int frame;
        qint64 frames;
    };
    QVector<QVector<Match>> matches(scenes.size());
    // Keyed by the canonical clip name, so "ch1-e1-s2-k005.png" and "Ч1-Э1-С2-К005" count as the
    // same frame.
    QHash<QString, QString> seen; // clip name → where
    CutPlan plan;
    for (const CutClip &clip : clips) {
        const std::optional<FrameAddress> address = ClipName::parse(clip.name);
        // A clip whose name is no frame address is listed as unmatched and does not stop the plan.
        if (!address) {
            plan.unmatched.append(QStringLiteral("\"%1\" (%2)").arg(clip.name, clip.where));
            continue;
        }
        const auto scene = sceneAt.constFind(sceneKey(*address));
        if (scene == sceneAt.constEnd())
            throw Failure(QStringLiteral("%1: clip \"%2\" names a scene the project does not have")
                              .arg(clip.where, clip.name));
        const TimelineScene &s = scenes.at(*scene);
        // Frames count from 1, so a frame equal to the scene's size is its last one; parse has
        // already refused 0.
        if (address->frame > s.frames.size())
            throw Failure(QStringLiteral("%1: clip \"%2\" names frame %3, but scene \"%4\" has %5 frames")
                              .arg(clip.where, clip.name)
                              .arg(address->frame)
                              .arg(s.scene.title)
                              .arg(s.frames.size()));
        const QString name = ClipName::of(*address);
        const auto earlier = seen.constFind(name);
        if (earlier != seen.constEnd())
            throw Failure(QStringLiteral("%1: clip \"%2\" names the same frame as the clip at %3")
                              .arg(clip.where, clip.name, *earlier));
        seen.insert(name, clip.where);
        // At 24 fps the limit is 2073600 frames.
        if (clip.frames > MaxSeconds * fps)
            throw Failure(QStringLiteral("%1: clip \"%2\" lasts %3 frames, longer than a day")
                              .arg(clip.where, clip.name)
                              .arg(clip.frames));
        // Stored from 0, in the order the clips come in the list.
        matches[*scene].append({address->frame - 1, clip.frames});
        ++plan.matched;
    }

    for (int s = 0; s < scenes.size(); ++s) {
        const QVector<Match> &inCut = matches.at(s);
        if (inCut.isEmpty())
            continue;
        const TimelineScene &scene = scenes.at(s);
        SceneCut cut;
        cut.path = scene.scene.path;
        cut.title = scene.scene.title;
        cut.address = scene.address;
        cut.frameCount = int(scene.frames.size());
        cut.order.resize(cut.frameCount);
        // The order starts as the identity, so frames the cut leaves out keep their places.
        std::iota(cut.order.begin(), cut.order.end(), 0);
        // The places the cut's frames held, in order, take the cut's frames
        // in the cut's order.
        QVector<int> places;
        QVector<bool> inTheCut(cut.frameCount, false);
        for (const Match &m : inCut) {
            places.append(m.frame);
            inTheCut[m.frame] = true;
        }
        std::sort(places.begin(), places.end());
        // Example: the cut holds old frames 4, 1, 2 in that order; the sorted places are 1, 2, 4,
        // so order[1]=4, order[2]=1 and order[4]=2, while frames 0 and 3 stay put.
        for (int k = 0; k < inCut.size(); ++k)
            cut.order[places.at(k)] = inCut.at(k).frame;
        for (const Match &m : inCut) {
            const QString &cell = scene.frames.at(m.frame);
            // A frame whose current length already equals the clip's keeps its cell text
            // unchanged.
            if (frameImages(cell, fps) == m.frames)
                continue;
            const FrameCell parsed = FrameCell::parse(cell);
            // The new text keeps the separator the frame's duration already uses; the old text is
            // kept for describeCut.
            cut.retimes.append({m.frame, parsed.duration,
                                durationOfFrames(m.frames, fps, separatorOf(parsed.duration, separator))});
        }
        // Sorted by old index, so the retimes are listed in scene order, not cut order.
        std::sort(cut.retimes.begin(), cut.retimes.end(),
                  [](const FrameRetime &a, const FrameRetime &b) { return a.frame < b.frame; });
        // Every frame of a touched scene that no clip names is reported as dropped, even when that
        // scene ends up unchanged.
        for (int i = 0; i < cut.frameCount; ++i) {
            if (inTheCut.at(i))
                continue;
            FrameAddress a = scene.address;
            a.frame = i + 1;
            plan.dropped.append(ClipName::of(a));
        }
        // A scene whose frames neither move nor change length is left out of plan.scenes.
        if (cut.reordered() || !cut.retimes.isEmpty())
            plan.scenes.append(cut);
    }
    return plan;
}

void applyCut(const SceneCut &cut, SceneGrid &grid)
{
    // The check comes before any change, so a throw leaves the grid untouched.
    if (grid.frameCount() != cut.frameCount)
        throw Failure(QCoreApplication::translate("CutPlan", "Сцена \"%1\" изменилась: в ней %2 кадров, а не %3")
                          .arg(cut.title)
                          .arg(grid.frameCount())
                          .arg(cut.frameCount));
    QVector<QString> cells = grid.cells();
    // Retimes index the cells as they were, so they must run before the reorder.
    for (const FrameRetime &retime : cut.retimes) {
        const FrameCell parsed = FrameCell::parse(cells.at(retime.frame));
        cells[retime.frame] = FrameCell::format(parsed.text, parsed.picture, retime.after);
    }
    QVector<QString> reordered(cells.size());
    // order maps new position to old index: reordered[i] takes the old cell order[i].
    for (int i = 0; i < cut.order.size(); ++i)
        reordered[i] = cells.at(cut.order.at(i));
    grid.setCells(reordered);
}

QStringList describeCut(const CutPlan &plan)
{
    QStringList lines;
    for (const SceneCut &cut : plan.scenes) {
        lines.append(QStringLiteral("Ч%1-Э%2-С%3 (%4):")
                         .arg(cut.address.part)
                         .arg(cut.address.episode)
                         .arg(cut.address.scene)
                         .arg(cut.title));
        for (const FrameRetime &r : cut.retimes) {
            FrameAddress a = cut.address;
            a.frame = r.frame + 1;
            lines.append(QStringLiteral("  %1: duration %2 -> %3")
                             .arg(ClipName::of(a), r.before.isEmpty() ? QStringLiteral("(none)") : r.before, r.after));
        }
        if (cut.reordered()) {
            QStringList order;
            for (const int old : cut.order)
                order.append(QString::number(old + 1));
            lines.append(QStringLiteral("  new order of frames: %1").arg(order.join(u' ')));
        }
    }
    for (const QString &name : plan.dropped)
        lines.append(QStringLiteral("not in the cut (kept): %1").arg(name));
    for (const QString &name : plan.unmatched)
        lines.append(QStringLiteral("clip matching no frame: %1").arg(name));
    return lines;
}
