/*
 * Two import kinds, each parsing its own arguments with CommandArguments and returning
 * ImportArgumentsUnusable when they cannot be used, so the import command can print the right
 * usage line. Otherwise each runs its reader inside a try block that turns any exception into one
 * line on err and status 2.
 */
#include "commands/ImportKinds.h"

#include "commands/CommandArguments.h"
#include "import/CsvSceneImport.h"
#include "import/FountainReader.h"
#include "import/ScreenplayProject.h"
#include "base/Guard.h"

#include <QDateTime>

int runFountainImport(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString outOption = QStringLiteral("--out");
    const CommandArguments parsed(arguments, {}, {outOption});
    // A missing --out is treated like a parse error: the arguments as a whole are unusable.
    if (!parsed.ok() || !parsed.hasValue(outOption))
        return ImportArgumentsUnusable;
    try {
        // One timestamp feeds both the reader's date and the project writer, so the two agree.
        const QDateTime now = QDateTime::currentDateTime();
        const Screenplay play = FountainReader::readFile(parsed.plain(0), now.date());
        const ScreenplayProject::Made made = ScreenplayProject::write(play, parsed.value(outOption), now);
        out << made.summary() << '\n';
    } catch (...) {
        err << "storyfold import fountain: " << currentErrorText() << '\n';
        return 2;
    }
    return 0;
}

int runCsvImport(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString sceneOption = QStringLiteral("--scene");
    const CommandArguments parsed(arguments, {}, {sceneOption}, 2);
    bool numberOk = false;
    // A non-numeric --scene leaves numberOk false; with the check below, N must be a whole number
    // of at least 1.
    const int scene = parsed.value(sceneOption).toInt(&numberOk);
    if (!parsed.ok() || !numberOk || scene < 1)
        return ImportArgumentsUnusable;
    try {
        const CsvSceneImport::Result result = CsvSceneImport::run(parsed.project(), scene, parsed.plain(1));
        out << result.sceneName << ": " << result.plan.summary() << '\n';
        // A plan that changes nothing leaves the scene file as it was, but its summary line is
        // still printed above.
        if (!result.written)
            out << "nothing to change: " << result.sceneFile << " left as it was\n";
    } catch (...) {
        err << "storyfold import csv: " << currentErrorText() << '\n';
        return 2;
    }
    return 0;
}
