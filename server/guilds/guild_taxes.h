// What NPC trading asks of the guilds: whether a trader serves a player as his
// guild's own, the town tax in force where he trades, and the tax paid to the
// guild that owns the land under him.
#pragma once

#include <cstdint>

// In town mode: true when the trader is a monster of the player's guild and
// the player's rank there is 7 or more (the owner counts as 10).
bool modGuild_Is_Guild_Trader(std::int16_t player, std::int16_t trader);

// Sets the town tax in force for the player's NPC trading (kept in
// PlayerRecord.LastTaxTime) and tells him the rate: the rate of the guild
// whose land he stands on, 0 on his own guild's land; off guild land the rate
// is 0 and nothing is said.
void modGuild_Send_Tax(std::int16_t player);

// Pays a transaction's town tax to the guild that owns the land under the
// player, into its bank and its taxes earned, rounded half to even.
void modGuild_Give_Tax(std::int16_t player, float amount);
