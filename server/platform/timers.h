// The six periodic timers of the console, Timer1..Timer6. Ticks run on the
// event loop. A period of 0 stops a timer; setting a period (even the same
// one) starts its countdown afresh. A callback is never entered twice: a tick
// that falls due while the callback still runs (because it ran the loop) is
// skipped, and so are ticks missed while a callback took longer than its period.
#pragma once

#include <functional>

namespace platform {

inline constexpr int kTimerCount = 6;

// Timer numbers are 1..6; any other raises Subscript out of range.
void SetTimerCallback(int timer, std::function<void()> callback);
void SetTimerInterval(int timer, int milliseconds);
int TimerInterval(int timer);
// Ticks skipped because the callback was still running.
long TimerSkippedTicks(int timer);

// One more timer beside the console's six, for the server's own upkeep (the
// log writes its waiting lines with it): it has no number, so nothing that
// sets the six reaches it, and the console's Stop leaves it running. It ticks
// as they do, on the same loop, and Advance_Time moves it with them. A
// period of 0 stops it.
void SetUpkeepTimer(std::function<void()> callback, int milliseconds);

// Lets the given seconds pass at once: the system clock moves forward, and
// every tick that falls due meanwhile runs, in due order, with the clock at
// its due time, as if the server had run that long. Test builds use it to
// reach a timer's work without waiting for it.
void Advance_Time(double seconds);

// Fresh start: every timer stopped, the upkeep timer too, no callbacks.
void Timers_Init();

}  // namespace platform
