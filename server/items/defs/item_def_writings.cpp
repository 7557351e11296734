/*
 * Stores a definition's writing in a text table, in the entry that Hand_Out_Text_Record gives,
 * marked in use with -1. The wrapper fills the shared ItemDefTexts.
 */
#include "items/defs/item_def_writings.h"

#include "base/error_guard.h"

void Set_Itemdef_Writing_In(CheckedTable<ItemTextRecord>& table, std::int16_t ItemID, const std::string& text) {
  Guard("modItem_Set_Itemdef_Writing", [&] {
    const std::int32_t entry = Hand_Out_Text_Record(table);
    ItemTextRecord& r = table.at(entry);
    r.InUse = -1;
    r.Text.Assign(text);
    r.ItemID = ItemID;
  });
}

void modItem_Set_Itemdef_Writing(std::int16_t ItemID, const std::string& text) {
  Set_Itemdef_Writing_In(ItemDefTexts, ItemID, text);
}
