/*
 * Counts usable cores and spreads numbered jobs over threads that pull indices from one shared
 * counter.
 */
#include "work_pool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillbind {

unsigned HardwareThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnThreads(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::exception_ptr first_error;
  std::mutex error_mutex;

  auto work = [&] {
    for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      try {
        job(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(error_mutex);
        if (!first_error) first_error = std::current_exception();
      }
    }
  };

  // The caller works too, so one thread fewer is started: 10 jobs on 4 threads start 3 helpers, 0
  // jobs start none, and a threads value of 0 counts as 1.
  const std::size_t helpers =
      std::min<std::size_t>(count, std::max(1u, threads)) - (count > 0 ? 1 : 0);
  std::vector<std::jthread> pool;
  pool.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) pool.emplace_back(work);
  work();
  pool.clear();  // joins
  if (first_error) std::rethrow_exception(first_error);
}

}  // namespace quillbind
