// The map layers: one value per cell (x, y in 0..MAPSIZE) and level (0 surface,
// 1 underground), in the order the layer files store them: x fastest, then y,
// then the level. The coarser sector layers hold one value per 20 x 20 cells
// (0..Sector_Count each way). Item indexes per cell live with the items
// (items/map/map_items.h), land parcels with the guilds (guilds/land_parcels.h) and
// spawn sectors with the monsters (monsters/monster_spawns.h).
#pragma once

#include <cstdint>

#include "base/checked_grid.h"

// The ore of a cell, stored as these two bytes in this order.
struct MiningCell {
  std::uint8_t OreKind = 0;
  std::uint8_t Amount = 0;  // yields left; 0 = exhausted or the common ore
  bool operator==(const MiningCell&) const = default;
};

// Ground height; 100 is level ground at sea level.
extern CheckedGrid<std::uint8_t> Elevation_Map;
// Depth of standing water; 0 is dry.
extern CheckedGrid<std::uint8_t> SurfaceWater;
// Line of the TERRAIN= table.
extern CheckedGrid<std::uint8_t> Terrain_Map;
// Level 0: grass number 0..99 or a chosen surface 100 + tile; level 1: 0 solid
// rock, 1..99 dug ground, 100 + tile chosen outright.
extern CheckedGrid<std::uint8_t> Grass_Map;
extern CheckedGrid<MiningCell> Mining_Map;
// Tile number of each cell and level as the clients draw it; never stored.
extern CheckedGrid<std::int16_t> Background_Map;
// Tiles computed while the world tick runs, copied over by its water and grass passes.
extern CheckedGrid<std::int16_t> Background_Map_Pending;
// Player slot + 1 of whoever stands on the cell, 0 for nobody.
extern CheckedGrid<std::int16_t> Presence_Map;
// The simulation layers: full size with SIMRULES, a single element without.
extern CheckedGrid<std::uint8_t> GroundWater_Map;        // per cell
extern CheckedGrid<std::int16_t> AirWater_Map;           // per sector
extern CheckedGrid<std::uint8_t> AirRain_Map;            // per sector
extern CheckedGrid<std::uint8_t> Average_Elevation_Map;  // per sector; never stored

// Sizes every layer and the world's tables from MAPSIZE and SIMRULES as read
// at start-up, all empty. Called once, after the start-up read of the settings.
void modWorld_Redim_Maps();

// True when the simulation layers are in use: SIMRULES is on and the layers
// were sized for it at start-up (a reload that switches SIMRULES on leaves them
// at one element, and such layers are neither saved nor loaded).
bool Sim_Layers_In_Use();

// -1 when (x, y, level) lies on the playable map: 1..MAPSIZE - 1 each way and
// level 0 or 1; 0 otherwise. The outer ring of cells exists but is never played on.
std::int16_t Map_Check(std::int16_t x, std::int16_t y, std::int16_t level);

// True when (x, y, level) indexes the grids at all (0..MAPSIZE, level 0 or 1),
// for positions read from stored records.
bool Map_Inside_Grids(int x, int y, int level);
