// Random ore and fish, drawn from the weighted lists of item.ini: each entry
// weighs its definition's rarity.
#pragma once

#include <cstdint>

// An ore (or artifact) of OreItems drawn by rarity; 0 when the draw finds nothing.
std::int16_t modItem_Get_Ore();

// A fish for water of depth class Depth: 1 shallow, 2 shallow or medium, 3
// medium, 4 medium or deep, 5 deep, anything else one of the three lists by
// chance. 0 when the draw finds nothing.
std::int16_t modItem_Get_Fish(std::int16_t Depth);
