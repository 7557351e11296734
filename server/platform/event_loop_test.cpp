#include "platform/event_loop.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <gtest/gtest.h>

#include "base/error_guard.h"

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

}  // namespace

}  // namespace platform
