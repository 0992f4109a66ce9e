/*
 * Runs the video export. It validates options in a fixed order, keeping the first problem, then
 * loads the project and collects the scenes of the chosen scope through StreamDialogs. Their
 * ScenePlan goes with a VideoRequest to exportVideo. StreamProgress reports video frames written
 * and passes on the stop flag. Exit status is 130 when stopped, 2 when refused or failed, 1 when
 * done with listed problems, and 0 when done cleanly.
 */
#include "commands/VideoCommand.h"
#include "commands/StreamDialogs.h"

#include "base/Dialogs.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "commands/CommandArguments.h"
#include "commands/CommandProject.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "output/ExportScope.h"
#include "output/ScenePlan.h"
#include "video/VideoExport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Video frames written, redrawn on a terminal, every tenth otherwise.
class StreamProgress : public ExportProgress
{
public:
    StreamProgress(QTextStream &err, bool terminal, const std::atomic<bool> &stop)
        : m_err(err), m_terminal(terminal), m_stop(stop)
    {
    }
    void written(qint64 count, qint64 total) override
    {
        if (total <= 0)
            return;
        // On a terminal, each new percent redraws the line in place; otherwise only a new tenth
        // prints. The final frame always prints, because then count < total is false. For example,
        // off a terminal with 1000 frames: frame 30 gives 3, and 3/10 equals -1/10 (both 0), so it
        // is skipped. Frame 120 gives 12 and prints, setting m_shown to 12. Frame 150 gives 15/10
        // == 12/10 and is skipped.
        const int percent = int(count * 100 / total);
        const int step = m_terminal ? 1 : 10;
        if (percent / step == m_shown / step && count < total)
            return;
        m_shown = percent;
        if (m_terminal)
            m_err << "\r" << count << '/' << total << " video frames" << (count == total ? "\n" : "");
        else
            m_err << count << '/' << total << " video frames\n";
        m_err.flush();
    }
    bool stopRequested() override { return m_stop.load(); }

private:
    QTextStream &m_err;
    bool m_terminal;
    const std::atomic<bool> &m_stop;
    int m_shown = -1;
};

// Reads an optional whole number; a bad one is told through `problem`.
void intIn(const CommandArguments &args, const char *option, int low, int high, int &value, QString &problem)
{
    // Leaves problem untouched when the value is accepted. A rejected value is reported with the
    // allowed range, e.g. "bad value for --crf: "60" (0 to 51)".
    const QString name = QLatin1String(option);
    if (!args.intValue(name, low, high, value))
        problem = QStringLiteral("bad value for %1: \"%2\" (%3 to %4)").arg(name, args.value(name)).arg(low).arg(high);
}

} // namespace

QString videoUsage()
{
    return QStringLiteral(
        "usage: storyfold export video PROJECT.rka --out FILE.mp4\n"
        "         [--scope all|part|episode|scene] [--node N] [--fps N] [--font-size N]\n"
        "         [--size WxH] [--crf N] [--audio FILE]\n"
        "  video   the animatic as one H.264 video (MP4), 1168 x 826 unless --size says\n"
        "          otherwise; --audio lays a sound file under it, cut or padded to its length\n");
}

int runVideoCommand(const QStringList &arguments, QTextStream &err, bool errIsTerminal,
                    const std::atomic<bool> &stop)
{
    const CommandArguments args(arguments, {},
                                {QStringLiteral("--out"), QStringLiteral("--scope"), QStringLiteral("--node"),
                                 QStringLiteral("--fps"), QStringLiteral("--font-size"), QStringLiteral("--size"),
                                 QStringLiteral("--crf"), QStringLiteral("--audio")});
    QString problem = args.error();
    ExportScope scope = ExportScope::All;
    int node = -1;
    int fps = 24;
    int fontSize = OutputStyle::DefaultFontSize;
    // A default-constructed VideoRequest supplies the starting crf, so that default is kept in one
    // place.
    int crf = VideoRequest().crf;
    // Stays an empty QSize unless --size is given. The usage names 1168 x 826 as the size in that
    // case.
    QSize size;
    if (problem.isEmpty() && !args.hasValue(QStringLiteral("--out")))
        problem = QStringLiteral("--out is missing");
    if (problem.isEmpty() && args.hasValue(QStringLiteral("--scope"))
        && !parseExportScope(args.value(QStringLiteral("--scope")), scope))
        problem = QStringLiteral("bad value for --scope: \"%1\"").arg(args.value(QStringLiteral("--scope")));
    if (problem.isEmpty() && args.hasValue(QStringLiteral("--size"))) {
        const std::optional<QSize> parsed = parseVideoSize(args.value(QStringLiteral("--size")));
        if (parsed)
            size = *parsed;
        else
            problem = QStringLiteral("bad value for --size: \"%1\" (WxH, even numbers from 16 to 8192)")
                          .arg(args.value(QStringLiteral("--size")));
    }
    // Each check leaves the first problem found.
    if (problem.isEmpty())
        intIn(args, "--node", 0, ProjectFile::MaxNodes, node, problem);
    if (problem.isEmpty())
        intIn(args, "--fps", 1, 100, fps, problem);
    if (problem.isEmpty())
        intIn(args, "--font-size", OutputStyle::MinFontSize, OutputStyle::MaxFontSize, fontSize, problem);
    if (problem.isEmpty())
        intIn(args, "--crf", 0, 51, crf, problem);
    if (!problem.isEmpty()) {
        err << "storyfold export: " << problem << '\n' << videoUsage();
        return 2;
    }
    try {
        ProjectTree tree;
        const QString projectFolder = loadCommandProject(args.project(), node, tree);
        StreamDialogs dialogs(err);
        const QVector<ExportScene> scenes =
            collectExportScenes(tree, scope, ProjectLayout::framesFolder(projectFolder), dialogs);
        // Any message shown while collecting scenes ends the command with status 2 before any
        // video is started.
        if (dialogs.messagesShown > 0)
            return 2;

        VideoRequest request;
        request.projectFolder = projectFolder;
        // The output path is passed as given, unlike the timeline export, which makes its paths
        // absolute.
        request.path = args.value(QStringLiteral("--out"));
        request.style.baseFont = QGuiApplication::font();
        request.style.fontSize = fontSize;
        request.style.framesPerSecond = fps;
        request.size = size;
        request.crf = crf;
        request.soundtrack = args.value(QStringLiteral("--audio"));
        StreamProgress progress(err, errIsTerminal, stop);
        const ExportOutcome outcome = exportVideo(ScenePlan::read(scenes), request, progress);
        for (const QString &p : outcome.problems)
            err << "problem: " << p << '\n';
        switch (outcome.status) {
        case ExportOutcome::Status::Stopped:
            err << "storyfold export: stopped; no video written\n";
            return 130;
        case ExportOutcome::Status::Failed: {
            QString failure = outcome.failure;
            failure.replace(u'\r', u'\n');
            // "; no video written" is added so the user knows no partial video is left to use.
            err << "storyfold export: " << failure << "; no video written\n";
            return 2;
        }
        case ExportOutcome::Status::Done:
            break;
        }
        // Reaching this line means the export finished; listed problems only lower the status from
        // 0 to 1.
        err << outcome.written << " video frames written to " << request.path << '\n';
        return outcome.problems.isEmpty() ? 0 : 1;
    } catch (...) {
        // Catches load failures and any exception from scene collection or the export, reporting
        // them with status 2.
        QString text = currentErrorText();
        text.replace(u'\r', u'\n');
        err << "storyfold export: " << text << '\n';
        return 2;
    }
}
