/*
 * Answers two questions asked around death and resurrection: whether a character stands on land of
 * his own faction, and which other guild's jail is nearest to him. The jail search also writes the
 * cell it finds into the player's resurrection and memorised coordinates.
 */
#include "guilds/jails_factions.h"

#include "base/error_guard.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"

bool modMisc_Is_Faction_Land(std::int16_t slot) {
  return Guard<bool>("modMisc_Is_Faction_Land", false, [&] {
    // Either disabled rule or an empty faction answers false without reading any parcel.
    if (Settings.FACTIONRULES == 0) return false;
    const PlayerRecord& p = Player.at(slot);
    if (p.FactionID == 0) return false;
    return Land_Parcel_At(p.Xpos, p.Ypos).FactionID == p.FactionID;
  });
}
// Disbanded guilds keep their jails, so they are searched too; of equal
// distances the lower guild number wins. The level plays no part.
bool modGuild_Find_Nearest_Jail(std::int16_t slot, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
  return Guard<bool>("modGuild_Find_Nearest_Jail", false, [&] {
    PlayerRecord& p = Player.at(slot);
    const GuildRecord* best = nullptr;
    std::int16_t bestDistance = 0;
    for (int g = 1; g <= guild.Upper(); ++g) {
      if (g == p.GuildID) continue;
      const GuildRecord& r = guild.at(g);
      // Guilds with InUse 0, or with JailX 0 (no jail), are skipped.
      if (r.InUse == 0 || r.JailX == 0) continue;
      const std::int16_t d = modMisc_Dist(p.Xpos, p.Ypos, r.JailX, r.JailY);
      // Strict less-than keeps the earlier guild when distances tie, and the loop runs upward.
      if (best == nullptr || d < bestDistance) {
        best = &r;
        bestDistance = d;
      }
    }
    if (best == nullptr) return false;
    x = p.ResXpos = p.MemXpos = best->JailX;
    y = p.ResYpos = p.MemYpos = best->JailY;
    z = p.ResZpos = p.MemZpos = best->JailZ;
    return true;
  });
}
