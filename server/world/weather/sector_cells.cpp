/*
 * Maps a cell coordinate to its sector, clamped to the last sector, and adds to a sector's air
 * water, clamped to 0..32767.
 */
#include "world/weather/sector_cells.h"

#include <algorithm>

int Sector_Of(int v, int sectorCount) { return std::clamp(v / kSectorSide, 0, std::max(sectorCount, 0)); }

std::int16_t Air_Add(std::int16_t a, long b) { return static_cast<std::int16_t>(std::clamp<long>(a + b, 0, 32767)); }
