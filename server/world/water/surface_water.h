// Surface water: the depth per cell that runs towards lower neighbours and
// seeps into the ground above sea level, half the map (a checkerboard) per
// world tick, and the administrators' resets of the sea.
#pragma once

#include <cstdint>

// -1 while Process_Water runs; a second pass started meanwhile returns at once.
extern std::int16_t WaterProcessBusy;
// The pass's walk in this many bands of rows on the split's threads, whatever
// the machine's load (0: as many as there are threads while the machine has
// cores to spare, else one); 1 walks it on the loop's thread alone.
extern int WaterBands;

// One half of the map: phase 1 steps the cells whose x + y is even, phase 0
// the odd ones. The changed tiles go to the surface viewers afterwards.
void Process_Water(std::int16_t phase);

// The ground the pass keeps from pass to pass, worked out from the layer now
// (after a start or a load), so that the first tick does not do it on the loop.
void Prepare_Water_Pass();
// One wet cell: seeping into the ground above sea level, then flow to each
// of the four neighbours, starting from a random one.
void Process_Water_XY(std::int16_t x, std::int16_t y);
// Moves water from (x, y) into the neighbour (dx, dy) when it runs downhill;
// true when the move was made (also when it came to 0 units).
bool Equalize_Water(std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy);
// Where the water surface of the cell stands; 0 off the map and on its last
// row and column.
std::int16_t Water_Elevation(std::int16_t x, std::int16_t y);

// Lays the sea at height 100 + level over the whole map, stream cells 5 deeper,
// and resends every view. Refused, with nothing changed and a log line, when
// some cell would get a depth above 255; true only when the whole sea was laid.
bool modWorld_Level_Water(std::int16_t level);
// Digs every wet cell down (at most 50) and lays the sea again at
// WorldState.WaterLevel; false when the sea could not be laid.
bool modWorld_Deepen_Ocean();
