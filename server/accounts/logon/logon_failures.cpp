/*
 * Counts a failed logon on the connection, stopping at kMaxBadPasswords, and reports it to the
 * guard of the connection's remote address.
 */
#include "accounts/logon/logon_failures.h"

#include "accounts/logon/logon_gate.h"
#include "core/connections/client_record.h"
#include "core/connections/logon_guard.h"
#include "core/transport/socket_port.h"

void Count_Failed_Logon(std::int16_t index) {
  ClientRecord& c = ClientAt(index);
  if (c.BadPasswords < kMaxBadPasswords) ++c.BadPasswords;
  Logon_Guard_Failed(Winsock1().RemoteHostIP(index));
}
