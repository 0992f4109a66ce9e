// Writes the files the program is installed with into the desktop's shared
// folders, from the same code that registers them for one user: the
// application entry, the project file type and the icon at every size the
// icon theme asks for. Run at build time; the install rules copy the result.
//   storyfold_desktop_assets OUTPUT_FOLDER
#include "base/Failure.h"
#include "base/Guard.h"
#include "desktop/DesktopEntry.h"
#include "desktop/DesktopFiles.h"
#include "desktop/FreedesktopFileAssociation.h"
#include "desktop/ProgramLogo.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: storyfold_desktop_assets OUTPUT_FOLDER\n";
        return 2;
    }
    const QString out = arguments.at(1);
    try {
        DesktopEntry entry;
        entry.programPath = QStringLiteral("storyfold"); // found on PATH once installed
        entry.mimeType = QLatin1String(DesktopFiles::MimeType);
        entry.icon = QLatin1String(DesktopFiles::IconName);
        DesktopFiles::write(out + QStringLiteral("/applications/") + QLatin1String(DesktopFiles::InstalledEntryName),
                            entry.toText());
        DesktopFiles::write(out + QStringLiteral("/mime/packages/storyfold.xml"),
                            FreedesktopFileAssociation::mimeTypeDefinition());
        const QString icons = out + QStringLiteral("/icons/hicolor/");
        const QString name = QLatin1String(DesktopFiles::IconName);
        DesktopFiles::write(icons + QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"),
                            ProgramLogo::svg());
        for (const int size : IconSizes) {
            const QString folder = icons + QStringLiteral("%1x%1/apps/").arg(size);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!ProgramLogo::image(size).save(&buffer, "PNG"))
                throw Failure(QStringLiteral("the %1 px icon could not be encoded").arg(size));
            DesktopFiles::write(folder + name + QStringLiteral(".png"), png);
        }
    } catch (...) {
        err << "storyfold_desktop_assets: " << currentErrorText() << '\n';
        return 1;
    }
    return 0;
}
