#include "core/time/game_time.h"

#include "platform/clock.h"

namespace {
// The monotonic reading at start-up. Held as a double so the clock keeps its
// resolution however long the server runs.
double TimerStart = 0;
}  // namespace

void GetTime_Start() { TimerStart = platform::Clock().MonotonicSeconds(); }

double GetTime() {
  const double total = platform::Clock().MonotonicSeconds() - TimerStart;
  return total > 0 ? total : 0;
}
