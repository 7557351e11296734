// The container records that hang off items (ItemRecord.ContainerIndex): a
// chest, bag or corpse holds up to 20 items in its own record.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "items/item_record.h"
#include "players/bounded_array.h"

struct ContainerRecord {
  std::int16_t InUse = 0;
  std::int32_t ItemTotal = 0;             // sum of the quantities inside
  BoundedArray<ItemRecord, 1, 20> Slots;  // an empty slot has ItemID 0
  std::array<std::uint8_t, 51> Reserved{};

  bool operator==(const ContainerRecord&) const = default;
};

// Records 0..upper; record 0 is never handed out.
extern CheckedTable<ContainerRecord> Containers;
