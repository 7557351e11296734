/*
 * Sends a goal notice in colour 12 to each in-world player who is on the given level, has not
 * turned soccer notices off and stands within 42 cells on both axes of (x, y). The text is logged
 * once with a SOCCER prefix.
 */
#include "commands/soccer_notice.h"

#include <cstdlib>
#include <string>

#include "core/connections/connection_queries.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "players/player_record.h"

namespace {
constexpr std::int32_t kSoccerColor = 12;
// Exclusive bound: a difference of 42 reaches the player and 43 does not.
constexpr int kNoticeReach = 43;
}  // namespace

void modMisc_Send_Soccer_Msg(std::int16_t x, std::int16_t y, std::int16_t level, const std::string& text) {
  for (const std::int16_t slot : In_World_Player_Slots()) {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.Zpos != level || p.IgnoreSoccer != 0) continue;
    // Each axis is checked on its own, so the reach is a square. At (8, 8) from (50, 50) both
    // differences are 42 and the player is still told.
    if (std::abs(p.Xpos - x) >= kNoticeReach || std::abs(p.Ypos - y) >= kNoticeReach) continue;
    Send_V_Text(p.ConnectionIndex, text, kSoccerColor, 0);
  }
  // The log line is written even when nobody was in reach.
  Add_Log(std::string("SOCCER: ").append(text));
}
