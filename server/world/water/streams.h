// Streams: map cells the world keeps wet. Each stream cell is an entry of
// Streams (world/stores/nature_stores.h), and every entry put on a cell adds 5
// to its SurfaceWater. Also the height measure that stream, lake and water
// code compare, and the slope and direction choices of a stream walk.
#pragma once

#include <cstdint>

// What a stream entry adds to its cell's SurfaceWater.
inline constexpr int kStreamWater = 5;

// Puts an entry on the cell (the cell's own, else the lowest free one; a full
// table grows by 50 and the entry at the new upper bound - 20 is taken) and
// adds 5 water below 255. The 3 x 3 block around it gets new tiles and, with
// send set, is resent to its viewers.
void modWorld_Add_Stream(std::int16_t x, std::int16_t y, std::int16_t send);
// Clears every entry on the cell and all of its water; false, with nothing
// changed, when the cell had no entry.
bool modWorld_Stream_Delete(std::int16_t x, std::int16_t y, std::int16_t send);
// Dries every stream cell and makes Streams 1..100, all free.
void modWorld_Stream_Delete_All();

// The height of a cell in half steps: twice its elevation when its 2 x 2
// block is level, one less when the block slopes, where a higher corner of the
// block counts as the cell's height. The plain elevation on the last row or
// column, 100 off the map.
std::int16_t modWorld_Elevation(std::int16_t x, std::int16_t y);
// Which way water leaves the cell (2, 4, 6 or 8), by which of its corners
// stand at its measure; 0 for none.
std::int16_t modWorld_Slope_Direction(std::int16_t x, std::int16_t y);
// A dry neighbour on the map no higher than lowest, drawn among those that
// qualify; 0 and a warning line when none does.
std::int16_t modWorld_Get_New_Stream_Direction(std::int16_t x, std::int16_t y, std::int16_t lowest);
bool modWorld_Get_New_Stream_Direction_DoIt(std::int16_t x, std::int16_t y, std::int16_t lowest);
