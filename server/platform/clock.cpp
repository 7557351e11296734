/*
 * Supplies the process-wide clock: Clock() returns whichever ClockSource g_clock points at, by
 * default a SystemClock built on std::chrono. SetClockSource swaps in another source, and nullptr
 * restores the system one. AdvanceSystemClock moves the system clock forward by adding to a skew
 * applied to both its monotonic and local readings, and ResetSystemClockAdvance removes it.
 * Now_Serial and Today_Serial turn the current source's local time into a serial through
 * SerialFromDate.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {

class SystemClock final : public ClockSource {
 public:
  double MonotonicSeconds() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() + skew_;
  }

  LocalDateTime LocalNow() override {
    using namespace std::chrono;
    // The skew is converted to the system clock's tick so local time moves in step with
    // MonotonicSeconds.
    const auto now = system_clock::now() + duration_cast<system_clock::duration>(duration<double>(skew_));
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    // localtime_r fills the caller's tm instead of a shared buffer.
    localtime_r(&t, &tm);
    LocalDateTime d;
    d.Year = tm.tm_year + 1900;
    d.Month = tm.tm_mon + 1;
    d.Day = tm.tm_mday;
    d.Hour = tm.tm_hour;
    d.Minute = tm.tm_min;
    // tm_sec may be 60 on a leap second; it is held at 59.
    d.Second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    // Milliseconds come from the epoch count modulo 1000, since tm has no field below seconds.
    d.Millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    d.Weekday = tm.tm_wday;
    return d;
  }

  void Advance(double seconds) {
    // Only positive amounts count, so the skew never moves time backward.
    if (seconds > 0) skew_ += seconds;
  }
  void Reset() { skew_ = 0; }

 private:
  // Seconds that passed at once (Advance); 0 outside test runs.
  double skew_ = 0;
};

SystemClock g_system_clock;
ClockSource* g_clock = &g_system_clock;

}  // namespace

ClockSource& Clock() { return *g_clock; }

void SetClockSource(ClockSource* source) { g_clock = source ? source : &g_system_clock; }

// This advances the built-in clock even while another source is installed; Clock() keeps returning
// that other source until it is removed.
void AdvanceSystemClock(double seconds) { g_system_clock.Advance(seconds); }

void ResetSystemClockAdvance() { g_system_clock.Reset(); }

double Now_Serial() { return SerialFromDate(Clock().LocalNow()); }

double Today_Serial() {
  LocalDateTime d = Clock().LocalNow();
  // Midnight of the current local day.
  d.Hour = d.Minute = d.Second = d.Millisecond = 0;
  return SerialFromDate(d);
}

}  // namespace platform
