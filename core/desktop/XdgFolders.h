#pragma once

#include <QProcessEnvironment>
#include <QString>

class ExternalTool;

// The user's folders as the freedesktop specifications name them.
namespace XdgFolders {
// $XDG_DATA_HOME, or ~/.local/share when it is unset, empty or not absolute.
QString dataHome(const QProcessEnvironment &environment);
// The desktop folder: what `xdg-user-dir DESKTOP` says, ~/Desktop when it
// cannot tell.
QString desktop(const ExternalTool &tool);
} // namespace XdgFolders
