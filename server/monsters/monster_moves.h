// One step of a live monster: keypad directions between cells, turning, and
// the step with its fall-backs. Keypad directions grow y downward: 8 up, 2
// down, 4 left, 6 right, 7 9 1 3 the diagonals; 0 and 5 are no move.
#pragma once

#include <cstdint>

// The direction of one step from (x1, y1) toward (x2, y2); only the signs of
// the differences count. 0 for the same cell.
std::uint8_t modMonster_Map_Dir(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// From the monster toward slot target, or straight away from it when away is non-zero.
std::uint8_t modMonster_Player_Direction(std::int16_t monster, std::int16_t target, std::int16_t away);
// One of the two neighbours of d on the keypad ring, by one draw; anything
// that is no step comes back unchanged.
std::uint8_t modMonster_Turn_Direction(std::uint8_t d);
// Tries the step d, then a turned step, then (with randomFallback) a random
// one, avoiding cells whose items would hurt or stop the monster. -1 when it
// stepped; 0 when not, and then its path is dropped.
std::int16_t modMonster_Move_Dir(std::int16_t monster, std::uint8_t d, std::int16_t randomFallback);
