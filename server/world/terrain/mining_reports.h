// What the ground holds, told to administrators and event scripts.
#pragma once

#include <cstdint>

// "Mining Check: P% : (veins, cells)" over the unclaimed cells of the map,
// counting those whose vein is not used up.
void modWorld_Mine_Check(std::int16_t connection);
// The ores of the 11 x 11 cells around the connection's character, one line
// per ore with its number of cells.
void modWorld_Ore_Reveal(std::int16_t connection);
