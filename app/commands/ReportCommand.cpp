/*
 * Runs the report command. It parses --json and --fps and refuses any path that is not a readable
 * project file before building a report. It then builds a FilmTimeReport from the project and the
 * frames folder beside it. The report's messages and any scenes whose file is missing are gathered
 * into one problem list. That list goes under "problems" in JSON, or to stderr after the text
 * lines, and decides between exit status 0 and 1.
 */
#include "commands/ReportCommand.h"

#include "commands/CommandArguments.h"
#include "base/JsonWriter.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "formats/XmlConfig.h"
#include "base/Guard.h"
#include "script/FilmTimeReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>

namespace {

QString usage()
{
    return QStringLiteral("usage: storyfold report PROJECT.rka [--json] [--fps N]\n");
}

// Why a file gives no report at all; empty when it is a project file.
QString refusal(const QString &path)
{
    // The existence check comes first, so a missing path gets a plain message rather than whatever
    // the XML load would throw.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("file doesn't exist");
    // Any exception from loading becomes the refusal text, so a broken file is reported with
    // status 2 instead of escaping the command.
    try {
        if (!ProjectFile::isProjectFile(XmlConfig::load(path)))
            return ProjectFile::wrongTypeMessage();
    } catch (...) {
        return currentErrorText();
    }
    return QString();
}

// Carriage returns inside a message become spaces, so each problem stays on one line of output.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace

int runReportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err, const QLocale &locale)
{
    const QString fpsOption = QStringLiteral("--fps");
    const CommandArguments parsed(arguments, {QStringLiteral("--json")}, {fpsOption});
    // The program's own setting starts at 24 and keeps within 1 to 100.
    int fps = 24;
    // fpsOk is kept apart from parsed.ok() so that a bad --fps gets its own line before the usage.
    const bool fpsOk = parsed.intValue(fpsOption, 1, 100, fps);
    if (!parsed.ok() || !fpsOk) {
        if (!fpsOk)
            err << "storyfold report: bad value for --fps\n";
        err << usage();
        return 2;
    }
    const bool json = parsed.has(QStringLiteral("--json"));
    const QString path = parsed.project();
    const QString refused = refusal(path);
    if (!refused.isEmpty()) {
        err << "storyfold report: " << path << ": " << refused << '\n';
        return 2;
    }

    const QString frames = ProjectLayout::framesFolder(QFileInfo(path).absolutePath());
    const FilmTimeReport report = FilmTimeReport::forProjectFile(path, frames, fps);
    // A report built from anything but the project itself counts as a failure: its messages go to
    // stderr and nothing reaches stdout.
    if (report.source != FilmTimeReport::Source::Project) {
        for (const QString &message : report.messages)
            err << "storyfold report: " << oneLine(message) << '\n';
        return 2;
    }

    QStringList problems;
    for (const QString &message : report.messages)
        problems << oneLine(message);
    // Missing scene files are found by walking every part, episode and scene. Each one adds a
    // problem naming the scene and its full path in the frames folder.
    for (const FilmTimeReport::Part &part : report.parts)
        for (const FilmTimeReport::Episode &episode : part.episodes)
            for (const FilmTimeReport::Scene &scene : episode.scenes)
                if (scene.fileMissing)
                    problems << QCoreApplication::translate("ReportCommand", "нет файла сцены \"%1\": %2")
                                    .arg(scene.name, frames + scene.file);

    if (json) {
        // The report's own "messages" entry is removed, because the combined problem list replaces
        // it under "problems". The project path is added alongside.
        QJsonObject object = report.toJson(locale.decimalPoint().at(0));
        object.remove(QStringLiteral("messages"));
        object.insert(QStringLiteral("project"), path);
        object.insert(QStringLiteral("problems"), QJsonArray::fromStringList(problems));
        JsonWriter(out, JsonWriter::EmptyContainers::Open).document(object);
    } else {
        for (const QString &line : report.lines(locale.decimalPoint().at(0)))
            out << line << '\n';
        for (const QString &problem : problems)
            err << "storyfold report: " << problem << '\n';
    }
    return problems.isEmpty() ? 0 : 1;
}
