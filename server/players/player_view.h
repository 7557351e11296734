// What a character sees: the window of the map around him on his own level.
#pragma once

#include <cstdint>

// -1 when the cell is on the character's level and inside his view window.
std::int16_t modPlayer_In_View(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level);
// For a cell in view (as above): -1, and its column and row in the window;
// otherwise 0 and both -99.
std::int16_t modPlayer_World_To_Local(std::int16_t slot, int x, int y, std::int16_t level, std::int16_t& localX,
                                      std::int16_t& localY);

// Places the slot's 15 by 13 view window from its ViewOffset 1..9: the window
// reaches out in that key's step direction (5: centred on the character).
// Another offset leaves the window as it is.
void modPlayer_View_Change(std::int16_t slot);
