// Stand-in until writing on items is built: the writing records that hang off
// items (ItemRecord.TextIndex), with only the in-use mark that freeing an item
// clears.
#pragma once

#include <cstdint>

#include "base/checked_table.h"

struct ItemTextRecord {
  std::int16_t InUse = 0;
};

extern CheckedTable<ItemTextRecord> ItemTexts;
