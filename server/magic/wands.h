// Every spell goes through a wand wielded in the weapon spot. A monster's
// slot always holds one: its power comes from its definition and it never
// wears.
#pragma once

#include <cstdint>

// True for a monster's slot, or when the weapon spot holds a WAND.
bool modMagic_Wand_Ready(std::int16_t player);
// The wand skill test always passes; the monster spells call it before their own roll.
bool modMagic_Wand_Skill(std::int16_t player, std::int16_t skill);
// The factor on a spell's amounts: the monster definition's MAGICPOWER for a
// monster, else the power of whatever the weapon spot holds (0 when empty).
float modMagic_Wand_Power(std::int16_t player);
// The wear of one cast: the vitae drain, the warning near the limit and, at
// or past it, the breaking roll with its damage and the wand changed or gone.
void modMagic_Wand_Use(std::int16_t player, std::int16_t wear);
