/*
 * Shares out the indices through one atomic counter that the caller and up to threads − 1 helper
 * threads each read and advance until it passes count, then joins the helpers. For example,
 * threads 8 and count 3 start two helpers; threads or count of 1 or less start none.
 */
#include "base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void parallelFor(int count, int threads, const std::function<void(int)> &work)
{
    std::atomic<int> next{0};
    const auto takeWork = [&] {
        for (int i = next++; i < count; i = next++)
            work(i);
    };
    // No more threads than pieces: a short job starts none.
    const int helpers = std::max(0, std::min(threads, count) - 1);
    std::vector<std::thread> started;
    started.reserve(size_t(helpers));
    for (int t = 0; t < helpers; ++t)
        started.emplace_back(takeWork);
    takeWork();
    for (std::thread &thread : started)
        thread.join();
}
