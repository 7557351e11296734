// Who hurt a monster, and how much: the share of each character in a kill.
#pragma once

#include <cstdint>

// Notes damage dealt by a player character to a monster in one of the
// monster's four attacker places; a fifth attacker is not noted.
void modMonster_Log_Attack(std::int16_t attacker, std::int16_t target, std::int16_t damage);
