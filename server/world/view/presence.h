// Who stands where: Presence_Map holds, for each cell and level, the Player
// slot + 1 of the character or monster standing there (0: nobody).
#pragma once

#include <cstdint>

// Marks the slot at its position, or when that is taken at the nearest free
// cell (a character first tries the cells around it, then its resurrection
// point), and moves the slot there. With no free cell left the slot stands
// unmarked.
void modWorld_Add_Player(std::int16_t slot);
// Clears the slot's mark at its position; a character leaves with a puff.
void modWorld_Remove_Player(std::int16_t slot);
