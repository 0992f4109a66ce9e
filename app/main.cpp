#include "commands/ExportCommand.h"
#include "commands/InfoCommand.h"
#include "shell/EditorStart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {
std::atomic<bool> g_stopExport{false};

// Ctrl+C asks the export to stop after the files being written; a second
// one ends the program at once (the files already named are complete).
extern "C" void stopExport(int)
{
    if (g_stopExport.exchange(true))
        std::_Exit(130);
}
} // namespace

int main(int argc, char *argv[])
{
    // Command-line modes run without a display.
    if (argc > 1 && qstrcmp(argv[1], "info") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runInfoCommand(app.arguments().mid(2), out, err);
    }
    if (argc > 1 && qstrcmp(argv[1], "export") == 0) {
        // Fonts need a GUI application, but no display: draw offscreen
        // unless the caller chose a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        std::signal(SIGINT, stopExport);
        std::signal(SIGTERM, stopExport);
        QTextStream err(stderr);
        return runExportCommand(app.arguments().mid(2), err, isatty(STDERR_FILENO) != 0, g_stopExport);
    }
    // The editor: the main window on the project named on the command line.
    return runEditor(argc, argv);
}
