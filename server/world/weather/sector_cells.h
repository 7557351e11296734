// The 20 x 20 sectors that carry the air's water: which sector a cell lies
// in, and adding to a sector's air water without passing its 16-bit range.
#pragma once

#include <cstdint>

inline constexpr int kSectorSide = 20;

// The sector index of cell coordinate v, clamped to the last sector so the
// cells of a last partial sector count in it.
int Sector_Of(int v, int sectorCount);
// a + b held to 0..32767.
std::int16_t Air_Add(std::int16_t a, long b);
