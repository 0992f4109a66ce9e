// Writes the demo project: one part, two episodes, three scenes, a dozen
// frames with texts, durations and a few drawn pictures with thumbnails.
// Everything goes through the same writers the editor uses.
#include "model/FrameCell.h"
#include "model/SceneFileStamp.h"
#include "model/SceneGrid.h"
#include "formats/SceneGridFile.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// One storyboard cell to write: its text and duration as stored strings, and which drawn picture
// it shows.
struct FrameSpec
{
    const char *text;
    const char *duration;
    // An index into the pictures vector that main() fills.
    int picture; // -1: none
};

// A simple drawing so the grid and the painter have something to show.
QImage drawPicture(int variant)
{
    // Each variant tilts the horizon and moves the sun and the figure: variant 2 ends the horizon
    // at y 480 on the right, puts the sun at x 700 and places the figure at x 460.
    QImage image(1169, 826, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(0, 560, 1169, 560 - variant * 40); // horizon
    p.setBrush(QColor(0xcc, 0xcc, 0xcc));
    p.drawEllipse(QPoint(200 + variant * 250, 220), 90, 90); // sun or moon
    p.setBrush(Qt::NoBrush);
    QPainterPath figure;
    const int x = 700 - variant * 120;
    figure.addEllipse(QPointF(x, 380), 40, 40);
    figure.moveTo(x, 420);
    figure.lineTo(x, 560);
    figure.moveTo(x - 60, 470);
    figure.lineTo(x + 60, 470);
    p.drawPath(figure);
    return image;
}

// Saves the picture as images/<stamp>.png and a smaller JPEG thumbnail under images/tub/ with the
// same stamp. An empty result means the PNG was not saved, and main() then exits with 1.
QString writePicture(const QDir &project, const QString &stamp, int variant)
{
    const QImage picture = drawPicture(variant);
    const QString name = stamp + QLatin1String(".png");
    if (!picture.save(project.filePath(QStringLiteral("images/") + name), "PNG"))
        return QString();
    // The thumbnail is squeezed to 425 × 300 without keeping the aspect ratio.
    picture.scaled(425, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(project.filePath(QStringLiteral("images/tub/") + stamp + QLatin1String(".jpg")), "JPG", 77);
    // Stored the way it was attached on the author's machine: only the file
    // name is used to find the picture and its thumbnail.
    return QStringLiteral("C:\\Раскадровки\\demo\\images\\") + name;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo FOLDER\n");
        return 2;
    }
    QDir project(QString::fromLocal8Bit(argv[1]));
    // The subfolders the writers below save into; mkpath() creates the project folder as well when
    // it is missing.
    for (const char *sub : {"images/tub", "frames", "backup"})
        if (!project.mkpath(QLatin1String(sub)))
            return 1;

    // Fixed times keep the generated names stable from run to run.
    QDateTime clock(QDate(2026, 3, 7), QTime(14, 5, 9, 100));
    // Each call moves the clock on by 1011 ms, so every picture and scene file gets a distinct
    // stamp. The order of calls (the three pictures first, then the scenes in turn) decides which
    // stamp each one gets.
    auto nextStamp = [&clock] {
        clock = clock.addMSecs(1011);
        return SceneFileStamp(clock);
    };

    // One inner list per scene; an entry's position in its list is its cell index in the grid.
    const QVector<QVector<FrameSpec>> scenes = {
        {
            {"Рассвет над рекой. Камера медленно панорамирует слева направо.", "3,00", 0},
            {"Иван выходит из дома, потягивается.", "2,12", 1},
            {"Крупный план: Иван щурится на солнце.\r\nИВАН: Ну и денёк.", "1,18", -1},
            {"Собака лает за забором.", "0,20", -1},
            {"Иван машет соседу.", "2,00", 2},
        },
        {
            {"Рынок. Шум, толпа, торговцы кричат.", "4,00", 1},
            {"Иван выбирает яблоки.\r\nПРОДАВЩИЦА: Берите, свежие!", "2,06", -1},
            {"Кошелёк падает в траву — никто не замечает.", "1,12", 0},
            {"", "", -1},
            {"Иван уходит, насвистывая.", "3,00", -1},
        },
        {
            {"Вечер. Иван ищет кошелёк в карманах.", "2,00", 2},
            {"ИВАН: Где же он?.. \"Всё пропало\".", "1,23", -1},
        },
    };
    // Parallel to scenes, as is episodeOfScene: the first two scenes go under the first episode
    // and the third goes under the second.
    const char *sceneNames[] = {"Сцена1 утро", "Сцена2 рынок", "Сцена1 вечер"};

    ProjectTree tree;
    TreeNode *part = tree.appendNode(nullptr, QStringLiteral("Часть1"));
    TreeNode *episodes[] = {tree.appendNode(part, QStringLiteral("Эпизод1 Утро")),
                            tree.appendNode(part, QStringLiteral("Эпизод2 Вечер"))};
    const int episodeOfScene[] = {0, 0, 1};

    QVector<QString> pictures(3);
    for (int variant = 0; variant < 3; ++variant) {
        pictures[variant] = writePicture(project, nextStamp(), variant);
        if (pictures[variant].isEmpty())
            return 1;
    }

    // Any std::exception from the writers ends the program with status 1 and its message on
    // stderr.
    try {
        for (int s = 0; s < scenes.size(); ++s) {
            SceneGrid grid(3);
            for (int i = 0; i < scenes[s].size(); ++i) {
                const FrameSpec &f = scenes[s][i];
                // An entry with neither text nor duration leaves its cell empty, and the cells
                // after it keep their indexes.
                if (!*f.text && !*f.duration)
                    continue;
                grid.setCell(i, FrameCell::format(QString::fromUtf8(f.text),
                                                f.picture < 0 ? QString() : pictures[f.picture],
                                                QString::fromUtf8(f.duration)));
            }
            // Only the file name goes into the tree; the grid file itself is written into frames/.
            const QString file = QStringLiteral("frame-") + nextStamp() + QLatin1String(".rka");
            SceneGridFile::write(grid, project.filePath(QStringLiteral("frames/") + file));
            TreeNode *scene = tree.appendNode(episodes[episodeOfScene[s]], QString::fromUtf8(sceneNames[s]));
            tree.setSceneFile(scene, file);
        }
        tree.setSelected(tree.nodeAt(2));
        WorkInfo info;
        info.title = QStringLiteral("Потерянный кошелёк");
        info.authors = QStringLiteral("Иван Петров");
        info.info = QStringLiteral("Короткий метр, учебный пример.");
        info.copyright = QStringLiteral("© 2026");
        info.date = QDate(2026, 3, 7);
        tree.setWorkInfo(info);
        ProjectFile::save(tree, project.filePath(QStringLiteral("demo.rka")), QStringLiteral("C:\\Раскадровки\\demo\\"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
