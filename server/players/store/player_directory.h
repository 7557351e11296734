// The directory of every character ever stored in player.dat, deleted ones
// included, indexed by UUID from 0 (entry 0 belongs to nobody). Rebuilt from
// player.dat at every start-up, never saved, kept current by the code that
// changes characters.
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

struct PlayerRecord;

struct DirectoryEntry {
  std::int16_t InUse = 0;  // -1 when a record with this UUID exists
  FixedText ClientName{20};
  FixedText Name{20};  // never with "@" marks
  std::int32_t RecordNo = 0;  // 1-based record of player.dat
  std::int16_t Deleted = 0;
  std::int16_t Level = 0;
  FixedText IP{15};
  std::int16_t Perks = 0;
  std::int16_t Active = 0;
  std::int16_t Mod = 0;
  // Ranking values: 1..50 skill values, 100..108 level, maxima and attributes.
  BoundedArray<std::int16_t, 1, 200> Stats;
  FixedText CpuText{30};
  std::int16_t ThrallProtect = 0;
  std::int32_t ThrallExp = 0;
  std::int32_t ThrallData = 0;
  BoundedArray<std::int32_t, 1, 20> KilledBy;
  BoundedArray<std::int16_t, 1, 20> KilledByData;
  FixedText CpuId{30};
  FixedText MacAddress{30};
  std::int32_t FactionID = 0;
  std::int32_t TotalExp = 0;
  std::int32_t Prestige = 0;
  double LastOnline = 0;  // calendar date of the last entry
  std::int32_t TribunalValue = 0;
};

extern CheckedTable<DirectoryEntry> PlayerDirectory;
// The highest UUID given so far; the next character gets NextUUID + 1.
extern std::int32_t NextUUID;

// Builds the directory from player.dat at start-up and gives a UUID to every
// named record that has none, writing it back in place.
void modPlayer_Init_UUID();

// The UUID of the living (not deleted) character of that name, or 0.
std::int32_t modPlayer_Get_UUID(const std::string& name);

// -1 when the account of the character in slot already owns MAXACTIVEPLAYERS
// active characters, else 0.
std::int16_t modPlayer_Client_Active(std::int16_t slot);

// Game hours since the character last entered or left the world.
std::int32_t modPlayer_Get_Vhours_Last_Onlnine(std::int16_t slot);

// The ranking values of a record (skills 1..50 and 100..108) copied into the
// entry; a skill value beyond 16 bits raises Overflow and changes nothing.
void modPlayer_Fill_Directory_Stats(DirectoryEntry& entry, const PlayerRecord& p);
