// The rest of the carried items is not built yet: no rune is moved, no item
// gives light or rest or changes the carrier's image. Each call
// leaves its name in the start-up trace; filled in with its subsystem.
#include "items/carried_items.h"

#include <string>

#include "base/text.h"
#include "core/log/stub_trace.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"

void modItem_Migrate_Runes(std::int16_t) { Stub_Trace("modItem_Migrate_Runes"); }
std::int16_t modItem_Player_Light(std::int16_t slot) { return PlayerAt(slot).Admin != 0 ? 10 : 0; }
std::int32_t modItem_On_Rest_Gain_Item(std::int16_t) { return 0; }
void modItem_Check_Rest_Gain(std::int16_t) { Stub_Trace("modItem_Check_Rest_Gain"); }
void modItem_Change_Player_Carry_Image(std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItem_Change_Player_Carry_Image");
}

bool modItem_Jewelry(const ItemRecord& item) {
  const std::int16_t itemClass = ItemDefs.at(item.ItemID).Class;
  return itemClass == ItemClassJewelryNeck || itemClass == ItemClassJewelryWrist || itemClass == ItemClassJewelryFinger;
}

bool modItem_SkillReq(std::int16_t slot, const ItemRecord& item) {
  const ItemDef& d = ItemDefs.at(item.ItemID);
  if (d.SkillReq <= 0 || d.CombatSkill <= 0) return true;
  if (modPlayer_Skill_Value(slot, d.CombatSkill) >= d.SkillReq) return true;
  Send_Text(PlayerAt(slot).ConnectionIndex,
            std::string("You need ")
                .append(std::to_string(d.SkillReq))
                .append(" ")
                .append(TrimBlanks(SkillDefs.at(d.CombatSkill).Name))
                .append(" skill in order to arm that item"),
            6);
  return false;
}
