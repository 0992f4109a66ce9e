#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

class QThread;

// Runs one long piece of work (a batch of pictures, a screenplay made into a
// project) on a thread of its own, so the window's event loop keeps running.
// The work reports how far it got through report(), from any of its threads;
// the reports reach the owner's thread queued and in order, and `finished`
// comes after all of them. The work looks at stopToken() and ends early once
// it is set.
class BackgroundWork : public QObject
{
    Q_OBJECT
public:
    using Work = std::function<void(BackgroundWork &run)>;

    explicit BackgroundWork(QObject *parent = nullptr);
    // Stops a run still going and waits for it, without `finished`.
    ~BackgroundWork() override;

    // Starts `work`; one run at a time. An exception `work` throws ends the
    // run with its text as failure().
    void start(Work work);
    bool isRunning() const { return m_thread != nullptr; }

    // The cancel token: safe from any thread.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }
    const std::atomic<bool> &stopToken() const { return m_stop; }

    // From the work: `done` of `total` steps are done.
    void report(int done, int total) { Q_EMIT progressed(done, total); }

    // Stops the run, waits for its thread and delivers `finished` now.
    void stopAndWait();

    // Whether the last run ended by an exception, and its text.
    bool failed() const { return m_failed; }
    const QString &failure() const { return m_failure; }

Q_SIGNALS:
    void progressed(int done, int total);
    void finished();

private:
    void deliver();

    QThread *m_thread = nullptr;
    quint64 m_runNumber = 0;
    std::atomic<bool> m_stop{false};
    bool m_failed = false; // these two written by the run's thread, read after it ended
    QString m_failure;
};
