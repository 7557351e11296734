// Edits of a stopped server's world stores, for whole-server tests that set a
// scene up before the server starts: level dry ground, a monster spawn point,
// and an item lying on the map.
#pragma once

#include <cstdint>

#include "testkit/temp_folder.h"

// Makes the cells x1..x2, y1..y2 of the surface as high as (levelX, levelY)
// and dry, on a map of side cells (MAPSIZE + 1).
void Level_Stored_Ground(const TempFolder& folder, int side, int levelX, int levelY, int x1, int y1, int x2, int y2);
// Makes the first record of monsterspawn.dat (the table grows to one when it
// is empty) an active point of monsterNo at (x, y) on the surface with that
// spawn time and countdown; every other point stays as stored.
void Store_Spawn_Point(const TempFolder& folder, std::int16_t monsterNo, int x, int y, std::int16_t spawnTime,
                       std::int16_t nextSpawn);
// Lays a new item of itemID (quantity 1) on the free cell (x, y) of the
// surface of a map of mapSize (MAPSIZE); false, and nothing written, when the
// stores do not fit that map or the cell already holds an item.
bool Lay_Stored_Item(const TempFolder& folder, int mapSize, std::int16_t itemID, int x, int y);
