#pragma once

#include <cstdint>

// Spawn points near a character arriving at (x, y, level) spawn their monsters when due.
void modMonster_Player_Warp_In(std::int16_t x, std::int16_t y, std::int16_t level);
