/*
 * Two replies that read the caller's character through Command_Slot and send one white line with
 * its counters. GuardWith logs a fixed line when the lookup or the send fails, as for a connection
 * without a character.
 */
#include "commands/info/kill_counts.h"

#include <string>

#include "base/error_guard.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

void modMisc_Send_Player_Kills(std::int16_t index) {
  GuardWith(FixedLine("Error: modMisc_Send_Player_Kills"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    Send_Text(index,
              "You have killed " + std::to_string(p.Kills) + " monsters and " + std::to_string(p.PlayerKills) +
                  " players.",
              kTextWhite);
  });
}

void modMisc_Send_Player_Deaths(std::int16_t index) {
  GuardWith(FixedLine("Error: modMisc_Send_Player_Deaths"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    Send_Text(index,
              "You have died " + std::to_string(p.Deaths) + " times and " + std::to_string(p.PKDeaths) +
                  " have been by players.",
              kTextWhite);
  });
}
