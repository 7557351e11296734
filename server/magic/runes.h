// The runes a spell needs: the check of the caster's rune bag before a cast
// and the uses each paid cast puts on the rune kinds, which destroy a rune by
// chance once a kind has reached its stability.
#pragma once

#include <cstdint>

class clsPktCast;

// True when the bag holds one of every rune the spell names; otherwise the
// caster hears which are lacking. The message's rune bytes are not used: the
// spell's own runes are tested.
bool modMagic_Check_Runes(std::int16_t player, std::int16_t spell, std::uint8_t rune1, std::uint8_t rune2,
                          std::uint8_t rune3, std::uint8_t rune4, std::uint8_t rune5);
// The uses of one paid cast on each rune of the request's spell; factor is 2
// after a fizzle, else 1.
void modMagic_Rune_Use(std::int16_t player, const clsPktCast& request, std::int16_t factor);
// The uses on one bag entry (rune number + 1) of the rune item.
void modMagic_Rune_Use_Helper(std::int16_t player, std::int16_t entry, std::int16_t uses, std::int16_t runeItem);
