// Claiming land: a character takes the parcel under him, gives it up, or
// asks what it is.
#pragma once

#include <cstdint>

void modMisc_Land_Claim(std::int16_t index);
void modMisc_Land_UnClaim(std::int16_t index);
void modMisc_Land_Area(std::int16_t index);
