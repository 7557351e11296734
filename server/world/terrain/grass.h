// Grass: thickens and creeps onto bare neighbours in warm weather, withers in
// the cold and under walls. The grass number of a cell also picks its tile.
#pragma once

#include <cstdint>

// The world tick's grass step over the whole surface; the changed tiles go
// to the surface viewers.
void modWorld_Process_Grass();
// The step's walk in this many bands of rows on the split's threads,
// whatever the machine's load (0: as many as there are threads while the
// machine has cores to spare, else one); 1 walks it on the loop's thread alone.
extern int GrassBands;
// Thickens grass 0..8 by amount, to at most 9.
void modWorld_Increase_Grass(std::int16_t x, std::int16_t y, std::int16_t level, std::int16_t amount);
// One cell's growth, withering and seeding of a bare neighbour.
void modWorld_Grass_Grow(std::int16_t x, std::int16_t y, std::int16_t level);
std::int16_t modWorld_Grass_Num(std::int16_t x, std::int16_t y, std::int16_t level);
// Brings every cell of the rectangle to the height of (x1, y1); with
// player > 0 only the cells that player may shape.
void modWorld_Level_Land(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t player);
