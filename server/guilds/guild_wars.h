// The guilds at war with each other; the matrix stays empty until guild wars are built.
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

// (a, b) nonzero when guild a counts guild b among its wars; both indexes run
// from 0 to the upper bound of the guild table once the guilds size it.
extern CheckedGrid<std::uint8_t> GuildWarMatrix;
// A kill counted for the wars of the killer's guild.
void modGuild_Log_PK(std::int16_t killer, std::int16_t victim);
