// The server's two readings of time, behind one replaceable source: a
// monotonic seconds counter (for due times and rate limits) and the local
// calendar (for dates, log file names and the wall-clock jobs). Tests install
// testkit's fake clock with SetClockSource.
#pragma once

#include <cstdint>

#include "base/dates.h"

namespace platform {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Seconds from an arbitrary origin; never goes back.
  virtual double MonotonicSeconds() = 0;
  virtual LocalDateTime LocalNow() = 0;
};

// The source in use: the system clock unless a test installed another.
ClockSource& Clock();
// Installs a source (not owned); nullptr goes back to the system clock.
void SetClockSource(ClockSource* source);

// Moves the system clock's two readings forward by the given seconds (never
// back), as if that time had passed at once. Only test builds reach it, through
// the timers' Advance_Time; a source a test installed is not moved.
void AdvanceSystemClock(double seconds);
// Unit tests that advanced it go back to the real readings when they end.
void ResetSystemClockAdvance();

// The calendar's now and today (no time part) as stored dates.
double Now_Serial();
double Today_Serial();

}  // namespace platform
