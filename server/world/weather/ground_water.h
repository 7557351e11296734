// Ground water spreads between cells, evaporates into the air and wells up
// as springs on low ground. Only with the simulation rules.
#pragma once

#include <cstdint>

// Ground water at which a cell takes no more (rain, seep and flow stop there).
inline constexpr int kGroundWaterFull = 250;

extern std::int16_t GroundWaterProcessBusy;

// How many bands of rows walk the ground water at once when its draws come
// from the game's own generator: 0 lets the pass choose (one per thread of
// the split while the machine has cores to spare, else one); tests set it.
extern int GroundWaterBands;

// Half the map per call, in the checkerboard of the surface water.
void modWorld_Process_Ground_Water(std::int16_t phase);
// One cell; true when a spring fed the surface.
bool modWorld_Process_Ground_Water_XY(std::int16_t x, std::int16_t y);
