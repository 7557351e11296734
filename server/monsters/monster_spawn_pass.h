// The spawn pass: counts the players of every spawn sector, gives sectors with
// a category random monsters while players are near and thins them out when
// none is, and keeps the monsters of the spawn points alive.
#pragma once

#include <cstdint>

// Index of the point made by the last successful modMonster_Add_Spawn.
extern std::int16_t LastSpawnIndex;

// One pass; mode 0 is the regular pass, any other the start-up pass that runs
// once after the first definitions load.
void modMonster_Process_Spawn(std::int16_t mode);
// Creates a spawn point; false for a second point of a UNIQUE definition or on an error.
bool modMonster_Add_Spawn(std::int16_t monsterNo, std::int16_t x, std::int16_t y, std::int16_t z,
                          std::int16_t spawnTime, std::int32_t owner, std::int16_t ttl, std::int16_t itemId,
                          std::int16_t chance, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                          std::int16_t data4, std::int16_t totalUses, std::int16_t tribunalTask);
// Adds up to count random monsters of the category around (x, y) on level z.
void modMonster_Spawn_Catagory(std::int16_t catagory, std::int16_t x, std::int16_t y, std::int16_t z,
                               std::int16_t count);
// True when the sector or one of its eight neighbours had players at the last count.
bool modMonster_Player_Near_Spawn(std::int16_t sx, std::int16_t sy, std::int16_t level);
