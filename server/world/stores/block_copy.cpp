#include "world/stores/block_copy.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A piece takes a helper a few tens of microseconds: small enough that the
// caller rarely waits on one a helper has begun, large enough that claiming
// it costs nothing beside the copy.
constexpr std::size_t kPiece = std::size_t{1} << 20;

struct Piece {
  const std::uint8_t* From;
  std::uint8_t* To;
  std::size_t Size;
};

// One call's pieces. Shared with the helpers: one that wakes after the call
// has returned finds every piece claimed and touches nothing else.
struct Job {
  std::vector<Piece> Pieces;
  std::atomic<std::size_t> Next{0};
  std::atomic<std::size_t> Done{0};

  void Work() {
    for (std::size_t i = Next.fetch_add(1, std::memory_order_relaxed); i < Pieces.size();
         i = Next.fetch_add(1, std::memory_order_relaxed)) {
      std::memcpy(Pieces[i].To, Pieces[i].From, Pieces[i].Size);
      Done.fetch_add(1, std::memory_order_release);
    }
  }
};

class Helpers {
 public:
  Helpers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned count = std::min(3u, cores - 1);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this](std::stop_token stop) { Run(stop); });
  }
  ~Helpers() {
    {
      // Under the lock, so that no helper is between its check and its wait.
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& t : threads_) t.request_stop();
    }
    wake_.notify_all();
  }
  std::size_t Count() const { return threads_.size(); }

  void Start(const std::shared_ptr<Job>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      ++generation_;
    }
    wake_.notify_all();
  }

 private:
  void Run(const std::stop_token& stop) {
    std::uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop.stop_requested() || generation_ != seen; });
        if (stop.stop_requested()) return;
        seen = generation_;
        job = job_;
      }
      if (job) job->Work();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<Job> job_;
  std::uint64_t generation_ = 0;
  std::vector<std::jthread> threads_;  // last: stopped and joined first
};

Helpers& The_Helpers() {
  static Helpers helpers;
  return helpers;
}

}  // namespace

void Start_Copy_Helpers() { The_Helpers(); }

void Copy_Blocks(const std::vector<BlockCopy>& copies) {
  auto job = std::make_shared<Job>();
  for (const BlockCopy& c : copies) {
    for (std::size_t at = 0; at < c.From.size(); at += kPiece) {
      job->Pieces.push_back({c.From.data() + at, c.To + at, std::min(kPiece, c.From.size() - at)});
    }
  }
  if (job->Pieces.size() > 1 && The_Helpers().Count() > 0) The_Helpers().Start(job);
  job->Work();
  // Pieces a helper has begun: each is a short copy.
  while (job->Done.load(std::memory_order_acquire) < job->Pieces.size()) std::this_thread::yield();
}
