#include "guilds/guild_wars.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "guilds/guild_records.h"

CheckedGrid<std::uint8_t> GuildWarMatrix;

void modGuild_Calc_Guild_PK() {
  Guard("modGuild_Calc_Guild_PK", [] {
    const int bound = guild.Upper() < 0 ? 0 : guild.Upper();
    GuildWarMatrix.Redim({0, bound}, {0, bound});
    for (int i = 1; i <= guild.Upper(); ++i) {
      for (const std::int32_t w : guild.at(i).Wars) {
        // A list entry naming no slot of the table names no guild.
        if (w < 1 || w > guild.Upper()) continue;
        if (guild.at(w).NoWar == 0) GuildWarMatrix.at(i, w) = 1;
      }
    }
  });
}

bool Guild_At_War(std::int32_t a, std::int32_t b) {
  if (GuildWarMatrix.Dimensions() != 2) return false;
  const IndexRange rows = GuildWarMatrix.Range(1), columns = GuildWarMatrix.Range(2);
  if (a < rows.First || a > rows.Last || b < columns.First || b > columns.Last) return false;
  return GuildWarMatrix.at(static_cast<int>(a), static_cast<int>(b)) != 0;
}

// Stand-in until the guild bank, wars and upkeep issue: no kill is counted for a war; it only leaves its name in the trace.
void modGuild_Log_PK(std::int16_t, std::int16_t) { Stub_Trace("modGuild_Log_PK"); }
