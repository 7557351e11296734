/*
 * Finds guilds by name and ranks within a guild, each run under Guard with 0 as the fallback value
 * passed to it. The name search walks every index from Lower to Upper and compares upper-cased,
 * trimmed names. The rank lookup resolves the GuildID through Guild_Slot, tests ownership, and
 * then scans member entries 0 to 500.
 */
#include "guilds/guild_lookup.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"

std::int32_t modGuild_Get_UUID(const std::string& name) {
  return Guard<std::int32_t>("modGuild_Get_UUID", 0, [&]() -> std::int32_t {
    const std::string wanted = UCaseAscii(TrimBlanks(name));
    for (int g = guild.Lower(); g <= guild.Upper(); ++g) {
      const GuildRecord& r = guild.at(g);
      if (Guild_Live(r) && UCaseAscii(r.Name.Trimmed()) == wanted) return g;
    }
    return 0;
  });
}

std::int16_t modGuild_Get_Rank(std::int16_t slot) {
  return Guard<std::int16_t>("modGuild_Get_Rank", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    const GuildRecord* g = Guild_Slot(p.GuildID);
    if (g == nullptr) return 0;
    if (g->OwnerUUID == p.UUID) return kGuildOwnerRank;
    for (int i = 0; i <= 500; ++i) {
      if (g->Members[i] == p.UUID) return g->MemberRanks[i];
    }
    return 0;
  });
}
