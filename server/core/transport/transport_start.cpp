/*
 * Resets the transport and installs its event handler before listening, so a request right after
 * the listener opens finds slots ready. A throwing Listen becomes false with its description in
 * failure.
 */
#include "core/transport/transport_start.h"

#include "base/error_guard.h"
#include "core/transport/listener_watch.h"
#include "core/transport/transport_events.h"
#include "platform/sockets.h"

bool Transport_Start(std::uint16_t port, const std::string& bindAddress, std::string& failure) {
  Transport_Init();
  Install_Transport_Events();
  try {
    platform::Listen(port, bindAddress);
  } catch (...) {  // start-up reports the reason in its own words and stops
    failure = CurrentErrorDescription();
    return false;
  }
  // Remembers the port the listen socket actually holds, along with the bind address.
  Listener_Remember(platform::LocalPort(platform::kListenSocket), bindAddress);
  return true;
}
