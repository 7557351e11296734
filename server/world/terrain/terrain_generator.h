// The terrain generator of world creation.
#pragma once

// Shapes the elevation, water and surfaces of a new world from the seeded
// random source and sets their background tiles.
void Make_Map_5();
