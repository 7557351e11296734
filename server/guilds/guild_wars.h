// The guilds at war with each other, as PK protection and the kill log read it.
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_grid.h"

// (a, b) nonzero when guild a counts guild b among its wars and b does not
// stand aside; both indexes run from 0 to the upper bound the guild table had
// at the last rebuild. Never saved: rebuilt from the guilds' Wars lists.
extern CheckedGrid<std::uint8_t> GuildWarMatrix;

// Rebuilds GuildWarMatrix from every guild's Wars and the targets' NoWar.
// A cell keeps its value until the next rebuild: founding, disbanding and the
// table's growth rebuild nothing.
void modGuild_Calc_Guild_PK();
// True when the matrix holds (a, b) and it is set; an index past the bound of
// the last rebuild counts as no war.
bool Guild_At_War(std::int32_t a, std::int32_t b);

// A kill counted for the wars of the killer's guild.
void modGuild_Log_PK(std::int16_t killer, std::int16_t victim);

// Sends the text (colour 16) to every member of the guild who is in the world.
void Guild_Notice(std::int32_t guildID, const std::string& text);
