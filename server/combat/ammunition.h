// Using up the readied ammunition, one shot at a time.
#pragma once

#include <cstdint>

// Takes one shot's pieces (the weapon's AMMOUSE, or 1 thrown without a
// weapon) from the Ammo spot, lowers the burden by the pieces taken and tells
// the client; a spot used up is cleared.
void modPlayer_Reduce_Ammo(std::int16_t slot);
