#pragma once

#include <cstdint>

#include "base/checked_table.h"

// One owner of tamed monsters. A tame's slot holds its owner's record index
// in PlayerRecord.TameOwnerIndex; the owner is known by his character's UUID.
struct TameOwner {
  std::int32_t OwnerUUID = 0;
};

// Stand-in until tame.dat is read: records from 1, empty.
extern CheckedTable<TameOwner> TameOwners;

void modTame_Init();
void modTame_Save();
void modTame_Spend_Exp();
