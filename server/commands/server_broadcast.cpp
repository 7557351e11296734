// Chat channels and tells are not built yet: the broadcast reaches the open
// connections only, and a tell goes nowhere. Filled in with chat.
#include "commands/server_broadcast.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"

void modMisc_Broadcast_Server_Text(const std::string& text) {
  Guard("modMisc_Broadcast_Server_Text", [&] {
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      if (ClientAt(i).ClientState != ClientFree) Send_V_Text(i, text, 12, 0);
    }
    Add_Log(text);
  });
}

void modMisc_Send_Server_Tell(const std::string&, bool) {}
