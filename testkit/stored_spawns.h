// Monster spawn points in a stopped server's monsterspawn.dat, for tests that
// put a point near a character before the server starts.
#pragma once

#include <cstdint>

#include "testkit/temp_folder.h"

// Makes the first record of monsterspawn.dat (the table grows to one when it
// is empty) an active point of monsterNo at (x, y) on the surface with that
// spawn time and countdown; every other point stays as stored.
void Store_Spawn_Point(const TempFolder& folder, std::int16_t monsterNo, int x, int y, std::int16_t spawnTime,
                       std::int16_t nextSpawn);
