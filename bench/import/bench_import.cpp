// Bringing work in, each figure beside a baseline measured in the same run:
//  - a generated 120-page screenplay (200 scenes, 3,000 paragraphs) read and
//    written as a project, beside writing the same scene files and project
//    file from memory (the target: under 3 ×);
//  - the screenplay reader on a screenplay of size n and 4n (a linear reader
//    takes about 4 times as long);
//  - 100 JPEG photos of 4000 × 3000 decoded onto frame pictures and stored
//    (the drop), beside decoding and scaling them with
//    QImageReader::setScaledSize on the same number of threads (the target:
//    at most 1.5 ×).
// Medians of several runs, wall-clock time; the drop's figure is the median
// of rounds that each time the baseline and then the drop.
//
// Usage: bench_import [--quick]

#include "MedianTime.h"

#include "import/FountainReader.h"
#include "import/PictureImport.h"
#include "import/ScreenplayProject.h"
#include "model/FrameCell.h"
#include "model/FramePicture.h"
#include "model/ProjectTree.h"
#include "model/SceneGrid.h"
#include "formats/ProjectFile.h"
#include "formats/SceneGridFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

QTextStream out(stdout);

// About 120 pages: 200 scenes of 15 paragraphs, half action, half dialogue.
QString screenplay(int scenes)
{
    QString text = QStringLiteral("Title: Пробный фильм\nAuthor: Автор\nDate: 2026-01-01\n\n");
    for (int s = 0; s < scenes; ++s) {
        if (s % 50 == 0)
            text += QStringLiteral("# Часть %1\n\n").arg(s / 50 + 1);
        if (s % 10 == 0)
            text += QStringLiteral("## Эпизод %1\n\n").arg(s / 10 + 1);
        text += QStringLiteral("INT. КОМНАТА %1 - ДЕНЬ\n\n").arg(s);
        for (int p = 0; p < 15; ++p) {
            if (p % 2 == 0)
                text += QStringLiteral("Герой идёт через комнату, смотрит в окно и долго молчит, "
                                       "пока за стеной не начинает играть музыка. [[заметка %1]]\n\n")
                            .arg(p);
            else
                text += QStringLiteral("ГЕРОЙ\n(тихо)\nЯ знаю, что ты здесь. Выходи, поговорим.\n\n");
        }
    }
    return text;
}

void writeFromMemory(const Screenplay &play, const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/frames"));
    ProjectTree tree;
    tree.setWorkInfo(play.info);
    int n = 0;
    for (const ScreenplayPart &part : play.parts) {
        TreeNode *p = tree.appendNode(nullptr, part.name);
        for (const ScreenplayEpisode &episode : part.episodes) {
            TreeNode *e = tree.appendNode(p, episode.name);
            for (const ScreenplayScene &scene : episode.scenes) {
                QVector<QString> cells;
                for (const QString &frame : scene.frames)
                    cells << FrameCell::format(frame, QString(), QString());
                SceneGrid grid;
                grid.setCells(cells);
                const QString file = QStringLiteral("frame-%1.rka").arg(n++);
                SceneGridFile::write(grid, folder + QStringLiteral("/frames/") + file);
                tree.setSceneFile(tree.appendNode(e, scene.name), file);
            }
        }
    }
    ProjectFile::save(tree, folder + QStringLiteral("/p.rka"), folder + u'/');
}

void screenplayFigures(int runs)
{
    const QString text = screenplay(200);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("film.fountain"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    f.close();
    const QDateTime now = QDateTime::currentDateTime();
    const Screenplay play = FountainReader::readFile(script, now.date());
    int k = 0;
    const double baseline = medianNanoseconds(runs, [&] {
        writeFromMemory(play, dir.filePath(QStringLiteral("mem%1").arg(k++)));
    });
    const double import = medianNanoseconds(runs, [&] {
        const Screenplay read = FountainReader::readFile(script, now.date());
        ScreenplayProject::write(read, dir.filePath(QStringLiteral("imp%1").arg(k++)), now);
    });
    out << QStringLiteral("screenplay, %1 scenes, %2 frames, %3 KB:\n").arg(play.sceneCount()).arg(play.frameCount())
               .arg(text.toUtf8().size() / 1024);
    out << QStringLiteral("  writing the scene files from memory   %1 ms (baseline)\n").arg(baseline / 1e6, 0, 'f', 1);
    out << QStringLiteral("  import into a new project folder      %1 ms (%2 × baseline; target < 3 ×)\n")
               .arg(import / 1e6, 0, 'f', 1)
               .arg(import / baseline, 0, 'f', 2);

    // Growth: n and 4n of the same screenplay, reader only.
    const QString small = screenplay(100), large = screenplay(400);
    const double t1 = medianNanoseconds(runs, [&] { FountainReader::parse(small, QString(), QString(), QDate()); });
    const double t4 = medianNanoseconds(runs, [&] { FountainReader::parse(large, QString(), QString(), QDate()); });
    out << QStringLiteral("  reader, 100 and 400 scenes            %1 ms, %2 ms (%3 ×; linear ≈ 4)\n")
               .arg(t1 / 1e6, 0, 'f', 1)
               .arg(t4 / 1e6, 0, 'f', 1)
               .arg(t4 / t1, 0, 'f', 2);
    out.flush();
}

void pictureFigures(int photos, int runs)
{
    QTemporaryDir dir;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255);
    }
    QStringList files;
    for (int i = 0; i < photos; ++i) {
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        if (i == 0)
            photo.save(path, "JPEG", 90);
        else
            QFile::copy(files.front(), path);
        files << path;
    }
    const int threads = QThread::idealThreadCount();
    const QString project = dir.filePath(QStringLiteral("project/"));
    QDir().mkpath(project + QStringLiteral("images/tub"));

    const auto decodeAndScale = [&] {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        std::atomic<int> next{0};
        for (int t = 0; t < threads; ++t)
            pool.start([&] {
                for (int i = next++; i < files.size(); i = next++) {
                    QImageReader reader(files.at(i));
                    reader.setScaledSize(reader.size().scaled(FramePicture::size(), Qt::KeepAspectRatio));
                    if (reader.read().isNull())
                        qFatal("baseline decode failed");
                }
            });
        pool.waitForDone();
    };
    int batch = 0;
    const auto drop = [&] {
        const QDateTime now = QDateTime::currentDateTime().addSecs(batch++ * 10);
        for (const PictureImport::Stored &s :
             PictureImport::storeAll(files, PictureImport::Fit::Letterbox, threads, project, true, now))
            if (s.picturePath.isEmpty())
                qFatal("drop failed: %s", qPrintable(s.error));
    };
    // Rounds of the baseline followed by the drop, so that a load that
    // comes and goes on a shared machine meets both figures of a round.
    std::vector<double> baselines, drops, ratios;
    for (int round = 0; round < runs; ++round) {
        baselines.push_back(medianNanoseconds(1, decodeAndScale));
        drops.push_back(medianNanoseconds(1, drop));
        ratios.push_back(drops.back() / baselines.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    out << QStringLiteral("%1 JPEG photos of 4000 × 3000 on %2 threads, median of %3 rounds:\n")
               .arg(photos)
               .arg(threads)
               .arg(runs);
    out << QStringLiteral("  decode + scale (setScaledSize)        %1 ms (baseline)\n").arg(median(baselines) / 1e6, 0, 'f', 1);
    out << QStringLiteral("  drop: decode, letterbox, store + thumb %1 ms (%2 × baseline, rounds %3–%4; target ≤ 1.5 ×)\n")
               .arg(median(drops) / 1e6, 0, 'f', 1)
               .arg(median(ratios), 0, 'f', 2)
               .arg(*lowest, 0, 'f', 2)
               .arg(*highest, 0, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    screenplayFigures(quick ? 1 : 5);
    pictureFigures(quick ? 10 : 100, quick ? 1 : 5);
    return 0;
}
