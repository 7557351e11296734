#include "platform/thread_slices.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#include "platform/thread_slices_test_support.h"

namespace platform {

namespace {

// A worker started by the loop inherits the loop's short slice; it must give
// it back, or the loop no longer takes the core from it at once. On threads of
// their own, so the test's keeps its settings.
TEST(ThreadSlicesTest, AWorkerStartedByTheLoopGoesBackToTheDefaultSliceNiced) {
  std::thread([] {
    const Sched_Attr plain = Own_Sched_Attr();
    Take_Short_Slice();
    const Sched_Attr loop = Own_Sched_Attr();
    EXPECT_EQ(loop.nice, plain.nice);
    std::thread([&] {
      Yield_To_The_Loop(10);
      const Sched_Attr worker = Own_Sched_Attr();
      EXPECT_EQ(worker.nice, 10);
      EXPECT_EQ(worker.policy, static_cast<std::uint32_t>(SCHED_OTHER));
      // A kernel that reports slices (from 6.12 on): the default one, longer.
      if (loop.runtime != 0) {
        EXPECT_GT(worker.runtime, loop.runtime);
      }
    }).join();
    if (plain.runtime != 0) {
      EXPECT_EQ(loop.runtime, 100'000u);
    }
  }).join();
}

}  // namespace

}  // namespace platform
