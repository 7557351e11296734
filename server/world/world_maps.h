// The map layers: one value per cell (x, y in 0..MAPSIZE) and level (0 surface,
// 1 underground), in the order the layer files store them.
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

// Player slot + 1 of whoever stands on the cell, 0 for nobody.
extern CheckedGrid<std::int16_t> Presence_Map;
// Level 0: grass number or chosen surface; level 1: 0 solid rock, 1..99 dug ground.
extern CheckedGrid<std::uint8_t> Grass_Map;

// Sizes every layer from MAPSIZE, empty. Called once, after the start-up read of the settings.
void modWorld_Redim_Maps();
