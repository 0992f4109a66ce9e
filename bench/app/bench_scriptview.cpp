// The script tab on the project of 200 scenes x 100 rows: the scene files
// read for the script (first, and again after a save that changed one
// scene), the first screen shown, a run of pages read, and the rebuild
// after a save that comes back to the reader's place; the longest the
// window's thread is held up meanwhile (a 1 ms timer on it notes the
// longest gap between its ticks) beside the raw read of the files and the
// whole script laid out in one piece, measured in the same run.
#include "BenchProject.h"
#include "MedianTime.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "script/ScriptBuilder.h"
#include "script/ScriptView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QKeyEvent>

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

// Lets the event loop run until `done` holds.
void waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    if (!done())
        loop.exec();
}

// Lets the event loop run for `ms`.
void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return clock.elapsed() >= ms; });
}

QString ms(double value)
{
    return QString::number(value, 'f', 1);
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
    const double firstRead = medianNanoseconds(3, [&] {
        ScriptPieceReader reader;
        ScriptBuilder::run(reader, input);
    }) / 1e6;
    ScriptPieceReader warm;
    ScriptBuilder::run(warm, input);
    const double unchangedRead = medianNanoseconds(5, [&] { ScriptBuilder::run(warm, input); }) / 1e6;
    // What the window used to do: the whole script in one document, laid out.
    QElapsedTimer onePiece;
    onePiece.start();
    {
        ScriptDisplay whole = ScriptDisplay::fromHtml(ScriptDocument::build(input.nodes, frames, false).html);
        whole.document->setTextWidth(980);
        whole.document->documentLayout()->documentSize();
        whole.document->size();
    }
    const double wholeLaidOut = double(onePiece.elapsed());

    ScriptView view;
    view.resize(1000, 700);
    view.show();
    runFor(100);
    ScriptBuilder builder;
    bool finished = false;
    QObject::connect(&builder, &ScriptBuilder::finished, [&] { finished = true; });

    // The tab first shown: the part around the place first, then the rest.
    StallMeter meter;
    QElapsedTimer clock;
    qint64 firstScreen = -1;
    QObject::connect(&builder, &ScriptBuilder::partReady, [&] {
        view.showPieces(builder.takePart(), view.place());
        if (firstScreen < 0)
            firstScreen = clock.elapsed();
    });
    meter.start();
    clock.start();
    builder.start(input);
    waitFor([&] { return finished; });
    view.showPieces(builder.takeResult().pieces, view.place());
    const qint64 wholeShown = clock.elapsed();
    runFor(200);
    const qint64 showStall = meter.stop();

    // The reader pages down 300 times (each key answered before the next
    // is sent), then goes to scene 150.
    meter.start();
    qint64 longestPage = 0;
    clock.restart();
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer page;
        page.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        longestPage = std::max(longestPage, page.elapsed());
    }
    const qint64 paging = clock.elapsed();
    const int pagedTo = view.lastPiece();
    meter.stop();
    meter.start();
    view.goToAnchor(QStringLiteral("152_0"));
    runFor(100);
    const qint64 pagingStall = meter.stop();
    const ScriptView::Place place = view.place();

    // One scene saved: the rebuild comes back to the place.
    const QString edited = frames + BenchProject::sceneFile(7);
    QFile file(edited);
    file.open(QIODevice::ReadWrite | QIODevice::Append);
    file.write(" ");
    file.close();
    finished = false;
    meter.start();
    clock.restart();
    ScriptBuilder::Input again = input;
    again.wantedNode = 152;
    builder.start(again);
    waitFor([&] { return finished; });
    view.showPieces(builder.takeResult().pieces, view.place());
    const qint64 rebuilt = clock.elapsed();
    runFor(100);
    const qint64 rebuildStall = meter.stop();
    const bool placeKept = view.place() == place;

    QTextStream out(stdout);
    out << "script tab, project of " << BenchProject::Scenes << " scenes x " << BenchProject::Rows << " rows, ms\n";
    out << "  raw read of the project and scene files (median of 5)   " << ms(raw) << '\n';
    out << "  scene files read for the script (median of 3)           " << ms(firstRead) << "   (x"
        << ms(firstRead / raw) << " of the raw read)\n";
    out << "  the same, nothing changed since (median of 5)           " << ms(unchangedRead) << '\n';
    out << "  the whole script laid out in one document (before)      " << ms(wholeLaidOut) << '\n';
    out << "  tab first shown: first screen after                     " << firstScreen << '\n';
    out << "    all of the script ready after                         " << wholeShown << '\n';
    out << "    longest the window's thread was held up               " << showStall << '\n';
    out << "  300 pages down                                          " << paging << "  (up to piece " << pagedTo << ")\n";
    out << "    longest one page took                                 " << longestPage << '\n';
    out << "    then to scene 150: longest the thread was held up     " << pagingStall << '\n';
    out << "  rebuilt after a save of one scene, shown after          " << rebuilt << "  (place "
        << (placeKept ? "kept" : "LOST") << ")\n";
    out << "    longest the window's thread was held up               " << rebuildStall << '\n';
    return placeKept ? 0 : 1;
}
