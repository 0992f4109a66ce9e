/*
 * Dispatches `storyfold import` by matching the first argument against a table of kinds and
 * handing the remaining arguments to that kind's function. A kind returning
 * ImportArgumentsUnusable gets its own usage line and status 2. An empty or unknown kind gets
 * every usage line instead.
 */
#include "commands/ImportProgram.h"

#include "commands/ImportKinds.h"
#include "commands/TimelineImportCommand.h"

namespace {

struct ImportKind
{
    const char *name;
    const char *usage;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
};

const ImportKind Kinds[] = {
    {"fountain", "storyfold import fountain SCRIPT.fountain --out FOLDER", runFountainImport},
    {"csv", "storyfold import csv PROJECT.rka --scene N FILE.csv", runCsvImport},
    {"timeline", "storyfold import timeline PROJECT.rka FILE.(edl|otio|xml|mlt) [--dry-run] [--fps N]",
     runTimelineImportCommand},
};

} // namespace

int runImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string when no argument is given, and that matches no kind.
    const QString kind = arguments.value(0);
    for (const ImportKind &k : Kinds) {
        if (kind != QLatin1String(k.name))
            continue;
        // The kind name is dropped, so each kind sees its own arguments from index 0.
        const int status = k.run(arguments.mid(1), out, err);
        if (status != ImportArgumentsUnusable)
            return status;
        err << "usage: " << k.usage << '\n';
        return 2;
    }
    err << (kind.isEmpty() ? QStringLiteral("storyfold import: what to import is missing\n")
                           : QStringLiteral("storyfold import: unknown kind \"%1\"\n").arg(kind));
    err << "usage:\n";
    for (const ImportKind &k : Kinds)
        err << "  " << k.usage << '\n';
    return 2;
}
