// One melee or missile attack of a Player slot on another; characters and
// monsters attack alike.
#pragma once

#include <cstdint>

// 0 when no attack took place (refused, or too soon), 1 a hit, 2 evaded.
// A reflected blow writes the attacker into target, so the caller sees who
// was struck.
std::int16_t modPlayer_Attack(std::int16_t attacker, std::int16_t& target);
