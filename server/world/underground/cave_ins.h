// Cave-ins: dug ground that too little holds up collapses, the ground above
// sinks, chosen surfaces above are wiped and whoever stands inside is hurt.
#pragma once

#include <cstdint>

// Tests the 3 x 3 underground block around (x, y): more open cells than
// MININGHAZARD, and neither a brace nor a wall in it, may collapse.
void modWorld_Check_CaveIn(std::int16_t x, std::int16_t y);
