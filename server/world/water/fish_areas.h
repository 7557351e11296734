// Fishing wears out the water: every block of 10 x 10 cells where a fish was
// caught has an entry in FishAreas (world/stores/nature_stores.h) whose
// depletion, the chance in percent that a bite fails, rises with each catch
// and falls back one point a recovery pass.
#pragma once

#include <cstdint>

// False when the block of (x, y) is too worn for a bite this time; true
// without a draw where nobody has fished.
bool modWorld_FishArea_Chance(std::int16_t x, std::int16_t y);
// A catch in the block of (x, y): its entry rises by 10 (past 200 it is set to
// 100); a block's first catch takes the lowest free entry at 10, and a full
// table grows by 10 and gives the entry 5 above the old end.
void modWorld_FishArea_Catch(std::int16_t x, std::int16_t y);
// The recovery pass: every entry in use falls by 1, down to 0.
void modWorld_Process_FishArea();
