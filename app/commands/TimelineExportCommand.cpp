/*
 * Runs the timeline export. It checks every option up front, keeping only the first problem. It
 * then loads the project, reads the scenes of the chosen scope through StreamDialogs, and hands
 * them with a TimelineRequest to exportTimeline. LineProgress reports the images written and
 * passes on the stop flag given by the caller. Problems from reading scenes are listed before
 * those of the export. The outcome's status chooses the exit code: 130 stopped, 2 failed,
 * otherwise 0 or 1 by whether any problem was listed.
 */
#include "commands/TimelineExportCommand.h"
#include "commands/StreamDialogs.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "commands/CommandArguments.h"
#include "commands/CommandProject.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "timeline/TimelineExport.h"
#include "timeline/TimelineScenes.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// A line at every tenth of the images; stops on the flag Ctrl+C sets.
class LineProgress : public ExportProgress
{
public:
    LineProgress(QTextStream &err, const std::atomic<bool> &stop) : m_err(err), m_stop(stop) {}
    void written(qint64 count, qint64 total) override
    {
        // count * 10 / total gives the tenth reached, and a line is printed only when that tenth
        // grows, so there are at most ten lines. For example, 37 of 120 images gives 3 and prints;
        // 38 and 39 also give 3 and print nothing; 48 gives 4 and prints again. Nothing prints
        // before the first tenth, since m_tenth starts at 0.
        if (total > 0 && count * 10 / total > m_tenth) {
            m_tenth = int(count * 10 / total);
            m_err << count << '/' << total << " images\n";
            m_err.flush();
        }
    }
    // Reads the shared flag on each call, so a stop requested during the export is seen by the
    // next check.
    bool stopRequested() override { return m_stop.load(); }

private:
    QTextStream &m_err;
    const std::atomic<bool> &m_stop;
    int m_tenth = 0;
};


} // namespace

QString timelineExportUsage()
{
    return QStringLiteral(
        "usage: storyfold export timeline PROJECT.rka --format edl|otio|fcpxml|mlt --out FILE\n"
        "         [--media FOLDER] [--scope all|part|episode|scene] [--node N] [--fps N] [--font-size N]\n"
        "  one clip per storyboard frame, each a still image in FOLDER (default: FILE's name + _media)\n");
}

int runTimelineExportCommand(const QStringList &arguments, QTextStream &err, const std::atomic<bool> &stop)
{
    const CommandArguments args(arguments, {},
                                {QStringLiteral("--format"), QStringLiteral("--out"), QStringLiteral("--media"),
                                 QStringLiteral("--scope"), QStringLiteral("--node"), QStringLiteral("--fps"),
                                 QStringLiteral("--font-size")});
    TimelineRequest request;
    ExportScope scope = ExportScope::All;
    int node = -1;
    int fps = 24;
    int fontSize = OutputStyle::DefaultFontSize;
    QString problem = args.error();
    // Every parse below runs, since its result is an argument, but option records a bad value only
    // for an option actually given and only when no earlier problem exists. The first problem
    // therefore wins.
    const auto option = [&](const char *name, bool good) {
        if (problem.isEmpty() && args.hasValue(QLatin1String(name)) && !good)
            problem = QStringLiteral("bad value for %1: \"%2\"").arg(QLatin1String(name), args.value(QLatin1String(name)));
    };
    option("--format", parseTimelineFormat(args.value(QStringLiteral("--format")), request.format));
    option("--scope", parseExportScope(args.value(QStringLiteral("--scope")), scope));
    option("--node", args.intValue(QStringLiteral("--node"), 0, ProjectFile::MaxNodes, node));
    // Durations count film frames in two digits.
    option("--fps", args.intValue(QStringLiteral("--fps"), 1, 100, fps));
    option("--font-size",
           args.intValue(QStringLiteral("--font-size"), OutputStyle::MinFontSize, OutputStyle::MaxFontSize, fontSize));
    // The required options are checked after the value checks, so a bad --format value is reported
    // rather than it being missing.
    if (problem.isEmpty() && !args.hasValue(QStringLiteral("--format")))
        problem = QStringLiteral("--format is missing");
    if (problem.isEmpty() && !args.hasValue(QStringLiteral("--out")))
        problem = QStringLiteral("--out is missing");
    if (!problem.isEmpty()) {
        err << "storyfold export: " << problem << '\n' << timelineExportUsage();
        return 2;
    }
    try {
        ProjectTree tree;
        request.projectFolder = loadCommandProject(args.project(), node, tree);
        // Both paths are made absolute before the export sees them.
        request.out = QFileInfo(args.value(QStringLiteral("--out"))).absoluteFilePath();
        // Without --media, the folder comes from defaultMediaFolder of the absolute output path.
        request.mediaFolder = args.hasValue(QStringLiteral("--media"))
                                  ? QFileInfo(args.value(QStringLiteral("--media"))).absoluteFilePath()
                                  : defaultMediaFolder(request.out);
        request.style.baseFont = QGuiApplication::font();
        request.style.fontSize = fontSize;
        request.style.framesPerSecond = fps;
        // An empty work title falls back to the project file's name. completeBaseName drops only
        // the last suffix, so "my.film.rka" gives "my.film".
        request.name = tree.workInfo().title.isEmpty() ? QFileInfo(args.project()).completeBaseName()
                                                       : tree.workInfo().title;

        StreamDialogs dialogs(err);
        const TimelineScenes scenes = readTimelineScenes(
            tree, scope, ProjectLayout::framesFolder(request.projectFolder), dialogs);
        // Any message shown while reading scenes (an unreadable scene, an empty scope) ends the
        // command with status 2 before exportTimeline runs.
        if (dialogs.messagesShown > 0)
            return 2;
        LineProgress progress(err, stop);
        ExportOutcome outcome = exportTimeline(scenes.scenes, request, progress);
        // Scene problems are put first, ahead of those the export itself found.
        outcome.problems = scenes.problems + outcome.problems;
        for (const QString &p : outcome.problems)
            err << "problem: " << p << '\n';
        switch (outcome.status) {
        case ExportOutcome::Status::Stopped:
            err << "storyfold export: stopped; the edit list was not written\n";
            // 130 is the status a shell reports for a process ended by SIGINT.
            return 130;
        case ExportOutcome::Status::Failed:
            // Carriage returns in the failure become line breaks, as StreamDialogs does for its
            // messages.
            err << "storyfold export: " << QString(outcome.failure).replace(u'\r', u'\n') << '\n';
            return 2;
        case ExportOutcome::Status::Done:
            break;
        }
        err << outcome.written << " clips written\n";
        // Reaching this line means the export finished; listed problems only lower the status from
        // 0 to 1.
        return outcome.problems.isEmpty() ? 0 : 1;
    } catch (...) {
        err << "storyfold export: " << currentErrorText().replace(u'\r', u'\n') << '\n';
        return 2;
    }
}
