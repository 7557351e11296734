// The grid of map items: the pool index of the one item lying on each cell
// and level (x 0..MAPSIZE, y 0..MAPSIZE, level 0..1; 0 = no item), sized and
// emptied by the world's creation and load, stored in item.map. A cell that
// holds i means slot i lies there; an item's own position alone proves
// nothing, for items off the map keep stale positions.
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

extern CheckedGrid<std::int32_t> MapItems;
