// Distances and directions between map cells.
#pragma once

#include <cstdint>

// The larger of the two axis distances: diagonal neighbours are 1 apart.
std::int16_t modMisc_Dist(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Degrees counter-clockwise from growing x, y growing downward: 45 up and right,
// 135 up and left, 225 down and left, 315 down and right, 360 toward growing x,
// 180 toward falling x; 0 when x1 = x2.
std::int16_t modMisc_Get_Angle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
