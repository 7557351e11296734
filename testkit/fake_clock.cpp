/*
 * The clock installs itself as the platform clock source for its lifetime. It keeps monotonic
 * seconds, starting at 1000, and the calendar as a serial day count with the time of day as the
 * fraction.
 */
#include "testkit/fake_clock.h"

#include <cmath>

#include "base/dates.h"

FakeClock::FakeClock(LocalDateTime start) {
  SetLocal(start);
  SetClockSource(this);
}

// The destructor clears whatever source is installed, so only one of these should be alive at a
// time.
FakeClock::~FakeClock() { platform::SetClockSource(nullptr); }

LocalDateTime FakeClock::LocalNow() { return DateFromSerial(local_days_); }

void FakeClock::Advance(double seconds) {
  monotonic_ += seconds;
  // Seconds become fractions of a day: 3600 seconds add 1/24.
  local_days_ += seconds / 86400.0;
}

void FakeClock::SetLocal(const LocalDateTime& when) { local_days_ = SerialFromDate(when); }

LocalDateTime FakeClock::Noon() { return At(2011, 3, 15, 12, 0, 0); }

LocalDateTime FakeClock::At(int year, int month, int day, int hour, int minute, int second) {
  LocalDateTime d;
  d.Year = year;
  d.Month = month;
  d.Day = day;
  d.Hour = hour;
  d.Minute = minute;
  d.Second = second;
  return d;
}
