#include "guilds/guild_taxes.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "players/player_record.h"

// Stand-in until the guild towns, jail, storage and tax issue.
bool modGuild_Is_Guild_Trader(std::int16_t, std::int16_t) {
  Stub_Trace("modGuild_Is_Guild_Trader");
  return false;
}

// Stand-in until the guild towns, jail, storage and tax issue: no town
// taxes yet, but the rate is still cleared, so a purchase never charges a rate
// left over from elsewhere.
void modGuild_Send_Tax(std::int16_t player) {
  Stub_Trace("modGuild_Send_Tax");
  Guard("modGuild_Send_Tax", [&] { PlayerAt(player).LastTaxTime = 0; });
}

// Stand-in until the guild towns, jail, storage and tax issue.
void modGuild_Give_Tax(std::int16_t, float) { Stub_Trace("modGuild_Give_Tax"); }
