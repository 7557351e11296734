/*
 * Adapts the platform's socket callbacks to the Winsock1_* connection handlers, narrowing each int
 * index to int16. One static TransportEvents instance serves every socket, and
 * Install_Transport_Events registers it. Transport_Init resets, in order, the client slots, the
 * logon guard, the check-byte rows, the receive path and the listener watch.
 */
#include "core/transport/transport_events.h"

#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/connections/logon_guard.h"
#include "core/transport/check_byte_rows.h"
#include "core/transport/listener_watch.h"
#include "core/transport/receive.h"
#include "platform/sockets.h"

namespace {

class TransportEvents final : public platform::SocketEvents {
 public:
  void ConnectionRequest(int index, std::int32_t requestId) override {
    Winsock1_ConnectionRequest(static_cast<std::int16_t>(index), requestId);
  }
  void DataArrival(int index, std::int32_t bytesTotal) override {
    Winsock1_DataArrival(static_cast<std::int16_t>(index), bytesTotal);
  }
  void Close(int index) override { Winsock1_Close(static_cast<std::int16_t>(index)); }
  void Error(int index, std::int16_t number, const std::string& description) override {
    Winsock1_Error(static_cast<std::int16_t>(index), number, description);
  }
};

TransportEvents g_events;

}  // namespace

void Install_Transport_Events() { SetSocketEvents(&g_events); }

void Transport_Init() {
  Clients_Init();
  Logon_Guard_Init();
  Check_Byte_Rows_Init();
  Receive_Init();
  Listener_Watch_Init();
}
