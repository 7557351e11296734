#include "platform/event_loop.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/error_guard.h"
#include "platform/thread_slices_test_support.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

std::vector<std::string>& ErrorLines() {
  static std::vector<std::string> lines;
  return lines;
}

void CaptureErrorLine(const std::string& line) { ErrorLines().push_back(line); }

TEST(EventLoopTest, YieldRunsNoPendingWork) {
  bool ran = false;
  asio::post(EventLoop(), [&] { ran = true; });
  Yield_Events();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(RunEventLoopUntil([&] { return ran; }, 1000ms));
}

TEST(EventLoopTest, AnExceptionEndsOnlyItsOwnHandler) {
  SetErrorSink(&CaptureErrorLine);
  ErrorLines().clear();
  std::vector<int> order;
  asio::post(EventLoop(), [&] {
    order.push_back(1);
    throw std::runtime_error("boom");
  });
  asio::post(EventLoop(), [&] { order.push_back(2); });
  asio::post(EventLoop(), [] { StopEventLoop(); });
  RunEventLoop();
  SetErrorSink(nullptr);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Error_EventLoop : boom"}));

  // The loop runs again after a stop.
  bool ran = false;
  asio::post(EventLoop(), [&] { ran = true; });
  EXPECT_TRUE(RunEventLoopUntil([&] { return ran; }, 1000ms));
}

// The loop asks the kernel for a short slice, so that it takes a core from a
// busy worker at once; the nice value and the class the server was started
// with stay as they were. On its own thread, so the test's keeps its settings.
TEST(EventLoopTest, TheLoopAsksForAShortSliceAndKeepsItsNiceValue) {
  std::thread([] {
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    ASSERT_EQ(setpriority(PRIO_PROCESS, tid, 7), 0);
    const Sched_Attr before = Own_Sched_Attr();
    StopEventLoop();  // the run returns at once
    RunEventLoop();
    const Sched_Attr after = Own_Sched_Attr();
    EXPECT_EQ(after.nice, 7);
    EXPECT_EQ(after.policy, static_cast<std::uint32_t>(SCHED_OTHER));
    // A kernel that reports a slice (from 6.12 on) has granted the short one.
    if (before.runtime != 0) {
      EXPECT_EQ(after.runtime, 100'000u);
    }
  }).join();
}

}  // namespace

}  // namespace platform
