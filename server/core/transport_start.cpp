// Until the connection slots are built, start-up only opens the listener: with
// no one to take them, waiting clients are closed by the socket layer.
#include "core/transport_start.h"

#include "base/error_guard.h"
#include "platform/sockets.h"

bool Transport_Start(std::uint16_t port, const std::string& bindAddress, std::string& failure) {
  try {
    Listen(port, bindAddress);
    return true;
  } catch (...) {
    failure = CurrentErrorDescription();
    return false;
  }
}
