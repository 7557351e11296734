#pragma once
#include <cstdint>
// Marks a slot on the presence map at its position (or the nearest free cell).
void modWorld_Add_Player(std::int16_t slot);
// Clears the slot's mark at its recorded position.
void modWorld_Remove_Player(std::int16_t slot);
