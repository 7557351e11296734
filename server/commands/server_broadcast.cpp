#include "commands/server_broadcast.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "core/log/stub_trace.h"

// Stand-in until the tells, global chat and chat channels issue: the broadcast reaches the open connections only.
void modMisc_Broadcast_Server_Text(const std::string& text) {
  Stub_Trace("modMisc_Broadcast_Server_Text");
  Guard("modMisc_Broadcast_Server_Text", [&] {
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      if (ClientAt(i).ClientState != ClientFree) Send_V_Text(i, text, 12, 0);
    }
    Add_Log(text);
  });
}

// Stand-in until the tells, global chat and chat channels issue: a tell goes nowhere; it leaves its name in the trace.
void modMisc_Send_Server_Tell(const std::string&, bool) { Stub_Trace("modMisc_Send_Server_Tell"); }
