// Essence steal: a weapon's ESSENCESTEAL or the spell of that name moves
// life, stamina and mana from the target to the attacker.
#pragma once

#include <cstdint>

// Steals amount to twice amount of each value, leaving the target at least 1
// of what it had; the attacker keeps what fits under his maxima. Nothing for
// an amount of 0 or less. The callers send the new statistics.
void modPlayer_EssenceSteal(std::int16_t attacker, std::int16_t target, std::int16_t amount);
