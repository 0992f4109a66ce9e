// Opening a project of 200 scenes with 100 rows each (the tree and the
// selected scene's grid, through the document life) and paging through one
// scene (per page: the nine frame cells taken apart and their nine
// thumbnails decoded from disk), each timed beside reading the same files raw
// with QFile::readAll in the same run. Figures are medians of several runs.

#include "MedianTime.h"
#include "document/DocumentLife.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "document/RunState.h"
#include "base/ProjectLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int Scenes = 200;
constexpr int Rows = 100;
constexpr int Runs = 7;
constexpr int FramesPerScene = Rows * SceneGrid::Columns;

class Quiet : public Dialogs, public FileDialogs
{
public:
    void showMessage(const QString &text) override { QTextStream(stderr) << "message: " << text << '\n'; }
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::No; }
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

QString pictureName(int frame)
{
    return QStringLiteral("2019-03-07-14-05-09-%1").arg(frame, 3, 10, QLatin1Char('0'));
}

// The project with the real writers: every scene's frames carry a picture
// path, a duration and a text; the thumbnails of one scene's pictures exist.
QString makeProject(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("frames"));
    QDir().mkpath(folder + QStringLiteral("images/tub"));

    QImage thumbnail(425, 300, QImage::Format_RGB32);
    for (int frame = 0; frame < FramesPerScene; ++frame) {
        thumbnail.fill(QColor::fromHsv(frame % 360, 120, 220));
        QPainter(&thumbnail).drawEllipse(40 + frame % 200, 40, 120, 90);
        thumbnail.save(folder + QStringLiteral("images/tub/") + pictureName(frame) + QStringLiteral(".jpg"), "JPG");
    }

    SceneGrid grid(Rows);
    for (int frame = 0; frame < FramesPerScene; ++frame)
        grid.setCell(frame, FrameCell::format(QStringLiteral("Кадр %1. Иван входит в комнату и садится у окна.").arg(frame + 1),
                                            QStringLiteral("C:\\film\\images\\") + pictureName(frame) + QStringLiteral(".png"),
                                            QStringLiteral("2,%1").arg(frame % 24, 2, 10, QLatin1Char('0'))));
    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    for (int s = 0; s < Scenes; ++s) {
        TreeNode *scene = tree.appendNode(episode, QStringLiteral("Сцена%1").arg(s + 1));
        const QString file = QStringLiteral("frame-2019-03-07-14-05-%1.rka").arg(s, 3, 10, QLatin1Char('0'));
        tree.setSceneFile(scene, file);
        SceneGridFile::write(grid, folder + QStringLiteral("frames/") + file);
        if (s == Scenes / 2)
            tree.setSelected(scene);
    }
    const QString path = folder + QStringLiteral("film.rka");
    ProjectFile::save(tree, path, folder);
    return path;
}

double median(const std::function<void()> &work)
{
    return medianNanoseconds(Runs, work) / 1e6;
}

qint64 readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
}

QString thumbnailOf(const QString &folder, const QString &cell)
{
    return ProjectLayout::thumbnailPath(folder, FrameCell::parse(cell).picture);
}

// What the core does for one page: take the nine cells apart and decode
// their thumbnails. Returns the number of thumbnails decoded.
int loadPage(const QString &folder, const SceneGrid &grid, int page)
{
    int decoded = 0;
    for (int slot = 0; slot < SceneGrid::FramesPerPage; ++slot) {
        const int frame = page * SceneGrid::FramesPerPage + slot;
        if (frame >= grid.frameCount())
            break;
        const FrameCell cell = FrameCell::parse(grid.cell(frame));
        if (!cell.hasDuration)
            continue;
        QImageReader reader(ProjectLayout::thumbnailPath(folder, cell.picture));
        if (!reader.read().isNull())
            ++decoded;
    }
    return decoded;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString folder = dir.path() + QStringLiteral("/film/");
    QElapsedTimer making;
    making.start();
    const QString project = makeProject(folder);
    const qint64 makingMs = making.elapsed();

    RunState state;
    SceneGrid grid;
    ProjectTree tree;
    Quiet quiet;
    DocumentLife life(state, grid, tree, quiet, quiet);

    const double open = median([&] {
        state.RecoveryAsked = false;
        state.OpenDialogFileName = project;
        life.openProject(true);
    });
    if (tree.nodeCount() != Scenes + 2 || grid.rowCount() != Rows) {
        QTextStream(stderr) << "the project did not open\n";
        return 1;
    }
    const QString selectedScene = folder + QStringLiteral("frames/") + state.SceneFileName;
    const double openRaw = median([&] {
        readRaw(project);
        readRaw(selectedScene);
    });

    const int pages = grid.pageCount();
    int decoded = 0;
    const double firstPage = median([&] { decoded = loadPage(folder, grid, 0); });
    const double firstPageRaw = median([&] {
        for (int slot = 0; slot < SceneGrid::FramesPerPage; ++slot)
            readRaw(thumbnailOf(folder, grid.cell(slot)));
    });
    const double paging = median([&] {
        for (int page = 0; page < pages; ++page)
            loadPage(folder, grid, page);
    });
    const double pagingRaw = median([&] {
        for (int frame = 0; frame < grid.frameCount(); ++frame)
            readRaw(thumbnailOf(folder, grid.cell(frame)));
    });

    QTextStream out(stdout);
    out << "project of " << Scenes << " scenes x " << Rows << " rows (made in " << makingMs << " ms), "
        << "median of " << Runs << " runs, ms\n";
    const auto line = [&](const QString &what, double ms, double raw) {
        out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(10) << Qt::right << QString::number(ms, 'f', 2)
            << qSetFieldWidth(0) << "   raw read of the same files " << QString::number(raw, 'f', 2) << '\n';
    };
    line(QStringLiteral("open: tree + selected scene"), open, openRaw);
    line(QStringLiteral("first page: 9 cells + %1 thumbnails").arg(decoded), firstPage, firstPageRaw);
    line(QStringLiteral("page through %1 pages").arg(pages), paging, pagingRaw);
    line(QStringLiteral("per page"), paging / pages, pagingRaw / pages);
    return 0;
}
