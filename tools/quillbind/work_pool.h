// Running independent jobs on the machine's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace quillbind {

// The cores this process may run on (at least 1). Counts the CPU affinity
// mask, so a tool pinned to one core starts no extra threads.
unsigned HardwareThreads();

// Runs job(0) .. job(count - 1), each once, on up to `threads` threads, the
// calling thread among them: with one thread, or one job, no thread is
// started. Jobs are taken in increasing order, so a job may wait for the
// result of a job with a smaller index. The first exception a job throws is
// rethrown here once every started job has ended.
void RunOnThreads(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t)>& job);

}  // namespace quillbind
