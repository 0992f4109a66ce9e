#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

#include <memory>

class QTextStream;

// Reads a project file and every scene grid file it names, without opening
// anything for editing, and lists what it finds together with the problems a
// user would want to know about (missing files, damaged durations and cells,
// leftover working copies, unsafe names, links out of the project, one scene
// file named by two scenes).
//
// The inspection is handed over as it goes (Sink): only the scene being read
// is in memory, and each distinct scene file is read once, however many
// scenes name it.
class ProjectAudit
{
public:
    struct Frame
    {
        int index = 0; // row × 3 + column
        QString picture;
        QString duration;
        QString text;
    };
    struct Scene
    {
        QString name;
        QString file;
        int rows = 0;
        int frameCount = 0; // frames holding anything
        // The scene that named the same file first; its frames are listed
        // there, not again here.
        QString sameFileAs;
        QVector<Frame> frames;
    };
    struct Episode
    {
        QString name;
        QVector<Scene> scenes;
    };
    struct Part
    {
        QString name;
        QVector<Episode> episodes;
    };
    struct Problem
    {
        QString kind; // missing-scene-file, not-a-regular-file, not-a-scene-file, unreadable,
                      // bad-row-count, bad-cell, bad-duration, missing-picture, bad-picture,
                      // missing-thumbnail, bad-thumbnail, working-copy, unsafe-file-name, outside-project, shared-scene-file
        QString file;
        QString message;
    };
    struct Header
    {
        QString project;
        QString title, authors, info, copyright;
        QString date; // ISO yyyy-MM-dd
        int selected = 0;
    };
    struct Report : Header
    {
        QVector<Part> parts;
        QVector<Problem> problems;

        QJsonObject toJson() const;
        QString toText() const;
    };

    // Receives the inspection in document order: begin, then parts holding
    // episodes holding scenes holding frames, then end with the problems.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void begin(const Header &header) = 0;
        virtual void beginPart(const QString &name) = 0;
        virtual void endPart() = 0;
        virtual void beginEpisode(const QString &name) = 0;
        virtual void endEpisode() = 0;
        // `scene.frames` is empty here; the frames follow one by one.
        virtual void beginScene(const Scene &scene) = 0;
        virtual void frame(const Frame &frame) = 0;
        virtual void endScene() = 0;
        virtual void end(const QVector<Problem> &problems) = 0;
    };

    // Returns the number of problems found. Throws Failure, before anything
    // reaches the sink, when the file cannot be read or is not a project file.
    static int inspect(const QString &projectFilePath, Sink &sink);
    // The whole inspection in memory; for small projects and tests.
    static Report inspect(const QString &projectFilePath);

    // Sinks that print as they receive: the people's text and JSON.
    static std::unique_ptr<Sink> textWriter(QTextStream &out);
    static std::unique_ptr<Sink> jsonWriter(QTextStream &out);
};
