// What a character sees: the window of the map around him on his own level.
#pragma once

#include <cstdint>

// -1 when the cell is on the character's level and inside his view window.
std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);
