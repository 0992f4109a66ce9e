/*
 * Resolves the user's data and desktop folders from environment variables and xdg-user-dir,
 * falling back to paths under HOME.
 */
#include "desktop/XdgFolders.h"

#include "desktop/ExternalTool.h"

#include <QDir>

namespace {
QString home(const QProcessEnvironment &environment)
{
    const QString value = environment.value(QStringLiteral("HOME"));
    // A HOME that is unset, empty or relative gives way to Qt's own home path.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QDir::homePath();
}
} // namespace

QString XdgFolders::dataHome(const QProcessEnvironment &environment)
{
    const QString value = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return home(environment) + QStringLiteral("/.local/share");
}

QString XdgFolders::desktop(const ExternalTool &tool)
{
    const ExternalTool::Run run = tool.run(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    // Only a single absolute line is taken as the answer; a failed run or any other output means
    // ~/Desktop.
    if (run.ok && QDir::isAbsolutePath(run.output) && !run.output.contains(QLatin1Char('\n')))
        return QDir::cleanPath(run.output);
    return home(tool.environment()) + QStringLiteral("/Desktop");
}
