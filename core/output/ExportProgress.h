#pragma once

#include <QString>
#include <QStringList>

struct ExportScene;

// How a running print or export reports and is stopped. The program runs
// it on a worker thread and passes the reports to its window as queued
// signals; the command line prints a progress line and watches for Ctrl+C.
// Every call comes from the thread that started the run.
class ExportProgress
{
public:
    virtual ~ExportProgress() = default;

    // A scene begins; it has `steps` pages or storyboard frames.
    virtual void sceneStarted(const ExportScene &scene, int steps) { Q_UNUSED(scene) Q_UNUSED(steps) }
    // `step` (from 1) of the scene's steps is composed.
    virtual void stepDone(int step) { Q_UNUSED(step) }
    // Images (or pages) written so far, of `total` in the run (0: unknown).
    virtual void written(qint64 count, qint64 total) { Q_UNUSED(count) Q_UNUSED(total) }
    // Called between cells and while waiting for the writers.
    virtual void idle() {}
    // Polled once per page or storyboard frame: true stops the run.
    virtual bool stopRequested() { return false; }
};

// How a run ended.
struct ExportOutcome
{
    enum class Status { Done, Stopped, Failed };
    Status status = Status::Done;
    qint64 written = 0; // images, pages or sheets written
    QString failure;    // the reason, for Failed
    // Things the user should know that did not stop the run: missing
    // pictures, durations that are no numbers, scene files that could not be
    // read.
    QStringList problems;
};
