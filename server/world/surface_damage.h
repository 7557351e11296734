// Harmful ground: the surfaces that the SURFACEDAMAGE= lines of world.ini name.
#pragma once

#include <cstdint>

// Hurts a character standing on a harmful surface: the first matching entry's
// amount less his leg armour (a negative rest still hurts by 1), with the
// animation and the text even when nothing is left. Nothing for
// administrators and monsters.
void modWorld_Surface_Damage(std::int16_t slot);
