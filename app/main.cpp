#include "commands/ExportProgram.h"
#include "commands/ImportProgram.h"
#include "commands/InfoCommand.h"
#include "commands/ProgramHelp.h"
#include "commands/ReportCommand.h"
#include "commands/ScriptCommand.h"
#include "shell/EditorStart.h"

#include "settings/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTextStream>
#include <csignal>
#include <cstring>

namespace {

// The headless commands that need no more than a core application: each
// returns its exit status. The first argument names the command.
struct HeadlessCommand
{
    const char *name;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
};

int runReport(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    return runReportCommand(arguments, out, err);
}

const HeadlessCommand Commands[] = {
    {"import", runImportCommand},
    {"info", runInfoCommand},
    {"report", runReport},
    {"script", runScriptCommand},
};

// The headless commands speak the user's language like the window does.
void speakTheUsersLanguage()
{
    ProgramLanguage::installForUser(QProcessEnvironment::systemEnvironment(), QLocale::system());
}

} // namespace

int main(int argc, char *argv[])
{
    // Past the file-size limit a write would kill the program with no word
    // and no cleanup; ignored, the write fails with EFBIG and is reported
    // like a full disk, leaving the old file in place.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc == 2 && ProgramHelp::handles(QString::fromLocal8Bit(argv[1]))) {
        QCoreApplication app(argc, argv);
        speakTheUsersLanguage();
        QTextStream out(stdout);
        return ProgramHelp::run(QCoreApplication::arguments().at(1), out);
    }
    if (argc > 1) {
        for (const HeadlessCommand &command : Commands) {
            if (std::strcmp(argv[1], command.name) != 0)
                continue;
            QCoreApplication app(argc, argv);
            speakTheUsersLanguage();
            QTextStream out(stdout);
            QTextStream err(stderr);
            return command.run(QCoreApplication::arguments().mid(2), out, err);
        }
        // Printing and exports draw text, so they need a GUI application.
        if (std::strcmp(argv[1], "export") == 0)
            return runExportProgram(argc, argv);
    }
    // The editor: the main window on the project named on the command line.
    return runEditor(argc, argv);
}
