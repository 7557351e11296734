/*
 * Holds the table of slot records and the resets that bring a slot back to a known state. Both
 * resets keep the Serial, and only Client_New_Serial changes it, once per accepted connection.
 */
#include "core/connections/client_record.h"

CheckedTable<ClientRecord> Clients(0, kMaxConnections);

ClientRecord& ClientAt(int index) { return Clients(index); }

namespace {

std::uint32_t g_last_serial = 0;

// Whole-record reset to defaults, then the serial is put back, so delayed work still tells this
// slot's connection from the next one.
void Blank(ClientRecord& c, std::int16_t state) {
  const std::uint32_t serial = c.Serial;
  c = ClientRecord{};
  c.Serial = serial;
  c.ClientState = state;
  c.ClientName.Assign("");
  c.PlayerIndex = -1;
}

}  // namespace

void Client_Reset_For_Connection(int index) {
  ClientRecord& c = ClientAt(index);
  Blank(c, ClientAwaitingVersion);
  c.RepeatCount = 0;
  c.LastChat.Assign("");
  c.SpareLong = 0;
}

void Client_Reset_Free(int index) { Blank(ClientAt(index), ClientFree); }

void Client_New_Serial(int index) {
  ClientRecord& c = ClientAt(index);
  // 0 stands for "no connection", so the counter skips it when it wraps.
  if (++g_last_serial == 0) ++g_last_serial;
  c.Serial = g_last_serial;
}

void Clients_Init() {
  Clients.Redim(kMaxConnections, false);
  // Starts at 0, so the listener's slot is reset too.
  for (int i = 0; i <= kMaxConnections; ++i) Client_Reset_Free(i);
}
