#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

class ProjectTree;

// How long the film runs: each scene's time as the sum of its frames'
// durations, the totals per episode and part, and the film's total, from the
// saved files only (edits not saved yet do not count).
//
// Durations are read as plain decimal numbers and added as such: "2,05" is
// 2.05, and two frames of 0,20 make 0,4, never a carried-over second. Sums
// are kept in extended precision and shown with 15 significant digits, so
// 0,10 + 0,20 shows as 0,3.
class FilmTimeReport
{
public:
    struct Scene
    {
        QString name;
        QString file;
        long double seconds = 0;
        bool fileMissing = false; // counts 0; not an error
        bool failed = false;      // a message was given; the time is the sum up to the failure
    };
    struct Episode
    {
        QString name;
        long double seconds = 0;
        QVector<Scene> scenes;
    };
    struct Part
    {
        QString name;
        long double seconds = 0;
        QVector<Episode> episodes;
    };

    enum class Source {
        Project,     // a project file was reported (possibly with failures)
        NoProject,   // no such file, or not a project file: an empty report, no message
        Unreadable,  // the project file could not be read: an empty report and a message
    };

    Source source = Source::NoProject;
    QVector<Part> parts;
    long double seconds = 0;
    // What the user is told, in order, each with its prefix.
    QStringList messages;

    // The report for the tree, with scene files from `framesFolder`.
    static FilmTimeReport forTree(const ProjectTree &tree, const QString &framesFolder);
    // The report for a project file on disk.
    static FilmTimeReport forProjectFile(const QString &projectFile, const QString &framesFolder);

    struct SceneTime
    {
        long double seconds = 0;
        bool fileMissing = false;
        QString failure; // the error text; empty when the whole scene was counted
    };
    // One scene file's time. A missing file counts 0. On a file that cannot
    // be read, or a duration that is not a number, the failure is set and the
    // time is the sum of the frames before it. A frame without a duration
    // counts 0.
    static SceneTime sceneTime(const QString &framesFolder, const QString &file);

    // The report as the window shows it, one string per line.
    QStringList lines(QChar decimalSeparator) const;
    // Parts, episodes and scenes with their seconds, the film's total and the messages.
    QJsonObject toJson() const;

    // General format, up to 15 significant digits, no trailing zeros.
    static QString formatSeconds(long double seconds, QChar decimalSeparator);
    // The same rounding as a number, for JSON.
    static double roundedSeconds(long double seconds);

    static QString sceneFailurePrefix() { return QStringLiteral("Подсчёт времени, сбой: \r"); }
    static QString loadFailurePrefix() { return QStringLiteral("Загрузка подсчёта времени, сбой: \r"); }
    static QString openFailurePrefix() { return QStringLiteral("Подсчёт времени сцены, сбой: \r"); }
};
