#pragma once

#include "output/ExportProgress.h"

#include <QObject>
#include <functional>
#include <memory>

class BackgroundWork;

// Runs one print or export on a thread of its own (a BackgroundWork), so the
// window's event loop keeps running while pages and frames are composed and
// written. The run reports through the signals below, which reach the
// owner's thread queued and in order; `finished` comes after all of them.
// The run stops when it next polls after requestStop().
class OutputWorker : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<ExportOutcome(ExportProgress &progress)>;

    explicit OutputWorker(QObject *parent = nullptr);
    // Stops a run still going and waits for it, without `finished`.
    ~OutputWorker() override;

    // Starts `work`; one run at a time. An exception `work` throws ends the
    // run as Failed, with the exception's text as the failure.
    void start(Work work);
    bool isRunning() const;

    // The cancel token: safe from any thread.
    void requestStop();
    bool stopRequested() const;

    // Stops the run, waits for its thread and delivers `finished` now.
    void stopAndWait();

Q_SIGNALS:
    void sceneStarted(int steps);
    void stepDone(int step);
    void written(qint64 count, qint64 total);
    void finished(const ExportOutcome &outcome);

private:
    void deliver();

    ExportOutcome m_outcome; // written by the run's thread, read after it ended
    std::unique_ptr<BackgroundWork> m_run;
};
