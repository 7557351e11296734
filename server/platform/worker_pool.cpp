#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include "base/error_guard.h"
#include "platform/event_loop.h"
#include "platform/thread_slices.h"

namespace platform {

namespace {

// Argon2 is bound by memory bandwidth more than by the cores: measured with
// 100 logons at once on 8 cores, 4 workers verify nearly as many passwords a
// second as 7 (each hash slows as more run beside it), and leave the loop's
// core and the memory bus quiet enough that no player waits more than a few
// milliseconds. Half the cores, then.
std::size_t ThreadsToStart() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores / 2, 2, 8);
}

constexpr int kWorkerNice = 10;

struct Job {
  std::function<void()> work;
  std::function<void()> done;
};

class Pool {
 public:
  void Submit(Job job) {
    outstanding_.fetch_add(1);
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) Start();
      queue_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  void Start_Now() {
    std::lock_guard lock(mutex_);
    if (threads_.empty()) Start();
  }

  std::size_t Outstanding() const { return outstanding_.load(); }

  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return threads_.empty() ? ThreadsToStart() : threads_.size();
  }

  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  void Start() {
    for (std::size_t i = 0; i < ThreadsToStart(); ++i) threads_.emplace_back([this] { Run(); });
  }

  void Run() {
    // Password work fills every core it is given; the loop must still get a
    // core the moment a message arrives, or every player waits on a logon
    // wave or a run of password changes. The worker keeps the default slice
    // (the loop that started it has the shortest) so the loop takes the core
    // from it at once, and is niced so it leaves the loop most of the time.
    // Not the idle class nor the lowest nice: on a busy machine that starves
    // logons for seconds.
    Yield_To_The_Loop(kWorkerNice);
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      std::string failure;
      try {
        job.work();
      } catch (...) {
        failure = CurrentErrorDescription();
      }
      asio::post(EventLoop(), [this, done = std::move(job.done), failure = std::move(failure)] {
        outstanding_.fetch_sub(1);
        if (!failure.empty()) LogErrorLine("Error_Worker : " + failure);
        if (done) done();
      });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::thread> threads_;
  std::atomic<std::size_t> outstanding_{0};
  bool stopping_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void Submit_Work(std::function<void()> work, std::function<void()> done) {
  ThePool().Submit(Job{std::move(work), std::move(done)});
}

void Start_Workers() { ThePool().Start_Now(); }

std::size_t Work_Outstanding() { return ThePool().Outstanding(); }

std::size_t Worker_Count() { return ThePool().Count(); }

}  // namespace platform
