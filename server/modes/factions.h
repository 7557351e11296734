#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

// Stand-in until faction.dat is read: only the name the land texts show.
struct FactionRecord {
  FixedText Name{50};
};

// Entries from 1, indexed by faction number; empty until the faction store lands.
extern CheckedTable<FactionRecord> Factions;

void modFaction_Init();
void modFaction_Save();
void modFaction_Process();
