#include "items/defs/item_def_writings.h"

#include "base/error_guard.h"

void Set_Itemdef_Writing_In(CheckedTable<ItemTextRecord>& table, std::int16_t ItemID, const std::string& text) {
  Guard("modItem_Set_Itemdef_Writing", [&] {
    int entry = 0;
    for (int i = 1; i <= table.Upper(); ++i) {
      if (table.at(i).InUse == 0) {
        entry = i;
        break;
      }
    }
    if (entry == 0) {
      table.Grow(20);
      entry = table.Upper() - 10;
    }
    ItemTextRecord& r = table.at(entry);
    r.InUse = -1;
    r.Text.Assign(text);
    r.ItemID = ItemID;
  });
}

void modItem_Set_Itemdef_Writing(std::int16_t ItemID, const std::string& text) {
  Set_Itemdef_Writing_In(ItemDefTexts, ItemID, text);
}
