#include "document/ProjectAudit.h"

#include "formats/ProjectFile.h"
#include "model/ProjectTree.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "base/ProjectLayout.h"
#include "formats/SceneFileReader.h"
#include "formats/SceneGridFile.h"
#include "formats/XmlConfig.h"
#include "base/Failure.h"
#include "base/Guard.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

namespace {

class Inspection
{
public:
    Inspection(ProjectAudit::Report &report, const QDir &projectDir)
        : m_report(report), m_projectDir(projectDir), m_framesDir(ProjectLayout::framesFolder(projectDir.path()))
    {
    }

    void problem(const QString &kind, const QString &file, const QString &message)
    {
        m_report.problems.append({kind, file, message});
    }

    ProjectAudit::Scene scene(const TreeNode *node)
    {
        ProjectAudit::Scene scene;
        scene.name = node->name;
        scene.file = node->file;
        if (node->file.isEmpty()) {
            problem(QStringLiteral("missing-scene-file"), QString(),
                    QStringLiteral("scene \"%1\" names no scene file").arg(node->name));
            return scene;
        }
        const QString path = ProjectLayout::pathIn(m_framesDir.path(), node->file);
        if (path.isEmpty()) {
            problem(QStringLiteral("unsafe-file-name"), node->file,
                    QStringLiteral("scene \"%1\" names a file outside the frames folder; it is not read").arg(node->name));
            return scene;
        }
        if (!QFileInfo(path).isFile()) {
            problem(QStringLiteral("missing-scene-file"), path, QStringLiteral("scene \"%1\": no such file").arg(node->name));
            return scene;
        }
        XmlConfig config;
        try {
            config = XmlConfig::load(path);
        } catch (...) {
            problem(QStringLiteral("unreadable"), path, currentErrorText());
            return scene;
        }
        if (ProjectFile::isProjectFile(config)) {
            problem(QStringLiteral("not-a-scene-file"), path,
                    QStringLiteral("scene \"%1\" names a project file").arg(node->name));
            return scene;
        }
        const SceneFileReader::Scene content = SceneFileReader::read(config);
        scene.rows = content.rows;
        const QVector<QString> frames = content.frames();
        for (int i = 0; i < frames.size(); ++i) {
            if (frames[i].isEmpty())
                continue;
            ProjectAudit::Frame frame;
            frame.index = i;
            const FrameCell cell = FrameCell::parse(frames[i]);
            frame.text = cell.text;
            frame.picture = cell.picture;
            frame.duration = cell.duration;
            checkFrame(path, frame);
            scene.frames.append(frame);
        }
        return scene;
    }

    void leftoverWorkingCopies()
    {
        const QStringList filters{QStringLiteral("~*.rka")};
        for (const QDir &dir : {m_projectDir, m_framesDir})
            for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name))
                problem(QStringLiteral("working-copy"), dir.filePath(name),
                        QStringLiteral("unsaved edits left over from an earlier run"));
    }

private:
    void checkFrame(const QString &sceneFile, const ProjectAudit::Frame &frame)
    {
        const QString where = QStringLiteral("frame %1").arg(frame.index + 1);
        if (!frame.duration.isEmpty() && !parseDuration(frame.duration))
            problem(QStringLiteral("bad-duration"), sceneFile,
                    QStringLiteral("%1: duration \"%2\" is not a number").arg(where, frame.duration));
        if (frame.picture.isEmpty())
            return;
        // Pictures are found by file name under this project, wherever the
        // project was when they were attached.
        const QString name = ProjectLayout::pictureFileName(frame.picture);
        const QString picture = ProjectLayout::imagesFolder(m_projectDir.path()) + name;
        if (name.isEmpty() || !ProjectLayout::isBareFileName(name) || !QFileInfo(picture).isFile()) {
            problem(QStringLiteral("missing-picture"), picture, QStringLiteral("%1: picture not found").arg(where));
        }
        const QString thumbnail = ProjectLayout::thumbnailPath(m_projectDir.path(), frame.picture);
        if (m_checkedThumbnails.contains(thumbnail))
            return;
        m_checkedThumbnails.insert(thumbnail);
        if (!QFileInfo(thumbnail).isFile())
            problem(QStringLiteral("missing-thumbnail"), thumbnail, QStringLiteral("%1: thumbnail not found").arg(where));
    }

    ProjectAudit::Report &m_report;
    QDir m_projectDir;
    QDir m_framesDir;
    QSet<QString> m_checkedThumbnails;
};

} // namespace

ProjectAudit::Report ProjectAudit::inspect(const QString &projectFilePath)
{
    const QFileInfo projectFile(projectFilePath);
    if (!projectFile.isFile())
        throw Failure(QStringLiteral("no such file: %1").arg(projectFilePath));
    const XmlConfig config = XmlConfig::load(projectFile.absoluteFilePath());
    if (!ProjectFile::isProjectFile(config))
        throw Failure(QStringLiteral("not a project file: %1").arg(projectFilePath));

    ProjectTree tree;
    const ProjectFile::LoadResult loaded = ProjectFile::load(config, tree);

    Report report;
    report.project = projectFile.absoluteFilePath();
    const WorkInfo &info = tree.workInfo();
    report.title = info.title;
    report.authors = info.authors;
    report.info = info.info;
    report.copyright = info.copyright;
    report.date = info.date.toString(Qt::ISODate);
    report.selected = loaded.storedSelection;

    Inspection inspection(report, projectFile.absoluteDir());
    for (int i = 0; i < tree.partCount(); ++i) {
        const TreeNode *partNode = tree.part(i);
        Part part{partNode->name, {}};
        for (int j = 0; j < partNode->childCount(); ++j) {
            const TreeNode *episodeNode = partNode->child(j);
            Episode episode{episodeNode->name, {}};
            for (int k = 0; k < episodeNode->childCount(); ++k)
                episode.scenes.append(inspection.scene(episodeNode->child(k)));
            part.episodes.append(episode);
        }
        report.parts.append(part);
    }
    inspection.leftoverWorkingCopies();
    return report;
}

QJsonObject ProjectAudit::Report::toJson() const
{
    QJsonArray partsJson;
    for (const Part &part : parts) {
        QJsonArray episodesJson;
        for (const Episode &episode : part.episodes) {
            QJsonArray scenesJson;
            for (const Scene &scene : episode.scenes) {
                QJsonArray framesJson;
                for (const Frame &f : scene.frames)
                    framesJson.append(QJsonObject{{QStringLiteral("index"), f.index},
                                                  {QStringLiteral("picture"), f.picture},
                                                  {QStringLiteral("duration"), f.duration},
                                                  {QStringLiteral("text"), f.text}});
                scenesJson.append(QJsonObject{{QStringLiteral("name"), scene.name},
                                              {QStringLiteral("file"), scene.file},
                                              {QStringLiteral("rows"), scene.rows},
                                              {QStringLiteral("frames"), framesJson}});
            }
            episodesJson.append(QJsonObject{{QStringLiteral("name"), episode.name}, {QStringLiteral("scenes"), scenesJson}});
        }
        partsJson.append(QJsonObject{{QStringLiteral("name"), part.name}, {QStringLiteral("episodes"), episodesJson}});
    }
    QJsonArray problemsJson;
    for (const Problem &p : problems)
        problemsJson.append(QJsonObject{{QStringLiteral("kind"), p.kind},
                                        {QStringLiteral("file"), p.file},
                                        {QStringLiteral("message"), p.message}});
    return QJsonObject{
        {QStringLiteral("project"), project},
        {QStringLiteral("work"), QJsonObject{{QStringLiteral("title"), title},
                                             {QStringLiteral("authors"), authors},
                                             {QStringLiteral("info"), info},
                                             {QStringLiteral("copyright"), copyright},
                                             {QStringLiteral("date"), date}}},
        {QStringLiteral("selected"), selected},
        {QStringLiteral("parts"), partsJson},
        {QStringLiteral("problems"), problemsJson},
    };
}

static QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    text.replace(u'\r', QLatin1String(" / "));
    text.replace(u'\n', QLatin1String(" / "));
    return text;
}

QString ProjectAudit::Report::toText() const
{
    QString out;
    out += QStringLiteral("Project: %1\n").arg(project);
    if (!title.isEmpty())
        out += QStringLiteral("Title: %1\n").arg(oneLine(title));
    if (!authors.isEmpty())
        out += QStringLiteral("Authors: %1\n").arg(oneLine(authors));
    out += QStringLiteral("Date: %1\n").arg(date);
    for (const Part &part : parts) {
        out += part.name + u'\n';
        for (const Episode &episode : part.episodes) {
            out += QLatin1String("  ") + episode.name + u'\n';
            for (const Scene &scene : episode.scenes) {
                out += QStringLiteral("    %1  [%2, %3 rows, %4 frames]\n")
                           .arg(scene.name, scene.file)
                           .arg(scene.rows)
                           .arg(scene.frames.size());
                for (const Frame &f : scene.frames)
                    out += QStringLiteral("      %1. %2%3%4\n")
                               .arg(f.index + 1)
                               .arg(f.duration.isEmpty() ? QString() : QLatin1Char('(') + f.duration + QLatin1String(") "),
                                    f.picture.isEmpty() ? QString() : QLatin1Char('[') + ProjectLayout::pictureFileName(f.picture) + QLatin1String("] "),
                                    oneLine(f.text));
            }
        }
    }
    if (problems.isEmpty()) {
        out += QStringLiteral("No problems found.\n");
    } else {
        out += QStringLiteral("Problems (%1):\n").arg(problems.size());
        for (const Problem &p : problems)
            out += QStringLiteral("  %1: %2%3\n").arg(p.kind, p.file.isEmpty() ? QString() : p.file + QLatin1String(": "), p.message);
    }
    return out;
}
