#include "platform/event_loop.h"

#include <algorithm>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include "base/error_guard.h"
#include "platform/sockets.h"
#include "platform/thread_slices.h"

namespace platform {

namespace {

// Never destroyed: sockets, timers and signal sets hold references to it, and
// they live as long as the process.
asio::io_context& Context() {
  static auto* context = new asio::io_context(1);
  return *context;
}

bool g_stop_requested = false;

// Runs one step of the loop; a handler's exception ends only that handler.
template <class Step>
void GuardedStep(Step&& step) {
  try {
    step();
  } catch (...) {
    LogErrorLine("Error_EventLoop : " + CurrentErrorDescription());
  }
}

}  // namespace

asio::io_context& EventLoop() { return Context(); }

void RunEventLoop() {
  Take_Short_Slice();  // see thread_slices.h
  auto& io = Context();
  auto work = asio::make_work_guard(io);
  while (!g_stop_requested) {
    if (io.stopped()) io.restart();
    GuardedStep([&] { io.run(); });
  }
  g_stop_requested = false;
  io.restart();
}

void StopEventLoop() {
  g_stop_requested = true;
  Context().stop();
}

void EventLoop_Init() {
  g_stop_requested = false;
  Context().restart();
}

bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto& io = Context();
  // Keeps run_one_for waiting for timers and sockets instead of returning at
  // once when nothing is queued.
  auto work = asio::make_work_guard(io);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A short slice keeps done() checked even while nothing is ready.
  constexpr auto kSlice = std::chrono::milliseconds(2);
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    if (io.stopped()) io.restart();
    GuardedStep([&] { io.run_one_for(std::min<std::chrono::steady_clock::duration>(deadline - now, kSlice)); });
  }
  return true;
}

void RunEventLoopFor(std::chrono::milliseconds period) {
  RunEventLoopUntil([] { return false; }, period);
}

std::size_t Run_Due_Events(std::chrono::milliseconds limit) {
  static bool running = false;
  auto& io = Context();
  if (running || g_stop_requested || io.stopped()) return 0;
  running = true;
  // The loop's own guard may not be there (a test or a benchmark driving a
  // pass): without one, a poll that finds no work would stop the context.
  auto work = asio::make_work_guard(io);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::size_t ran = 0;
  // One handler at a time: asio runs nested polls from inside a handler of
  // the same thread, and the deadline is looked at between them.
  for (bool more = true; more && !io.stopped();) {
    GuardedStep([&] { more = io.poll_one() > 0; });
    if (more) ++ran;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  running = false;
  return ran;
}

void Yield_Events() { FlushSocketOutput(); }

}  // namespace platform
