#pragma once
#include <cstdint>
#include <optional>
// Creates a new world. Flag 0: the seed is the operator's (--seed, the
// console's "create SEED", or a prompt); otherwise it comes from the clock.
void modWorld_Create_World(std::int16_t askFlag);
// The seed the operator gave for the next creation, if any.
void Set_Creation_Seed(std::optional<std::int32_t> seed);
std::optional<std::int32_t> Creation_Seed();
