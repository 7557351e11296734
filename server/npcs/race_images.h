// The stored forms of the three race stores: race.dat (the race slots behind a
// 32-bit count), monsterrace.dat (race monsters back to back, closed by a
// record of monster number 0) and raceally.dat (the alliance entries behind a
// 16-bit count). Every reader checks the length the file announces before it
// sizes anything, so a damaged file can neither allocate a giant table nor
// leave a table half read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "base/record_fields.h"
#include "players/bounded_array.h"

// Race.State: the step the race pass runs for the race.
constexpr std::int16_t RaceStateNormal = 1;
constexpr std::int16_t RaceStateExpand = 2;
constexpr std::int16_t RaceStateDefend = 3;
constexpr std::int16_t RaceStateAttack = 4;

// One race slot: its definition (the monster kinds of its roles, where it
// starts, its town layout) and the live counts of its roles. The layout
// points, maps, aggression, birth rate and child chances are kept and saved
// for the race behaviours to come; nothing acts on them yet.
struct Race {
  std::int16_t Active = 0;  // -1 the slot holds a race, 0 free
  std::int32_t OwnerUUID = 0;
  std::int16_t State = 0;
  std::int16_t Founded = 0;  // 1 once the founding group was placed
  std::int16_t StartX = 0;
  std::int16_t StartY = 0;
  FixedText Name{30};
  std::int16_t MaleID = 0;
  std::int16_t MaleCount = 0;
  std::int16_t FemaleID = 0;
  std::int16_t FemaleCount = 0;
  BoundedArray<std::int16_t, 0, 10> ChildID{};
  BoundedArray<std::int16_t, 0, 10> ChildChance{};
  std::int16_t ChildCount = 0;
  std::int16_t SoldierID = 0;
  std::int16_t SoldierCount = 0;
  std::int16_t ArcherID = 0;
  std::int16_t ArcherCount = 0;
  std::int16_t MageID = 0;
  std::int16_t MageCount = 0;
  std::int16_t CommanderID = 0;
  std::int16_t CommanderCount = 0;
  std::int16_t BoatID = 0;
  std::int16_t BoatCount = 0;
  std::int16_t Population = 0;
  FixedText TownMap{30};
  FixedText FarmMap{30};
  std::int16_t MapRelative = 0;  // 0 up, 1 right, 2 down, 3 left, or the number given
  std::int16_t Aggression = 0;
  std::int16_t BirthRate = 0;
  std::int16_t WellX = 0, WellY = 0;
  std::int16_t GateX = 0, GateY = 0;
  std::int16_t StairsX = 0, StairsY = 0;
  std::int16_t CommanderX = 0, CommanderY = 0;
  std::int16_t FoodX = 0, FoodY = 0;
  BoundedArray<std::int16_t, 0, 10> TowerX{};
  BoundedArray<std::int16_t, 0, 10> TowerY{};
  std::int16_t BlacksmithX = 0, BlacksmithY = 0;
  std::int16_t TrainX = 0, TrainY = 0;

  bool operator==(const Race&) const = default;
};
constexpr std::size_t kRaceRecordSize = 1265;

// One race monster as monsterrace.dat keeps it across a restart.
struct MonsterRaceRecord {
  std::int16_t MonsterNo = 0;  // 0 closes the list
  std::int16_t Xpos = 0, Ypos = 0, Zpos = 0;
  std::int16_t HomeX = 0, HomeY = 0, HomeZ = 0;
  std::int16_t GrowthPoints = 0;
  std::int16_t LifePotions = 0;
  std::int16_t StaminaPotions = 0;
  std::int16_t ManaPotions = 0;

  bool operator==(const MonsterRaceRecord&) const = default;
};
constexpr std::size_t kMonsterRaceRecordSize = 117;

// One race's friends and foes, the race being the monsters of one category.
// Lists end at their first 0.
struct RaceAlly {
  std::int16_t Catagory = 0;                           // the race's monster category; 0 = free entry
  BoundedArray<std::int32_t, 1, 100> AllyUUID{};       // allied characters, -1 = every player
  BoundedArray<std::int16_t, 1, 100> EnemyCatagory{};  // hostile categories, -1 = every monster
  std::array<std::uint8_t, 1001> Reserved{};           // never read; written back as read

  bool operator==(const RaceAlly&) const = default;
};
constexpr std::size_t kRaceAllyRecordSize = 1603;
constexpr int kRaceAllyMinimum = 5;  // the table never has fewer entries

void Fields(RecordIo& io, Race& r);
void Fields(RecordIo& io, MonsterRaceRecord& r);
void Fields(RecordIo& io, RaceAlly& r);

// race.dat: the slot count, then every slot from 1.
std::vector<std::uint8_t> Race_Table_Image(const CheckedTable<Race>& races);
// Replaces races by the stored slots; a file of none gives one free slot.
// Raises Bad record length or Input past end of file when the file holds
// more or fewer records than it announces, before races is touched.
void Read_Race_Table_Image(std::span<const std::uint8_t> image, CheckedTable<Race>& races);

// monsterrace.dat: the records, then the closing record, which repeats the
// fields of the last record with monster number 0 (all zero without one).
std::vector<std::uint8_t> Monster_Race_Image(const std::vector<MonsterRaceRecord>& records);
// The records up to the closing one (or the end). Raises Bad record length
// when the file is not a whole number of records.
std::vector<MonsterRaceRecord> Read_Monster_Race_Image(std::span<const std::uint8_t> image);

// raceally.dat: the table's upper bound as a 16-bit count, then every entry.
std::vector<std::uint8_t> Race_Ally_Image(const CheckedTable<RaceAlly>& allies);
// Replaces allies by the stored entries, at least five (a count of 5 or less
// gives five, the rest empty). Raises before allies is touched when the file
// holds more or fewer entries than its count, or a count below 0.
void Read_Race_Ally_Image(std::span<const std::uint8_t> image, CheckedTable<RaceAlly>& allies);
