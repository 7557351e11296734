/*
 * Keeps a square table of which guilds are at war and uses it to decide whether a kill between two
 * players counts for a war. Each guild's Wars list fills the table when modGuild_Calc_Guild_PK
 * runs, so any change to Wars or NoWar shows in Guild_At_War only after that call. modGuild_Log_PK
 * reads the table, raises the kill and death counts in each guild's own list slot, then tells both
 * guilds through Guild_Notice.
 */
#include "guilds/guild_wars.h"

#include <limits>
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

CheckedGrid<std::uint8_t> GuildWarMatrix;

void modGuild_Calc_Guild_PK() {
  Guard("modGuild_Calc_Guild_PK", [] {
    // With no guilds Upper is below 0, so the bound is clamped to 0 and the grid still gets two
    // dimensions.
    const int bound = guild.Upper() < 0 ? 0 : guild.Upper();
    GuildWarMatrix.Redim({0, bound}, {0, bound});
    // Row i is the declaring guild and column w the listed one, so a cell only says that i lists
    // w; (w, i) stays 0 when w's list lacks i.
    for (int i = 1; i <= guild.Upper(); ++i) {
      for (const std::int32_t w : guild.at(i).Wars) {
        // A list entry naming no slot of the table names no guild.
        if (w < 1 || w > guild.Upper()) continue;
        // A target that stands aside blocks the cell even while it stays in the list.
        if (guild.at(w).NoWar == 0) GuildWarMatrix.at(i, w) = 1;
      }
    }
  });
}

bool Guild_At_War(std::int32_t a, std::int32_t b) {
  // Before the first rebuild the grid has no dimensions, and that counts as no war.
  if (GuildWarMatrix.Dimensions() != 2) return false;
  const IndexRange rows = GuildWarMatrix.Range(1), columns = GuildWarMatrix.Range(2);
  if (a < rows.First || a > rows.Last || b < columns.First || b > columns.Last) return false;
  return GuildWarMatrix.at(static_cast<int>(a), static_cast<int>(b)) != 0;
}

void Guild_Notice(std::int32_t guildID, const std::string& text) {
  if (guildID == 0) return;
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.GuildID != guildID) continue;
    // Members without a usable connection index are skipped rather than sent to.
    if (p.ConnectionIndex <= 0 || p.ConnectionIndex == NoConnection) continue;
    Send_V_Text(p.ConnectionIndex, text, kTextPink, 0);
  }
}

namespace {

// The first entry of the list holding the guild, -1 when none does.
int War_Entry(const GuildRecord& g, std::int32_t other) {
  for (int k = 0; k <= 100; ++k) {
    if (g.Wars[k] == other) return k;
  }
  return -1;
}

// A count stays at the 16-bit ceiling once there.
void Count_Up(std::int16_t& count) {
  if (count < std::numeric_limits<std::int16_t>::max()) ++count;
}

}  // namespace

void modGuild_Log_PK(std::int16_t killer, std::int16_t victim) {
  Guard("modGuild_Log_PK", [&] {
    const PlayerRecord& k = PlayerAt(killer);
    const PlayerRecord& v = PlayerAt(victim);
    GuildRecord* kg = Guild_Slot(k.GuildID);
    GuildRecord* vg = Guild_Slot(v.GuildID);
    if (kg == nullptr || vg == nullptr || !Guild_At_War(k.GuildID, v.GuildID)) return;
    // Kills go in the killer's slot for the victim's guild and deaths in the victim's slot for the
    // killer's guild; a side whose list lacks the other gets no count, as when only the killer's
    // guild declared.
    const int ke = War_Entry(*kg, v.GuildID);
    if (ke >= 0) Count_Up(kg->WarKills[ke]);
    const int ve = War_Entry(*vg, k.GuildID);
    if (ve >= 0) Count_Up(vg->WarDeaths[ve]);
    const std::string killerName = k.Name.Trimmed(), victimName = v.Name.Trimmed();
    Guild_Notice(k.GuildID, killerName + " of your guild, killed " + victimName + " of " + vg->Name.Trimmed());
    Guild_Notice(v.GuildID, killerName + " of " + kg->Name.Trimmed() + " killed " + victimName + " of your guild");
  });
}
