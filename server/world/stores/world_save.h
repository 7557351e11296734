// Saving and loading the world: world.dat, the layer files and the stores
// kept with the world.
#pragma once

#include <cstdint>

// Writes world.dat, the layer files, the stores kept with the world and every
// character changed since the last save (online, or left since) as one
// journaled batch, and tells the players "World saved".
void modWorld_Save_World();
// True when the last modWorld_Save_World did not commit (an error, a full
// disk, or a save refused after a failed load): what changed since the save
// before it is only in memory.
bool modWorld_Last_Save_Failed();
// Reads them back (creating a new world when there is none of the configured
// size). World_Running is left as it was: start-up sets it after the load.
void modWorld_Load_World();

// Set (-1) when a load stopped part way, cleared by a whole load or a new
// world. While it is set the stores on disk hold the only whole copy of the
// world, and no save writes over them.
extern std::int16_t World_Unsaveable;
