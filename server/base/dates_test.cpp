/*
 * Checks that SerialFromDate and DateFromSerial agree with the stored day counts in both
 * directions, including before 30 December 1899, and that ShortDateText prints month/day/year.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include "testkit/fake_clock.h"

TEST(Dates, SerialDaysMatchTheStoredForm) {
  struct Case {
    LocalDateTime when;
    double serial;
  } cases[] = {
      {FakeClock::At(1899, 12, 30, 0, 0, 0), 0.0},
      {FakeClock::At(1900, 1, 1, 0, 0, 0), 2.0},
      {FakeClock::At(2000, 1, 1, 12, 0, 0), 36526.5},
      {FakeClock::At(2011, 3, 15, 6, 0, 0), 40617.25},
      {FakeClock::At(1899, 12, 29, 6, 0, 0), -1.25},
  };
  // The -1.25 case checks that the fraction is counted away from zero before the epoch in both
  // directions.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(SerialFromDate(c.when), c.serial);
    const LocalDateTime back = DateFromSerial(c.serial);
    EXPECT_EQ(back.Year, c.when.Year);
    EXPECT_EQ(back.Month, c.when.Month);
    EXPECT_EQ(back.Day, c.when.Day);
    EXPECT_EQ(back.Hour, c.when.Hour);
    EXPECT_EQ(back.Minute, c.when.Minute);
  }
}

TEST(Dates, RoundTripKeepsEverySecond) {
  const LocalDateTime t = FakeClock::At(2026, 12, 12, 23, 59, 59);
  // The last second of a day must come back as 23:59:59 and must not round into the next day.
  const LocalDateTime back = DateFromSerial(SerialFromDate(t));
  EXPECT_EQ(back.Day, 12);
  EXPECT_EQ(back.Hour, 23);
  EXPECT_EQ(back.Minute, 59);
  EXPECT_EQ(back.Second, 59);
  EXPECT_EQ(back.Weekday, 6);  // a Saturday
}

TEST(Dates, ShortDateForm) {
  EXPECT_EQ(ShortDateText(40617.75), "3/15/2011");
  // Serial 40620.0 is midnight, and the .75 of 40617.75 leaves its date unchanged.
  EXPECT_EQ(ShortDateText(40620.0), "3/18/2011");
}
