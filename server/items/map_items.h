// Stand-in until map items are built: the grid of pool indexes, one item per
// cell and level (x 0..MAPSIZE, y 0..MAPSIZE, level 0..1; 0 = no item),
// sized by the world's creation and load.
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

extern CheckedGrid<std::int32_t> MapItems;
