#include "script/FilmTimeReport.h"

#include "base/Failure.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "formats/ProjectFile.h"
#include "formats/SceneFileReader.h"
#include "formats/XmlConfig.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"

#include <QFileInfo>
#include <QJsonArray>

FilmTimeReport::SceneTime FilmTimeReport::sceneTime(const QString &framesFolder, const QString &file)
{
    SceneTime out;
    const QString path = framesFolder.isEmpty() ? QString() : ProjectLayout::pathIn(framesFolder, file);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        out.fileMissing = true;
        return out;
    }
    QVector<SceneFileReader::Entry> entries;
    try {
        entries = SceneFileReader::readFile(path).cells;
    } catch (...) {
        out.failure = file + QLatin1String(": ") + currentErrorText();
        return out;
    }
    // Every stored cell counts, wherever it stands in the grid, in the
    // file's order (column by column).
    for (const SceneFileReader::Entry &entry : entries) {
        const QString duration = FrameCell::parse(entry.text).duration;
        if (duration.trimmed().isEmpty())
            continue; // never set: the frame lasts nothing
        const std::optional<double> value = parseDuration(duration);
        if (!value) {
            out.failure = QStringLiteral("%1, кадр № %2: длительность \"%3\" не число")
                              .arg(file)
                              .arg(qint64(entry.row) * 3 + entry.column + 1)
                              .arg(duration);
            return out;
        }
        out.seconds += static_cast<long double>(*value);
    }
    return out;
}

FilmTimeReport FilmTimeReport::forTree(const ProjectTree &tree, const QString &framesFolder)
{
    FilmTimeReport report;
    report.source = Source::Project;
    for (int i = 0; i < tree.partCount(); ++i) {
        const TreeNode *partNode = tree.part(i);
        Part part{partNode->name, 0, {}};
        for (int j = 0; j < partNode->childCount(); ++j) {
            const TreeNode *episodeNode = partNode->child(j);
            Episode episode{episodeNode->name, 0, {}};
            for (int k = 0; k < episodeNode->childCount(); ++k) {
                const TreeNode *sceneNode = episodeNode->child(k);
                const SceneTime time = sceneTime(framesFolder, sceneNode->file);
                if (!time.failure.isEmpty())
                    report.messages.append(sceneFailurePrefix() + time.failure);
                episode.scenes.append(Scene{sceneNode->name, sceneNode->file, time.seconds, time.fileMissing,
                                            !time.failure.isEmpty()});
                episode.seconds += time.seconds;
                part.seconds += time.seconds;
                report.seconds += time.seconds;
            }
            part.episodes.append(episode);
        }
        report.parts.append(part);
    }
    return report;
}

FilmTimeReport FilmTimeReport::forProjectFile(const QString &projectFile, const QString &framesFolder)
{
    FilmTimeReport report;
    if (projectFile.isEmpty() || !QFileInfo(projectFile).isFile())
        return report;
    XmlConfig config;
    try {
        config = XmlConfig::load(projectFile);
    } catch (...) {
        report.source = Source::Unreadable;
        report.messages.append(openFailurePrefix() + currentErrorText());
        return report;
    }
    if (!ProjectFile::isProjectFile(config))
        return report;
    ProjectTree tree;
    try {
        ProjectFile::load(config, tree);
    } catch (...) {
        report.source = Source::Unreadable;
        report.messages.append(loadFailurePrefix() + currentErrorText());
        return report;
    }
    return forTree(tree, framesFolder);
}

QString FilmTimeReport::formatSeconds(long double seconds, QChar decimalSeparator)
{
    QString text = QString::number(static_cast<double>(seconds), 'g', 15);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

double FilmTimeReport::roundedSeconds(long double seconds)
{
    return QString::number(static_cast<double>(seconds), 'g', 15).toDouble() + 0.0;
}

QStringList FilmTimeReport::lines(QChar separator) const
{
    QStringList out;
    if (source != Source::Project)
        return out;
    for (const Part &part : parts) {
        out.append(part.name);
        for (const Episode &episode : part.episodes) {
            out.append(QLatin1String("   ") + episode.name);
            for (const Scene &scene : episode.scenes)
                out.append(QLatin1String("      ") + formatSeconds(scene.seconds, separator) + QLatin1String(" = ")
                           + scene.name);
            out.append(QStringLiteral("      всего в эпизоде: ") + formatSeconds(episode.seconds, separator));
        }
        out.append(QStringLiteral("   всего в части: ") + formatSeconds(part.seconds, separator));
    }
    out.append(QStringLiteral(" "));
    out.append(QStringLiteral(" итого в фильме: ") + formatSeconds(seconds, separator));
    return out;
}

QJsonObject FilmTimeReport::toJson() const
{
    QJsonArray partsJson;
    for (const Part &part : parts) {
        QJsonArray episodesJson;
        for (const Episode &episode : part.episodes) {
            QJsonArray scenesJson;
            for (const Scene &scene : episode.scenes) {
                QJsonObject s{{QStringLiteral("name"), scene.name},
                              {QStringLiteral("file"), scene.file},
                              {QStringLiteral("seconds"), roundedSeconds(scene.seconds)}};
                if (scene.fileMissing)
                    s.insert(QStringLiteral("missing"), true);
                if (scene.failed)
                    s.insert(QStringLiteral("failed"), true);
                scenesJson.append(s);
            }
            episodesJson.append(QJsonObject{{QStringLiteral("name"), episode.name},
                                            {QStringLiteral("seconds"), roundedSeconds(episode.seconds)},
                                            {QStringLiteral("scenes"), scenesJson}});
        }
        partsJson.append(QJsonObject{{QStringLiteral("name"), part.name},
                                     {QStringLiteral("seconds"), roundedSeconds(part.seconds)},
                                     {QStringLiteral("episodes"), episodesJson}});
    }
    QJsonArray messagesJson;
    for (QString message : messages)
        messagesJson.append(message.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return QJsonObject{{QStringLiteral("parts"), partsJson},
                       {QStringLiteral("seconds"), roundedSeconds(seconds)},
                       {QStringLiteral("messages"), messagesJson}};
}
