#include "commands/InfoCommand.h"

#include "document/ProjectAudit.h"
#include "base/Guard.h"

#include <QJsonDocument>

int runInfoCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    bool json = false;
    QString path;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--json")) {
            json = true;
        } else if (path.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            path = argument;
        } else {
            err << "usage: storyfold info [--json] PROJECT.rka\n";
            return 2;
        }
    }
    if (path.isEmpty()) {
        err << "usage: storyfold info [--json] PROJECT.rka\n";
        return 2;
    }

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
