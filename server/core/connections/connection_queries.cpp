#include "core/connections/connection_queries.h"

#include "core/connections/client_record.h"

// Scans slots 1..100, so slot 0, the listener, is skipped; a PlayerIndex below 1 means the
// connection has no character and is left out.
std::vector<std::int16_t> In_World_Player_Slots() {
  std::vector<std::int16_t> slots;
  for (int i = 1; i <= kMaxConnections; ++i) {
    const ClientRecord& c = ClientAt(i);
    if (c.ClientState == ClientInWorld && c.PlayerIndex >= 1) slots.push_back(c.PlayerIndex);
  }
  return slots;
}
