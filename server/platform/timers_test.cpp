/*
 * Tests the console's six timers and the upkeep timer in two ways: on the real event loop, with
 * periods of a few milliseconds and waits bounded by kPatience, and under Advance_Time, which
 * moves the clock and runs the due ticks at once. Every test starts and ends with Timers_Init, so
 * no period or callback from one test reaches the next.
 */
#include "platform/timers.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

using namespace std::chrono_literals;

// Upper bound for RunUntil, so a condition that never comes true fails the test instead of hanging
// it.
constexpr auto kPatience = 5000ms;

// Static so that it outlives a test; the test that reads it clears it first.
std::vector<std::string>& ErrorLines() {
  static std::vector<std::string> lines;
  return lines;
}

void CaptureErrorLine(const std::string& line) { ErrorLines().push_back(line); }

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override { Timers_Init(); }
  // The callbacks capture the test's locals by reference, so they must be dropped before those
  // locals die; the clock advance and the error sink are also undone here.
  void TearDown() override {
    Timers_Init();
    ResetSystemClockAdvance();
    SetErrorSink(nullptr);
  }
  static bool RunUntil(const std::function<bool()>& done) { return RunEventLoopUntil(done, kPatience); }
};

TEST_F(TimersTest, TicksUntilItsPeriodIsZero) {
  int ticks = 0;
  SetTimerCallback(1, [&] { ++ticks; });
  SetTimerInterval(1, 2);
  EXPECT_EQ(TimerInterval(1), 2);
  ASSERT_TRUE(RunUntil([&] { return ticks >= 3; }));
  SetTimerInterval(1, 0);
  EXPECT_EQ(TimerInterval(1), 0);
  const int stoppedAt = ticks;
  // At a 2 ms period, 20 ms would have brought about ten more ticks; none may come once the period
  // is 0.
  RunEventLoopFor(20ms);
  EXPECT_EQ(ticks, stoppedAt);
}

TEST_F(TimersTest, ANewPeriodStartsAFreshCountdown) {
  int ticks = 0;
  SetTimerCallback(2, [&] { ++ticks; });
  SetTimerInterval(2, 60000);
  RunEventLoopFor(5ms);
  EXPECT_EQ(ticks, 0);
  // The pending 60 s wait must not hold this back: Start cancels it and bumps the generation, so
  // its late wake-up is ignored.
  SetTimerInterval(2, 2);
  ASSERT_TRUE(RunUntil([&] { return ticks >= 2; }));
  SetTimerInterval(2, 60000);
  const int before = ticks;
  RunEventLoopFor(20ms);
  EXPECT_EQ(ticks, before) << "the short countdown did not survive the change";
  EXPECT_EQ(TimerInterval(2), 60000);
}

// Tick arms the next wait before the callback runs, so stopping the timer from inside it must also
// make that fresh wait stale.
TEST_F(TimersTest, ACallbackMayStopItsOwnTimer) {
  int ticks = 0;
  SetTimerCallback(6, [&] {
    ++ticks;
    SetTimerInterval(6, 0);
  });
  SetTimerInterval(6, 1);
  ASSERT_TRUE(RunUntil([&] { return ticks == 1; }));
  RunEventLoopFor(10ms);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimersTest, ACallbackIsNeverEnteredTwice) {
  int depth = 0;
  int deepest = 0;
  int calls = 0;
  int otherTicks = 0;
  SetTimerCallback(4, [&] { ++otherTicks; });
  SetTimerInterval(4, 1);
  SetTimerCallback(3, [&] {
    ++calls;
    deepest = std::max(deepest, ++depth);
    // The first tick runs the loop, as a pass that waited for the world
    // would, long enough for its own timer to fall due again.
    if (calls == 1) {
      // While this runs, timer 3 is marked running, so its due ticks are counted as skipped; timer
      // 4 has to keep ticking to show that the other timers go on.
      EXPECT_TRUE(RunUntil([&] { return TimerSkippedTicks(3) >= 2 && otherTicks >= 3; }));
    }
    --depth;
  });
  SetTimerInterval(3, 1);
  ASSERT_TRUE(RunUntil([&] { return calls >= 3; }));
  // A depth of 1 shows that the nested loop never re-entered the callback.
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(TimerSkippedTicks(3), 2);
  EXPECT_EQ(TimerSkippedTicks(4), 0);
}

TEST_F(TimersTest, AThrowingCallbackIsLoggedAndTicksOn) {
  SetErrorSink(&CaptureErrorLine);
  ErrorLines().clear();
  int ticks = 0;
  SetTimerCallback(5, [&] {
    ++ticks;
    throw RuntimeError(ErrorKind::DivisionByZero);
  });
  SetTimerInterval(5, 1);
  ASSERT_TRUE(RunUntil([&] { return ticks >= 2; }));
  ASSERT_FALSE(ErrorLines().empty());
  // The prefix is "Error_" plus the timer's name, as Tick passes it to Guard.
  EXPECT_EQ(ErrorLines().front(), "Error_Timer5_Timer : Division by zero");
}

TEST_F(TimersTest, AdvancingTimeRunsTheDueTicksInOrderWithTheClockAtTheirDueTime) {
  // Two timers of 1 s and 2.5 s over 5 s: ticks at 1, 2, 2.5, 3, 4, 5 and 5,
  // each seeing the clock moved on by its own due time.
  std::vector<std::pair<int, double>> ticks;
  const double start = Clock().MonotonicSeconds();
  SetTimerCallback(1, [&] { ticks.emplace_back(1, Clock().MonotonicSeconds() - start); });
  SetTimerCallback(2, [&] { ticks.emplace_back(2, Clock().MonotonicSeconds() - start); });
  SetTimerInterval(1, 1000);
  SetTimerInterval(2, 2500);
  // Timer 1 is due at 1, 2, 3, 4 and 5, timer 2 at 2.5 and 5. At 5 timer 1 comes first because it
  // was armed slightly earlier, and a tie goes to the lower number anyway.
  Advance_Time(5.0);
  const double moved = Clock().MonotonicSeconds() - start;
  ASSERT_EQ(ticks.size(), 7u);
  const std::vector<int> order = {1, 1, 2, 1, 1, 1, 2};
  const std::vector<double> due = {1, 2, 2.5, 3, 4, 5, 5};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].first, order[i]) << "tick " << i;
    EXPECT_NEAR(ticks[i].second, due[i], 0.25) << "tick " << i;
  }
  EXPECT_GE(moved, 5.0);
  EXPECT_LT(moved, 5.5);
  // Afterwards the beat goes on from the advanced time: nothing is due at once.
  const std::size_t after = ticks.size();
  // The next waits are about 1 s and 2.5 s off in real time.
  RunEventLoopFor(20ms);
  EXPECT_EQ(ticks.size(), after);
}

TEST_F(TimersTest, AdvancingTimeSkipsStoppedTimersAndMovesTheCalendar) {
  int ticks = 0;
  SetTimerCallback(3, [&] { ++ticks; });
  SetTimerInterval(3, 1000);
  SetTimerInterval(3, 0);
  const double today = Today_Serial();
  // A stopped timer has interval 0, so the scan passes it over and the whole span goes to Skip.
  Advance_Time(2 * 86400.0);
  EXPECT_EQ(ticks, 0);
  EXPECT_NEAR(Today_Serial() - today, 2.0, 1e-9);
  // Advance_Time returns at once for a span that is not positive.
  Advance_Time(-5);  // time never goes back
  EXPECT_NEAR(Today_Serial() - today, 2.0, 1e-9);
}

// The upkeep timer ticks beside the six and Advance_Time moves it with them;
// stopping the six (the console's Stop) leaves it running.
TEST_F(TimersTest, TheUpkeepTimerTicksBesideTheSixAndNoneOfThemStopsIt) {
  std::vector<int> ticks;
  SetTimerCallback(1, [&] { ticks.push_back(1); });
  SetUpkeepTimer([&] { ticks.push_back(0); }, 1500);
  SetTimerInterval(1, 1000);
  // The upkeep timer, armed first, is due at 1.5 and 3.0, and timer 1 at 1, 2 and 3. At 3 the
  // upkeep tick comes first, which gives 1, 0, 1, 0, 1.
  Advance_Time(3.2);
  EXPECT_EQ(ticks, (std::vector<int>{1, 0, 1, 0, 1}));
  for (int timer = 1; timer <= kTimerCount; ++timer) SetTimerInterval(timer, 0);
  ticks.clear();
  // The upkeep timer's next ticks fall 4.5 and 6.0 s after the first start, 1.3 s and 2.8 s into
  // this span: two ticks.
  Advance_Time(3.0);
  EXPECT_EQ(ticks, (std::vector<int>{0, 0}));
}

TEST_F(TimersTest, TimerNumbersOutsideOneToSixRaise) {
  // 7 is the upkeep timer's own slot, yet CheckedTimer still refuses it.
  for (const int timer : {0, kTimerCount + 1}) {
    EXPECT_THROW(SetTimerInterval(timer, 10), RuntimeError);
    EXPECT_THROW(TimerInterval(timer), RuntimeError);
    EXPECT_THROW(SetTimerCallback(timer, [] {}), RuntimeError);
  }
}

}  // namespace

}  // namespace platform
