// The inspection printed for people (text) and for scripts (JSON), written
// as it arrives so that a project of any size prints in constant memory.

#include "document/ProjectAudit.h"

#include "base/JsonWriter.h"
#include "base/ProjectLayout.h"

#include <QJsonArray>
#include <QTextStream>

namespace {

// "\r\n" is replaced first so that it becomes a single " / ". For example, "a\r\nb" gives "a / b",
// whereas replacing "\r" first would give "a /  / b". Lone "\r" and "\n" then become " / " each,
// keeping every name and message on one line of the listing.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    text.replace(u'\r', QLatin1String(" / "));
    text.replace(u'\n', QLatin1String(" / "));
    return text;
}

class TextWriter : public ProjectAudit::Sink
{
public:
    explicit TextWriter(QTextStream &out) : m_out(out) {}

    void begin(const ProjectAudit::Header &h) override
    {
        m_out << QStringLiteral("Project: %1\n").arg(h.project);
        if (!h.title.isEmpty())
            m_out << QStringLiteral("Title: %1\n").arg(oneLine(h.title));
        if (!h.authors.isEmpty())
            m_out << QStringLiteral("Authors: %1\n").arg(oneLine(h.authors));
        m_out << QStringLiteral("Date: %1\n").arg(h.date);
    }
    void beginPart(const QString &name) override { m_out << oneLine(name) << '\n'; }
    void endPart() override {}
    void beginEpisode(const QString &name) override { m_out << "  " << oneLine(name) << '\n'; }
    void endEpisode() override {}
    void beginScene(const ProjectAudit::Scene &s) override
    {
        // A shared scene shows the scene whose entry lists its frames, in place of row and frame
        // counts.
        if (!s.sameFileAs.isEmpty())
            m_out << QStringLiteral("    %1  [%2, the same file as scene \"%3\"]\n")
                         .arg(oneLine(s.name), oneLine(s.file), oneLine(s.sameFileAs));
        else
            m_out << QStringLiteral("    %1  [%2, %3 rows, %4 frames]\n")
                         .arg(oneLine(s.name), oneLine(s.file))
                         .arg(s.rows)
                         .arg(s.frameCount);
    }
    void frame(const ProjectAudit::Frame &f) override
    {
        // For example, index 2, duration "5", picture "images/a.bmp" and text "Hi" give "      3.
        // (5) [a.bmp] Hi". An empty duration or picture drops its brackets and trailing space. The
        // last three values go into one arg call, which fills %2, %3 and %4 in a single pass, so a
        // "%" sequence inside a duration or a text is not taken for a placeholder.
        m_out << QStringLiteral("      %1. %2%3%4\n")
                     .arg(f.index + 1)
                     .arg(f.duration.isEmpty() ? QString() : QLatin1Char('(') + oneLine(f.duration) + QLatin1String(") "),
                          f.picture.isEmpty() ? QString()
                                              : QLatin1Char('[') + oneLine(ProjectLayout::pictureFileName(f.picture))
                                                    + QLatin1String("] "),
                          oneLine(f.text));
    }
    void endScene() override {}
    void end(const QVector<ProjectAudit::Problem> &problems) override
    {
        if (problems.isEmpty()) {
            m_out << QStringLiteral("No problems found.\n");
        } else {
            m_out << QStringLiteral("Problems (%1):\n").arg(problems.size());
            for (const ProjectAudit::Problem &p : problems)
                m_out << QStringLiteral("  %1: %2%3\n")
                             .arg(p.kind, p.file.isEmpty() ? QString() : oneLine(p.file) + QLatin1String(": "),
                                  oneLine(p.message));
        }
        // The stream is flushed because it may buffer; toText reads its string right after replay
        // returns.
        m_out.flush();
    }

private:
    QTextStream &m_out;
};

// Keeps one JSON document open across the calls. begin opens the top object and "parts"; each
// beginPart, beginEpisode and beginScene opens an object and its child array; the matching end
// call closes both. The calls must therefore pair up exactly as inspect and replay make them.
class JsonAuditWriter : public ProjectAudit::Sink
{
public:
    explicit JsonAuditWriter(QTextStream &out) : m_json(out) {}

    void begin(const ProjectAudit::Header &h) override
    {
        m_json.beginObject();
        m_json.value("project", h.project);
        m_json.beginObject("work");
        m_json.value("title", h.title);
        m_json.value("authors", h.authors);
        m_json.value("info", h.info);
        m_json.value("copyright", h.copyright);
        m_json.value("date", h.date);
        m_json.endObject();
        m_json.value("selected", h.selected);
        m_json.beginArray("parts");
    }
    void beginPart(const QString &name) override
    {
        m_json.beginObject();
        m_json.value("name", name);
        m_json.beginArray("episodes");
    }
    void endPart() override
    {
        m_json.endArray();
        m_json.endObject();
    }
    void beginEpisode(const QString &name) override
    {
        m_json.beginObject();
        m_json.value("name", name);
        m_json.beginArray("scenes");
    }
    void endEpisode() override
    {
        m_json.endArray();
        m_json.endObject();
    }
    void beginScene(const ProjectAudit::Scene &s) override
    {
        m_json.beginObject();
        m_json.value("name", s.name);
        m_json.value("file", s.file);
        // rows and frameCount are written even for a shared scene, whose frames array stays empty.
        m_json.value("rows", s.rows);
        m_json.value("frameCount", s.frameCount);
        if (!s.sameFileAs.isEmpty())
            m_json.value("sameFileAs", s.sameFileAs);
        m_json.beginArray("frames");
    }
    void frame(const ProjectAudit::Frame &f) override
    {
        m_json.beginObject();
        m_json.value("index", f.index);
        m_json.value("picture", f.picture);
        m_json.value("duration", f.duration);
        m_json.value("text", f.text);
        m_json.endObject();
    }
    void endScene() override
    {
        m_json.endArray();
        m_json.endObject();
    }
    void end(const QVector<ProjectAudit::Problem> &problems) override
    {
        m_json.endArray(); // parts
        m_json.beginArray("problems");
        for (const ProjectAudit::Problem &p : problems) {
            m_json.beginObject();
            m_json.value("kind", p.kind);
            // An empty file is written as an empty string, not left out as the text form does.
            m_json.value("file", p.file);
            m_json.value("message", p.message);
            m_json.endObject();
        }
        m_json.endArray();
        m_json.endObject(); // the document's end hands it all to the stream
    }

private:
    JsonWriter m_json;
};

// Sends a stored Report through a sink in the same order inspect uses. As a result, toText prints
// what textWriter prints during inspect. The Report is passed to begin as its Header part.
void replay(const ProjectAudit::Report &report, ProjectAudit::Sink &sink)
{
    sink.begin(report);
    for (const ProjectAudit::Part &part : report.parts) {
        sink.beginPart(part.name);
        for (const ProjectAudit::Episode &episode : part.episodes) {
            sink.beginEpisode(episode.name);
            for (const ProjectAudit::Scene &scene : episode.scenes) {
                sink.beginScene(scene);
                for (const ProjectAudit::Frame &frame : scene.frames)
                    sink.frame(frame);
                sink.endScene();
            }
            sink.endEpisode();
        }
        sink.endPart();
    }
    sink.end(report.problems);
}

} // namespace

// The returned sink writes to `out` by reference, so the stream must outlive it.
std::unique_ptr<ProjectAudit::Sink> ProjectAudit::textWriter(QTextStream &out)
{
    return std::make_unique<TextWriter>(out);
}

std::unique_ptr<ProjectAudit::Sink> ProjectAudit::jsonWriter(QTextStream &out)
{
    return std::make_unique<JsonAuditWriter>(out);
}

QString ProjectAudit::Report::toText() const
{
    QString text;
    // The stream writes into `text`. The writer's end flushes it, so the string is complete once
    // replay returns.
    QTextStream out(&text);
    TextWriter writer(out);
    replay(*this, writer);
    return text;
}

// Built in memory rather than through JsonWriter. QJsonObject keeps its keys sorted, so key order
// can differ from jsonWriter's output although the same keys appear.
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
                QJsonObject sceneJson{{QStringLiteral("name"), scene.name},
                                      {QStringLiteral("file"), scene.file},
                                      {QStringLiteral("rows"), scene.rows},
                                      {QStringLiteral("frameCount"), scene.frameCount},
                                      {QStringLiteral("frames"), framesJson}};
                // sameFileAs is added only when it is set, as in the streamed writer.
                if (!scene.sameFileAs.isEmpty())
                    sceneJson.insert(QStringLiteral("sameFileAs"), scene.sameFileAs);
                scenesJson.append(sceneJson);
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
