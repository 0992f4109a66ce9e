#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads taking jobs from a short queue. The queue holds at most
// `capacity` jobs, so a fast producer waits instead of piling up images in
// memory. The first job that throws stops the pool: the jobs still queued
// are dropped and its message is kept for the run to report.
//
// The producer never blocks without looking up: while it waits, it calls the
// `whileWaiting` function it passes (the program lets its event loop run
// there, the command line checks for Ctrl+C).
class WorkerPool
{
public:
    // What the jobs mostly do: compute, or wait for the disk to flush files.
    enum class Work { Processor, DiskWaits };

    // For processor work, `threads` 0 means one per core, and there are never
    // more threads than cores. Jobs that mostly wait for the disk are given
    // the threads asked for (at least one): the more flushes are in flight,
    // the better the disk orders them.
    WorkerPool(int threads, int capacity, Work work = Work::Processor);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    int threadCount() const { return int(m_threads.size()); }

    // Queues `job`, waiting for room. Returns false, without queueing, once
    // the pool has failed or been cancelled.
    bool submit(std::function<void()> job, const std::function<void()> &whileWaiting = {});

    // Waits until every queued and running job is done.
    void finish(const std::function<void()> &whileWaiting = {});

    // Drops the queued jobs; running ones complete.
    void cancel();

    bool failed() const;
    QString failure() const;

    static int defaultThreadCount();
    // The threads a pool asked for `requested` threads runs.
    static int threadCountFor(int requested);

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_progress;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    int m_capacity;
    int m_running = 0;
    bool m_stopping = false;
    bool m_cancelled = false;
    QString m_failure;
    bool m_failed = false;
};
