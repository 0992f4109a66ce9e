#pragma once

#include "desktop/DesktopShortcut.h"
#include "desktop/ExternalTool.h"

#include <QImage>
#include <QString>

// The shortcut on a freedesktop desktop: "Storyfold.desktop" in the desktop
// folder (`xdg-user-dir DESKTOP`, else ~/Desktop), starting the program in
// its own folder. It is made executable, which desktops ask of a launcher on
// the desktop, and marked trusted where GNOME's file metadata is available.
class FreedesktopDesktopShortcut : public DesktopShortcut
{
public:
    static constexpr const char *FileName = "Storyfold.desktop";

    FreedesktopDesktopShortcut(ExternalTool tool, QString programPath, QImage icon = {});

    void create() override;
    // Where `create` puts it.
    QString shortcutPath() const;

private:
    ExternalTool m_tool;
    QString m_programPath;
    QImage m_icon;
};
