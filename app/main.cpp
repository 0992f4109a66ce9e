#include "commands/InfoCommand.h"
#include "commands/ProgramHelp.h"
#include "commands/ReportCommand.h"
#include "commands/ScriptCommand.h"
#include "shell/EditorStart.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

namespace {

// The headless commands: each runs without a display and returns its exit
// status. The first argument names the command.
struct HeadlessCommand
{
    const char *name;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
};

const HeadlessCommand Commands[] = {
    {"info", runInfoCommand},
    {"report", [](const QStringList &a, QTextStream &out, QTextStream &err) { return runReportCommand(a, out, err); }},
    {"script", runScriptCommand},
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && ProgramHelp::handles(QString::fromLocal8Bit(argv[1]))) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        return ProgramHelp::run(app.arguments().at(1), out);
    }
    if (argc > 1) {
        for (const HeadlessCommand &command : Commands) {
            if (std::strcmp(argv[1], command.name) != 0)
                continue;
            QCoreApplication app(argc, argv);
            QTextStream out(stdout);
            QTextStream err(stderr);
            return command.run(app.arguments().mid(2), out, err);
        }
    }
    // The editor: the main window on the project named on the command line.
    return runEditor(argc, argv);
}
