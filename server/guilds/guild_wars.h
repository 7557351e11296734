// Stand-in until guild wars are built: no guild is at war, the matrix stays empty.
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

// (a, b) nonzero when guild a counts guild b among its wars; both indexes run
// from 0 to the upper bound of the guild table once the guilds size it.
extern CheckedGrid<std::uint8_t> GuildWarMatrix;
// Stand-in until guild wars are built: no kill is counted for a war.
void modGuild_Log_PK(std::int16_t killer, std::int16_t victim);
