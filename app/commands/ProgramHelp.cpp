/*
 * Answers --version, --help and -h from a fixed table of command usages and summaries, with no
 * display needed. The caller asks handles() first, then run(). run() prints the version line for
 * --version. Any other argument, -h included, prints the command list with each summary aligned in
 * one column.
 */
#include "commands/ProgramHelp.h"

#include "base/ProgramVersion.h"

namespace {
// One line per command the program has; a new command adds its own.
struct CommandLine
{
    const char *usage;
    const char *summary;
};
const CommandLine Commands[] = {
    {"storyfold [PROJECT.rka]", "open the storyboard editor, with the project if one is named"},
    {"storyfold info [--json] PROJECT.rka", "print a project's tree, frames and problems"},
    {"storyfold report [--json] [--fps N] PROJECT.rka", "print the running time of every scene, episode and part"},
    {"storyfold script PROJECT.rka [--out FILE.html]", "write the whole work as one script document"},
    {"storyfold export pages|frames|pdf PROJECT.rka --out PATH [...]",
     "print or export pages, frames (an animatic) or a PDF; `storyfold export` lists the options"},
    {"storyfold export timeline PROJECT.rka --format edl|otio|fcpxml|mlt --out FILE [...]",
     "an edit list of the frames as timed still images, for an editing program"},
    {"storyfold import timeline PROJECT.rka FILE [--dry-run]",
     "take an editor's cut back: frame durations and order from an edit list"},
    {"storyfold export video PROJECT.rka --out FILE.mp4 [...]", "write the animatic as an H.264 video, with sound if given"},
    {"storyfold import fountain SCRIPT.fountain --out FOLDER", "make a new project folder from a screenplay"},
    {"storyfold import csv PROJECT.rka --scene N FILE.csv",
     "set the frame texts and durations of scene N (counted from 1) from a spreadsheet"},
    {"storyfold --version", "print the program's version"},
    {"storyfold --help", "print this list"},
};
} // namespace

// Only these three exact spellings count; any other argument is left to the caller.
bool ProgramHelp::handles(const QString &argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("--help")
           || argument == QLatin1String("-h");
}

int ProgramHelp::run(const QString &argument, QTextStream &out)
{
    // Only --version is tested here, so any other argument handed to run() prints the list.
    if (argument == QLatin1String("--version")) {
        out << ProgramVersion::line() << '\n';
        return 0;
    }
    out << "Storyfold: storyboards and the running time of film scenes.\n\nCommands:\n";
    // A usage of up to 42 characters is padded to 42 and followed by a space, so after the
    // two-space indent its summary starts at column 45. The 45 spaces printed after a longer
    // usage's line break put its summary in the same column. For example, "storyfold
    // [PROJECT.rka]" (23 characters) stays on one line, while the export timeline usage is wider
    // and its summary moves below.
    constexpr int UsageWidth = 42;
    for (const CommandLine &command : Commands) {
        const QString usage = QString::fromUtf8(command.usage);
        // A long usage gets its summary on the next line, under the others.
        if (usage.size() > UsageWidth)
            out << "  " << usage << '\n' << QString(UsageWidth + 3, u' ');
        else
            out << "  " << usage.leftJustified(UsageWidth) << ' ';
        out << QString::fromUtf8(command.summary) << '\n';
    }
    return 0;
}
