// What a character sees: the window of the map around him on his own level.
#pragma once

#include <cstdint>

// -1 when the cell is on the character's level and inside his view window.
std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);

// Places the slot's 15 by 13 view window from its ViewOffset 1..9: the window
// reaches out in that key's step direction (5: centred on the character).
// Another offset leaves the window as it is.
void modPlayer_View_Change(std::int16_t slot);
