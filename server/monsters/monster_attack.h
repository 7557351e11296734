// One attack of a monster on a slot: a spell when its definition has spell
// lines and the roll falls in one's share, else its weapons.
#pragma once

#include <cstdint>

// -1 when the monster cast or tried a spell or struck with a weapon; 0 when it
// did nothing this turn (out of reach, out of sight, or holding back).
std::int16_t modMonster_Attack(std::int16_t monster, std::int16_t t);
