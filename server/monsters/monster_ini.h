// The reader of monster.ini: a first pass finds the number of the last
// section, a second fills the definitions line by line, key by key. The
// definitions and the spawn-category lists are built aside, so a file that
// fails halfway leaves the running ones as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "monsters/monster_defs.h"

struct MonsterIniRead {
  CheckedTable<MonsterDef> Defs{0};
  SpawnCategoryTable CategoryMonsters;
  BoundedArray<SpawnCategoryCount, 0, kSpawnCategoryLast> CategoryCounts;
  std::int16_t TraderDefNo = 0;
  std::int16_t SkipRange = 8;
  std::optional<std::int16_t> MuleDefNo;        // set only when a MULE line was read
  std::optional<std::int16_t> DefaultDeadItem;  // set only when a DEFAULTDEADITEM= line was read
  int Last = 0;                                 // N: the number of the last "MONSTER=" item
  int Current = 0;                              // the definition being read when the read stopped
  std::string Line;                             // the line being read when the read stopped
  std::string Error;  // the description of the failure; empty when the whole file was read
};

// Reads the text of monster.ini into fresh tables.
std::unique_ptr<MonsterIniRead> ReadMonsterIni(std::string_view text);

// Tells the operator about a definition problem that does not stop the read:
// a log line and an alert on the console.
void Monster_Init_Alert(const std::string& title, const std::string& text);
