// The skills that let a being onto steep ground and into deep water.
#pragma once

#include <cstdint>

// -1 when the slot climbs onto (x, y), whose ground stands at or above
// baseHeight; tells the character why not.
std::int16_t modPlayer_Climb(std::int16_t slot, std::int16_t baseHeight, std::int16_t x, std::int16_t y);
// -1 when the slot may enter water of this depth.
std::int16_t modPlayer_In_Water(std::int16_t slot, std::int16_t depth);
