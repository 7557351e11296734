/*
 * Rebuilds the console's lstName list from the connection table. Each slot with an account name or
 * awaiting its logon gets one line, and only the named slots are passed on to
 * modMisc_Send_Client_List_To.
 */
#include "accounts/name_list.h"

#include <string>
#include <vector>

#include "accounts/client_list.h"
#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/socket_port.h"
#include "platform/console_model.h"
#include "players/player_record.h"

void Update_Name_List() {
  // The handler ignores the error's own text and always gives this fixed message.
  GuardWith([](const std::string&) { return std::string("Error: Update_Name_List"); }, [] {
    platform::ListBox& list = platform::Console().ListBoxes["lstName"];
    // Cleared first, so the list shows only the current slots; a slot with no name that is not
    // awaiting logon gets no line.
    list.Clear();
    std::vector<std::int16_t> named;
    named.reserve(kMaxConnections);
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      const ClientRecord& c = ClientAt(i);
      const std::string name = c.ClientName.Trimmed();
      if (!name.empty()) {
        std::string line = std::to_string(i) + "-" + name;
        if (c.PlayerIndex >= 1) line += " : " + PlayerAt(c.PlayerIndex).Name.Trimmed();
        line += " : " + Winsock1().RemoteHostIP(i);
        list.AddItem(std::move(line));
        named.push_back(i);
      } else if (c.ClientState == ClientAwaitingLogon) {
        list.AddItem(std::to_string(i) + "- **UNKNOWN** : " + Winsock1().RemoteHostIP(i));
      }
    }
    // The online count is the same for all: counted once, sent to each.
    modMisc_Send_Client_List_To(named);
  });
}
