/*
 * Closes every named connection slot at unload: its character leaves the world, its account is
 * written back when saving and the client has logged on, and its socket is closed.
 */
#include "shell/connection_unload.h"

#include "accounts/leave_world.h"
#include "accounts/store/client_save.h"
#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/connections/connection_slots.h"
#include "core/transport/socket_port.h"

void Unload_Connections(bool save) {
  for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
    // One slot that fails must not keep the others' characters out of their save.
    Guard("Unload_Connections", [&] {
      ClientRecord& c = ClientAt(i);
      c.ClientName.Assign(c.ClientName.Trimmed());
      // A slot whose trimmed name is blank is skipped entirely, socket included.
      if (c.ClientName.Trimmed().empty()) return;
      if (c.PlayerIndex >= 1) modPlayer_Remove_Player(c.PlayerIndex);
      if (save && c.ClientState >= ClientLoggedOn) Write_Back_Account(i);
      Winsock1().Close(i);
    });
  }
}
