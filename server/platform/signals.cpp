/*
 * Turns SIGTERM, SIGINT and SIGHUP into calls on the event loop through one asio signal_set held
 * in a never-destroyed state. Wait keeps one wait armed and re-arms it after each signal. A
 * generation number, raised by every start and stop, makes a wait left over from an earlier set do
 * nothing. SIGHUP goes to the reload handler; the other two go to the close handler, or stop the
 * loop when none is set.
 */
#include "platform/signals.h"

#include <csignal>
#include <optional>

#include <asio/signal_set.hpp>

#include "base/error_guard.h"
#include "platform/event_loop.h"

namespace platform {

namespace {

struct SignalState {
  std::optional<asio::signal_set> set;
  std::function<void()> onClose;
  std::function<void()> onReload;
  unsigned long generation = 0;
};

SignalState& State() {
  // Allocated once and never freed, so completions that run late still find it.
  static auto* state = new SignalState;
  return *state;
}

void Wait(unsigned long generation) {
  State().set->async_wait([generation](const asio::error_code& ec, int signal) {
    SignalState& s = State();
    // A wait from a stopped or replaced set sees another generation and ends without re-arming.
    if (ec || generation != s.generation || !s.set) return;
    if (signal == SIGHUP) {
      // Runs a copy, so a handler that replaces itself does not destroy the function it is running
      // in.
      const auto handler = s.onReload;
      if (handler) Guard("Signal_Reload", handler);
    } else {
      const auto handler = s.onClose;
      if (handler) {
        Guard("Signal_Close", handler);
      } else {
        StopEventLoop();
      }
    }
    // Checked again after the handler, which may have stopped or restarted handling; only the
    // current set keeps waiting.
    if (generation == State().generation && State().set) Wait(generation);
  });
}

}  // namespace

void SetCloseRequestHandler(std::function<void()> handler) { State().onClose = std::move(handler); }

void SetReloadRequestHandler(std::function<void()> handler) { State().onReload = std::move(handler); }

void StartSignalHandling() {
  SignalState& s = State();
  if (s.set) return;
  s.set.emplace(EventLoop(), SIGTERM, SIGINT, SIGHUP);
  Wait(++s.generation);
}

void StopSignalHandling() {
  SignalState& s = State();
  // Raised before the reset, so the wait that the reset aborts is already stale.
  ++s.generation;
  // Destroying the set gives the signals back their default actions.
  s.set.reset();
}

void Signals_Init() {
  StopSignalHandling();
  State().onClose = nullptr;
  State().onReload = nullptr;
}

}  // namespace platform
