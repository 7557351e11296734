/*
 * Applies the newcomers' island while player activation is on and the island is enabled. The
 * island is the square x ≤ 200 and y ≤ 200, and active characters may not enter it. An inactive
 * character becomes active on stepping onto the island's border row or column, unless
 * modPlayer_Client_Active reports that its account already has an active character. The same
 * report also stops inactive characters at 199 or more on either axis. On activation the
 * resurrection point moves just past the target, the record and its PlayerDirectory entry become
 * active, the player is told twice and a note is logged.
 */
#include <string>

#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "world/moves/move_rules.h"

namespace {

constexpr int kIslandEdge = 200;  // the island is x <= 200 and y <= 200
// Stepping this close to the edge already counts as leaving for the quota.
constexpr int kLeavingFrom = 199;

const char* const kKeepOut = "You are forbidden to enter newbie island area!";
const char* const kQuotaFull = "You are forbidden to enter mainland area because you already have a player there!";
const char* const kBecameActive =
    "This player has become active and can no longer go back to newbie island and none of your other players "
    "can leave newbie island.";

// Every refusal or notice goes out twice, under two codes: 3 and 4, or 14 and 8.
void TellTwice(const PlayerRecord& p, const char* text, std::int32_t first, std::int32_t second) {
  Send_V_Text(p.ConnectionIndex, text, first, 0);
  Send_V_Text(p.ConnectionIndex, text, second, 0);
}

// (200, 150) and (150, 200) are border cells; (201, 150) and (150, 199) are not.
bool OnBorder(int x, int y) { return (x == kIslandEdge && y <= kIslandEdge) || (y == kIslandEdge && x <= kIslandEdge); }

}  // namespace

bool Newcomer_Island_Allows(std::int16_t slot, int x, int y, int level) {
  if (Settings.DISABLENEWBIEISLAND != 0 || Settings.PLAYERACTIVATION == 0) return true;
  PlayerRecord& p = PlayerAt(slot);
  // Monsters are not exempt: a monster whose Active is set is kept off the island like any
  // character.
  if (p.Admin != 0 || p.SuperAdmin != 0) return true;
  if (p.Active != 0) {
    if (x <= kIslandEdge && y <= kIslandEdge) {
      TellTwice(p, kKeepOut, 3, 4);
      return false;
    }
    return true;
  }
  if (OnBorder(x, y)) {
    if (modPlayer_Client_Active(slot) != 0) {
      TellTwice(p, kQuotaFull, 3, 4);
      return false;
    }
    // The resurrection point goes one past the target on both axes: a step to (150, 200) on level
    // 1 sets (151, 201, 1).
    p.ResXpos = static_cast<std::int16_t>(x + 1);
    p.ResYpos = static_cast<std::int16_t>(y + 1);
    p.ResZpos = static_cast<std::int16_t>(level);
    p.Active = -1;
    // The directory entry is found by the record's UUID.
    PlayerDirectory.at(p.UUID).Active = -1;
    TellTwice(p, kBecameActive, 14, 8);
    Add_Log("ACTIVENOTE: " + p.Name.Trimmed());
    return true;
  }
  // This check applies only to inactive characters off the border. A step to (150, 199) is refused
  // when the quota is full, while a step to (101, 101) is never refused.
  if ((x >= kLeavingFrom || y >= kLeavingFrom) && modPlayer_Client_Active(slot) != 0) {
    TellTwice(p, kQuotaFull, 3, 4);
    return false;
  }
  return true;
}
