// The terrain generator of world creation.
#pragma once

#include <array>
#include <cstdint>

// Shapes the elevation, water and surfaces of a new world from the seeded
// random source and sets their background tiles. The draws come in a fixed
// order, so one seed always gives one world. An error ends it with
// "Error_Make_Map_5 : ... : stage=N"; what the stages before made stays.
void Make_Map_5();
// Seconds each stage (1 to 7) of the last generation took, at [stage - 1].
const std::array<double, 7>& Make_Map_5_Stage_Seconds();

// -1 when the 2 x 2 block whose upper left cell is (x, y) lies on the playable
// map and its four corners stand at one height; 0 otherwise.
std::int16_t Is_Flat(std::int16_t x, std::int16_t y);
