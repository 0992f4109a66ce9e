#include "commands/InfoCommand.h"

#include "commands/CommandArguments.h"
#include "document/ProjectAudit.h"
#include "base/Guard.h"

#include <memory>

int runInfoCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandArguments parsed(arguments, {QStringLiteral("--json")}, {});
    if (!parsed.ok()) {
        err << "usage: storyfold info [--json] PROJECT.rka\n";
        return 2;
    }
    const bool json = parsed.has(QStringLiteral("--json"));
    const QString path = parsed.project();

    // Printed as the inspection goes; a failure before anything is printed
    // (the project file itself) leaves the output empty.
    const std::unique_ptr<ProjectAudit::Sink> writer = json ? ProjectAudit::jsonWriter(out) : ProjectAudit::textWriter(out);
    int problems = 0;
    try {
        problems = ProjectAudit::inspect(path, *writer);
    } catch (...) {
        out.flush();
        err << "storyfold info: " << currentErrorText() << '\n';
        return 2;
    }
    return problems == 0 ? 0 : 1;
}
