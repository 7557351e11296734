// The server's two readings of time, behind one replaceable source: a
// monotonic seconds counter (for due times and rate limits) and the local
// calendar (for dates, log file names and the wall-clock jobs). Tests install
// testkit's fake clock with SetClockSource.
#pragma once

#include <cstdint>

struct LocalDateTime {
  int Year = 1899;
  int Month = 12;   // 1..12
  int Day = 30;     // 1..31
  int Hour = 0;     // 0..23
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
  int Weekday = 0;  // 0 = Sunday

  double SecondsSinceMidnight() const {
    return Hour * 3600.0 + Minute * 60.0 + Second + Millisecond / 1000.0;
  }
};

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
