#pragma once

#include <cstdint>

// Feet wear grass down: now and then a grown cell (grass 1..9) loses amount.
// Nothing happens while the map uses terrain types.
void modWorld_Decrease_Grass(std::int16_t x, std::int16_t y, std::int16_t level, std::int32_t amount);
