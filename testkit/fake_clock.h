// A clock the test moves by hand: the monotonic seconds and the calendar
// advance together, so day changes, midnight and log file names follow.
#pragma once

#include "platform/clock.h"

class FakeClock final : public platform::ClockSource {
 public:
  // Installs itself for the lifetime of the object.
  explicit FakeClock(LocalDateTime start = Noon());
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  double MonotonicSeconds() override { return monotonic_; }
  LocalDateTime LocalNow() override;

  // Moves both readings forward.
  void Advance(double seconds);
  // Sets the calendar only (a wall-clock change); the monotonic reading stays.
  void SetLocal(const LocalDateTime& when);

  static LocalDateTime Noon();  // 15 March 2011, 12:00:00
  static LocalDateTime At(int year, int month, int day, int hour, int minute, int second);

 private:
  double monotonic_ = 1000.0;
  double local_days_ = 0;  // days since 30 December 1899, fraction is the time of day
};
