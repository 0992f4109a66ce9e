// The project inspection behind "info --json" on a project of 800 scenes of
// 20 rows (48,000 frames, each naming a picture and a thumbnail that exist:
// 60 pictures, shared by the scenes), beside two baselines from the same
// run: parsing the same scene and project files with libxml2 (a full DOM
// parse, freed at once) and reading them raw with QFile::readAll. Figures
// are medians of several runs.

#include "MedianTime.h"
#include "document/ProjectAudit.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <libxml/parser.h>

#include <cstdio>

namespace {

constexpr int Scenes = 800;
constexpr int Rows = 20;
constexpr int FramesPerScene = Rows * SceneGrid::Columns;
constexpr int Runs = 5;

QString pictureName(int frame)
{
    return QStringLiteral("2019-03-07-14-05-09-%1").arg(frame, 3, 10, QLatin1Char('0'));
}

// Returns the project file and every file the inspection parses.
QStringList make(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("frames"));
    QDir().mkpath(folder + QStringLiteral("images/tub"));
    QImage picture(64, 45, QImage::Format_RGB32);
    for (int frame = 0; frame < FramesPerScene; ++frame) {
        picture.fill(QColor::fromHsv(frame * 6 % 360, 120, 220));
        picture.save(folder + QStringLiteral("images/") + pictureName(frame) + QStringLiteral(".png"), "PNG");
        picture.save(folder + QStringLiteral("images/tub/") + pictureName(frame) + QStringLiteral(".jpg"), "JPG");
    }
    SceneGrid grid(Rows);
    for (int frame = 0; frame < FramesPerScene; ++frame)
        grid.setCell(frame, FrameCell::format(QStringLiteral("Кадр %1. Иван входит в комнату и садится у окна.").arg(frame + 1),
                                              QStringLiteral("C:\\film\\images\\") + pictureName(frame) + QStringLiteral(".png"),
                                              QStringLiteral("2,%1").arg(frame % 24, 2, 10, QLatin1Char('0'))));
    const QString first = folder + QStringLiteral("frames/scene000.rka");
    SceneGridFile::write(grid, first);
    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episode = tree.appendNode(part, QStringLiteral("Эпизод1"));
    QStringList files;
    for (int s = 0; s < Scenes; ++s) {
        const QString name = QStringLiteral("scene%1.rka").arg(s, 3, 10, QLatin1Char('0'));
        if (s > 0)
            QFile::copy(first, folder + QStringLiteral("frames/") + name);
        tree.setSceneFile(tree.appendNode(episode, QStringLiteral("Сцена%1").arg(s + 1)), name);
        files << folder + QStringLiteral("frames/") + name;
    }
    const QString project = folder + QStringLiteral("film.rka");
    ProjectFile::save(tree, project, folder);
    files.prepend(project);
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList files = make(dir.path() + u'/');
    const QString project = files.first();

    int problems = -1;
    const double info = medianNanoseconds(Runs, [&] {
        // As "info --json > file" without the disk: the text is encoded and
        // handed to the device, which drops it.
        QFile sink(QStringLiteral("/dev/null"));
        sink.open(QIODevice::WriteOnly);
        QTextStream out(&sink);
        problems = ProjectAudit::inspect(project, *ProjectAudit::jsonWriter(out));
        out.flush();
    }) / 1e6;
    const double libxml2 = medianNanoseconds(Runs, [&] {
        for (const QString &file : files)
            xmlFreeDoc(xmlReadFile(QFile::encodeName(file).constData(), nullptr, XML_PARSE_NONET));
    }) / 1e6;
    qint64 raw = 0;
    const double rawRead = medianNanoseconds(Runs, [&] {
        raw = 0;
        for (const QString &file : files) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                raw += f.readAll().size();
        }
    }) / 1e6;

    std::printf("project: %d scenes x %d frames, %lld bytes of XML; info --json found %d problems\n", Scenes,
                FramesPerScene, raw, problems);
    std::printf("%-24s %10s %8s\n", "", "ms", "ratio");
    std::printf("%-24s %10.1f %8.2f\n", "info --json", info, 1.0);
    std::printf("%-24s %10.1f %8.2f   (info / libxml2: %.2f)\n", "libxml2 parse", libxml2, libxml2 / info,
                info / libxml2);
    std::printf("%-24s %10.1f %8.2f   (info / raw: %.1f)\n", "raw read", rawRead, rawRead / info, info / rawRead);
    return 0;
}
