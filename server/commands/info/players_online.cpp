/*
 * Lists the characters in the world to the asker and can announce his arrival to the others, in
 * one pass over connections 1 to kMaxConnections. The pass skips connections not in the world or
 * without a character. The count covers only the lines listed; the count line is sent and logged
 * at the end.
 */
#include "commands/info/players_online.h"

#include <string>

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

void modMisc_Send_Players_Online(std::int16_t index, bool notice) {
  GuardWith(FixedLine("Error: modMisc_Send_Players_Online"), [&] {
    Send_Text(index, "Players in world:\r\n", kTextBlack);
    const PlayerRecord& asker = PlayerAt(Command_Slot(index));
    const bool askerSecret = ClientAt(index).Secret != 0;
    const std::string arrival = DisplayName(asker) + " has entered the world.";
    int count = 0;
    for (std::int16_t c = 1; c <= kMaxConnections; ++c) {
      const ClientRecord& client = ClientAt(c);
      // Connections still entering the world, or without a character, appear neither in the list
      // nor among those told.
      if (client.ClientState != ClientInWorld || client.PlayerIndex < 1) continue;
      const PlayerRecord& other = PlayerAt(client.PlayerIndex);
      // Secret connections are listed and counted only for an ultra administrator; an
      // administrator asker also sees each level.
      if (client.Secret == 0 || asker.UltraAdmin != 0) {
        ++count;
        std::string line = " " + DisplayName(other);
        if (asker.Admin != 0) line += "(" + std::to_string(other.Level) + ")";
        Send_Text(index, line, kTextBlack);
      }
      // The asker is never told of himself, and a character with IgnoreNotices set hears no
      // arrivals.
      if (!notice || c == index) continue;
      if (other.IgnoreNotices != 0) continue;
      // A secret asker's arrival reaches ultra administrators only.
      if (askerSecret && other.UltraAdmin == 0) continue;
      Send_Text(c, arrival, kTextWhite);
    }
    Send_Text(index, "\r\nPlayers online: " + std::to_string(count) + "\r\n", kTextBlack);
    Add_Log("Players Online: " + std::to_string(count));
  });
}
