#pragma once

#include "desktop/ExternalTool.h"
#include "desktop/FileAssociation.h"

#include <QImage>
#include <QString>

// The association on a freedesktop desktop, all under the user's data
// folder ($XDG_DATA_HOME, ~/.local/share):
//  - a shared-mime-info type for project files: the "*.rka" glob, and the
//    start of a project file's XML for files named otherwise;
//  - the program's desktop entry with that type, opening the file it is given;
//  - the MIME and desktop caches refreshed (update-mime-database,
//    update-desktop-database);
//  - the program made the type's default (xdg-mime default).
// Nothing outside the user's folders changes. An installed program (see
// DesktopFiles::installedEntryOf) has its type and entry in the system's
// folders already: only xdg-mime makes its installed entry the default.
class FreedesktopFileAssociation : public FileAssociation
{
public:
    FreedesktopFileAssociation(ExternalTool tool, QString programPath, QImage icon = {});

    void registerForUser() override;

    // The type definition written into mime/packages/storyfold.xml.
    static QByteArray mimeTypeDefinition();

private:
    ExternalTool m_tool;
    QString m_programPath;
    QImage m_icon;
};
