// Item spawn points: places that put an item (or a treasure group's draw)
// back on the map some passes after it was taken.
#pragma once

#include <array>
#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"

struct ItemSpawnRecord {
  std::int16_t ItemID = 0;  // the item, or the treasure group when IsTreasure
  std::int16_t Xpos = 0;
  std::int16_t Ypos = 0;
  std::int16_t Zpos = 0;
  float Timeout = 0;    // respawn interval in item-spawn passes
  float NextSpawn = 0;  // passes left
  FixedText Owner{20};
  std::int16_t Data1 = 0;  // given to the spawned item
  std::int16_t Data2 = 0;
  std::int16_t Data3 = 0;
  std::int16_t Data4 = 0;
  std::int32_t Data5 = 0;
  std::int16_t UsesLeft = 0;
  std::int16_t IsTreasure = 0;
  std::int32_t Quantity = 0;
  std::int16_t Approved = 0;
  std::array<std::uint8_t, 79> Reserved{};

  bool operator==(const ItemSpawnRecord&) const = default;
};

// Records 0..upper.
extern CheckedTable<ItemSpawnRecord> ItemSpawns;

// One round of the spawn points, run by each item pass.
void modItem_Process_Item_Spawn();
