/*
 * Runs jobs on a fixed set of threads fed from a bounded deque, all guarded by one mutex. submit
 * blocks while the queue is full and finish blocks until the queue is empty and nothing runs; both
 * wake at least every 15 ms to call the producer's whileWaiting. Workers signal m_progress
 * whenever they take or finish a job. The first exception sets m_failed, keeps its text and drops
 * the queue, after which submit refuses.
 */
#include "output/WorkerPool.h"

#include "base/Guard.h"

#include <QThread>

#include <chrono>

namespace {
// How often a waiting producer looks up.
constexpr std::chrono::milliseconds LookUpInterval(15);
} // namespace

int WorkerPool::defaultThreadCount()
{
    return std::max(1, QThread::idealThreadCount());
}

int WorkerPool::threadCountFor(int requested)
{
    // More threads than cores only add images in memory, not speed.
    return requested > 0 ? std::min(requested, defaultThreadCount()) : defaultThreadCount();
}

WorkerPool::WorkerPool(int threads, int capacity, Work work) : m_capacity(std::max(1, capacity))
{
    // Disk-bound pools are not capped by the core count: asking for 8 threads on 4 cores gives 8,
    // where processor work would get 4.
    const int count = work == Work::Processor ? threadCountFor(threads) : std::max(1, threads);
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Queued jobs are dropped, not run; a worker that is inside a job finishes it before it
        // sees m_stopping and returns.
        m_queue.clear();
    }
    m_workAvailable.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

bool WorkerPool::submit(std::function<void()> job, const std::function<void()> &whileWaiting)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_failed && !m_cancelled && int(m_queue.size()) >= m_capacity) {
        if (whileWaiting) {
            // The lock is released around the callback so workers can take and finish jobs
            // meanwhile, and so the callback can call cancel without deadlocking on m_mutex.
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        // The timeout makes the loop call whileWaiting again even when no worker signals.
        m_progress.wait_for(lock, LookUpInterval);
    }
    if (m_failed || m_cancelled)
        return false;
    m_queue.push_back(std::move(job));
    lock.unlock();
    m_workAvailable.notify_one();
    return true;
}

void WorkerPool::finish(const std::function<void()> &whileWaiting)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // After a failure or cancel the queue is already empty, so this only waits for the jobs still
    // running.
    while (!m_queue.empty() || m_running > 0) {
        if (whileWaiting) {
            lock.unlock();
            whileWaiting();
            lock.lock();
        }
        m_progress.wait_for(lock, LookUpInterval);
    }
}

void WorkerPool::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    m_queue.clear();
    m_progress.notify_all();
}

bool WorkerPool::failed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

QString WorkerPool::failure() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

void WorkerPool::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_workAvailable.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running;
        lock.unlock();
        // Taking a job frees a queue slot, which a submit blocked on a full queue is waiting for.
        m_progress.notify_all();
        QString error;
        try {
            job();
        } catch (...) {
            error = currentErrorText();
        }
        job = nullptr; // its images are freed before the lock is taken again
        lock.lock();
        --m_running;
        // Only the first error is kept; jobs that were already running and fail later leave
        // m_failure unchanged.
        if (!error.isNull() && !m_failed) {
            m_failed = true;
            m_failure = error;
            m_queue.clear();
        }
        m_progress.notify_all();
    }
}
