/*
 * Checks the stored-date readings under a fake clock: today drops the time of day, and now adds
 * 18.5/24 of a day.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "testkit/fake_clock.h"

namespace platform {

TEST(Clock, TodayAndNowAsStoredDates) {
  FakeClock clock(FakeClock::At(2011, 3, 15, 18, 30, 0));
  EXPECT_DOUBLE_EQ(Today_Serial(), 40617.0);
  EXPECT_DOUBLE_EQ(Now_Serial(), 40617.0 + 18.5 / 24);
}

}  // namespace platform
