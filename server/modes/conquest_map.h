// The conquest map that world creation builds in conquest mode: two
// landscapes taken in turn, the team bases with their rooms and flags, the
// troops of the four teams.
#pragma once

#include <cstdint>

// The bases reach this cell: the conquest layout needs a MAPSIZE above it.
inline constexpr int kConquestLayoutEdge = 175;

// The entry world creation calls (modWorld_Make_Conquest_Map) is declared in
// modes/conquest.h, beside the conquest game that re-creates the world.
void modWorld_Make_Conquest_Map_1();
void modWorld_Make_Conquest_Map_2();
// Scatters tries of the item within spread cells of the centre, off water.
void modWorld_Add_Forest(std::int16_t item, std::int16_t cx, std::int16_t cy, std::int16_t spread, std::int16_t tries);
// Scatters tries of the item over the whole map, off water.
void modWorld_Add_Scatter(std::int16_t item, std::int16_t tries);
// The four base squares and rooms, the flags, and the tiles of the whole map.
void modWorld_Setup_Bases();
