// After a step of one cell the mover's window moves by one: its client needs
// only the row or column (both on a diagonal) that came into view.
#pragma once

#include <cstdint>

// Sends the mover's connection the newly visible line(s) for the step code
// (1..9 as on a numeric keypad, y growing downwards; 5: no step) with the
// figures and items on them, then tells every viewer where the mover stands.
void modWorld_Send_Line_Update(std::int16_t connection, std::int16_t slot, std::int16_t step);
