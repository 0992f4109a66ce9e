// The main window on large projects (50, 200 and 800 scenes of 100 rows):
// how long after opening the window's first paint is done and the window
// first waits for input, the longest the window's thread is busy with one
// event (timed as its event loop delivers each) while it answers a PageDown
// every 100 ms, and the processor time the program uses in the seconds after
// opening; then the switch to the script tab (its first screen) and paging
// there. Baselines in the same run: the raw read of the project's files, and
// the same keys answered by the window of a project of 5 scenes.
//
// Offscreen unless QT_QPA_PLATFORM names another platform; on a real display
// a window paints only once the server has shown it:
//   QT_QPA_PLATFORM=xcb scripts/with-window-manager 600 bench_largeprojectwindow 30 200
//
// bench_largeprojectwindow [seconds after opening, default 5] [scene counts…]
#include "BenchProject.h"
#include "base/Dialogs.h"
#include "base/FileDialogs.h"
#include "script/ScriptView.h"
#include "settings/SettingsLocation.h"
#include "shell/TFormMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

struct QuietDialogs : Dialogs
{
    QStringList messages;
    void showMessage(const QString &text) override { messages << text; }
    Answer ask(const QString &, const QString &, bool, QuestionKind) override { return Answer::No; }
};

struct NoFiles : FileDialogs
{
    QString chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &, const QString &, const QString &) override { return {}; }
};

double processorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Times every event the window's thread handles from its event loop (the
// outermost delivery; events sent while handling one count in it), and
// tells when the loop is about to sleep.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const bool paint = event->type() == QEvent::Paint;
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            if (paint)
                notePaint();
            return handled;
        }
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadSeconds();
        const QEvent::Type type = event->type();
        const QByteArray what = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        if (paint)
            notePaint();
        m_longestCpu = std::max(m_longestCpu, threadSeconds() - cpuBefore);
        if (clock.nsecsElapsed() > m_longest) {
            m_longest = clock.nsecsElapsed();
            m_longestWhat = what + ' ' + QByteArray::number(int(type));
        }
        return handled;
    }

    void reset()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_longestWhat.clear();
    }
    double longestMs() const { return double(m_longest) / 1e6; }
    // The most processor time one event took on the thread: the work itself,
    // without the time other programs on a busy machine held the processor.
    double longestCpuMs() const { return m_longestCpu * 1e3; }
    // The receiver's class and the event's type number of the longest.
    QByteArray longestWhat() const { return m_longestWhat; }
    // When the first paint after `since` was done, in ms from `since`: on a
    // real display a window paints only once the server has shown it.
    void watchFirstPaint(const QElapsedTimer *since)
    {
        m_paintClock = since;
        m_firstPaintMs = -1;
    }
    double firstPaintMs() const { return m_firstPaintMs; }

private:
    void notePaint()
    {
        if (m_paintClock && m_firstPaintMs < 0)
            m_firstPaintMs = double(m_paintClock->nsecsElapsed()) / 1e6;
    }
    const QElapsedTimer *m_paintClock = nullptr;
    double m_firstPaintMs = -1;
    int m_depth = 0;
    qint64 m_longest = 0;
    double m_longestCpu = 0;
    QByteArray m_longestWhat;
};

class BusyMeter
{
public:
    explicit BusyMeter(TimedApplication &app) : m_app(app)
    {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (onIdle)
                onIdle();
        });
    }
    void reset() { m_app.reset(); }
    double longestMs() const { return m_app.longestMs(); }
    QByteArray longestWhat() const { return m_app.longestWhat(); }
    double longestCpuMs() const { return m_app.longestCpuMs(); }
    void watchFirstPaint(const QElapsedTimer *since) { m_app.watchFirstPaint(since); }
    double firstPaintMs() const { return m_app.firstPaintMs(); }
    // Called each time the event loop is about to wait for input.
    std::function<void()> onIdle;

private:
    TimedApplication &m_app;
};

void waitUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > limitMs)
            loop.quit();
    });
    poll.start(10);
    if (!done())
        loop.exec();
}

struct KeyStream
{
    int sent = 0;
    int answered = 0;
    double longestWaitMs = 0;
};

// Posts a PageDown to whatever has the focus (or `target`) every 100 ms for
// `ms`, and notes how long each waited before it was answered.
KeyStream pageDownFor(int ms, QWidget *target = nullptr)
{
    KeyStream stream;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget *to = target ? target : QApplication::focusWidget();
        if (!to)
            return;
        auto *press = new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        ++stream.sent;
        const qint64 posted = clock.nsecsElapsed();
        QCoreApplication::postEvent(to, press);
        // Answered when the event loop comes back to this queued call.
        QMetaObject::invokeMethod(
            &tick, [&stream, &clock, posted] {
                ++stream.answered;
                stream.longestWaitMs = std::max(stream.longestWaitMs, double(clock.nsecsElapsed() - posted) / 1e6);
            },
            Qt::QueuedConnection);
    });
    tick.start(100);
    waitUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
    tick.stop();
    waitUntil([&] { return stream.answered == stream.sent; }, 600000);
    return stream;
}

double rawRead(const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    const QDir frames(folder + QStringLiteral("frames"));
    for (const QString &name : frames.entryList(QDir::Files)) {
        QFile file(frames.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            file.readAll();
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Run
{
    double firstPaintMs = -1;
    double firstIdleMs = 0;
    double openBusyMs = 0;
    KeyStream keys;
    double keysBusyMs = 0;
    double keysCpuMs = 0;
    double cpuSeconds = 0;
    double scriptFirstScreenMs = -1;
    double scriptBusyMs = 0;
    double scriptCpuMs = 0;
    QByteArray scriptBusyWhat;
    KeyStream scriptKeys;
    long peakMb = 0;
};

Run measure(const QString &project, const QString &home, int seconds, BusyMeter &meter, bool withScript)
{
    Run run;
    QuietDialogs dialogs;
    NoFiles files;
    QDir().mkpath(home);
    QProcessEnvironment env;
    env.insert(QStringLiteral("LOCALAPPDATA"), home);
    const SettingsLocation location = SettingsLocation::forUser(env, home);
    FormMainOptions options;
    options.arguments = {project};
    options.dialogs = &dialogs;
    options.fileDialogs = &files;

    const double cpuAtOpen = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    meter.reset();
    meter.watchFirstPaint(&clock);
    TFormMain window(location, options);
    window.resize(1400, 900);
    window.show();
    bool idle = false;
    meter.onIdle = [&] { idle = true; };
    waitUntil([&] { return idle; }, 60000);
    run.firstIdleMs = double(clock.nsecsElapsed()) / 1e6;
    waitUntil([&] { return meter.firstPaintMs() >= 0; }, 60000);
    run.firstPaintMs = meter.firstPaintMs();
    meter.watchFirstPaint(nullptr);
    run.openBusyMs = meter.longestMs();
    meter.onIdle = nullptr;

    meter.reset();
    run.keys = pageDownFor(seconds * 1000);
    run.keysBusyMs = meter.longestMs();
    run.keysCpuMs = meter.longestCpuMs();
    run.cpuSeconds = processorSeconds() - cpuAtOpen;

    if (withScript) {
        ScriptView &view = window.IpHtmlPanel();
        meter.reset();
        clock.restart();
        bool shown = false;
        meter.onIdle = [&] {
            if (!shown && view.hasDocument()) {
                shown = true;
                run.scriptFirstScreenMs = double(clock.nsecsElapsed()) / 1e6;
            }
        };
        window.pageControl().setCurrentIndex(1);
        waitUntil([&] { return shown; }, 60000);
        meter.onIdle = nullptr;
        run.scriptKeys = pageDownFor(3000, &view);
        run.scriptBusyMs = meter.longestMs();
        run.scriptCpuMs = meter.longestCpuMs();
        run.scriptBusyWhat = meter.longestWhat();
    }
    run.peakMb = peakMegabytes();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    QList<int> sizes;
    for (int i = 2; i < args.size(); ++i)
        sizes << std::max(1, args[i].toInt());
    if (sizes.isEmpty())
        sizes = {50, 200, 800};

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    BusyMeter meter(app);

    // The baseline window: a project of 5 scenes answering the same keys.
    const QString smallFolder = dir.path() + QStringLiteral("/small/");
    const Run small = measure(BenchProject::make(smallFolder, false, 5), dir.path() + QStringLiteral("/home0"),
                              std::min(seconds, 3), meter, false);
    std::printf("large projects in the main window, %d s after opening (%s)\n", seconds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  baseline: 5 scenes: longest event while paging %.1f ms, key waited at most %.1f ms\n",
                small.keysBusyMs, small.keys.longestWaitMs);

    int home = 0;
    for (const int scenes : sizes) {
        const QString folder = dir.path() + QStringLiteral("/p%1/").arg(scenes);
        const QString project = BenchProject::make(folder, false, scenes);
        const double raw = rawRead(folder);
        const Run r = measure(project, dir.path() + QStringLiteral("/home%1").arg(++home), seconds, meter, true);
        std::printf("%d scenes x %d rows (raw read of its scene files %.1f ms)\n", scenes, BenchProject::Rows, raw);
        std::printf("  opened, first idle after                 %8.1f ms (longest event %.1f ms)\n", r.firstIdleMs,
                    r.openBusyMs);
        std::printf("  first paint of the window done after     %8.1f ms\n", r.firstPaintMs);
        std::printf("  PageDown every 100 ms: %d of %d answered, longest wait %.1f ms, longest event %.1f ms "
                    "(%.1f ms processor)\n",
                    r.keys.answered, r.keys.sent, r.keys.longestWaitMs, r.keysBusyMs, r.keysCpuMs);
        std::printf("  processor time used from opening         %8.2f s in %d s\n", r.cpuSeconds, seconds);
        std::printf("  script tab: first screen after           %8.1f ms; paging there: longest wait %.1f ms, "
                    "longest event %.1f ms (%s), at most %.1f ms processor\n",
                    r.scriptFirstScreenMs, r.scriptKeys.longestWaitMs, r.scriptBusyMs, r.scriptBusyWhat.constData(),
                    r.scriptCpuMs);
        std::printf("  peak memory of the process so far        %8ld MB\n", r.peakMb);
        std::fflush(stdout);
    }
    return 0;
}
