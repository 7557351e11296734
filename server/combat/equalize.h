// Equalized PK zones: inside one every character fights on equal skills and
// only with an equalizer weapon.
#pragma once

#include <cstdint>

// Called when a character steps onto EQUALIZE land: he becomes visible, and a
// wielded weapon that is no equalizer goes into his pack (or onto the ground
// beside him). A weapon that finds no place at all stays wielded. Nothing for
// an administrator.
void modPlayer_Equalize(std::int16_t slot);
