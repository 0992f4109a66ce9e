/*
 * Runs the headless export. The words "timeline" and "video" pass the remaining arguments to their
 * own commands. Any other word is parsed into Options, then the project is loaded, the scope's
 * scenes are collected and read into a plan, and pages, frame images or a PDF are written.
 * StreamProgress reports to the error stream and passes on the stop flag, finish turns the outcome
 * into the exit status, and any exception ends with status 2 and its text.
 */
#include "commands/ExportCommand.h"
#include "commands/StreamDialogs.h"

#include "commands/TimelineExportCommand.h"
#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "commands/CommandArguments.h"
#include "commands/CommandProject.h"
#include "commands/VideoCommand.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/PdfSheets.h"
#include "output/ScenePlan.h"
#include "output/SequenceExport.h"
#include "output/SheetPrinting.h"
#include "settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <iterator>

namespace {

enum class Kind { Pages, Frames, Pdf };

// The values used when an option is absent: node -1 selects no node, and jobs stays 0 because
// --jobs accepts only values from 1 up.
struct Options
{
    Kind kind = Kind::Pages;
    QString project;
    QString out;
    ExportScope scope = ExportScope::All;
    int node = -1;
    int firstPage = 1;
    ImageFormat format = ImageFormat::Png;
    int fps = 24;
    int fontSize = OutputStyle::DefaultFontSize;
    QString prefix;
    int jobs = 0;
};


// The export kinds, by the word that names them on the command line.
struct KindName
{
    const char *word;
    Kind kind;
};
// The first argument must equal one of these words exactly.
constexpr KindName KindNames[] = {{"pages", Kind::Pages}, {"frames", Kind::Frames}, {"pdf", Kind::Pdf}};

// Fills `o`; returns an error text, empty when the arguments are good.
QString parse(const QStringList &args, Options &o)
{
    if (args.isEmpty())
        return QStringLiteral("what to export is missing");
    const QString &kind = args.first();
    const auto named = std::find_if(std::begin(KindNames), std::end(KindNames),
                                    [&kind](const KindName &k) { return kind == QLatin1String(k.word); });
    if (named == std::end(KindNames))
        return QStringLiteral("unknown export \"%1\" (pages, frames or pdf)").arg(kind);
    o.kind = named->kind;

    const QString out = QStringLiteral("--out"), scope = QStringLiteral("--scope"), node = QStringLiteral("--node"),
                  firstPage = QStringLiteral("--first-page"), format = QStringLiteral("--format"),
                  fps = QStringLiteral("--fps"), fontSize = QStringLiteral("--font-size"),
                  prefix = QStringLiteral("--prefix"), jobs = QStringLiteral("--jobs");
    // Only value options are allowed after the kind word, and the default of one plain argument
    // means exactly one project file.
    const CommandArguments parsed(args.mid(1), {}, {out, scope, node, firstPage, format, fps, fontSize, prefix, jobs});
    if (!parsed.ok())
        return parsed.error();
    o.project = parsed.project();
    if (!parsed.hasValue(out))
        return QStringLiteral("--out is missing");
    o.out = parsed.value(out);
    // Without --prefix, the sequencePrefix of the default settings is used.
    o.prefix = parsed.hasValue(prefix) ? parsed.value(prefix) : Settings::readDefaults(QString()).sequencePrefix;

    // Each option's value is checked where it is read; the first bad one is named.
    const auto bad = [&parsed](const QString &option) {
        return QStringLiteral("bad value for %1: \"%2\"").arg(option, parsed.value(option));
    };
    const auto number = [&parsed](const QString &option, int low, int high, int &value) {
        return parsed.intValue(option, low, high, value);
    };
    // Options are checked in this order, and the first bad value is the one reported.
    if (parsed.hasValue(scope) && !parseExportScope(parsed.value(scope), o.scope))
        return bad(scope);
    // An absent --node leaves o.node at -1.
    if (!number(node, 0, ProjectFile::MaxNodes, o.node))
        return bad(node);
    if (!number(firstPage, 1, 99999, o.firstPage))
        return bad(firstPage);
    if (parsed.hasValue(format)) {
        const QString v = parsed.value(format);
        if (v != QLatin1String("png") && v != QLatin1String("bmp"))
            return bad(format);
        // Only the lowercase words png and bmp are accepted.
        o.format = v == QLatin1String("bmp") ? ImageFormat::Bmp : ImageFormat::Png;
    }
    if (!number(fps, 1, 1000, o.fps))
        return bad(fps);
    if (!number(fontSize, OutputStyle::MinFontSize, OutputStyle::MaxFontSize, o.fontSize))
        return bad(fontSize);
    if (!number(jobs, 1, 256, o.jobs))
        return bad(jobs);
    return QString();
}

QString clock(double seconds)
{
    // Rounds to the nearest second and leaves minutes unpadded below an hour: 75.4 gives "1:15",
    // and 3725 gives "1:02:05".
    const qint64 s = qint64(seconds + 0.5);
    return s >= 3600 ? QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Progress on the error stream; stops on the flag Ctrl+C sets.
class StreamProgress : public ExportProgress
{
public:
    StreamProgress(QTextStream &err, bool terminal, const std::atomic<bool> &stop, const char *unit)
        : m_err(err), m_terminal(terminal), m_stop(stop), m_unit(unit)
    {
        m_timer.start();
    }

    void sceneStarted(const ExportScene &scene, int) override
    {
        // On a terminal, scene names are not printed, so they do not break the redrawn bar.
        if (!m_terminal) {
            m_err << "scene: " << scene.title << '\n';
            m_err.flush();
        }
    }

    void written(qint64 count, qint64 total) override
    {
        m_count = count;
        m_total = total;
        if (m_terminal) {
            // The bar is redrawn at most every 200 ms, but the final call, where count reaches
            // total, is always drawn.
            if (m_lastDraw.isValid() && m_lastDraw.elapsed() < 200 && count < total)
                return;
            m_lastDraw.start();
            drawBar();
        } else if (total > 0 && count * 10 / total > m_lastTenth) {
            m_lastTenth = int(count * 10 / total);
            m_err << count << '/' << total << ' ' << m_unit << '\n';
            m_err.flush();
        }
    }

    bool stopRequested() override { return m_stop.load(); }

    void close()
    {
        // The final bar and its newline are written only if a bar was drawn at least once.
        if (m_terminal && m_lastDraw.isValid()) {
            drawBar();
            m_err << '\n';
        }
        m_err.flush();
    }

private:
    void drawBar()
    {
        constexpr int Width = 30;
        const double seconds = m_timer.elapsed() / 1000.0;
        // The rate counts from the moment this object was built, not from the first write.
        const double rate = seconds > 0 ? m_count / seconds : 0;
        // For example, 50 of 200 fills 7 of 30 places (1500 / 200, truncated).
        const int filled = m_total > 0 ? int(Width * m_count / m_total) : 0;
        QString line = QStringLiteral("\r[") + QString(filled, u'#') + QString(Width - filled, u'.') + QStringLiteral("] ")
                       + QString::number(m_count) + u'/' + QString::number(m_total) + u' ' + QLatin1String(m_unit)
                       + QStringLiteral("  %1/s").arg(rate, 0, 'f', 1);
        // Time left is shown only while work remains and the rate is above 0.
        if (rate > 0 && m_total > m_count)
            line += QStringLiteral("  %1 left").arg(clock((m_total - m_count) / rate));
        // Each line starts with a carriage return, and the trailing spaces cover what is left of a
        // longer earlier line.
        m_err << line << "   ";
        m_err.flush();
    }

    QTextStream &m_err;
    bool m_terminal;
    const std::atomic<bool> &m_stop;
    const char *m_unit;
    QElapsedTimer m_timer;
    QElapsedTimer m_lastDraw;
    qint64 m_count = 0;
    qint64 m_total = 0;
    int m_lastTenth = 0;
};

// Problems are listed first. A stop gives 130 and a failure gives 2; a finished export gives 0, or
// 1 when there were problems.
int finish(const ExportOutcome &outcome, QTextStream &err, const char *unit)
{
    for (const QString &problem : outcome.problems)
        err << "problem: " << problem << '\n';
    switch (outcome.status) {
    case ExportOutcome::Status::Stopped:
        err << "storyfold export: stopped; " << outcome.written << ' ' << unit << " written, each complete\n";
        return 130;
    case ExportOutcome::Status::Failed: {
        QString failure = outcome.failure;
        // Carriage returns in the failure text become newlines, so each part prints on its own
        // line in the stream.
        failure.replace(u'\r', u'\n');
        err << "storyfold export: " << failure << '\n';
        return 2;
    }
    case ExportOutcome::Status::Done:
        break;
    }
    err << outcome.written << ' ' << unit << " written\n";
    return outcome.problems.isEmpty() ? 0 : 1;
}

} // namespace

QString exportUsage()
{
    // The video command's usage text is appended to this one.
    return QStringLiteral(
        "usage: storyfold export pages|frames|pdf PROJECT.rka --out PATH\n"
        "         [--scope all|part|episode|scene] [--node N] [--first-page N]\n"
        "         [--format png|bmp] [--fps N] [--font-size N] [--prefix P] [--jobs N]\n"
        "  pages   one image per storyboard page (3508 x 2480) into the folder PATH\n"
        "  frames  one image per video frame (1169 x 826), the animatic, into the folder PATH\n"
        "  pdf     the printed pages as one PDF file PATH\n") + videoUsage();
}

int runExportCommand(const QStringList &arguments, QTextStream &err, bool errIsTerminal,
                     const std::atomic<bool> &stop)
{
    // Edit lists take options of their own.
    if (arguments.value(0) == QLatin1String("timeline"))
        return runTimelineExportCommand(arguments.mid(1), err, stop);
    // The video command also gets the terminal flag for its own progress output.
    if (arguments.value(0) == QLatin1String("video"))
        return runVideoCommand(arguments.mid(1), err, errIsTerminal, stop);
    Options o;
    const QString problem = parse(arguments, o);
    if (!problem.isEmpty()) {
        // An argument error prints the usage text and gives status 2 before anything is loaded.
        err << "storyfold export: " << problem << '\n' << exportUsage();
        return 2;
    }
    // This one word names the unit in both the progress output and the summary.
    const char *unit = o.kind == Kind::Frames ? "images" : "pages";
    try {
        ProjectTree tree;
        const QString projectFolder = loadCommandProject(o.project, o.node, tree);
        StreamDialogs dialogs(err);
        const QVector<ExportScene> scenes =
            collectExportScenes(tree, o.scope, ProjectLayout::framesFolder(projectFolder), dialogs);
        // Any message shown while the scenes were collected ends the run with status 2, before any
        // output is written.
        if (dialogs.messagesShown > 0)
            return 2;
        const ScenePlan plan = ScenePlan::read(scenes);

        OutputStyle style;
        style.baseFont = QGuiApplication::font();
        style.fontSize = o.fontSize;
        style.framesPerSecond = o.fps;
        StreamProgress progress(err, errIsTerminal, stop, unit);

        ExportOutcome outcome;
        if (o.kind == Kind::Pdf) {
            outcome = exportPdf(plan, style, projectFolder, quint16(o.firstPage), o.out, progress);
        } else {
            // Pages and frames need a folder, and mkpath also creates missing parent folders; the
            // PDF is written straight to the path given by --out.
            if (!QDir().mkpath(o.out))
                throw Failure(QStringLiteral("cannot make the folder %1").arg(o.out));
            SequenceRequest request;
            request.projectFolder = projectFolder;
            request.folder = o.out;
            request.prefix = o.prefix;
            request.format = o.format;
            request.style = style;
            request.firstPage = quint16(o.firstPage);
            request.jobs = o.jobs;
            outcome = o.kind == Kind::Pages ? exportPageSequence(plan, request, progress)
                                            : exportFrameSequence(plan, request, progress);
        }
        // The progress line is finished before the summary, so the summary starts on a line of its
        // own.
        progress.close();
        return finish(outcome, err, unit);
    } catch (...) {
        QString text = currentErrorText();
        text.replace(u'\r', u'\n');
        err << "\nstoryfold export: " << text << '\n';
        return 2;
    }
}
