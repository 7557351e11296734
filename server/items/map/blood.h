// What a hit leaves on the ground: blood, or the fragments of a creature that
// breaks rather than bleeds.
#pragma once

#include <cstdint>

// A hit of Damage at (X, Y, Z) on Victim (a Player slot, 0 for none): from 5
// damage up, one time in four, a fragment of a monster that has them (short
// lived) or the first blood item of the list strong enough for the damage.
// Siege monsters never bleed.
void modItem_Drop_Blood(std::int16_t Damage, std::int16_t X, std::int16_t Y, std::int16_t Z, std::int16_t Victim);
