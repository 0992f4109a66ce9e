#pragma once

// Small projects on disk for the output tests: scenes of frames with texts,
// durations and drawn pictures, written through the program's own writers.
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "output/ExportProgress.h"
#include "output/ExportScope.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVector>

namespace OutputFixture {

struct Frame
{
    QString text;
    QString duration;
    int picture = -1; // index of a drawn picture, -1 for none
};

// A line drawing with some grey, like a storyboard sketch.
inline QImage drawing(int variant)
{
    QImage image(1169, 826, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 5));
    p.drawLine(0, 500 + variant * 20, 1169, 420);
    p.setBrush(QColor(0x99, 0xaa, 0xbb));
    p.drawEllipse(QPoint(250 + variant * 200, 250), 120, 90);
    p.setPen(QPen(QColor(0x40, 0x20, 0x10), 3));
    for (int i = 0; i < 12; ++i)
        p.drawLine(600 + i * 30, 150, 500 + i * 45, 780);
    return image;
}

// Writes picture `variant` into the project's images folder; returns the
// path a cell stores (a Windows path from the author's machine).
inline QString writePicture(const QDir &project, int variant)
{
    const QString name = QStringLiteral("pic%1.png").arg(variant);
    drawing(variant).save(project.filePath(QStringLiteral("images/") + name), "PNG");
    return QStringLiteral("C:\\Раскадровки\\images\\") + name;
}

struct Scene
{
    QString name;
    QVector<Frame> frames;
    int rows = 0; // 0: as many as the frames need, at least 3
};

// Builds a project of one part and one episode holding `scenes`; returns the
// tree (scene files named scene<i>.rka). The first scene is selected.
inline void makeProject(const QDir &project, const QVector<Scene> &scenes, ProjectTree &tree, int pictureCount = 3)
{
    for (const char *sub : {"images/tub", "frames", "backup"})
        project.mkpath(QLatin1String(sub));
    QVector<QString> pictures;
    for (int i = 0; i < pictureCount; ++i)
        pictures.append(writePicture(project, i));
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    for (int s = 0; s < scenes.size(); ++s) {
        const Scene &wanted = scenes[s];
        const int rows = wanted.rows > 0 ? wanted.rows : std::max(3, int((wanted.frames.size() + 2) / 3));
        SceneGrid grid(rows);
        for (int i = 0; i < wanted.frames.size(); ++i) {
            const Frame &f = wanted.frames[i];
            grid.setCell(i, FrameCell::format(f.text, f.picture < 0 ? QString() : pictures.value(f.picture),
                                              f.duration));
        }
        const QString file = QStringLiteral("scene%1.rka").arg(s + 1);
        SceneGridFile::write(grid, project.filePath(QStringLiteral("frames/") + file));
        TreeNode *node = tree.appendNode(episode, wanted.name);
        tree.setSceneFile(node, file);
        if (s == 0)
            tree.setSelected(node);
    }
    ProjectFile::save(tree, project.filePath(QStringLiteral("test.rka")), project.path() + QLatin1Char('/'));
}

inline QVector<ExportScene> allScenes(const QDir &project, const ProjectTree &tree)
{
    QVector<ExportScene> scenes;
    for (const TreeNode *node : tree.nodesInOrder())
        if (node->level() == TreeNode::Scene)
            scenes.append({project.filePath(QStringLiteral("frames/") + node->file),
                           node->parent()->parent()->name + u' ' + node->parent()->name + u' ' + node->name});
    return scenes;
}

// Records what a run reports; stops after `stopAfterSteps` steps when set.
struct RecordingProgress : ExportProgress
{
    int steps = 0;
    int stopAfterSteps = -1;
    QStringList scenes;
    void sceneStarted(const ExportScene &scene, int) override { scenes.append(scene.title); }
    void stepDone(int) override { ++steps; }
    bool stopRequested() override { return stopAfterSteps >= 0 && steps >= stopAfterSteps; }
};

} // namespace OutputFixture
