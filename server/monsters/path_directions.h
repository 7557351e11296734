// The neighbour offsets of the keypad directions 1..9 (5 is the cell itself),
// written out twice so a walk may start at any direction and wrap around.
#pragma once

#include <array>
#include <cstdint>

struct PathOffset {
  std::int8_t dx;
  std::int8_t dy;
};

inline constexpr std::array<PathOffset, 18> PathDirections = {{
    {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1},
    {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1},
}};
