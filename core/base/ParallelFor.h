#pragma once

#include <functional>

// Runs `work(i)` for every i from 0 to count − 1 on up to `threads` threads
// (the calling thread among them), each taking the next index as it becomes
// free, and returns when all are done. For independent pieces of one job,
// such as reading the scene files of a project: the results go into slots
// by index, so their order never depends on which thread was quicker.
//
// `work` must not throw; a caller whose work can fail keeps each failure
// beside its result.
void parallelFor(int count, int threads, const std::function<void(int)> &work);
