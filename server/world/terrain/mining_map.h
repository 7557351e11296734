// The ore layer of a new world.
#pragma once

#include <cstdint>

// Builds a new Mining_Map; stored by the next save.
void modWorld_Make_Mining_Map();

// The item definition of the ore a cell yields; 0 when it yields none.
std::int16_t modWorld_Get_Mining_Map_Ore(std::int16_t x, std::int16_t y);
