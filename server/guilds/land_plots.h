#pragma once

#include <cstdint>

// -1 when (x, y) lies on the administrators' PLOT land; with decayTest set only
// where items on it still decay. Never on the map's last row or column.
std::int16_t modMisc_Is_Land_Plot(std::int16_t x, std::int16_t y, std::int16_t decayTest);
