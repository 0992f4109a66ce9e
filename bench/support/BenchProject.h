#pragma once

// The benchmarks' large project: 200 scenes of 100 rows (300 frames each),
// every frame with a picture path, a duration and a text, written with the
// program's own writers; optionally the thumbnails of one scene's pictures.
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

namespace BenchProject {

constexpr int Scenes = 200;
constexpr int Rows = 100;
constexpr int FramesPerScene = Rows * SceneGrid::Columns;

inline QString pictureName(int frame)
{
    return QStringLiteral("2019-03-07-14-05-09-%1").arg(frame, 3, 10, QLatin1Char('0'));
}

inline QString sceneFile(int scene)
{
    return QStringLiteral("frame-2019-03-07-14-05-%1.rka").arg(scene, 3, 10, QLatin1Char('0'));
}

// Writes the project of `scenes` scenes into `folder` (ending in "/") and
// returns the project file's path. The middle scene is the selected node.
inline QString make(const QString &folder, bool withThumbnails, int scenes = Scenes)
{
    QDir().mkpath(folder + QStringLiteral("frames"));
    QDir().mkpath(folder + QStringLiteral("images/tub"));

    if (withThumbnails) {
        QImage thumbnail(425, 300, QImage::Format_RGB32);
        for (int frame = 0; frame < FramesPerScene; ++frame) {
            thumbnail.fill(QColor::fromHsv(frame % 360, 120, 220));
            QPainter(&thumbnail).drawEllipse(40 + frame % 200, 40, 120, 90);
            thumbnail.save(folder + QStringLiteral("images/tub/") + pictureName(frame) + QStringLiteral(".jpg"), "JPG");
        }
    }

    SceneGrid grid(Rows);
    for (int frame = 0; frame < FramesPerScene; ++frame)
        grid.setCell(frame, FrameCell::format(QStringLiteral("Кадр %1. Иван входит в комнату и садится у окна.").arg(frame + 1),
                                            QStringLiteral("C:\\film\\images\\") + pictureName(frame) + QStringLiteral(".png"),
                                            QStringLiteral("2,%1").arg(frame % 24, 2, 10, QLatin1Char('0'))));
    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    for (int s = 0; s < scenes; ++s) {
        TreeNode *scene = tree.appendNode(episode, QStringLiteral("Сцена%1").arg(s + 1));
        tree.setSceneFile(scene, sceneFile(s));
        SceneGridFile::write(grid, folder + QStringLiteral("frames/") + sceneFile(s));
        if (s == scenes / 2)
            tree.setSelected(scene);
    }
    const QString path = folder + QStringLiteral("film.rka");
    ProjectFile::save(tree, path, folder);
    return path;
}

} // namespace BenchProject
