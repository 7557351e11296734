// Stand-in until live monsters are kept: the fields of a monster's record that
// warps and scans read. Records from 1; empty until monsters are built.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct MonsterRecord {
  std::int16_t Active = 0;       // non-zero = in use
  std::int16_t Mode = 0;         // 1 = follows its leader
  std::int16_t Leader = 0;       // the Player slot it follows
  std::int16_t PlayerIndex = 0;  // its own Player slot
  std::int16_t RaceMonster = 0;  // non-zero for a monster race's monster
};

extern CheckedTable<MonsterRecord> Monsters;
