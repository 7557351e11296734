// Spawn points that wake when a character arrives near them.
#pragma once

#include <cstdint>

// A character arrives at (x, y, level) (entering the world or warping): every
// dormant spawn point of that level within 74 cells spawns its monster at once.
void modMonster_Player_Warp_In(std::int16_t x, std::int16_t y, std::int16_t level);
