/*
 * Registers project files with the desktop for the current user. For an installed program,
 * xdg-mime only makes its installed entry the default. Otherwise the type definition, icon and
 * desktop entry are written under the user's data folder, each cache tool runs after the files it
 * indexes, and xdg-mime then picks the user's entry. A failing step adds its problem to a list
 * instead of stopping, so later steps still run, and the collected problems are thrown together at
 * the end.
 */
#include "desktop/FreedesktopFileAssociation.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "desktop/DesktopEntry.h"
#include "desktop/DesktopFiles.h"
#include "desktop/XdgFolders.h"

#include <QStringList>

FreedesktopFileAssociation::FreedesktopFileAssociation(ExternalTool tool, QString programPath, QImage icon)
    : m_tool(std::move(tool)), m_programPath(std::move(programPath)), m_icon(std::move(icon))
{
}

QByteArray FreedesktopFileAssociation::mimeTypeDefinition()
{
    // Scene grid files share the extension and the glob; the magic is there
    // for project files that lost it, and outweighs a generic XML match.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-storyfold-project\">\n"
        "    <comment>Storyfold File Type</comment>\n"
        "    <comment xml:lang=\"ru\">Раскадровка Storyfold</comment>\n"
        "    <sub-class-of type=\"application/xml\"/>\n"
        "    <icon name=\"storyfold\"/>\n"
        "    <glob pattern=\"*.rka\"/>\n"
        "    <magic priority=\"60\">\n"
        "      <match type=\"string\" value=\"&lt;CONFIG&gt;\" offset=\"0:256\">\n"
        "        <match type=\"string\" value=\"type=&quot;episodes&quot;\" offset=\"0:1024\"/>\n"
        "      </match>\n"
        "    </magic>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

void FreedesktopFileAssociation::registerForUser()
{
    // An installed program brought its entry, type and icons into the
    // system's folders: only the user's choice of default is left to make.
    if (!DesktopFiles::installedEntryOf(m_programPath).isEmpty()) {
        const ExternalTool::Run run =
            m_tool.run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(DesktopFiles::InstalledEntryName),
                                                    QLatin1String(DesktopFiles::MimeType)});
        if (!run.ok)
            throw Failure(run.problem);
        return;
    }
    const QString data = XdgFolders::dataHome(m_tool.environment());
    const QString mimeFolder = data + QStringLiteral("/mime");
    const QString applications = data + QStringLiteral("/applications");
    QStringList problems;
    // Runs one piece of work and turns anything it throws into a problem line, so the registration
    // goes on to the next step.
    const auto step = [&problems](const std::function<void()> &work) {
        try {
            work();
        } catch (...) {
            problems << currentErrorText();
        }
    };
    // A tool that does not succeed adds its problem text, and the registration goes on.
    const auto tool = [&](const QString &program, const QStringList &arguments) {
        const ExternalTool::Run run = m_tool.run(program, arguments);
        if (!run.ok)
            problems << run.problem;
    };

    step([&] { DesktopFiles::write(mimeFolder + QStringLiteral("/packages/storyfold.xml"), mimeTypeDefinition()); });
    // Runs after the package file is written, so the cache rebuilt from mime/packages includes the
    // new type; if that write failed, the tool still runs on whatever is already there.
    tool(QStringLiteral("update-mime-database"), {mimeFolder});
    step([&] { DesktopFiles::installIcon(data, m_icon); });
    step([&] {
        DesktopEntry entry;
        entry.programPath = m_programPath;
        entry.mimeType = QLatin1String(DesktopFiles::MimeType);
        entry.icon = QLatin1String(DesktopFiles::IconName);
        DesktopFiles::write(applications + QLatin1Char('/') + QLatin1String(DesktopFiles::ApplicationEntryName),
                            entry.toText());
    });
    // The desktop cache is rebuilt only after the entry carrying the MimeType has been written.
    tool(QStringLiteral("update-desktop-database"), {applications});
    tool(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QLatin1String(DesktopFiles::ApplicationEntryName),
                                      QLatin1String(DesktopFiles::MimeType)});
    // The problems are joined with carriage returns, the line break the program's other messages
    // use.
    if (!problems.isEmpty())
        throw Failure(problems.join(QLatin1Char('\r')));
}
