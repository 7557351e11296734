#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "players/bounded_array.h"

// One monster race's friends and foes. Lists end at their first 0.
struct RaceAlly {
  std::int16_t Catagory = 0;  // the race's monster category; 0 = free entry
  BoundedArray<std::int32_t, 1, 100> AllyUUID{};      // allied characters, -1 = every player
  BoundedArray<std::int16_t, 1, 100> EnemyCatagory{}; // hostile categories, -1 = every monster
};
// Stand-in until raceally.dat is read: entries from 1, empty.
extern CheckedTable<RaceAlly> RaceAllies;

void modRace_Init();
void modRace_Save();
void modRace_Process();
void modMonster_Load_Race();
void modMonster_Save_Race();
void modMonster_Init_Ally();
void modMonster_Ally_Save();
// The race's bookkeeping when one of its monsters leaves the world.
void modRace_Remove_Monster_Event(std::int16_t monsterIndex);
// Tells the connection the race statistics of the race monster in the slot.
void modMonster_Race_Stats_DoIt(std::int16_t index, std::int16_t slot);
