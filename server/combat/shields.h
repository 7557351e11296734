// The shield and the parrying weapon: the level they hold against a blow,
// and the heavy blow that shatters a shield.
#pragma once

#include <cstdint>

// The worn shield's level against DamageType plus the wielded weapon's
// (with its parry, at most 20, when it parries), rolled; never below 0.
std::int16_t modPlayer_Shield_AL(std::int16_t slot, std::int16_t DamageType);
// A shield-breaking blow of amount: the defender's shield breaks, or else a
// parrying weapon takes amount of wear.
void modPlayer_Break_Shield(std::int16_t defender, std::int16_t attacker, std::int16_t amount);
