/*
 * Counts the connections that show as online and sends that count to clients in a
 * clsPktClientList. The single-connection send wraps its index in a one-element array and goes
 * through the span send. The span send builds the message once, inside an error guard, and sends
 * the same bytes to each listed connection.
 */
#include "accounts/client_list.h"

#include <string>

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "protocol/messages/handshake_messages.h"

std::int16_t modMisc_Online_Count() {
  std::int16_t count = 0;
  // Slot 0 is never counted; only slots 1 through kMaxConnections are.
  for (int i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.ClientState != ClientFree && !c.ClientName.Trimmed().empty() && c.Secret == 0) ++count;
  }
  return count;
}

void modMisc_Send_Client_List(std::int16_t index) {
  const std::int16_t one[] = {index};
  modMisc_Send_Client_List_To(one);
}

void modMisc_Send_Client_List_To(std::span<const std::int16_t> connections) {
  GuardWith([](const std::string&) { return std::string("Error: modMisc_Send_Client_List"); }, [&] {
    // Counted and encoded once; every connection gets the same bytes.
    clsPktClientList message;
    // The list is cleared before the count is set, so the client receives only the count.
    message.ClearList(-1);
    message.Name(std::to_string(modMisc_Online_Count()));
    const auto bytes = message.Outgoing();
    for (const std::int16_t index : connections) Send_Data(index, bytes, -1, -1);
  });
}
