/*
 * The checks run in order, so a dead target or an administrator stays hidden even from his own
 * conquest team, and a team member sees a stealthed ally without Stealth Vision.
 */
#include "players/player_visible.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "players/player_record.h"

bool modPlayer_Visible(std::int16_t viewer, std::int16_t target) {
  return GuardWith(FixedLine("Error_modPlayer_Visible"), true, [&] {
    const PlayerRecord& t = PlayerAt(target);
    if (t.Life <= 0 || t.Admin != 0) return false;
    const PlayerRecord& v = PlayerAt(viewer);
    if (Settings.CONQUEST != 0 && t.ConquestTeam == v.ConquestTeam) return true;
    if (t.Stealth == 1) return v.StealthVision >= 1;
    return true;
  });
}
