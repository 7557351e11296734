#pragma once
// Writes world.dat, the layer files and the stores kept with the world, then the online players.
void modWorld_Save_World();
// Reads them back (creating a new world when there is none of the configured size).
void modWorld_Load_World();
