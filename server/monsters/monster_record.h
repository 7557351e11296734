// Live monsters: each record of Monsters is one monster, NPC, guard, trader
// or wild animal, paired with its slot of Player (PlayerIndex there,
// PlayerRecord.MonsterIndex back). The record index is the monster's handle.
// Flags are -1 for true and 0 for false unless said otherwise.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "players/bounded_array.h"

// MonsterRecord.Mode
constexpr std::int16_t MonsterModeHome = 0;
constexpr std::int16_t MonsterModeFollow = 1;
constexpr std::int16_t MonsterModeGuard = 2;
constexpr std::int16_t MonsterModeRoam = 3;

struct MonsterRecord {
  std::int16_t Active = 0;  // -1 live, 0 free
  std::int16_t MonsterNo = 0;
  std::int16_t PlayerIndex = 0;  // -1 in a record freed by removal
  std::int16_t HomeX = 0;
  std::int16_t HomeY = 0;
  std::int16_t HomeZ = 0;
  std::int16_t Mode = 0;
  std::int16_t Leader = 0;      // the Player slot followed in follow mode, 0 none
  std::int16_t RemoveFlag = 0;  // non-zero: the monster pass removes it on its next turn
  std::int16_t FriendsAlerted = 0;
  std::int16_t IdleTimer = 0;
  std::int16_t FromSpawn = 0;
  std::int16_t SpawnIndex = 0;
  std::int16_t Stalking = 0;
  std::int16_t StalkTarget = 0;
  std::int16_t WarMonster = 0;  // siege monsters drop no treasure
  std::int32_t GuildID = 0;
  std::int16_t BurnWalls = 0;
  std::int16_t IgnoreAll = 0;
  std::array<std::uint8_t, 606> Reserved1{};  // unused; carried unchanged
  std::int16_t AttackTarget = 0;
  std::int32_t UseTarget = 0;
  std::int16_t Cloned = 0;
  std::int16_t SpawnItemTimer = 0;
  std::int16_t GrowthPoints = 0;
  std::int16_t SpeedCounter = 0;
  // What the monster leaves at death, copied from its spawn point.
  std::int16_t DropItem = 0;
  std::int16_t DropData1 = 0;
  std::int16_t DropData2 = 0;
  std::int16_t DropData3 = 0;
  std::int16_t DropData4 = 0;
  std::int16_t DropTotalUses = 0;
  std::int16_t DropChance = 0;  // percent
  std::int16_t SiegeIndex = 0;
  std::int16_t RaceMonster = 0;
  std::int32_t EventId = 0;
  std::int16_t NotAttackable = 0;
  std::int16_t RobTimer = 0;
  // Up to four players who hurt the monster and how much (at most 31999 each).
  BoundedArray<std::int32_t, 1, 4> AttackerUUID;
  BoundedArray<std::int16_t, 1, 4> AttackerDamage;
  std::int32_t OwnerUUID = 0;
  std::int16_t Ready = 0;
  std::int32_t RaceIndex = 0;
  double PathTime = 0;  // a seconds-clock reading; stored as a 32-bit float
  std::int16_t EventScheduled = 0;
  std::int16_t Spotted = 0;
  std::int16_t AnimalState = 0;
  std::int16_t ReproduceTimer = 0;
  BoundedArray<std::uint8_t, 0, 9> ExportCount;
  std::array<std::uint8_t, 5> Reserved2{};  // unused; carried unchanged

  bool operator==(const MonsterRecord&) const = default;
};

// 1-based; grows by 100 records at a time while the server runs.
extern CheckedTable<MonsterRecord> Monsters;
constexpr int kMonstersGrowth = 100;

struct MonsterDef;

// A fresh table of 100 free records.
void modMonster_Init_Monsters();

// The definition of live monster m. A reload may have dropped its number:
// then the monster is flagged for removal and reads an inactive blank
// definition, so nothing acts on a definition that is gone.
const MonsterDef& modMonster_Def(std::int16_t m);
