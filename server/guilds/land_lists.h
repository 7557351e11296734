// Who holds the land: the owner of the parcel under a character.
#pragma once

#include <cstdint>

void modMisc_Land_Owner(std::int16_t index);
