#include "output/OutputWorker.h"

#include "widgets/BackgroundWork.h"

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

OutputWorker::OutputWorker(QObject *parent) : QObject(parent), m_run(std::make_unique<BackgroundWork>())
{
    connect(m_run.get(), &BackgroundWork::finished, this, &OutputWorker::deliver);
}

OutputWorker::~OutputWorker()
{
    // Stops and waits for a run still going, before anything it writes to
    // is gone and without `finished`.
    m_run.reset();
}

bool OutputWorker::isRunning() const
{
    return m_run->isRunning();
}

void OutputWorker::requestStop()
{
    m_run->requestStop();
}

bool OutputWorker::stopRequested() const
{
    return m_run->stopRequested();
}

void OutputWorker::start(Work work)
{
    if (m_run->isRunning())
        return;
    m_outcome = ExportOutcome();
    m_run->start([this, work = std::move(work)](BackgroundWork &) {
        ThreadProgress progress(*this);
        m_outcome = work(progress);
    });
}

void OutputWorker::stopAndWait()
{
    m_run->stopAndWait();
}

void OutputWorker::deliver()
{
    // An exception the work threw ends the run as failed, with its text.
    if (m_run->failed()) {
        m_outcome = ExportOutcome();
        m_outcome.status = ExportOutcome::Status::Failed;
        m_outcome.failure = m_run->failure();
    }
    Q_EMIT finished(m_outcome);
}
