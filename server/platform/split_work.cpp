#include "platform/split_work.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// About a tenth of a millisecond of pauses before a waiting part yields its core.
constexpr int kSpins = 2048;

// The cores this process may run on: a server pinned to a few cores (or given
// a share of a larger machine) must not start threads for the others, which
// would only take turns with the loop on the cores it has.
unsigned Usable_Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(std::thread::hardware_concurrency(), 1U);
}

// Three helpers and the loop's own thread: the passes' layers are a few
// megabytes each, so memory bandwidth, not cores, soon bounds them, and the
// machine keeps cores free for the password workers and the rest.
std::size_t HelpersToStart() {
  const unsigned cores = Usable_Cores();
  return cores <= 1 ? 0 : std::min<std::size_t>(cores - 1, 3);
}

class Splitter {
 public:
  Splitter() {
    for (std::size_t i = 0; i < HelpersToStart(); ++i) threads_.emplace_back([this] { Help(); });
  }
  ~Splitter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  std::size_t Helpers() const { return threads_.size(); }

  void Run(std::size_t parts, void (*run)(void*, std::size_t), void* context) {
    if (threads_.empty()) {
      for (std::size_t k = 0; k < parts; ++k) run(context, k);
      return;
    }
    std::uint64_t round = 0;
    {
      std::lock_guard lock(mutex_);
      run_ = run;
      context_ = context;
      parts_ = parts;
      done_ = 0;
      round = ++round_;
      next_.store((round & 0xFFFFFFFFu) << 32);
    }
    wake_.notify_all();
    const std::size_t mine = Take(round, run, context, parts);
    std::unique_lock lock(mutex_);
    done_ += mine;
    // Every part done and no helper still looking for one: the next round
    // may reset the counter.
    finished_.wait(lock, [&] { return done_ == parts_ && inside_ == 0; });
  }

 private:
  // Parts of the round until none is left; the number taken. The counter
  // carries its round in its high half: a helper that took up a round just
  // as it ended finds the next round's counter there and takes nothing of it
  // (its copy of the round's work is gone with the round).
  std::size_t Take(std::uint64_t round, void (*run)(void*, std::size_t), void* context, std::size_t parts) {
    std::size_t taken = 0;
    for (;;) {
      std::uint64_t at = next_.load();
      std::size_t k = 0;
      do {
        if (at >> 32 != (round & 0xFFFFFFFFu)) return taken;
        k = static_cast<std::size_t>(at & 0xFFFFFFFFu);
        if (k >= parts) return taken;
      } while (!next_.compare_exchange_weak(at, at + 1));
      run(context, k);
      ++taken;
    }
  }

  void Help() {
    std::uint64_t seen = 0;
    for (;;) {
      void (*run)(void*, std::size_t) = nullptr;
      void* context = nullptr;
      std::size_t parts = 0;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        run = run_;
        context = context_;
        parts = parts_;
        ++inside_;
      }
      const std::size_t taken = Take(seen, run, context, parts);
      std::lock_guard lock(mutex_);
      done_ += taken;
      --inside_;
      if (done_ == parts_ && inside_ == 0) finished_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::thread> threads_;
  void (*run_)(void*, std::size_t) = nullptr;
  void* context_ = nullptr;
  std::size_t parts_ = 0;
  std::atomic<std::uint64_t> next_{0};  // the round (low 32 bits of it) above, the next part below
  std::size_t done_ = 0;
  std::size_t inside_ = 0;  // helpers between taking up a round and counting their parts
  std::uint64_t round_ = 0;
  bool stopping_ = false;
};

Splitter& The_Splitter() {
  static Splitter splitter;
  return splitter;
}

}  // namespace

std::size_t Split_Helpers() { return The_Splitter().Helpers(); }

bool Split_Cores_Spare() {
  const std::size_t helpers = Split_Helpers();
  if (helpers == 0) return false;
  double load = 0;
  if (getloadavg(&load, 1) != 1) return false;
  // Against the cores this process may run on: a server pinned to two cores
  // of a quiet larger machine has no core to spare either.
  return load + static_cast<double>(helpers + 1) <= static_cast<double>(Usable_Cores());
}

std::vector<std::pair<std::size_t, std::size_t>> Split_Stretches(std::size_t count, std::size_t align) {
  // A few stretches a thread, so that a thread the machine holds back
  // leaves its share to the others instead of keeping the caller waiting.
  const std::size_t threads = 4 * (Split_Helpers() + 1);
  align = std::max<std::size_t>(align, 1);
  std::size_t chunk = (count + threads - 1) / threads;
  chunk = std::max((chunk + align - 1) / align * align, align);
  std::vector<std::pair<std::size_t, std::size_t>> stretches;
  for (std::size_t first = 0; first < count; first += chunk)
    stretches.emplace_back(first, std::min(first + chunk, count));
  return stretches;
}

void Split_Wait(const std::atomic<int>& done, int target) {
  for (int spin = 0; done.load(std::memory_order_acquire) < target; ++spin) {
    if (spin < kSpins) {
#if defined(__SSE2__)
      _mm_pause();
#endif
    } else {
      std::this_thread::yield();
    }
  }
}

void detail::Split_Run(std::size_t parts, void (*run)(void*, std::size_t), void* context) {
  The_Splitter().Run(parts, run, context);
}

}  // namespace platform
