#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Median time of `work` in nanoseconds over `runs` goes, with `prepare` run
// untimed before each go. Medians keep one disturbed run from moving a figure.
inline double medianNanoseconds(int runs, const std::function<void()> &work,
                                const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
