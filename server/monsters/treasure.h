// Treasure groups: weighted lists of items that monsters drop and treasure
// spawn points bring back, read from treasure.ini.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_table.h"

struct TreasureEntry {
  std::int16_t ItemID = 0;
  std::int16_t SkillID = 0;  // 0 none, below 0 a random usable skill at each drop
  std::int16_t SkillLow = 0;
  std::int16_t SkillHigh = 0;
  std::int16_t Chance = 0;
  std::int16_t ChanceHigh = 0;  // the last roll that picks this entry
  std::int16_t ChanceLow = 0;   // the first roll that picks this entry
  std::int16_t SpellID = 0;     // becomes the dropped item's Data3
  std::int16_t SpellData = 0;   // becomes its Data4
};

struct TreasureGroup {
  std::int16_t InUse = 0;
  std::string Name;  // trimmed, upper-cased
  std::array<TreasureEntry, 101> Entries{};
  std::int16_t TotalChance = 0;
  std::int32_t Cost = 0;  // gold a player pays for a treasure spawn of the group
};

// Groups 1..N, numbered by their "TREASURE=" lines in file order; memory only,
// so a changed file renumbers the groups under the tables that name them.
extern CheckedTable<TreasureGroup> TreasureGroups;

// Reads treasure.ini into fresh groups and puts them in place only when the
// whole file was read; a file without any "TREASURE=" line keeps the groups
// as they are. A missing or unreadable file is logged and keeps them too: the
// groups are optional. False only when the file was there and failed part
// way (logged), which stops a start-up.
bool modTreasure_Init();
// The number of the treasure group named text ("<name>" or name, any case);
// 0 when none has that name.
std::int16_t modTreasure_ID(const std::string& text);
// Rolls one entry of treasure group `group` and makes its item (with its
// spell and skill bonus); with place it lands at (x, y, level) or on a free
// cell around it and is shown. A plain entry may join a stack lying there,
// which then keeps its own data; an entry with spell or skill data always
// makes an item of its own. The item's index, or 0.
std::int32_t modTreasure_Drop(std::int16_t group, std::int16_t x, std::int16_t y, std::int16_t level, bool place);
// A usable skill drawn at random, 0 when none is usable.
std::int16_t modTreasure_Random_Skill();
// True when item itemID is an entry of treasure group `group` (entries after
// one whose item was unknown are not looked at).
bool modTreasure_In_Group(std::int16_t group, std::int16_t itemID);
