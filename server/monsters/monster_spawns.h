// Where monsters come from: fixed spawn points that each keep one monster
// alive, and the random-spawn sectors of 50 x 50 cells per map level.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_grid.h"
#include "base/checked_table.h"

struct MonsterSpawnRecord {
  std::int16_t Active = 0;
  std::int16_t MonsterNo = 0;
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Zpos = 0;
  std::int32_t Owner = 0;         // UUID of the owning player, 0 for none
  std::int16_t PlayerIndex = 0;   // slot of its current monster; a stored one means nothing after a restart
  std::int16_t MonsterIndex = 0;  // the same for the monster table
  std::int16_t SpawnTime = 0;
  std::int16_t NextSpawn = 0;
  std::int16_t ItemID = 0;  // dropped by its monsters
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int16_t TotalUses = 0;
  std::int16_t Chance = 0;
  std::int16_t HasTTL = 0;
  std::int16_t TTL = 0;
  std::int16_t TribunalTask = 0;
  std::array<std::uint8_t, 81> Reserved1{};

  bool operator==(const MonsterSpawnRecord&) const = default;
};

struct MonsterSpawnSector {
  std::int16_t Active = 0;
  std::int16_t Catagory = 0;  // random-spawn category, 0 for none
  std::array<std::uint8_t, 26> Reserved1{};
  std::int16_t PlayerCount = 0;  // counted by the last spawn pass
  std::array<std::uint8_t, 99> Reserved2{};

  bool operator==(const MonsterSpawnSector&) const = default;
};

// Records 0..upper.
extern CheckedTable<MonsterSpawnRecord> MonsterSpawns;
// (sector x, sector y, level); sector (sx, sy) covers x 50 sx..50 sx + 49 and y likewise.
extern CheckedGrid<MonsterSpawnSector> Monster_Spawn_Map;
