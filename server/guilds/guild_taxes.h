// What NPC trading asks of the guilds: whether a trader serves a player as his
// guild's own, the town tax in force where he trades, and the tax paid to the
// guild that owns the land under him.
#pragma once

#include <cstdint>

// True when the trader is his guild's NPC and his rank lets him run it.
// Stand-in until the guild towns, guild NPCs and apartments are built: no
// trader is a guild trader.
bool modGuild_Is_Guild_Trader(std::int16_t player, std::int16_t trader);

// Sets the town tax in force for the player's NPC trading (kept in
// PlayerRecord.LastTaxTime) and tells him the rate. Stand-in until the guild
// towns, guild NPCs and apartments are built: the rate is 0 and nothing is said.
void modGuild_Send_Tax(std::int16_t player);

// Pays a transaction's town tax to the guild that owns the land under the
// player. Stand-in until the guild towns, guild NPCs and apartments are built:
// no guild collects.
void modGuild_Give_Tax(std::int16_t player, float amount);
