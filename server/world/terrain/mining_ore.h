// What mining a cell asks of the ore layer: the difficulty first and, when
// the roll succeeds, the ore it yields. On the newcomers' island (x and y
// below 200, unless DISABLENEWBIEISLAND) the layer is not read: the difficulty
// query draws a roll, and the ore query that follows gives the ore of that
// roll from a fixed table. The roll is kept per player slot, so that two
// miners' queries in between never take each other's roll.
#pragma once

#include <cstdint>

// The mining difficulty of (x, y) for the miner in slot: the ore's
// ItemDef.SkillReq, or on the island the new roll (0..100).
std::int16_t modWorld_Mining_Map_Skill(std::int16_t x, std::int16_t y, std::int16_t slot);
// The item id (x, y) yields to the miner in slot, 0 for none. A vein cell
// gives its ore and loses one yield; at none left it holds the common ore.
std::int16_t modWorld_Get_Mining_Map_Ore(std::int16_t x, std::int16_t y, std::int16_t slot);
// Forgets every kept roll (a fresh start).
void Mining_Rolls_Init();
