#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

class ProjectTree;

// How long the film runs: each scene's time as the sum of its frames'
// durations, the totals per episode and part, and the film's total, from the
// saved files only (edits not saved yet do not count).
//
// A duration "S,FF" is S seconds and FF film frames, so times are counted in
// video frames at the frames-per-second setting and shown as seconds and
// frames again, the frames carried into seconds: at 24 fps, 2,12 + 2,21 +
// 0,20 is 149 frames, shown as 6,05. Whole frames add up exactly, however
// many scenes a film has.
class FilmTimeReport
{
    Q_DECLARE_TR_FUNCTIONS(FilmTimeReport)

public:
    struct Scene
    {
        QString name;
        QString file;
        qint64 frames = 0;
        bool fileMissing = false; // counts 0; not an error
        bool failed = false;      // a message was given; the time is the sum up to the failure
    };
    struct Episode
    {
        QString name;
        qint64 frames = 0;
        QVector<Scene> scenes;
    };
    struct Part
    {
        QString name;
        qint64 frames = 0;
        QVector<Episode> episodes;
    };

    enum class Source {
        Project,     // a project file was reported (possibly with failures)
        NoProject,   // no such file, or not a project file: an empty report, no message
        Unreadable,  // the project file could not be read: an empty report and a message
    };

    Source source = Source::NoProject;
    int framesPerSecond = 24;
    QVector<Part> parts;
    qint64 frames = 0;
    // What the user is told, in order, each with its prefix.
    QStringList messages;

    // The report for the tree, with scene files from `framesFolder`. A
    // frame rate below 1 counts as 1.
    static FilmTimeReport forTree(const ProjectTree &tree, const QString &framesFolder, int framesPerSecond);
    // The report for a project file on disk.
    static FilmTimeReport forProjectFile(const QString &projectFile, const QString &framesFolder,
                                         int framesPerSecond);

    struct SceneTime
    {
        qint64 frames = 0;
        bool fileMissing = false;
        QString failure; // the error text; empty when the whole scene was counted
    };
    // One scene file's time in video frames. A missing file counts 0. On a
    // file that cannot be read, or a duration that is no "S,FF", the failure
    // is set and the time is the sum of the frames before it. A frame without
    // a duration counts 0.
    static SceneTime sceneTime(const QString &framesFolder, const QString &file, int framesPerSecond);

    // The report as the window shows it, one string per line.
    QStringList lines(QChar decimalSeparator) const;
    // Parts, episodes and scenes, and the film: each with its time as shown
    // ("time"), in video frames ("frames") and in seconds ("seconds"); the
    // frame rate and the messages.
    QJsonObject toJson(QChar decimalSeparator) const;

    // `frames` video frames as seconds and frames: 149 at 24 fps → "6,05".
    static QString formatFrames(qint64 frames, int framesPerSecond, QChar decimalSeparator);

    static QString sceneFailurePrefix() { return tr("Подсчёт времени, сбой: \r"); }
    static QString loadFailurePrefix() { return tr("Загрузка подсчёта времени, сбой: \r"); }
    static QString openFailurePrefix() { return tr("Подсчёт времени сцены, сбой: \r"); }
};
