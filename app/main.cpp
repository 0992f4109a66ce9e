#include "commands/InfoCommand.h"
#include "commands/ReportCommand.h"
#include "commands/ScriptCommand.h"
#include "shell/EditorStart.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Command-line modes run without a display.
    if (argc > 1 && qstrcmp(argv[1], "info") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runInfoCommand(app.arguments().mid(2), out, err);
    }
    if (argc > 1 && qstrcmp(argv[1], "report") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runReportCommand(app.arguments().mid(2), out, err);
    }
    if (argc > 1 && qstrcmp(argv[1], "script") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runScriptCommand(app.arguments().mid(2), out, err);
    }
    // The editor: the main window on the project named on the command line.
    return runEditor(argc, argv);
}
