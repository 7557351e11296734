// Equalized PK zones: inside one every character fights with the zone's weapon.
#pragma once

#include <cstdint>

// Called after PlayerRecord.Equalized changed on entering or leaving such a
// zone: swaps the wielded weapon for the zone's and back.
void modPlayer_Equalize(std::int16_t slot);
