/*
 * Answers three questions NPC trading puts to the guilds: whether a trader belongs to the player's
 * own guild, what tax rate applies where he stands, and which guild banks the tax. The rate is
 * stored in LastTaxTime when trading opens, but Give_Tax looks up the parcel again, so the rate
 * and the payee can come from different land.
 */
#include "guilds/guild_taxes.h"

#include <string>

#include "base/error_guard.h"
#include "base/number_text.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_lookup.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

bool modGuild_Is_Guild_Trader(std::int16_t player, std::int16_t trader) {
  return GuardWith([](const std::string& d) { return "Error-modGuild_Is_Guild_Trader : " + d; }, false, [&] {
    if (Settings.GUILDTOWN == 0) return false;
    const PlayerRecord& p = PlayerAt(player);
    const PlayerRecord& t = PlayerAt(trader);
    if (t.MonsterNo == 0 || p.GuildID == 0 || p.GuildID != t.GuildID) return false;
    return modGuild_Get_Rank(player) >= 7;
  });
}

void modGuild_Send_Tax(std::int16_t player) {
  Guard("modGuild_Send_Tax", [&] {
    PlayerRecord& p = PlayerAt(player);
    // Cleared first, so standing off guild land leaves a rate of 0 and sends nothing.
    p.LastTaxTime = 0;
    const std::int32_t owner = Land_Parcel_At(p.Xpos, p.Ypos).GuildID;
    if (owner == 0) return;
    // The land's own members trade free, and are told so.
    p.LastTaxTime = p.GuildID == owner ? 0.0f : guild.at(owner).Tax;
    Send_V_Text(p.ConnectionIndex, "Town tax = " + Number_Text(p.LastTaxTime * 100.0f) + "%", kTextCream, 0);
  });
}

void modGuild_Give_Tax(std::int16_t player, float amount) {
  Guard("modGuild_Give_Tax", [&] {
    const PlayerRecord& p = PlayerAt(player);
    const std::int32_t owner = Land_Parcel_At(p.Xpos, p.Ypos).GuildID;
    if (owner == 0) return;
    GuildRecord& g = guild.at(owner);
    // Each payment is rounded on its own: 2.5 adds 2 and 3.5 adds 4.
    g.Bank = CInt32(static_cast<double>(g.Bank) + amount);
    g.TaxesEarned = CInt32(static_cast<double>(g.TaxesEarned) + amount);
  });
}
