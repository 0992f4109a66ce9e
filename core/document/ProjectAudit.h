#pragma once

#include <QJsonObject>
#include <QString>
#include <QVector>

// Reads a project file and every scene grid file it names, without opening
// anything for editing, and lists what it finds together with the problems a
// user would want to know about (missing files, damaged durations, leftover
// working copies, unsafe names).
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
        QString kind; // missing-scene-file, not-a-scene-file, unreadable, bad-duration,
                      // missing-picture, missing-thumbnail, working-copy, unsafe-file-name
        QString file;
        QString message;
    };
    struct Report
    {
        QString project;
        QString title, authors, info, copyright;
        QString date; // ISO yyyy-MM-dd
        int selected = 0;
        QVector<Part> parts;
        QVector<Problem> problems;

        QJsonObject toJson() const;
        QString toText() const;
    };

    // Throws Failure when the file cannot be read or is not a project file.
    static Report inspect(const QString &projectFilePath);
};
