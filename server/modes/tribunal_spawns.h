// Spawn points bought on a player's own land under the tribunal rules; the
// commands themselves are declared with the other tribunal commands.
#pragma once

#include <cstdint>
#include <string>

// Lists item spawn point index at (x, y, z), bought by owner, for the
// tribunal's approval; a point that already has a live task gets no second.
void modTribunal_Add_ItemSpawn(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z,
                               std::int32_t owner);
// Pays a refund in full into the character's pack in stacks of at most
// ITEMSTACKLIMIT, what the pack cannot take landing at his feet.
void Tribunal_Refund(std::int16_t slot, std::int32_t amount, const std::string& warning);
