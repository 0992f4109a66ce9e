/*
 * Collects the project file, the edit list, --dry-run and --fps into a CutImportRequest. It then
 * runs importCut and prints the plan's description followed by a count line. Any exception from
 * the import gives status 2 with its text, carriage returns turned into line breaks.
 */
#include "commands/TimelineImportCommand.h"

#include "base/Guard.h"
#include "commands/CommandArguments.h"
#include "timeline/CutImport.h"

#include <QLocale>

QString timelineImportUsage()
{
    return QStringLiteral("usage: storyfold import timeline PROJECT.rka FILE.(edl|otio|xml|mlt) [--dry-run] [--fps N]\n");
}

int runTimelineImportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandArguments args(arguments, {QStringLiteral("--dry-run")}, {QStringLiteral("--fps")}, 2);
    CutImportRequest request;
    const bool fpsOk = args.intValue(QStringLiteral("--fps"), 1, 100, request.framesPerSecond);
    if (!args.ok() || !fpsOk) {
        // When parsing succeeded, the only failure left is --fps, so that gets its own message;
        // otherwise the parser's own error is shown.
        err << "storyfold import: " << (args.ok() ? QStringLiteral("bad value for --fps") : args.error()) << '\n'
            << timelineImportUsage();
        return 2;
    }
    request.projectFile = args.project();
    request.listFile = args.plain(1);
    request.dryRun = args.has(QStringLiteral("--dry-run"));
    // The decimal separator comes from the system locale's decimal point, first character only.
    request.separator = QLocale::system().decimalPoint().at(0);
    try {
        const CutPlan plan = importCut(request);
        for (const QString &line : describeCut(plan))
            out << line << '\n';
        // On a dry run the closing line says "would change", so the same description serves both
        // kinds of run.
        out << plan.matched << " clips matched, " << plan.scenes.size() << " scenes "
            << (request.dryRun ? "would change; dry run, nothing written" : "changed") << '\n';
        return 0;
    } catch (...) {
        err << "storyfold import: " << currentErrorText().replace(u'\r', u'\n') << '\n';
        return 2;
    }
}
