// World creation: a fresh calendar and blank map layers, an empty item pool,
// then a map maker shapes the land. Land claims, spawn points and the other
// stored tables are kept. The monsters kept in their slots are placed on the
// new map, and rented rooms whose buildings are gone end with their boxes
// given back. Nothing is written; the next save stores the world.
#pragma once

#include <cstdint>
#include <optional>

// Flag 0: the seed is the operator's (--seed or the console's "create SEED",
// else a prompt on a terminal, else the clock); otherwise it comes from the
// clock. A seed of 0 changes nothing.
void modWorld_Create_World(std::int16_t askFlag);
// The seed the operator gave for the next creation, if any; a creation that
// asks takes it and clears it.
void Set_Creation_Seed(std::optional<std::int32_t> seed);
std::optional<std::int32_t> Creation_Seed();
