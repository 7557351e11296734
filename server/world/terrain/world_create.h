// World creation: a fresh calendar and blank map layers, an empty item pool,
// then a map maker shapes the land. Land claims, spawn points and the other
// stored tables are kept. The monsters kept in their slots are placed on the
// new map, and rented rooms whose buildings are gone end with their boxes
// given back. Nothing is written; the next save stores the world.
#pragma once

#include <cstdint>
#include <optional>

// The seed is the one the operator gave for the next creation (--seed or the
// console's "create SEED"), whatever the flag, so a conquest round made by
// "create SEED" takes it too. Without one, flag 0 asks on a terminal (else
// the clock gives it) and any other flag takes the clock's. A seed of 0
// changes nothing.
void modWorld_Create_World(std::int16_t askFlag);
// The seed the operator gave for the next creation, if any; the next creation
// takes it and clears it.
void Set_Creation_Seed(std::optional<std::int32_t> seed);
std::optional<std::int32_t> Creation_Seed();
