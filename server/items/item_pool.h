// The pool of world items: every item on the map, or on its way between
// places, has a slot here, and the slot's index is its handle everywhere.
// Slot 0 is never handed out; index 0 means no item.
#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "items/item_record.h"

extern CheckedTable<ItemRecord> Items;

// All zero: copied over a slot or a place to empty it.
extern const ItemRecord BlankItem;

struct ItemPoolStateRecord {
  std::int32_t NextFree = 0;     // where a hinted search for a free slot starts
  std::int16_t ItemsBusy = 0;    // the item pass is running
  std::int16_t PlantsBusy = 0;   // the plant pass is running
};
extern ItemPoolStateRecord ItemPoolState;

// A fresh pool of blank slots 0..2000 and a fresh state.
void modItem_Create_Pool();

// A new item of definition ItemID in a free slot; its index, or 0 when the
// definition is not defined. FromHint (bulk creation) starts the search after
// the slot handed out last. A full pool grows by 5000 slots.
std::int32_t modItem_Create_Item(std::int16_t ItemID, std::int16_t FromHint);

// Frees slot Index: clears its map cell when the cell still holds it, frees
// its writing and container unless KeepAttached, and blanks the slot. Sends
// nothing.
void modItem_Del_Item(std::int32_t Index, std::int16_t KeepAttached);
