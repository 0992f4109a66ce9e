#include "commands/InfoCommand.h"
#include "commands/ProgramHelp.h"
#include "shell/EditorStart.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Command-line modes run without a display.
    if (argc == 2 && ProgramHelp::handles(QString::fromLocal8Bit(argv[1]))) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        return ProgramHelp::run(app.arguments().at(1), out);
    }
    if (argc > 1 && qstrcmp(argv[1], "info") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runInfoCommand(app.arguments().mid(2), out, err);
    }
    // The editor: the main window on the project named on the command line.
    return runEditor(argc, argv);
}
