// The parts of the move check that stand in files of their own. Each answers
// whether the move may go on; errors propagate to the check.
#pragma once

#include <cstdint>

// The newcomers' island in the map's top-left corner, while players are
// activated by leaving it: active characters stay out, inactive ones become
// active on its border unless their account has its quota of active ones.
bool Newcomer_Island_Allows(std::int16_t slot, int x, int y, int level);

// The class of the item lying on a cell (0 for none).
std::int16_t Item_Class_At(int x, int y, int level);

// Surface water, rafts and bridges for everyone but water-bound monsters;
// sets InWater. Rafts under the mover travel with it.
bool Water_Allows(std::int16_t slot, int x, int y, int level);
