#include "platform/timers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include <asio/steady_timer.hpp>

#include "base/error_guard.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  std::optional<asio::steady_timer> wait;
  std::function<void()> callback;
  int interval = 0;
  // Changes with every new period; a wait started under an older one is stale.
  unsigned long generation = 0;
  bool running = false;
  long skipped = 0;
};

// The console's six, then the upkeep timer.
constexpr int kUpkeepTimer = kTimerCount + 1;

std::array<Timer, kUpkeepTimer>& Timers() {
  static auto* timers = new std::array<Timer, kUpkeepTimer>;
  return *timers;
}

std::string TimerName(int timer) {
  return timer == kUpkeepTimer ? "Upkeep_Timer" : "Timer" + std::to_string(timer) + "_Timer";
}

Timer& CheckedTimer(int timer) {
  if (timer < 1 || timer > kTimerCount) RaiseError(ErrorKind::SubscriptOutOfRange);
  return Timers()[static_cast<std::size_t>(timer - 1)];
}

void Arm(int timer, Clock::time_point due);

// Runs one tick that fell due at `due`.
void Tick(int timer, Clock::time_point due) {
  Timer& t = Timers()[static_cast<std::size_t>(timer - 1)];
  const auto period = std::chrono::milliseconds(t.interval);
  // The next tick is armed before the callback runs, so that a callback that
  // runs the loop meets its own due tick and skips it, rather than stopping the beat.
  auto next = due + period;
  if (next < Clock::now()) next = Clock::now() + period;
  Arm(timer, next);
  if (t.running) {
    ++t.skipped;
    return;
  }
  t.running = true;
  // A copy: the callback may replace itself.
  const auto callback = t.callback;
  if (callback) Guard(TimerName(timer), callback);
  t.running = false;
}

void OnDue(int timer, unsigned long generation, const asio::error_code& ec) {
  Timer& t = Timers()[static_cast<std::size_t>(timer - 1)];
  if (ec || t.generation != generation || t.interval <= 0) return;
  Tick(timer, t.wait->expiry());
}

// Moves the clock and every armed tick forward by `span`: what would have
// fallen due within it is due now.
void Skip(Clock::duration span) {
  if (span <= Clock::duration::zero()) return;
  AdvanceSystemClock(std::chrono::duration<double>(span).count());
  for (int i = 1; i <= kUpkeepTimer; ++i) {
    Timer& t = Timers()[static_cast<std::size_t>(i - 1)];
    if (t.interval > 0 && t.wait) Arm(i, t.wait->expiry() - span);
  }
}

// A new period: the countdown starts afresh, and a wait of the old one is stale.
void Start(int timer, int milliseconds) {
  Timer& t = Timers()[static_cast<std::size_t>(timer - 1)];
  ++t.generation;
  if (t.wait) t.wait->cancel();
  t.interval = milliseconds > 0 ? milliseconds : 0;
  if (t.interval > 0) Arm(timer, Clock::now() + std::chrono::milliseconds(t.interval));
}

void Arm(int timer, Clock::time_point due) {
  Timer& t = Timers()[static_cast<std::size_t>(timer - 1)];
  if (!t.wait) t.wait.emplace(EventLoop());
  t.wait->expires_at(due);
  t.wait->async_wait([timer, generation = t.generation](const asio::error_code& ec) { OnDue(timer, generation, ec); });
}

}  // namespace

void SetTimerCallback(int timer, std::function<void()> callback) { CheckedTimer(timer).callback = std::move(callback); }

void SetTimerInterval(int timer, int milliseconds) {
  CheckedTimer(timer);
  Start(timer, milliseconds);
}

int TimerInterval(int timer) { return CheckedTimer(timer).interval; }

void SetUpkeepTimer(std::function<void()> callback, int milliseconds) {
  Timers()[kUpkeepTimer - 1].callback = std::move(callback);
  Start(kUpkeepTimer, milliseconds);
}

long TimerSkippedTicks(int timer) { return CheckedTimer(timer).skipped; }

void Advance_Time(double seconds) {
  if (!(seconds > 0)) return;
  auto remaining = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    int next = 0;
    auto due = Clock::time_point::max();
    for (int i = 1; i <= kUpkeepTimer; ++i) {
      const Timer& t = Timers()[static_cast<std::size_t>(i - 1)];
      if (t.interval > 0 && t.wait && t.wait->expiry() < due) {
        due = t.wait->expiry();
        next = i;
      }
    }
    if (next == 0) break;
    const auto wait = std::max(due - Clock::now(), Clock::duration::zero());
    if (wait > remaining) break;
    Skip(wait);
    remaining -= wait;
    Tick(next, Timers()[static_cast<std::size_t>(next - 1)].wait->expiry());
  }
  Skip(remaining);
}

void Timers_Init() {
  for (int i = 1; i <= kUpkeepTimer; ++i) {
    Start(i, 0);
    Timer& t = Timers()[static_cast<std::size_t>(i - 1)];
    t.callback = nullptr;
    t.skipped = 0;
  }
}

}  // namespace platform
