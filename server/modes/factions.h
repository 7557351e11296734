// The factions: the table of every faction, kept in faction.dat, the daily
// ranking of each faction's members, the rank query of the item uses, the
// troop test and each faction's colour on the console's map.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

class RecordIo;

struct FactionRecord {
  std::int16_t InUse = 0;  // -1 for a live faction, 0 for a free slot
  FixedText Name{50};      // blank padded once assigned; all zero in a free slot
  std::int16_t HomeX = 0;  // the home: the middle cell of a parcel, on level 0
  std::int16_t HomeY = 0;
  BoundedArray<std::int32_t, 1, 100> RankUUIDs;  // members best first, 0 = empty; rebuilt by the ranking
  std::int16_t MemberCount = 0;
  std::int16_t TroopCount = 0;  // shown by the report; nothing here changes it
  std::int16_t LandCount = 0;
  std::int16_t Image = 0;  // the image every member shows
  std::int32_t LeaderUUID = 0;
  std::int16_t ColorRed = 0;
  std::int16_t ColorGreen = 0;
  std::int16_t ColorBlue = 0;
  std::array<std::uint8_t, 988> Spare{};  // carried through load and save unchanged
};

inline constexpr const char* kFactionFile = "faction.dat";
constexpr std::size_t kFactionRecordSize = 1462;
constexpr int kFactionsMinimum = 5;

// The all-zero record copied over a slot that founding takes or destruction frees.
extern const FactionRecord FactionRecordBlank;

// Entries from 1, indexed by faction number (0 means none everywhere).
extern CheckedTable<FactionRecord> Factions;

void Fields(RecordIo& io, FactionRecord& r);

// The upper bound as a 32-bit count, then every record, as faction.dat holds them.
std::vector<std::uint8_t> Factions_Image();
// faction.dat as the world save writes it in its one journaled commit, so the
// factions come back from the same moment as their members and their land;
// none until start-up has read the file.
std::optional<std::vector<std::uint8_t>> Factions_Save_Image();
// The name faction.dat has in the data folder, in whatever case it was found.
std::string Faction_File_Name();

// Start-up: faction.dat into the table (five free slots at the least).
void modFaction_Init();
// faction.dat is written by the world save (world/stores/world_save.cpp); this
// entry keeps its place among the savers and writes nothing itself.
void modFaction_Save();
// The ranking: every faction's members by level, best first.
void modFaction_Process();
// Ends a faction: every member leaves it, its land is freed and, with clear,
// its slot is freed too.
void modFaction_Destroy(std::int32_t faction, bool clear);
// True when monster number n stands in the FACTIONTROOP list.
bool modFaction_Is_Troop(std::int16_t n);
// LANDCLAIM under FACTIONRULES: claims the parcel under the caller for his faction.
void modFaction_Land_Claim(std::int16_t index);
// The character's rank in his faction: 1 for its leader, else his place in
// the ranking, 32000 when unlisted; 0 when his faction names no slot.
std::int16_t modFaction_Get_Rank(std::int16_t slot);
// The faction's colour on the console's map, fixed for 1..22, drawn otherwise.
void modFaction_Set_Color(std::int16_t faction);
