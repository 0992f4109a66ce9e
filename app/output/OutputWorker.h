#pragma once

#include "output/ExportProgress.h"

#include <QObject>
#include <atomic>
#include <functional>

class QThread;

// Runs one print or export on a thread of its own, so the window's event
// loop keeps running while pages and frames are composed and written. The
// run reports through the signals below, which reach the owner's thread
// queued and in order; `finished` comes after all of them. The run stops
// when it next polls after requestStop().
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
    bool isRunning() const { return m_thread != nullptr; }

    // The cancel token: safe from any thread.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }

    // Stops the run, waits for its thread and delivers `finished` now.
    void stopAndWait();

Q_SIGNALS:
    void sceneStarted(int steps);
    void stepDone(int step);
    void written(qint64 count, qint64 total);
    void finished(const ExportOutcome &outcome);

private:
    void deliver();

    QThread *m_thread = nullptr;
    quint64 m_runNumber = 0;
    std::atomic<bool> m_stop{false};
    ExportOutcome m_outcome; // written by the run's thread, read after it ended
};
