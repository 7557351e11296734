// The reader of item.ini: a first pass finds the number of the last section,
// a second fills the definitions line by line, key by key, and the lists are
// then worked out from them. Everything is built aside; nothing running is
// touched, so a file that fails halfway changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "items/defs/item_defs.h"
#include "items/item_texts.h"

struct ItemIniRead {
  CheckedTable<ItemDef> Defs{0};
  CheckedTable<TerrainItemList> TerrainLists{1};
  CheckedTable<std::int16_t> TerrainWeights{1};
  CheckedTable<ItemTextRecord> Writings{0};
  ItemDefLists Lists;
  std::int16_t TinyRock = 0;  // the explosion debris when world.ini names none
  int Sections = 0;
  int Current = 0;    // the definition being read when the read stopped
  int Stage = 0;      // how far the read got
  std::string Error;  // the description of the failure; empty when the whole file was read
};

// Reads the text of item.ini. writings is the running ItemDefTexts: its
// entries start over as free and keep their places.
ItemIniRead ReadItemIni(std::string_view text, const CheckedTable<ItemTextRecord>& writings);

// Adds definition ItemNo to the list of terrain type TerrainNo, when one of
// its 50 entries is free, and its weight to the type's total.
void modItem_Add_Terrain_Item(std::int16_t TerrainNo, std::int16_t ItemNo, std::int16_t MaxCopies, std::int16_t Weight,
                              std::int16_t Spread);
void Add_Terrain_Item_In(CheckedTable<TerrainItemList>& lists, CheckedTable<std::int16_t>& weights,
                         std::int16_t TerrainNo, std::int16_t ItemNo, std::int16_t MaxCopies, std::int16_t Weight,
                         std::int16_t Spread);

// Shows the operator a message that the original stopped to ask him to read:
// a log line and an alert on the console, and the run goes on.
void Item_Init_Alert(const std::string& title, const std::string& text);
