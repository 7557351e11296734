#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

// Stand-in until faction.dat is read: only the name the land texts show.
struct FactionRecord {
  FixedText Name{50};
  std::int16_t Image = 0;  // the image every member shows
  std::int16_t MemberCount = 0;
  std::int32_t LeaderUUID = 0;
};

// Entries from 1, indexed by faction number; empty until the faction store lands.
extern CheckedTable<FactionRecord> Factions;

void modFaction_Init();
void modFaction_Save();
void modFaction_Process();
// Destroys a faction and warps its members out.
void modFaction_Destroy(std::int32_t faction, bool flag);
// True when monster number n stands in the FACTIONTROOP list.
bool modFaction_Is_Troop(std::int16_t n);
// LANDCLAIM under FACTIONRULES: claims the parcel under the caller for his faction.
void modFaction_Land_Claim(std::int16_t index);
// The character's rank in his faction: 1 for its leader, 32000 when unlisted.
std::int16_t modFaction_Get_Rank(std::int16_t slot);
