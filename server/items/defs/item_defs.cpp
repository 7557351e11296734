/*
 * Holds the definition tables and lists, and loads them from item.ini. modItem_Init reads the
 * whole file into a separate ItemIniRead and moves its tables into the globals only after an
 * error-free read. It then resizes the economy to the highest definition number and calls
 * modItemDef_Save_ItemDef.
 */
#include "items/defs/item_defs.h"

#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "items/carried/economy.h"
#include "items/defs/item_ini.h"
#include "items/defs/itemdef_dat.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "platform/data_folder.h"

CheckedTable<ItemDef> ItemDefs(0);

// The blank is a single static all-zero ItemDef, so callers may keep the reference.
const ItemDef& ItemDefOrBlank(int n) {
  static const ItemDef blank;
  if (n < ItemDefs.Lower() || n > ItemDefs.Upper()) return blank;
  return ItemDefs.at(n);
}

CheckedTable<TerrainItemList> TerrainItemLists(1);
CheckedTable<std::int16_t> TerrainItemWeights(1);
ItemDefLists ItemLists;

void modItem_Reset_Defs() {
  ItemDefs.Redim(-1, false);
  TerrainItemLists.Redim(0, false);
  TerrainItemWeights.Redim(0, false);
  ItemLists = ItemDefLists{};
}

bool modItem_Init(std::int16_t Reload) {
  // Only the start-up call creates the pool; a reload leaves items already in the world alone.
  if (Reload == 0) modItem_Create_Pool();
  ItemIniRead read;
  std::string text;
  // A file that cannot be read fills Error from the platform, so it takes the same log-and-alert
  // path as a parse error.
  if (!platform::ReadTextFile(platform::FindFileCaseInsensitive("item.ini"), text)) {
    read.Error = platform::LastFileError();
  } else {
    read = ReadItemIni(text, ItemDefTexts);
  }
  if (!read.Error.empty()) {
    Add_Log("Error_modItem_Init = " + read.Error + " on item # =" + std::to_string(read.Current) +
            " : stage = " + std::to_string(read.Stage));
    Item_Init_Alert("CRITICAL ERROR!!!", "WARNING!!!WARNING!!!! ITEM INIT FAILED!");
    return false;
  }
  // Only a whole read replaces what the game runs on.
  ItemDefs = std::move(read.Defs);
  TerrainItemLists = std::move(read.TerrainLists);
  TerrainItemWeights = std::move(read.TerrainWeights);
  ItemDefTexts = std::move(read.Writings);
  ItemLists = std::move(read.Lists);
  // Only an unset EXPLODEDEBRIS takes the value found in the file; a nonzero setting is kept
  // across reloads.
  if (Settings.EXPLODEDEBRIS == 0) Settings.EXPLODEDEBRIS = read.TinyRock;
  modItem_Resize_Economy(ItemDefs.Upper());
  modItemDef_Save_ItemDef();
  return true;
}
