// The painter window's event path, offscreen, beside a memcpy of one canvas
// (1169 x 826 x 4 bytes) measured in the same run: one pointer move sent to
// the paint box as a real QMouseEvent or QTabletEvent, with the engine's
// stroke step and the widget's repaint of the changed rectangle, and one
// move of a rubber band (the outline's old and new place repainted). Then
// opening the painter on a frame's PNG picture and saving it (picture and
// thumbnail), beside QImage reading and writing the same file. Medians.

#include "MedianTime.h"
#include "base/Dialogs.h"
#include "painter/CanvasGeometry.h"
#include "painter/PaintBox.h"
#include "painter/PainterEngine.h"
#include "painter/TFormPaint.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QRandomGenerator>
#include <QTabletEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The benchmark answers nothing and shows nothing.
class SilentDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { std::printf("message: %s\n", qPrintable(text)); }
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::No; }
};

// Counts the paint box's paint events, to be sure each move reached the screen.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double g_memcpy = 0;

void report(const char *name, double us, double bound)
{
    std::printf("%-52s %9.1f us  = %5.2f x memcpy%s\n", name, us, us / g_memcpy,
                bound > 0 ? (us / g_memcpy <= bound ? "  (bound 1.0 x: meets)" : "  (bound 1.0 x: EXCEEDS)") : "");
}

void reportBeside(const char *name, double us, const char *baseline, double baseUs)
{
    std::printf("%-52s %9.1f us  = %5.2f x %s (%.1f us)\n", name, us, us / baseUs, baseline, baseUs);
}

// A frame picture with some drawing on it, so PNG has work to do.
QImage framePicture()
{
    QImage im(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(7);
    for (int i = 0; i < 300; ++i) {
        p.setPen(QPen(QColor::fromHsv(int(rng.bounded(360)), 120, 90), 1 + rng.bounded(8)));
        p.drawLine(rng.bounded(CanvasWidth), rng.bounded(CanvasHeight), rng.bounded(CanvasWidth),
                   rng.bounded(CanvasHeight));
    }
    return im;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// One move through the window: the event into the paint box, then the
// posted repaint delivered, as the event loop would next.
template <typename Send>
void pointerMoves(TFormPaint &window, const char *name, Send send, const std::function<void()> &press,
                  const std::function<void()> &release)
{
    PaintBox &box = window.PaintBox1();
    PaintCounter counter;
    box.installEventFilter(&counter);
    std::vector<double> times;
    QElapsedTimer timer;
    int moves = 0;
    for (int stroke = 0; stroke < 6; ++stroke) {
        press();
        settle();
        for (int i = 1; i <= 150; ++i) {
            const QPoint p(40 + 6 * i, 60 + 110 * stroke + (i % 7));
            timer.start();
            send(p);
            QCoreApplication::sendPostedEvents();
            times.push_back(double(timer.nsecsElapsed()) / 1000.0);
            ++moves;
        }
        release();
        settle();
    }
    box.removeEventFilter(&counter);
    std::sort(times.begin(), times.end());
    report(name, times[times.size() / 2], 1.0);
    std::printf("  (%d moves, %d paint events of the paint box)\n", moves, counter.paints);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char> a(size_t(CanvasWidth) * CanvasHeight * 4, 1), b(a.size(), 2);
    g_memcpy = medianNanoseconds(41, [&] { std::memcpy(b.data(), a.data(), a.size()); }) / 1000.0;
    std::printf("baseline: memcpy of one %d x %d x 4 canvas: %.1f us\n\n", CanvasWidth, CanvasHeight, g_memcpy);

    QTemporaryDir dir;
    const QString project = dir.path() + QLatin1Char('/');
    QDir().mkpath(project + QStringLiteral("images/tub"));
    const QString file = project + QStringLiteral("images/frame.png");
    framePicture().save(file, "png");

    SilentDialogs dialogs;
    Settings settings = Settings::firstRunDefaults(QStringLiteral("01.01.2024"));
    TFormPaint window(dialogs, settings, nullptr, [](const QColor &, QStringList &, QWidget *) { return std::nullopt; });
    window.openOn(QImage(), file, project);
    settle();
    PaintBox &box = window.PaintBox1();
    std::printf("paint box %d x %d\n", box.width(), box.height());

    // --- one pointer move -----------------------------------------------------
    const auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(p), QPointF(p), QPointF(box.mapToGlobal(p)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&box, &e);
    };
    QPoint last;
    pointerMoves(
        window, "mouse move (event, stroke step, repaint)",
        [&](QPoint p) {
            last = p;
            mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        },
        [&] { mouse(QEvent::MouseButtonPress, QPoint(40, 60), Qt::LeftButton, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton); });

    QPointingDevice pen(QStringLiteral("pen"), 1001, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    const auto tablet = [&](QEvent::Type type, QPoint p, double pressure) {
        QTabletEvent e(type, &pen, QPointF(p), QPointF(box.mapToGlobal(p)), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(&box, &e);
    };
    pointerMoves(
        window, "pen move with pressure (event, stroke step, repaint)",
        [&](QPoint p) {
            last = p;
            tablet(QEvent::TabletMove, p, 0.3 + 0.004 * (p.x() % 100));
        },
        [&] { tablet(QEvent::TabletPress, QPoint(40, 60), 0.3); },
        [&] { tablet(QEvent::TabletRelease, last, 0.5); });

    // A rubber band dragged with the box selection: only the outline's old
    // and new places are repainted.
    window.engine().selectTool(ToolId::BoxSelect);
    pointerMoves(
        window, "selection drag move (event, outline repaint)",
        [&](QPoint p) {
            last = p;
            mouse(QEvent::MouseMove, QPoint(p.x(), 60 + 3 * (p.x() % 150)), Qt::NoButton, Qt::LeftButton);
        },
        [&] { mouse(QEvent::MouseButtonPress, QPoint(40, 60), Qt::LeftButton, Qt::LeftButton); },
        [&] { mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton); });
    window.engine().selectTool(ToolId::Pencil);

    // The engine's step alone, for the share the window adds.
    {
        PainterEngine &engine = window.engine();
        PointerSample s;
        s.position = QPoint(40, 60);
        engine.press(s);
        std::vector<double> t;
        QElapsedTimer timer;
        for (int i = 1; i <= 150; ++i) {
            s.position = QPoint(40 + 6 * i, 60 + (i % 7));
            timer.start();
            engine.move(s);
            engine.takeViewDirty();
            t.push_back(double(timer.nsecsElapsed()) / 1000.0);
        }
        engine.release(s);
        std::sort(t.begin(), t.end());
        report("  of which the engine's stroke step", t[t.size() / 2], 0);
    }
    window.close();
    settle();

    // --- opening and saving ----------------------------------------------------
    std::printf("\n");
    const double read = medianNanoseconds(9, [&] { QImageReader(file).read(); }) / 1000.0;
    const double open = medianNanoseconds(
                            9,
                            [&] {
                                QImageReader reader(file);
                                window.openOn(reader.read(), file, project);
                            },
                            [&] {
                                window.close();
                                settle();
                            }) /
                        1000.0;
    reportBeside("painter open on the PNG (read, layers, undo ring)", open, "QImage read", read);

    const QImage picture = QImageReader(file).read();
    const double write = medianNanoseconds(9, [&] { picture.save(file, "png"); }) / 1000.0;
    const double save = medianNanoseconds(9, [&] {
                            window.engine().savePicture(dialogs, TracingMode::FirstLayerOnly, file, project);
                        }) /
                        1000.0;
    reportBeside("painter save (picture + 425 x 300 thumbnail)", save, "QImage save", write);
    window.close();
    return 0;
}
