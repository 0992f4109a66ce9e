// One large picture shown by many frames: 99 frames (11 pages) naming one
// PNG of 5792 x 5792 that compresses to about 100 KB, exported as a page
// sequence with 8 writer jobs. Each export runs in a child process, so that
// its peak memory is its own; the baseline is the same export with the
// frames naming no picture, in the same run.

#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int Frames = 99;
constexpr int Side = 5792;

// Lays out a project under folder: frames/ with one scene grid, images/tub, and, with withPicture,
// a white 5792 x 5792 PNG carrying an ellipse and a diagonal. It then saves a tree Часть1,
// Эпизод1, Сцена1 pointing at that grid as film.rka.
void makeProject(const QString &folder, bool withPicture)
{
    QDir(folder).mkpath(QStringLiteral("frames"));
    QDir(folder).mkpath(QStringLiteral("images/tub"));
    if (withPicture) {
        QImage picture(Side, Side, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            // The painter lives in its own block so it has ended before save reads the image.
            QPainter p(&picture);
            p.setPen(QPen(Qt::black, 40));
            p.drawEllipse(QRect(800, 800, 4000, 3000));
            p.drawLine(0, 0, Side, Side);
        }
        picture.save(folder + QStringLiteral("/images/big.png"), "PNG");
    }
    // Frames / 3 = 33 rows; 99 divides by 3 exactly, so rounding down loses nothing here.
    SceneGrid grid(Frames / 3);
    for (int i = 0; i < Frames; ++i)
        grid.setCell(i, FrameCell::format(QStringLiteral("Кадр %1").arg(i + 1),
                                          withPicture ? QStringLiteral("C:\\film\\images\\big.png") : QString(),
                                          QStringLiteral("1,00")));
    SceneGridFile::write(grid, folder + QStringLiteral("/frames/scene.rka"));
    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    TreeNode *scene = tree.appendNode(episode, QStringLiteral("Сцена1"));
    // The bare name matches the grid file written into frames/ above.
    tree.setSceneFile(scene, QStringLiteral("scene.rka"));
    ProjectFile::save(tree, folder + QStringLiteral("/film.rka"), folder + u'/');
}

// One child export's results: all zero when the pipe cannot be made, and written is -1 when the
// child sends no count.
struct Figure
{
    double seconds = 0;
    double peakMegabytes = 0;
    qint64 written = 0;
};

// Runs the export in a forked child. The child sends its written count through a pipe as a raw
// qint64 and leaves with _exit, which skips static destructors and atexit handlers. The parent
// reads that count, then reaps the child with wait4 to get the child's own resource usage.
Figure exportInChild(const QString &folder)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const QString out = folder + QStringLiteral("/out");
        QDir().mkpath(out);
        ScenePlan plan = ScenePlan::read({{folder + QStringLiteral("/frames/scene.rka"), QStringLiteral("Сцена1")}});
        SequenceRequest request;
        request.projectFolder = folder;
        request.folder = out;
        request.prefix = QStringLiteral("p");
        request.jobs = 8;
        ExportProgress progress;
        const ExportOutcome outcome = exportPageSequence(plan, request, progress);
        const qint64 written = outcome.written;
        if (write(pipeEnds[1], &written, sizeof written) != sizeof written)
            _exit(2);
        _exit(0);
    }
    // With its own write end closed, the read below returns 0 instead of blocking if the child
    // ends without writing, giving written = -1.
    close(pipeEnds[1]);
    Figure figure;
    if (read(pipeEnds[0], &figure.written, sizeof figure.written) != sizeof figure.written)
        figure.written = -1;
    close(pipeEnds[0]);
    int status = 0;
    struct rusage usage{};
    // wait4 fills usage with the reaped child's figures only, so ru_maxrss is the child's peak and
    // not the parent's. On Linux it is in kilobytes, hence the / 1024 for MB.
    wait4(child, &status, 0, &usage);
    // Read after the wait, so the time spans the fork, the export and the child's exit.
    figure.seconds = timer.elapsed() / 1000.0;
    figure.peakMegabytes = usage.ru_maxrss / 1024.0;
    return figure;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString withPicture = dir.filePath(QStringLiteral("picture"));
    const QString without = dir.filePath(QStringLiteral("none"));
    makeProject(withPicture, true);
    makeProject(without, false);
    std::printf("picture: %d x %d, %lld bytes; %d frames, 8 jobs\n", Side, Side,
                QFile(withPicture + QStringLiteral("/images/big.png")).size(), Frames);
    // The baseline runs first, then the picture export, each in its own child.
    const Figure base = exportInChild(without);
    const Figure big = exportInChild(withPicture);
    std::printf("%-28s %8s %10s %7s\n", "page export", "seconds", "peak MB", "pages");
    std::printf("%-28s %8.2f %10.0f %7lld\n", "frames without pictures", base.seconds, base.peakMegabytes,
                base.written);
    std::printf("%-28s %8.2f %10.0f %7lld\n", "one 5792 x 5792 picture", big.seconds, big.peakMegabytes, big.written);
    return 0;
}
