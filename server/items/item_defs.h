#pragma once

#include <cstdint>

#include "base/checked_table.h"

// Stand-in until the item definitions are built: only the fields that item
// creation reads. The item.ini reader fills the table, indexed by definition
// number from 0.
struct ItemDef {
  std::int16_t Defined = 0;
  std::int16_t DefaultQuality = 0;
  std::int16_t Data1 = 0;
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int16_t TotalUses = 0;
  std::int16_t WeaponDurability = 0;
  std::int16_t ArmorDurability = 0;
};

extern CheckedTable<ItemDef> ItemDefs;

void modItem_Init(std::int16_t reload);
