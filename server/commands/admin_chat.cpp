// Only the sending side the account notices need; the admin chat command
// itself comes with the chat commands.
#include "commands/admin_chat.h"

#include "base/error_guard.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "players/player_record.h"

void modMisc_Send_Admin_Chat(std::int16_t senderSlot, const std::string& text, std::int32_t color) {
  Guard("modMisc_Send_Admin_Chat", [&] {
    if (text.empty()) return;
    const std::string line = senderSlot < 1 ? text : PlayerAt(senderSlot).Name.Trimmed() + " adminsays: " + text;
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      const ClientRecord& c = ClientAt(i);
      if (c.ClientState != ClientInWorld || c.PlayerIndex < 1) continue;
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      if (p.Admin != 0 || p.SuperAdmin != 0) Send_Text(i, line, color);
    }
  });
}
