// Who hurt a monster, and how much: the share of each character in a kill.
#pragma once

#include <cstdint>

// Stand-in until the attack log is built: the damage is not recorded.
void modMonster_Log_Attack(std::int16_t attacker, std::int16_t target, std::int16_t damage);
