/*
 * Builds the script document from a project and writes it, filtered, either to stdout or
 * atomically to a file. Loading, building, filtering and writing all sit in one try block, so any
 * failure gives status 2 with the project path. Scene files found missing give status 1 and are
 * listed only after the document has been written.
 */
#include "commands/ScriptCommand.h"

#include "base/AtomicFileWriter.h"
#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "commands/CommandArguments.h"
#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "script/ScriptDocument.h"
#include "script/ScriptHtmlFilter.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString usage()
{
    return QStringLiteral("usage: storyfold script PROJECT.rka [--out FILE.html]\n");
}

// An empty reason means the write succeeded. A non-empty reason becomes a Failure, which
// runScriptCommand catches and reports with status 2.
void writeFile(const QString &path, const QByteArray &bytes)
{
    const QString reason = writeFileAtomically(path, bytes);
    if (!reason.isEmpty())
        throw Failure(QCoreApplication::translate("ScriptCommand", "Не могу записать файл %1: %2").arg(path, reason));
}

} // namespace

int runScriptCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandArguments parsed(arguments, {}, {QStringLiteral("--out")});
    if (!parsed.ok()) {
        err << usage();
        return 2;
    }
    const QString path = parsed.project();
    const QString output = parsed.value(QStringLiteral("--out"));

    // Declared outside the try block so that the missing paths survive to be reported after a
    // successful write.
    QStringList missing;
    try {
        ProjectTree tree;
        // A readable file of the wrong type is refused the same way as an unreadable one.
        if (!ProjectFile::loadFile(path, tree).typeOk)
            throw Failure(ProjectFile::wrongTypeMessage());
        const QString frames = ProjectLayout::framesFolder(QFileInfo(path).absolutePath());
        const ScriptDocument::Result result = ScriptDocument::build(ScriptDocument::nodesOf(tree), frames, false);
        missing = result.missingPaths;
        // What is written goes to a browser, which would run what a received
        // project typed into its names and texts: only formatting is kept.
        const QString html = ScriptHtmlFilter::filter(result.html);
        // Without --out the HTML goes to stdout as it is. The byte order mark is added only to a
        // file.
        if (output.isEmpty())
            out << html;
        else
            writeFile(output, ScriptDocument::withByteOrderMark(html));
    } catch (...) {
        err << "storyfold script: " << path << ": " << currentErrorText() << '\n';
        return 2;
    }
    for (const QString &file : missing)
        err << QCoreApplication::translate("ScriptCommand", "storyfold script: нет файла сцены: %1").arg(file) << '\n';
    return missing.isEmpty() ? 0 : 1;
}
