// Administrators' commands on NPCs: the places a trader moves between, and
// gold for a trader's purse.
#pragma once

#include <cstdint>
#include <string>

// MONSTERSHOP (place 1), MONSTERSLEEP (2) and MONSTEREAT (3): the caller's x
// and y become that place of every monster following him.
void modMonster_Set_Shop(std::int16_t index, std::int16_t place);
// NPCGIVEGOLD amount: adds the amount to the purse of the first monster on the
// 3 x 3 cells around the caller (columns from the west, each from the north).
void modMonster_NPC_GiveGold(std::int16_t index, const std::string& text);
