// The administrators' whole-stream tools: a stream traced down the slope, a
// connected stream removed, and a low area filled with stream water. Each
// resends nothing but what its caller asks afterwards, except the walk, which
// resends every view at its end.
#pragma once

#include <cstdint>

// Lays up to 100 stream cells from (x, y), following the slope and turning at
// random, until water, the map's edge, a dead end or land the player (a slot
// above 0) may not change. direction 0 is drawn (2, 4, 6 or 8) and handed
// back in the caller's variable.
void modWorld_Create_Full_Stream(std::int16_t x, std::int16_t y, std::int16_t& direction, std::int16_t player);
// Removes the stream cell (x, y) and every stream cell joined to it through
// its eight neighbours, up to 100 steps away; the land test of a player (slot
// above 0) applies to the first cell only.
void modWorld_Destroy_Full_Stream(std::int16_t x, std::int16_t y, std::int16_t count, std::int16_t player);
// Fills dry cells no higher than level, up to 9 steps from (x, y), with
// 5 x (level - measure + 1) stream water each.
void modWorld_Stream_Fill(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t depth, std::int16_t player);
