#include "commands/InfoCommand.h"

#include "commands/CommandArguments.h"
#include "document/ProjectAudit.h"
#include "base/Guard.h"

#include <QJsonDocument>

int runInfoCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandArguments parsed(arguments, {QStringLiteral("--json")}, {});
    if (!parsed.ok()) {
        err << "usage: storyfold info [--json] PROJECT.rka\n";
        return 2;
    }
    const bool json = parsed.has(QStringLiteral("--json"));
    const QString path = parsed.project();

    ProjectAudit::Report report;
    try {
        report = ProjectAudit::inspect(path);
    } catch (...) {
        err << "storyfold info: " << currentErrorText() << '\n';
        return 2;
    }
    if (json)
        out << QJsonDocument(report.toJson()).toJson(QJsonDocument::Indented);
    else
        out << report.toText();
    return report.problems.isEmpty() ? 0 : 1;
}
