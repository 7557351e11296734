/*
 * Relays a line to every administrator and super administrator in the world. A typed line is
 * cleaned of control marks, taken only from a staff sender, prefixed with his display name, and
 * stamped as his last action. A server notice (index below 1) goes out unchanged. Each recipient
 * gets it in the given colour on channel 0, and it is logged once.
 */
#include "commands/admin_chat.h"

#include "base/error_guard.h"
#include "commands/chat/chat_guards.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "world/world_log.h"

void modMisc_Send_Admin_Chat(std::int16_t index, const std::string& typed, std::int32_t color) {
  Guard("modMisc_Send_Admin_Chat", [&] {
    // The server's notices are its own text; only what an administrator types is cleaned.
    const bool notice = index < 1;
    const std::string text = notice ? typed : Strip_Control_Marks(typed);
    if (text.empty()) return;
    std::string line = text;
    if (!notice) {
      PlayerRecord& sender = PlayerAt(Command_Slot(index));
      // A sender without staff rights is dropped silently: nothing is sent or logged, and his
      // action time stays as it was.
      if (sender.Admin == 0 && sender.SuperAdmin == 0) return;
      line = DisplayName(sender) + " adminsays: " + text;
      sender.LastActionTime = GetTime();
    }
    for (std::int16_t i = 1; i <= kMaxConnections; ++i) {
      const ClientRecord& c = ClientAt(i);
      if (c.ClientState != ClientInWorld || c.PlayerIndex < 1) continue;
      const PlayerRecord& p = PlayerAt(c.PlayerIndex);
      if (p.Admin != 0 || p.SuperAdmin != 0) Send_V_Text(i, line, color, 0);
    }
    modWorld_Log(line);
  });
}
