/*
 * Walks a loaded project tree part by part, episode by episode and scene by scene, handing each
 * level to a Sink as it is reached. Inspection carries the state shared across scenes: the picture
 * and thumbnail folder checks, the thumbnails already reported, the scene files already read
 * (keyed by real path), and the problem list. The problem list reaches the sink only at end.
 * inspect validates the project file and sends the header before it creates the Inspection. The
 * Report overload runs the same walk into a Collector that stores every call.
 */
#include "document/ProjectAudit.h"

#include "base/Failure.h"
#include "base/FileKind.h"
#include "base/Guard.h"
#include "base/ProjectLayout.h"
#include "document/PictureFolderCheck.h"
#include "formats/ProjectFile.h"
#include "formats/SceneFileReader.h"
#include "formats/XmlConfig.h"
#include "model/Duration.h"
#include "model/FrameCell.h"
#include "model/ProjectTree.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// One Inspection serves one inspect call. Problems collect in the order they are found: scene by
// scene in tree order, with leftover working copies last.
class Inspection
{
public:
    Inspection(ProjectAudit::Sink &sink, const QDir &projectDir)
        : m_sink(sink), m_projectDir(projectDir), m_framesDir(ProjectLayout::framesFolder(projectDir.path())),
          m_pictures(projectDir.path(), ProjectLayout::imagesFolder(projectDir.path())),
          m_thumbnails(projectDir.path(), ProjectLayout::thumbnailsFolder(projectDir.path()))
    {
    }

    void problem(const QString &kind, const QString &file, const QString &message)
    {
        m_problems.append({kind, file, message});
    }

    void scene(const TreeNode *node)
    {
        ProjectAudit::Scene scene;
        scene.name = node->name;
        scene.file = node->file;
        // Every early return below still emits the scene, with no frames, so the sink sees every
        // scene the tree names.
        if (node->file.isEmpty()) {
            problem(QStringLiteral("missing-scene-file"), QString(),
                    QStringLiteral("scene \"%1\" names no scene file").arg(node->name));
            return emitEmpty(scene);
        }
        const QString path = ProjectLayout::pathIn(m_framesDir.path(), node->file);
        // An empty result means the name would reach outside the frames folder. This is caught
        // before the file system is touched at all.
        if (path.isEmpty()) {
            problem(QStringLiteral("unsafe-file-name"), node->file,
                    QStringLiteral("scene \"%1\" names a file outside the frames folder; it is not read").arg(node->name));
            return emitEmpty(scene);
        }
        // The kind is tested before liesInside, so a missing file or a non-regular entry is
        // reported as such rather than as an outsider.
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Missing) {
            problem(QStringLiteral("missing-scene-file"), path, QStringLiteral("scene \"%1\": no such file").arg(node->name));
            return emitEmpty(scene);
        }
        if (kind != FileKind::Regular) {
            problem(QStringLiteral("not-a-regular-file"), path,
                    QStringLiteral("scene \"%1\": %2").arg(node->name, notRegularFileMessage(path, kind, QString())));
            return emitEmpty(scene);
        }
        // A regular file reached through a link that points out of the project is reported and not
        // read. The message shows where the link resolves.
        if (!ProjectLayout::liesInside(m_projectDir.path(), path)) {
            problem(QStringLiteral("outside-project"), path,
                    QStringLiteral("scene \"%1\": the file is a link to %2, outside the project; it is not read")
                        .arg(node->name, ProjectLayout::realPath(path)));
            return emitEmpty(scene);
        }

        // One read per file, however many scenes name it.
        const QString real = ProjectLayout::realPath(path);
        const auto seen = m_read.constFind(real);
        if (seen != m_read.constEnd()) {
            problem(QStringLiteral("shared-scene-file"), path,
                    QStringLiteral("scenes \"%1\" and \"%2\" name the same file; editing one changes the other")
                        .arg(seen->name, node->name));
            // The shared scene copies the first scene's rows and frame count so the listing still
            // shows its size, but it emits no frames.
            scene.rows = seen->rows;
            scene.frameCount = seen->frameCount;
            scene.sameFileAs = seen->name;
            return emitEmpty(scene);
        }
        // The record is inserted before read(). read() never touches m_read, so this reference
        // stays valid across the call. If the file fails to read, scene.rows and frameCount stay
        // 0, and later scenes naming the same file inherit those zeros.
        ReadScene &record = m_read[real];
        record.name = node->name;
        read(scene, path);
        record.rows = scene.rows;
        record.frameCount = scene.frameCount;
    }

    void leftoverWorkingCopies()
    {
        const QStringList filters{QStringLiteral("~*.rka")};
        // Both the project folder and the frames folder are searched, with names sorted.
        // QDir::Files keeps folders whose names match "~*.rka" out of the list.
        for (const QDir &dir : {m_projectDir, m_framesDir})
            for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name))
                problem(QStringLiteral("working-copy"), dir.filePath(name),
                        QStringLiteral("unsaved edits left over from an earlier run"));
    }

    const QVector<ProjectAudit::Problem> &problems() const { return m_problems; }

private:
    struct ReadScene
    {
        QString name; // the first scene naming the file
        int rows = 0;
        int frameCount = 0;
    };

    void emitEmpty(const ProjectAudit::Scene &scene)
    {
        m_sink.beginScene(scene);
        m_sink.endScene();
    }

    void read(ProjectAudit::Scene &scene, const QString &path)
    {
        SceneFileReader::Scene content;
        // The outer catch reports a file that cannot be loaded as XML at all ("unreadable"). The
        // inner catch reports a loaded file that SceneFileReader rejects ("bad-row-count"). In
        // both cases the scene is still emitted empty.
        try {
            const XmlConfig config = XmlConfig::load(path);
            // A project file loads as valid XML, so it has to be recognised here before it is read
            // as a scene.
            if (ProjectFile::isProjectFile(config)) {
                problem(QStringLiteral("not-a-scene-file"), path,
                        QStringLiteral("scene \"%1\" names a project file").arg(scene.name));
                return emitEmpty(scene);
            }
            try {
                content = SceneFileReader::read(config);
            } catch (...) {
                problem(QStringLiteral("bad-row-count"), path, currentErrorText());
                return emitEmpty(scene);
            }
        } catch (...) {
            problem(QStringLiteral("unreadable"), path, currentErrorText());
            return emitEmpty(scene);
        }
        // Cell-level complaints from the reader are recorded, but they do not stop the scene from
        // being listed.
        for (const QString &text : content.problems)
            problem(QStringLiteral("bad-cell"), path, text);

        const QVector<SceneFileReader::Placed> placed = content.placedCells();
        // From here on only the placed copies are needed. Clearing the raw cells avoids holding
        // both while the frames stream out.
        content.cells.clear();
        scene.rows = content.rows;
        // frameCount has to be known at beginScene, before any frame is sent, so empty cells are
        // counted in a separate first pass. For example, placed texts "a", "", "b" give a count of
        // 2, and only indices 0 and 2 are sent.
        scene.frameCount = int(std::count_if(placed.cbegin(), placed.cend(),
                                             [](const SceneFileReader::Placed &p) { return !p.text.isEmpty(); }));
        m_sink.beginScene(scene);
        for (const SceneFileReader::Placed &p : placed) {
            if (p.text.isEmpty())
                continue;
            ProjectAudit::Frame frame;
            frame.index = p.index;
            const FrameCell cell = FrameCell::parse(p.text);
            frame.text = cell.text;
            frame.picture = cell.picture;
            frame.duration = cell.duration;
            checkFrame(path, frame);
            m_sink.frame(frame);
        }
        m_sink.endScene();
    }

    void checkFrame(const QString &sceneFile, const ProjectAudit::Frame &frame)
    {
        // Messages number frames from 1, so index 0 appears as "frame 1". An empty duration means
        // the frame has none and passes; any other text that parseDuration rejects is reported as
        // bad-duration.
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
        // Each check result is cached per name in m_pictures, but the problem is still reported
        // for every frame that uses that picture.
        const PictureFile::Check &pictureCheck = m_pictures.check(name);
        if (pictureCheck.problem == PictureFile::Problem::NotFound)
            problem(QStringLiteral("missing-picture"), picture, QStringLiteral("%1: picture not found").arg(where));
        else if (!pictureCheck.ok())
            problem(QStringLiteral("bad-picture"), picture,
                    QStringLiteral("%1: picture %2").arg(where, PictureFile::reason(pictureCheck)));
        const QString thumbnail = ProjectLayout::thumbnailPath(m_projectDir.path(), frame.picture);
        // A thumbnail is reported only once per path, so a second frame showing the same picture
        // adds no thumbnail problem, even though picture problems repeat per frame.
        if (m_checkedThumbnails.contains(thumbnail))
            return;
        m_checkedThumbnails.insert(thumbnail);
        // The thumbnail name drops the picture's extension, so "a.png" and "a.bmp" both look for
        // "a.jpg".
        const PictureFile::Check &thumbnailCheck =
            m_thumbnails.check(ProjectLayout::pictureBaseName(frame.picture) + QStringLiteral(".jpg"));
        if (thumbnailCheck.problem == PictureFile::Problem::NotFound)
            problem(QStringLiteral("missing-thumbnail"), thumbnail, QStringLiteral("%1: thumbnail not found").arg(where));
        else if (!thumbnailCheck.ok())
            problem(QStringLiteral("bad-thumbnail"), thumbnail,
                    QStringLiteral("%1: thumbnail %2").arg(where, PictureFile::reason(thumbnailCheck)));
    }

    ProjectAudit::Sink &m_sink;
    QDir m_projectDir;
    QDir m_framesDir;
    PictureFolderCheck m_pictures;
    PictureFolderCheck m_thumbnails;
    QSet<QString> m_checkedThumbnails;
    QHash<QString, ReadScene> m_read; // by real path
    QVector<ProjectAudit::Problem> m_problems;
};

// Keeps everything, for ProjectAudit::inspect's report.
class Collector : public ProjectAudit::Sink
{
public:
    explicit Collector(ProjectAudit::Report &report) : m_report(report) {}

    // This copies only the Header part of the Report; parts and problems are left as they are.
    void begin(const ProjectAudit::Header &header) override { static_cast<ProjectAudit::Header &>(m_report) = header; }
    // The last() calls below rely on inspect's order: every episode follows a part, every scene
    // follows an episode, and every frame follows a scene.
    void beginPart(const QString &name) override { m_report.parts.append(ProjectAudit::Part{name, {}}); }
    void endPart() override {}
    void beginEpisode(const QString &name) override
    {
        m_report.parts.last().episodes.append(ProjectAudit::Episode{name, {}});
    }
    void endEpisode() override {}
    void beginScene(const ProjectAudit::Scene &scene) override
    {
        m_report.parts.last().episodes.last().scenes.append(scene);
    }
    void frame(const ProjectAudit::Frame &frame) override
    {
        m_report.parts.last().episodes.last().scenes.last().frames.append(frame);
    }
    void endScene() override {}
    void end(const QVector<ProjectAudit::Problem> &problems) override { m_report.problems = problems; }

private:
    ProjectAudit::Report &m_report;
};

} // namespace

int ProjectAudit::inspect(const QString &projectFilePath, Sink &sink)
{
    const QFileInfo projectFile(projectFilePath);
    const FileKind kind = fileKind(projectFilePath);
    // The kind is tested before loading, so a folder or a named pipe fails at once and the sink
    // receives nothing.
    if (kind != FileKind::Regular)
        throw Failure(notRegularFileMessage(projectFilePath, kind, QStringLiteral("no such file: %1").arg(projectFilePath)));
    ProjectTree tree;
    ProjectFile::LoadResult loaded;
    {
        const XmlConfig config = XmlConfig::load(projectFile.absoluteFilePath());
        if (!ProjectFile::isProjectFile(config))
            throw Failure(QStringLiteral("not a project file: %1").arg(projectFilePath));
        loaded = ProjectFile::load(config, tree);
    }

    Header header;
    header.project = projectFile.absoluteFilePath();
    const WorkInfo &info = tree.workInfo();
    header.title = info.title;
    header.authors = info.authors;
    header.info = info.info;
    header.copyright = info.copyright;
    header.date = info.date.toString(Qt::ISODate);
    // The stored selection is passed through exactly as the project file holds it.
    header.selected = loaded.storedSelection;
    sink.begin(header);

    // The Inspection is created only after begin. Its folder checks list their folders lazily, on
    // the first frame that names a picture.
    Inspection inspection(sink, projectFile.absoluteDir());
    for (int i = 0; i < tree.partCount(); ++i) {
        const TreeNode *partNode = tree.part(i);
        sink.beginPart(partNode->name);
        for (int j = 0; j < partNode->childCount(); ++j) {
            const TreeNode *episodeNode = partNode->child(j);
            sink.beginEpisode(episodeNode->name);
            for (int k = 0; k < episodeNode->childCount(); ++k)
                inspection.scene(episodeNode->child(k));
            sink.endEpisode();
        }
        sink.endPart();
    }
    // This runs after every scene so that working-copy problems end the list.
    inspection.leftoverWorkingCopies();
    sink.end(inspection.problems());
    // The count is that of the same list the sink has just received in end.
    return int(inspection.problems().size());
}

// Runs the same walk into a Collector. A Failure from the streaming inspect propagates, and no
// Report is returned.
ProjectAudit::Report ProjectAudit::inspect(const QString &projectFilePath)
{
    Report report;
    Collector collector(report);
    inspect(projectFilePath, collector);
    return report;
}
