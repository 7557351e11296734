// Who a monster fights: the ring search for the nearest slot it may take,
// the rules of who may be fought, and the alert that wakes its friends.
// A chase (PlayerRecord.ChaseCounter above 0) triples the search range.
#pragma once

#include <cstdint>

// The slot the monster should fight, searched ring by ring up to range cells
// away on its level; 0 when none. Lowers the chase counter, and ends the
// chase when nothing is found.
std::int16_t modMonster_Nearest_Enemy(std::int16_t monster, std::int16_t range);
// The slot on the cell when it is the one to take; a valid slot that is not
// the current target becomes the second choice in other (when still 0).
std::int16_t modMonster_Nearest_enemy_Doit(std::int16_t monster, std::int16_t x, std::int16_t y, std::int16_t level,
                                           std::int16_t& other);
// -1 when the monster may fight slot t.
std::int16_t modMonster_Good_Target(std::int16_t monster, std::int16_t t);
// Starts a chase in the idle monsters of its kind and its friends within radius cells.
void modMonster_Alert_Friends(std::int16_t monster, std::int16_t radius);
