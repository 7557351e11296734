// Land questions asked from outside the guild code.
#pragma once

#include <cstdint>

// True on a parcel of capture-the-flag or equalized land.
bool modMisc_Is_Land_CTF(std::int16_t x, std::int16_t y);
// The guild that owns the land at (x, y), 0 for none.
std::int32_t modMisc_Is_Land_Guild(std::int16_t x, std::int16_t y);
