/*
 * Reopens the listening socket through one process-wide Watch record. Listener_Remember stores
 * where to listen, and Listener_Reopen_If_Closed arms a timer on the event loop. When the timer
 * fires, TryReopen listens again; if that fails, it logs the error and arms the timer again.
 */
#include "core/transport/listener_watch.h"

#include <memory>
#include <optional>

#include <asio/steady_timer.hpp>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "platform/event_loop.h"
#include "platform/sockets.h"

namespace {

struct Watch {
  std::optional<std::uint16_t> port;
  std::string bindAddress;
  std::unique_ptr<asio::steady_timer> timer;
  bool pending = false;
  std::chrono::milliseconds pause = kListenerReopenPause;
};

Watch& W() {
  static Watch w;
  return w;
}

void Schedule();

void TryReopen() {
  Watch& w = W();
  // Cleared before the attempt so that a failure can schedule the next try.
  w.pending = false;
  if (!w.port || platform::State(platform::kListenSocket) == platform::SocketState::Listening) return;
  try {
    platform::Listen(*w.port, w.bindAddress);
    Add_Log("Listening again on port " + std::to_string(*w.port));
  } catch (...) {  // beside the line, the next try must be scheduled
    Add_Log("Listener on port " + std::to_string(*w.port) + " could not be opened : " + CurrentErrorDescription());
    Schedule();
  }
}

void Schedule() {
  Watch& w = W();
  // A request made while a wait is already armed is dropped, so repeated closes never arm a second
  // wait.
  if (w.pending) return;
  w.pending = true;
  if (!w.timer) w.timer = std::make_unique<asio::steady_timer>(platform::EventLoop());
  w.timer->expires_after(w.pause);
  w.timer->async_wait([](const asio::error_code& ec) {
    // A cancelled wait, as after Listener_Watch_Init, comes back with an error code and does not
    // try.
    if (!ec) TryReopen();
  });
}

}  // namespace

void Listener_Remember(std::uint16_t port, const std::string& bindAddress) {
  W().port = port;
  W().bindAddress = bindAddress;
}

void Listener_Reopen_If_Closed() {
  if (!W().port || platform::State(platform::kListenSocket) == platform::SocketState::Listening) return;
  Schedule();
}

void Listener_Watch_Init() {
  Watch& w = W();
  if (w.timer) w.timer->cancel();
  w.pending = false;
  w.port.reset();
  w.bindAddress.clear();
  w.pause = kListenerReopenPause;
}

void Listener_Set_Reopen_Pause(std::chrono::milliseconds pause) { W().pause = pause; }
