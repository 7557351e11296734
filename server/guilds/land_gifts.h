// What a holder of land hands on: the parcel itself, rights on it, and the
// extra parcels the top administrators grant.
#pragma once

#include <cstdint>
#include <string>

// LANDGIVE: gives the parcel under the caller to the named character in the
// world, who must be of the protection level and below his allowance.
void modMisc_Land_Give(std::int16_t index, const std::string& text);
// LANDRIGHTS: lists the rights of the parcel under the caller, or gives or
// revokes a character's (a top administrator's "*": everyone's) rights.
void modMisc_Land_Rights(std::int16_t index, const std::string& text);
// EXTRALAND: steps a character's extra parcels 0, 1, 2, 0.
void modMisc_Extra_Land(std::int16_t index, const std::string& text);
