#include "output/OutputWorker.h"

#include "base/Guard.h"

#include <QThread>

namespace {

// What the run's thread reports, turned into the worker's signals. The
// written count is sent only when it changed: the writers' waits call in
// far more often than files appear.
class ThreadProgress : public ExportProgress
{
public:
    explicit ThreadProgress(OutputWorker &worker) : m_worker(worker) {}

    void sceneStarted(const ExportScene &, int steps) override { Q_EMIT m_worker.sceneStarted(steps); }
    void stepDone(int step) override { Q_EMIT m_worker.stepDone(step); }
    void written(qint64 count, qint64 total) override
    {
        if (count == m_lastWritten)
            return;
        m_lastWritten = count;
        Q_EMIT m_worker.written(count, total);
    }
    bool stopRequested() override { return m_worker.stopRequested(); }

private:
    OutputWorker &m_worker;
    qint64 m_lastWritten = -1;
};

} // namespace

OutputWorker::OutputWorker(QObject *parent) : QObject(parent) {}

OutputWorker::~OutputWorker()
{
    if (!m_thread)
        return;
    requestStop();
    m_thread->wait();
    delete m_thread;
}

void OutputWorker::start(Work work)
{
    if (m_thread)
        return;
    m_stop.store(false);
    m_outcome = ExportOutcome();
    m_thread = QThread::create([this, work = std::move(work)] {
        ThreadProgress progress(*this);
        try {
            m_outcome = work(progress);
        } catch (...) {
            m_outcome = ExportOutcome();
            m_outcome.status = ExportOutcome::Status::Failed;
            m_outcome.failure = currentErrorText();
        }
    });
    // Queued behind every report the run sent before it ended. A run that
    // stopAndWait already delivered leaves this call behind; its number
    // keeps it from ending a later run.
    const quint64 run = ++m_runNumber;
    connect(
        m_thread, &QThread::finished, this,
        [this, run] {
            if (run == m_runNumber)
                deliver();
        },
        Qt::QueuedConnection);
    m_thread->start();
}

void OutputWorker::stopAndWait()
{
    if (!m_thread)
        return;
    requestStop();
    m_thread->wait();
    deliver();
}

void OutputWorker::deliver()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    Q_EMIT finished(m_outcome);
}
