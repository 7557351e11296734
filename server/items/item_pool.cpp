/*
 * Keeps the global item pool, where a nonzero ItemID marks a slot in use. Creation scans for the
 * first slot with ItemID 0, from 1 or from the NextFree hint. It fills that slot from the
 * definition's defaults and moves NextFree past it. When no slot is free, the table grows by 5000.
 * Deletion clears the map cell only if it still holds this index and releases text and container
 * unless they are kept. It then blanks the record.
 */
#include "items/item_pool.h"

#include <algorithm>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "items/containers.h"
#include "items/defs/item_defs.h"
#include "items/item_texts.h"
#include "items/map/map_items.h"

CheckedTable<ItemRecord> Items(0);
const ItemRecord BlankItem{};
ItemPoolStateRecord ItemPoolState;

namespace {

constexpr int kGrowthStep = 5000;

void Init_Slot(std::int32_t slot, std::int16_t id, const ItemDef& def) {
  ItemRecord& item = Items.at(slot);
  // Blanking first leaves nothing from the slot's previous item.
  item = BlankItem;
  item.ItemID = id;
  // A default quality of 0 or below gives 100.
  item.Quality = def.DefaultQuality >= 1 ? def.DefaultQuality : 100;
  item.Quantity = 1;
  item.Data1 = def.Data1;
  item.Data2 = def.Data2;
  item.Data3 = def.Data3;
  item.Data4 = def.Data4;
  if (def.TotalUses > 0) item.UsesLeft = def.TotalUses;
  if (def.WeaponDurability > 0) item.Durability = def.WeaponDurability;
  // Armour durability is checked last, so it wins when both are set: 700 over 500.
  if (def.ArmorDurability > 0) item.Durability = def.ArmorDurability;
}

}  // namespace

void modItem_Create_Pool() {
  Items.Redim(2000, false);
  ItemPoolState = ItemPoolStateRecord{};
}

std::int32_t modItem_Create_Item(std::int16_t ItemID, std::int16_t FromHint) {
  return Guard<std::int32_t>("modItem_Create_Item", 0, [&]() -> std::int32_t {
    const ItemDef& def = ItemDefs.at(ItemID);
    // An undefined entry returns 0 silently. An id outside the table fails at() instead, and the
    // guard logs and returns 0.
    if (def.Defined == 0) return 0;
    const std::int32_t upper = Items.Upper();
    // The max with 1 keeps slot 0 out even when NextFree is still 0 on a fresh pool.
    const std::int32_t first = FromHint != 0 ? std::max(ItemPoolState.NextFree, 1) : 1;
    for (std::int32_t i = first; i <= upper; ++i) {
      if (Items.at(i).ItemID != 0) continue;
      Init_Slot(i, ItemID, def);
      ItemPoolState.NextFree = i + 1;
      return i;
    }
    Add_Log("WARNING: GROWING ITEM ARRAY");
    Items.Grow(kGrowthStep);
    // Later hinted creations fill the new slots from the first one; this
    // item takes the slot 999 below the new end, as the pool always did.
    ItemPoolState.NextFree = upper + 1;
    // With upper 2000, the table grows to 7000, this item takes slot 6001, and NextFree becomes
    // 2001.
    const std::int32_t slot = upper + kGrowthStep - 999;
    Init_Slot(slot, ItemID, def);
    return slot;
  });
}

void modItem_Del_Item(std::int32_t Index, std::int16_t KeepAttached) {
  // Indexes outside the pool are ignored without a log line.
  if (Index < 1 || Index > Items.Upper()) return;
  ItemRecord& item = Items.at(Index);
  // Zeroed before the guard, so the slot reads as free even if the cell lookup fails.
  item.ItemID = 0;
  Guard("modItem_Del_Item", [&] {
    // A position off the grid fails here. The guard logs it and skips the text and container
    // release, but the slot is still blanked below.
    std::int32_t& cell = MapItems.at(item.Xpos, item.Ypos, item.Zpos);
    if (cell == Index) cell = 0;  // a cell that holds another item stays
    if (KeepAttached != 0) return;
    if (item.TextIndex != 0) ItemTexts.at(item.TextIndex).InUse = 0;
    if (item.ContainerIndex != 0) Containers.at(item.ContainerIndex).InUse = 0;
  });
  item = BlankItem;
}
