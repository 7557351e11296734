// The rest of the carried items is not built yet: nothing is sent or moved,
// no item gives light or rest, asks for a skill or changes the carrier's
// image. Each call leaves its name in the start-up trace; filled in with its
// subsystem.
#include "items/carried_items.h"

#include "core/log/stub_trace.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"

void modItem_Send_Inventory(std::int16_t) { Stub_Trace("modItem_Send_Inventory"); }
void modItem_Migrate_Runes(std::int16_t) { Stub_Trace("modItem_Migrate_Runes"); }
std::int16_t modItem_Player_Light(std::int16_t slot) { return PlayerAt(slot).Admin != 0 ? 10 : 0; }
bool modItem_SkillReq(std::int16_t, const ItemRecord&) { return true; }
std::int32_t modItem_On_Rest_Gain_Item(std::int16_t) { return 0; }
void modItem_Check_Rest_Gain(std::int16_t) { Stub_Trace("modItem_Check_Rest_Gain"); }
void modItem_Change_Player_Carry_Image(std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItem_Change_Player_Carry_Image");
}

bool modItem_Jewelry(const ItemRecord& item) {
  const std::int16_t itemClass = ItemDefs.at(item.ItemID).Class;
  return itemClass == ItemClassJewelryNeck || itemClass == ItemClassJewelryWrist || itemClass == ItemClassJewelryFinger;
}
