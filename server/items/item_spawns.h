// Item spawn points: places that put an item (or a treasure group's draw)
// back on the map some passes after it was taken.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// Result of modItem_Add_Item_Spawn for a spawn it refused (record 0 is an
// ordinary record).
inline constexpr std::int32_t ItemSpawnRefused = -1;

// Why a spawn at (x, y, z) could never make its item; empty when it can.
std::string Item_Spawn_Refusal(std::int16_t x, std::int16_t y, std::int16_t z, bool treasure, std::int32_t quantity);

// Fills the first free record from 0 (a full table grows by 20 and the record
// ten below its new end is taken) and returns its index. A plain spawn placed
// now puts its first item on the cell; a treasure spawn brings its first item
// with the next pass. A cell off the map, or a plain spawn of more than a cell
// can hold (32767), is refused with a log line and ItemSpawnRefused.
std::int32_t modItem_Add_Item_Spawn(std::int16_t itemId, std::int16_t x, std::int16_t y, std::int16_t level,
                                    float timeout, std::int16_t data1, std::int16_t data2, std::int16_t data3,
                                    std::int16_t data4, std::int32_t data5, const std::string& owner,
                                    std::int16_t usesLeft, bool treasure, std::int32_t quantity, bool placeNow);

// One round of the spawn points, run by each item pass.
void modItem_Process_Item_Spawn();
// The table was read or emptied as a whole: the records that could not spawn
// are reported again when a pass meets them.
void modItem_Item_Spawns_Replaced();

// ITEMSPAWN with its arguments: a spawn at the caller's cell.
void modItem_Add_Item_Spawn_Command(std::int16_t index, const std::string& text);
// ITEMSPAWN alone, ITEMSPAWNDELETE and ITEMSPAWNLIST: shows (and with del
// frees) the first spawn of the caller's cell, or with all lists every spawn.
void modItem_Disp_Item_Spawn(std::int16_t index, std::int16_t del, std::int16_t all);
