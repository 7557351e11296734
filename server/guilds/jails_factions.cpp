#include "guilds/jails_factions.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"

bool modMisc_Is_Faction_Land(std::int16_t slot) {
  return Guard<bool>("modMisc_Is_Faction_Land", false, [&] {
    if (Settings.FACTIONRULES == 0) return false;
    const PlayerRecord& p = Player.at(slot);
    if (p.FactionID == 0) return false;
    return Land_Parcel_At(p.Xpos, p.Ypos).FactionID == p.FactionID;
  });
}
// Stand-in until the guild towns, guild NPCs and apartments issue: no jail is found; it leaves its name in the trace.
bool modGuild_Find_Nearest_Jail(std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&) {
  Stub_Trace("modGuild_Find_Nearest_Jail");
  return false;
}
