#include "commands/ExportProgram.h"

#include "commands/ExportCommand.h"

#include "settings/ProgramLanguage.h"

#include <QGuiApplication>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTextStream>

#include <atomic>
#include <csignal>
#include <cstdlib>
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

int runExportProgram(int &argc, char **argv)
{
    // Draw offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ProgramLanguage::installForUser(QProcessEnvironment::systemEnvironment(), QLocale::system());
    std::signal(SIGINT, stopExport);
    std::signal(SIGTERM, stopExport);
    QTextStream err(stderr);
    return runExportCommand(QGuiApplication::arguments().mid(2), err, isatty(STDERR_FILENO) != 0, g_stopExport);
}
