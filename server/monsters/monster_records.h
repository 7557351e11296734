// Stand-in until live monsters land: the one field the upkeep reads. Each
// monster's Player slot names its entry by PlayerRecord.MonsterIndex.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct MonsterRecord {
  std::int16_t MonsterNo = 0;  // its definition in MonsterDefs
};

extern CheckedTable<MonsterRecord> Monsters;
