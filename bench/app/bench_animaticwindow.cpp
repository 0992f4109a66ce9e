// Playback of the animatic in its window: a scene of 1169 x 826 storyboard
// frames with pictures, one second each, played at 25 fps for 8 seconds with
// the real clock. Counts the video frames the window presented and dropped
// after the first second against the frames the clock says were due in the
// same time (the baseline), and how often the picture was repainted.
#include "animatic/AnimaticView.h"
#include "animatic/TFormAnimatic.h"
#include "formats/SceneGridFile.h"
#include "model/FrameCell.h"
#include "model/SceneGrid.h"
#include "output/ScenePlan.h"
#include "video/PlaybackClock.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Frames per second of playback; the baseline is the elapsed seconds times this, e.g. 7.0 s after
// the first second gives 175.0 frames due.
constexpr int Fps = 25;
// Nine storyboard frames; the grid below is built with Boards / 3 = 3 as its argument and gets
// cells 0 to 8.
constexpr int Boards = 9;
constexpr int Seconds = 8;

// Draws a picture that is the same on every run but differs per variant: line ends and the ellipse
// shift with it, e.g. the ellipse centre x is 200 + 90 * variant, from 200 for variant 0 to 920
// for variant 8.
QImage sketch(int variant)
{
    QImage image(1169, 826, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4));
    for (int i = 0; i < 60; ++i)
        p.drawLine((i * 97 + variant * 31) % 1169, (i * 53) % 826, (i * 41 + variant * 13) % 1169, (i * 89) % 826);
    p.setBrush(QColor(0x99, 0xaa, 0xbb));
    p.drawEllipse(QPoint(200 + variant * 90, 300), 150, 110);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller has named one, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir folder(dir.path());
    folder.mkpath(QStringLiteral("images"));
    folder.mkpath(QStringLiteral("frames"));
    SceneGrid grid(Boards / 3);
    for (int i = 0; i < Boards; ++i) {
        const QString name = QStringLiteral("pic%1.png").arg(i);
        // The picture is saved under images/ in the temporary folder. The cell names it by a
        // Windows-style path that ends in the same file name.
        sketch(i).save(folder.filePath(QStringLiteral("images/") + name));
        // Each cell holds its caption, the picture path and the same "1,00" field.
        grid.setCell(i, FrameCell::format(QStringLiteral("Кадр %1: Иван идёт по улице.").arg(i + 1),
                                          QStringLiteral("C:\\images\\") + name, QStringLiteral("1,00")));
    }
    const QString file = folder.filePath(QStringLiteral("frames/scene1.rka"));
    // The grid goes through the scene file on disk and is read back as a plan of one scene. The
    // window therefore plays what the file format yields.
    SceneGridFile::write(grid, file);
    const ScenePlan plan = ScenePlan::read({{file, QStringLiteral("Часть1 Эпизод1 Сцена1")}});

    OutputStyle style;
    style.baseFont = QApplication::font();
    style.framesPerSecond = Fps;
    ElapsedTimerClock clock;
    TFormAnimatic window(plan, style, dir.path(), clock, 0, 0);
    // The window lives on the stack, so it must not delete itself when closed.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1200, 1000);
    window.show();
    // Looping keeps playback going if the plan ends before the quit timer fires.
    window.setLoop(true);

    // Counters taken at one second, so start-up is left out of the later figures.
    qint64 presentedAtOne = 0, droppedAtOne = 0, paintsAtOne = 0, startNs = 0, oneNs = 0;
    window.play();
    startNs = clock.nanoseconds();
    QEventLoop loop;
    // Both timers are armed before exec, so their delays count from nearly the same moment as
    // startNs.
    QTimer::singleShot(1000, &loop, [&] {
        oneNs = clock.nanoseconds();
        presentedAtOne = window.player().presentedFrames();
        droppedAtOne = window.player().droppedFrames();
        paintsAtOne = window.PaintBoxAnimatic().paints();
    });
    QTimer::singleShot(Seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 endNs = clock.nanoseconds();
    // Differences from the one-second snapshot count only the frames of the last Seconds - 1
    // seconds.
    const qint64 presented = window.player().presentedFrames() - presentedAtOne;
    const qint64 dropped = window.player().droppedFrames() - droppedAtOne;
    // Real elapsed time from the snapshot to the end, not a fixed 7 s, so timer lateness does not
    // skew the baseline.
    const double seconds = double(endNs - oneNs) / 1e9;
    std::printf("playback of %d storyboard frames of 1169 x 826 at %d fps, %d s (first second left out)\n", Boards,
                Fps, Seconds);
    std::printf("  due by the clock after the first second:  %6.1f video frames (baseline)\n", seconds * Fps);
    std::printf("  presented after the first second:         %6lld\n", static_cast<long long>(presented));
    std::printf("  dropped after the first second:           %6lld\n", static_cast<long long>(dropped));
    // Drops during warm-up are shown apart, because they are excluded from the figure above.
    std::printf("  dropped in the first second:              %6lld\n", static_cast<long long>(droppedAtOne));
    std::printf("  picture repaints after the first second:  %6lld (one per storyboard frame shown)\n",
                static_cast<long long>(window.PaintBoxAnimatic().paints() - paintsAtOne));
    std::printf("  run time: %.2f s\n", double(endNs - startNs) / 1e9);
    return 0;
}
