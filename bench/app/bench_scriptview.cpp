// Rebuilding the script tab after a save, on the project of 200 scenes x 100
// rows: how long the window's thread is held up at the longest stretch
// (a 1 ms timer on it notes the longest gap between its ticks) while the
// script is rebuilt, shown and laid out, and the view comes back to where
// the user was; beside the same work done in one piece, which is what the
// window would freeze for, and the raw read of the files, in the same run.
#include "BenchProject.h"
#include "MedianTime.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "script/ScriptBuilder.h"
#include "script/ScriptView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

qint64 readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
}

// The longest gap between ticks of a 1 ms timer while it runs.
class StallMeter
{
public:
    StallMeter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_timer.setTimerType(Qt::PreciseTimer);
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start(1);
    }
    qint64 stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Lets the event loop run (sleeping while there is nothing to do, as the
// program's own loop does) until `done` holds.
void waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    if (!done())
        loop.exec();
}

// Lets the event loop run until the scroll range has not changed for `quiet` ms.
void waitForLayout(const ScriptView &view, int quiet)
{
    int last = -1;
    QElapsedTimer still;
    still.start();
    waitFor([&] {
        if (view.verticalScrollBar()->maximum() != last) {
            last = view.verticalScrollBar()->maximum();
            still.restart();
        }
        return still.elapsed() >= quiet;
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString folder = dir.path() + QStringLiteral("/film/");
    const QString project = BenchProject::make(folder, false);
    const QString frames = ProjectLayout::framesFolder(folder);
    ProjectTree tree;
    ProjectFile::loadFile(project, tree);
    const ScriptBuilder::Input input{ScriptDocument::nodesOf(tree), frames, false};

    const double raw = medianNanoseconds(5, [&] {
        readRaw(project);
        for (int s = 0; s < BenchProject::Scenes; ++s)
            readRaw(frames + BenchProject::sceneFile(s));
    }) / 1e6;
    // The whole work in one piece on one thread: what a window doing it
    // itself would freeze for.
    const double inOnePiece = medianNanoseconds(3, [&] { ScriptBuilder::run(input); }) / 1e6;

    ScriptView view;
    view.resize(1000, 700);
    view.show();
    ScriptBuilder builder;
    bool finished = false;
    QObject::connect(&builder, &ScriptBuilder::finished, [&] { finished = true; });

    // The script first shown after opening, the user reading in scene 150.
    builder.start(input);
    waitFor([&] { return finished; });
    view.showDisplay(std::move(builder.takeResult().display), -1);
    waitForLayout(view, 300);
    view.goToAnchor(QStringLiteral("152_0"));
    const int place = view.scrollPosition();

    // The rebuild after a save, measured on the window's thread.
    StallMeter meter;
    QElapsedTimer clock;
    finished = false;
    meter.start();
    clock.start();
    builder.start(input);
    waitFor([&] { return finished; });
    const qint64 built = clock.elapsed();
    view.showDisplay(std::move(builder.takeResult().display), view.scrollPosition());
    const qint64 shown = clock.elapsed();
    waitFor([&] { return view.scrollPosition() == place || clock.elapsed() > 120000; });
    const qint64 placed = clock.elapsed();
    const qint64 longestStall = meter.stop();
    const qint64 placeNow = view.scrollPosition();

    QTextStream out(stdout);
    out << "script tab rebuilt after a save, project of " << BenchProject::Scenes << " scenes x "
        << BenchProject::Rows << " rows, ms\n";
    out << "  raw read of the project and scene files (median of 5)       " << QString::number(raw, 'f', 1) << '\n';
    out << "  build + display in one piece, one thread (median of 3)      " << QString::number(inOnePiece, 'f', 1)
        << "   (x" << QString::number(inOnePiece / raw, 'f', 1) << " of the raw read)\n";
    out << "  rebuild away from the window: result ready after            " << built << '\n';
    out << "  shown after                                                  " << shown << '\n';
    out << "  back at the reader's place (" << placeNow << " px of " << place << ") after    " << placed << '\n';
    out << "  longest the window's thread was held up meanwhile            " << longestStall << '\n';
    return placeNow == place ? 0 : 1;
}
