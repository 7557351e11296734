/*
 * Tests that raised signals reach their handlers only when the event loop runs, and that a close
 * request with no handler stops the loop. SetUp and TearDown both reset, so no handler or caught
 * signal carries across tests.
 */
#include "platform/signals.h"

#include <chrono>
#include <csignal>

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <gtest/gtest.h>

#include "platform/event_loop.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override { Signals_Init(); }
  void TearDown() override { Signals_Init(); }
};

TEST_F(SignalsTest, SignalsBecomeRequestsOnTheLoop) {
  int closes = 0;
  int reloads = 0;
  SetCloseRequestHandler([&] { ++closes; });
  SetReloadRequestHandler([&] { ++reloads; });
  StartSignalHandling();
  const struct {
    int signal;
    int closes;
    int reloads;
  } cases[] = {{SIGHUP, 0, 1}, {SIGTERM, 1, 1}, {SIGINT, 2, 1}, {SIGHUP, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    std::raise(c.signal);
    // Right after raise, the counters still hold the previous case's totals, one less than now
    // expected.
    EXPECT_EQ(closes + reloads, c.closes + c.reloads - 1) << "nothing runs inside the signal";
    EXPECT_TRUE(RunEventLoopUntil([&] { return closes + reloads == c.closes + c.reloads; }, 5000ms));
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(reloads, c.reloads);
  }
}

TEST_F(SignalsTest, WithoutACloseHandlerTheLoopStops) {
  StartSignalHandling();
  bool timedOut = false;
  // If SIGTERM never stops the loop, this timer stops it after five seconds and records the
  // timeout.
  asio::steady_timer guard(EventLoop(), 5s);
  guard.async_wait([&](const asio::error_code& ec) {
    if (ec) return;
    timedOut = true;
    StopEventLoop();
  });
  std::raise(SIGTERM);
  RunEventLoop();
  guard.cancel();
  EXPECT_FALSE(timedOut);
  // The cancelled wait refers to this test's variables: let it finish here.
  EventLoop().poll();
}

}  // namespace

}  // namespace platform
