#include "platform/thread_slices.h"

#include <cstdint>
#include <thread>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {

namespace {

// The kernel's sched_attr as sched_getattr fills it.
struct Attr {
  std::uint32_t size;
  std::uint32_t policy;
  std::uint64_t flags;
  std::int32_t nice;
  std::uint32_t priority;
  std::uint64_t runtime;
  std::uint64_t deadline, period;
  std::uint32_t utilMin, utilMax;
};

Attr Own_Attr() {
  Attr a{};
  EXPECT_EQ(syscall(SYS_sched_getattr, 0, &a, sizeof a, 0), 0);
  return a;
}

// A worker started by the loop inherits the loop's short slice; it must give
// it back, or the loop no longer takes the core from it at once. On threads of
// their own, so the test's keeps its settings.
TEST(ThreadSlicesTest, AWorkerStartedByTheLoopGoesBackToTheDefaultSliceNiced) {
  std::thread([] {
    const Attr plain = Own_Attr();
    Take_Short_Slice();
    const Attr loop = Own_Attr();
    EXPECT_EQ(loop.nice, plain.nice);
    std::thread([&] {
      Yield_To_The_Loop(10);
      const Attr worker = Own_Attr();
      EXPECT_EQ(worker.nice, 10);
      EXPECT_EQ(worker.policy, static_cast<std::uint32_t>(SCHED_OTHER));
      // A kernel that reports slices (from 6.12 on): the default one, longer.
      if (loop.runtime != 0) EXPECT_GT(worker.runtime, loop.runtime);
    }).join();
    if (plain.runtime != 0) EXPECT_EQ(loop.runtime, 100'000u);
  }).join();
}

}  // namespace

}  // namespace platform
